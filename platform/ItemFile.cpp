/*
 * Turns values into the bytes of comma-separated statements and back. The writer appends to one
 * string, and `itemOnLine_` decides whether the next item needs a comma first. The reader moves
 * one position through its bytes: Next cuts out an item, SkipDelimiter steps over what ends it,
 * and the typed reads convert it. Items must be read in the order they were written, since nothing
 * in the bytes names them. A failure sticks, so a caller may test Failed once after many reads.
 */
#include "platform/ItemFile.h"

#include <charconv>
#include <climits>
#include <cmath>

#include "platform/TextCodec.h"

namespace lor {
namespace {

constexpr std::string_view kQuote = "\"";
constexpr std::string_view kWideQuote = "\xEF\xBC\x82";  // U+FF02

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// What may follow the last item: line ends, blanks, an end-of-file mark.
bool IsTrailing(char c) { return c == '\r' || c == '\n' || IsBlank(c) || c == '\x1A'; }

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Folds only `a`, so `b` must already be in upper case.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

// The search resumes behind each match, so inserted text is not searched again. `from` must not be
// empty, or the loop would never advance.
std::string ReplaceAll(std::string_view s, std::string_view from,
                       std::string_view to) {
  std::string out;
  out.reserve(s.size());
  std::size_t start = 0;
  for (std::size_t at; (at = s.find(from, start)) != std::string_view::npos;
       start = at + from.size()) {
    out.append(s.substr(start, at - start));
    out.append(to);
  }
  out.append(s.substr(start));
  return out;
}

}  // namespace

std::string FormatSingle(float value) {
  // Catches negative zero too, which would otherwise be spelled "-0".
  if (!std::isfinite(value) || value == 0.0f) return "0";
  // to_chars, unlike printf, ignores the locale the window toolkit sets.
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                              std::chars_format::general, 7);
  std::string s(buffer, static_cast<std::size_t>(result.ptr - buffer));
  for (char& c : s) {
    if (c == 'e') c = 'E';
  }
  // 0.5 arrives as "0.5" and leaves as ".5"; -0.25 loses the zero behind its sign and becomes
  // "-.25".
  if (s.compare(0, 2, "0.") == 0) {
    s.erase(0, 1);
  } else if (s.compare(0, 3, "-0.") == 0) {
    s.erase(1, 1);
  }
  return s;
}

void ItemWriter::Separate() {
  if (itemOnLine_) bytes_.push_back(',');
  itemOnLine_ = true;
}

void ItemWriter::Str(std::string_view utf8) {
  Separate();
  bytes_.push_back('"');
  std::size_t replaced = 0;
  if (utf8.empty()) {
    bytes_.push_back('"');
    return;
  }
  if (utf8.find('"') == std::string_view::npos) {
    bytes_.append(Utf8ToGbk(utf8, &replaced));
  } else {
    // The swap comes before the conversion because both quote constants are UTF-8 bytes.
    bytes_.append(Utf8ToGbk(ReplaceAll(utf8, kQuote, kWideQuote), &replaced));
  }
  replaced_ += replaced;
  bytes_.push_back('"');
}

void ItemWriter::Num(float value) {
  Separate();
  bytes_.append(FormatSingle(value));
}

void ItemWriter::Int(std::int64_t value) {
  Separate();
  // The longest 64-bit value takes 20 characters with its sign, so the conversion cannot run out
  // of room.
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  bytes_.append(buffer, static_cast<std::size_t>(result.ptr - buffer));
}

void ItemWriter::Bool(bool value) {
  Separate();
  bytes_.append(value ? "#TRUE#" : "#FALSE#");
}

// Only the comma marks the item: Int(1), Empty(), Int(2) gives "1,,2".
void ItemWriter::Empty() { Separate(); }

void ItemWriter::EndLine() {
  bytes_.append("\r\n");
  itemOnLine_ = false;
}

