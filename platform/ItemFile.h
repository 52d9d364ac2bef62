#pragma once
// The item syntax of score and side files: a sequence of statements, each a
// line of items separated by commas and ended by CR LF; texts in double
// quotes, numbers as plain decimal text. Texts are UTF-8 in memory and GBK in
// the file.
//
//   ItemWriter w;
//   w.Str("曲名"); w.Num(0.5f); w.EndLine();      // "曲名",.5
//   bool ok = WriteFileAtomic(path, w.Bytes());
//
//   ItemReader r(bytes);
//   std::string title = r.Str(); float x = r.Num();
//   if (r.Failed()) ...                            // damaged or short file
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace lor {

// A single-precision value as the files spell it: up to 7 significant
// digits, no leading zero before the period (".5", "-.25"), an exponent
// ("1.5E+10", "1E-05") only when the plain form would need more digits.
std::string FormatSingle(float value);

class ItemWriter {
 public:
  // A text item. The format has no escape for a double quote, so one is
  // stored as the full-width quote U+FF02 and read back as '"'.
  void Str(std::string_view utf8);
  // A single-precision number.
  void Num(float value);
  // An integer number.
  void Int(std::int64_t value);
  // A boolean, as #TRUE# or #FALSE#.
  void Bool(bool value);
  // An empty value: nothing is written, so a statement holding only this
  // item is a blank line, which reads back as one empty item.
  void Empty();
  // Ends the statement with CR LF.
  void EndLine();
  // Ends the statement with a comma and no line end: the next statement
  // continues on the same line (readers see only the sequence of items).
  void Continue();

  const std::string& Bytes() const { return bytes_; }
  // Hands the bytes over, leaving the writer empty.
  std::string TakeBytes() { return std::move(bytes_); }
  // Room for about this many bytes, so a long file is not copied as it grows.
  void Reserve(std::size_t bytes) { bytes_.reserve(bytes); }
  // Characters that GBK cannot hold, written as '?'.
  std::size_t Replaced() const { return replaced_; }

 private:
  void Separate();
  std::string bytes_;
  std::size_t replaced_ = 0;
  bool itemOnLine_ = false;
};

class ItemReader {
 public:
  explicit ItemReader(std::string bytes);

  // The next item as UTF-8 text, quoted or not (an unquoted item loses its
  // leading and trailing blanks). `quoted` tells an empty text ("") from an
  // empty value (a blank line). A full-width quote U+FF02 reads as '"', the
  // writer's stand-in for it.
  std::string Str(bool* quoted = nullptr);
  // The next item as a single-precision number; an empty item is 0. A
  // non-numeric item or a read past the end marks the reader failed.
  float Num();
  // The next item as a 32-bit integer, rounding half to even; fails when
  // the value is not a number or lies outside the 32-bit range.
  std::int32_t Int();
  // The next item as a boolean: #TRUE#/#FALSE#, or a number (non-zero true).
  bool Bool();
  // True when only line ends, blanks or an end-of-file mark remain. Takes
  // constant time, so a reader may test it before every record.
  bool AtEnd() const { return pos_ >= contentEnd_; }
  // Passes over blank lines (and blanks) before the next statement, for
  // sections where a blank line is no record. Call only between statements.
  void SkipBlankLines();
  // Sticky: set by the first read that could not deliver what was asked.
  bool Failed() const { return failed_; }
  // 1-based line of the next item (or of the failure), for messages.
  std::size_t Line() const { return line_; }

 private:
  bool Next(std::string_view& item, bool& quoted);
  void SkipDelimiter(std::size_t p);
  bool PlainInt(std::int32_t& value);
  std::string bytes_;
  // Just past the last byte that is not a line end, blank or end-of-file mark.
  std::size_t contentEnd_ = 0;
  std::size_t pos_ = 0;
  std::size_t line_ = 1;
  bool failed_ = false;
};

// Parses a whole item as a number: blanks around it, an optional sign,
// digits with an optional period, an optional E or D exponent, or the
// boolean forms #TRUE# (-1) and #FALSE# (0). Empty text is 0.
bool ParseItemNumber(std::string_view text, double& value);

}  // namespace lor
