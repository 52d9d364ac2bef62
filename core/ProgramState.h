// Program-wide state outside Settings that the score core sets up: paths,
// fonts, recent lists, tips, the keyboard recordings and the playback
// tables that start-up initialises.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace lor {

// Columns between automatically placed bar lines.
inline std::int32_t BarColumnStep = 0;
// Bar-line option of the voice dialog; saved in the score header.
inline std::int32_t BarlinesApart = 0;
// Speed slider value; multiplies the tempo while playing.
inline std::int32_t PlaySpeed = 0;

// Print offsets in twips, set by the layout window.
inline std::int32_t PrintOffsetX = 0;
inline std::int32_t PrintOffsetY = 0;

// Tops of the four page-furniture rows.
inline std::array<std::int32_t, 4> RowOffsets{};

// Text and digit font faces; text objects take the text face by default.
inline std::string TextFontFace = "宋体";
inline std::string DigitFontFace;

// Path of the open score; empty for an unsaved score.
inline std::string CurrentFileName;
// The help file opened by the help commands.
inline std::string HelpFilePath;

// Recent score files and recent keyboard recordings, entries 0..6.
inline constexpr const char* kEmptyRecentEntry = "空 白";
inline std::array<std::string, 7> RecentFiles;
inline std::array<std::string, 7> KeyboardRecentFiles;

// Tips of the day, entries 0..40.
inline std::array<std::string, 41> TipTexts;

// Program-wide paths: 25 program folder with a trailing separator,
// 26 background picture, 30..32 copies of MidiExportInfo, 34 keyboard face.
inline constexpr int kPathProgramFolder = 25;
inline constexpr int kPathBackgroundPicture = 26;
inline constexpr int kPathMidiExportInfo = 30;
inline constexpr int kPathKeyboardFace = 34;
inline std::array<std::string, 45> PathVariants;

// The compiler's repeat and jump table: indices 0..22, 0..122, 0..5, 0..32.
struct RepeatRecord {
  std::int16_t Taken = 0;
  std::int16_t Column = 0;
  std::int16_t Slot = 0;
  std::int16_t Row = 0;
};
class RepeatTableArray {
 public:
  static constexpr int kN1 = 23, kN2 = 123, kN3 = 6, kN4 = 33;
  RepeatRecord& operator()(int a, int b, int c, int d) { return records_.at(Index(a, b, c, d)); }
  const RepeatRecord& operator()(int a, int b, int c, int d) const { return records_.at(Index(a, b, c, d)); }
  void Clear() { records_.fill(RepeatRecord{}); }

 private:
  static std::size_t Index(int a, int b, int c, int d) {
    if (a < 0 || a >= kN1 || b < 0 || b >= kN2 || c < 0 || c >= kN3 || d < 0 || d >= kN4)
      throw std::out_of_range("RepeatTable index");
    return ((static_cast<std::size_t>(a) * kN2 + b) * kN3 + c) * kN4 + d;
  }
  std::array<RepeatRecord, kN1 * kN2 * kN3 * kN4> records_{};
};
inline RepeatTableArray RepeatTable;

// Recordings of the electronic keyboard: key events and sent messages,
// indexed from -10; a time of 0 ends a list.
struct KeyboardRecord {
  std::int16_t Key = 0;
  std::int32_t TimeMs = 0;
  std::int16_t PcKeyCode = 0;
  std::int32_t Message = 0;
  bool operator==(const KeyboardRecord&) const = default;
};
class KeyboardRecording {
 public:
  static constexpr int kFirst = -10;
  // Empty, with indices kFirst..last.
  void Create(int last) { records_.assign(static_cast<std::size_t>(last - kFirst + 1), KeyboardRecord{}); }
  // Indices kFirst..last, keeping the records that stay; new ones are zero.
  void Resize(int last) { records_.resize(static_cast<std::size_t>(last - kFirst + 1), KeyboardRecord{}); }
  int Last() const { return kFirst + static_cast<int>(records_.size()) - 1; }
  KeyboardRecord& operator[](int i) { return records_.at(static_cast<std::size_t>(i - kFirst)); }
  const KeyboardRecord& operator[](int i) const { return records_.at(static_cast<std::size_t>(i - kFirst)); }

 private:
  std::vector<KeyboardRecord> records_;
};
inline KeyboardRecording RecordedKeys;
inline KeyboardRecording RecordedMessages;

}  // namespace lor