void ItemWriter::Continue() {
  // The comma is already written, so the flag is cleared; otherwise the next item would add a
  // second one and readers would see an extra empty item.
  bytes_.push_back(',');
  itemOnLine_ = false;
}

bool ParseItemNumber(std::string_view text, double& value) {
  text = TrimBlanks(text);
  value = 0;
  if (text.empty()) return true;
  if (EqualsNoCase(text, "#TRUE#")) {
    value = -1;
    return true;
  }
  if (EqualsNoCase(text, "#FALSE#")) return true;
  std::size_t i = 0;
  auto digits = [&] {
    std::size_t start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i - start;
  };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t mantissa = digits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissa += digits();
  }
  // Digits on both sides of the period count together, so ".5" and "5." pass while "." and "-"
  // fail. This check also keeps out words such as "inf", which from_chars would accept.
  if (mantissa == 0) return false;
  bool respell = text[0] == '+';
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' ||
                          text[i] == 'D' || text[i] == 'd')) {
    respell = respell || text[i] == 'D' || text[i] == 'd';
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  if (i != text.size()) return false;
  // from_chars takes neither a leading '+' nor a 'D' exponent.
  std::string spelled;
  // "+1.5D3" becomes "1.5E3" here. `text` then points into `spelled`, which therefore has to live
  // until the conversion below.
  if (respell) {
    spelled.assign(text.substr(text[0] == '+' ? 1 : 0));
    for (char& c : spelled) {
      if (c == 'D' || c == 'd') c = 'E';
    }
    text = spelled;
  }
  auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() && std::isfinite(value);
}

// `bytes_` is declared before `contentEnd_` and so is filled first; its size is already that of
// the moved-in text.
ItemReader::ItemReader(std::string bytes) : bytes_(std::move(bytes)), contentEnd_(bytes_.size()) {
  while (contentEnd_ > 0 && IsTrailing(bytes_[contentEnd_ - 1])) --contentEnd_;
}

void ItemReader::SkipBlankLines() {
  const std::size_t end = bytes_.size();
  while (pos_ < end) {
    const char c = bytes_[pos_];
    // A CR LF pair counts as one line: its CR is passed uncounted and its LF counts. A CR on its
    // own counts by itself.
    if (c == '\n' || (c == '\r' && (pos_ + 1 >= end || bytes_[pos_ + 1] != '\n'))) {
      ++line_;
    } else if (c != '\r' && !IsBlank(c)) {
      return;
    }
    ++pos_;
  }
}

// Cuts the next item out of the raw GBK bytes. The second byte of a GBK character is 0x40 or
// higher, so it cannot be mistaken for a quote, comma, blank or line end. `item` points into
// `bytes_`, so nothing is copied. On failure `item` is empty and the position stays put.
bool ItemReader::Next(std::string_view& item, bool& quoted) {
  item = {};
  quoted = false;
  if (failed_) return false;
  const std::string_view all = bytes_;
  const std::size_t end = all.size();
  if (pos_ >= end) {
    failed_ = true;
    return false;
  }
  std::size_t p = pos_;
  while (p < end && IsBlank(all[p])) ++p;
  if (p < end && all[p] == '"') {
    // A quoted text runs to the next quote, so it may hold commas and line ends; its line feeds
    // are counted below to keep `line_` right.
    std::size_t close = all.find('"', p + 1);
    if (close == std::string_view::npos) {
      failed_ = true;
      return false;
    }
    item = all.substr(p + 1, close - p - 1);
    quoted = true;
    for (char c : item) {
      if (c == '\n') ++line_;
    }
    p = close + 1;
    // Anything between the closing quote and the delimiter is dropped.
    while (p < end && all[p] != ',' && all[p] != '\r' && all[p] != '\n') ++p;
  } else {
    std::size_t stop = p;
    while (stop < end && all[stop] != ',' && all[stop] != '\r' &&
           all[stop] != '\n') {
      ++stop;
    }
    item = TrimBlanks(all.substr(p, stop - p));
    p = stop;
  }
  SkipDelimiter(p);
  return true;
}

// Steps over exactly one comma or one line end (CR LF, CR or LF), so two in a row enclose an empty
// item. At the end of the bytes there is nothing to step over.
void ItemReader::SkipDelimiter(std::size_t p) {
  const std::size_t end = bytes_.size();
  if (p < end) {
    if (bytes_[p] == ',') {
      ++p;
    } else {
      if (bytes_[p] == '\r') ++p;
      if (p < end && bytes_[p] == '\n') ++p;
      ++line_;
    }
  }
  pos_ = p;
}

bool ItemReader::PlainInt(std::int32_t& value) {
  // Most items of a score file are short integers right up to their
  // delimiter; reading them directly halves the time a long file takes.
  const std::size_t end = bytes_.size();
  // The position moves only on success, so after false Int can read the same item again through
  // Next, which handles blanks, quotes, fractions and empty items.
  std::size_t p = pos_;
  const bool negative = p < end && bytes_[p] == '-';
  if (negative) ++p;
  const std::size_t first = p;
  std::int64_t v = 0;
  // Ten digits always fit the 64-bit sum. An eleventh is left standing and fails the delimiter
  // test below.
  while (p < end && p - first < 10 && bytes_[p] >= '0' && bytes_[p] <= '9') {
    v = v * 10 + (bytes_[p++] - '0');
  }
  if (p == first) return false;
  if (p < end && bytes_[p] != ',' && bytes_[p] != '\r' && bytes_[p] != '\n') return false;
  v = negative ? -v : v;
  if (v < INT32_MIN || v > INT32_MAX) return false;
  value = static_cast<std::int32_t>(v);
  SkipDelimiter(p);
  return true;
}

std::string ItemReader::Str(bool* quoted) {
  std::string_view item;
  bool wasQuoted = false;
  // The result needs no test here: a failed read leaves `item` empty and the reader marked.
  Next(item, wasQuoted);
  if (quoted) *quoted = wasQuoted;
  std::string text = GbkToUtf8(item);
  if (text.find(kWideQuote) != std::string::npos) {
    text = ReplaceAll(text, kWideQuote, kQuote);
  }
  return text;
}

float ItemReader::Num() {
  std::string_view item;
  bool quoted = false;
  double value = 0;
  if (!Next(item, quoted)) return 0;
  // The limit lies just under the largest float, because converting a double beyond the float
  // range is undefined.
  if (!ParseItemNumber(item, value) || std::fabs(value) > 3.402823466e38) {
    failed_ = true;
    return 0;
  }
  return static_cast<float>(value);
}

std::int32_t ItemReader::Int() {
  std::int32_t whole = 0;
  // PlainInt does not look at `failed_`, so it is tested here to keep a failed reader from
  // delivering more values.
  if (!failed_ && PlainInt(whole)) return whole;
  std::string_view item;
  bool quoted = false;
  double value = 0;
  if (!Next(item, quoted)) return 0;
  if (!ParseItemNumber(item, value)) {
    failed_ = true;
    return 0;
  }
  // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4. The range is tested after
  // rounding, so 2147483647.4 still passes, and before the cast, which is undefined outside it.
  double rounded = std::nearbyint(value);
  if (rounded < -2147483648.0 || rounded > 2147483647.0) {
    failed_ = true;
    return 0;
  }
  return static_cast<std::int32_t>(rounded);
}

bool ItemReader::Bool() {
  std::string_view item;
  bool quoted = false;
  double value = 0;
  if (!Next(item, quoted)) return false;
  if (!ParseItemNumber(item, value)) {
    failed_ = true;
    return false;
  }
  // #TRUE# parses as -1 and so counts as true; an empty item is 0, hence false.
  return value != 0;
}

}  // namespace lor
