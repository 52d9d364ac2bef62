#include "keyboard/KeyMapFiles.h"

#include <cmath>
#include <system_error>

#include "core/Settings.h"
#include "core/SideFile.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "platform/ItemFile.h"

namespace lor {

namespace {

constexpr double kMaxKeyCode = 255;

// White keys G2 A2 B2 | C3 .. B3 | C4 .. B4 | C5 .. B5 | C6 .. G6, then the
// black keys F#2 G#2 A#2 | C#3 D#3 F#3 G#3 A#3 | C#4 .. A#4 | C#5 .. A#5 |
// C#6 D#6 F#6 G#6 (virtual-key codes: letters and digits as their ASCII
// capitals, 186 ";", 187 "=", 219 "[", 221 "]").
constexpr KeyMapCodes kNumbered = {
    0,  0,  0,                               // G2 A2 B2
    90, 88, 67, 86, 66, 78, 77,              // Z X C V B N M
    49, 50, 51, 52, 53, 54, 55,              // 1 .. 7
    81, 87, 69, 82, 84, 89, 85,              // Q W E R T Y U
    73, 79, 80, 219, 221,                    // I O P [ ]
    0,  0,  0,                               // F#2 G#2 A#2
    0,  0,  0,  0,  0,                       // C#3 .. A#3
    65, 83, 68, 70, 71,                      // A S D F G
    72, 74, 75, 76, 186,                     // H J K L ;
    0,  0,  0,  0};                          // C#6 D#6 F#6 G#6

constexpr KeyMapCodes kPiano = {
    0,  0,  0,                               // G2 A2 B2
    90, 88, 67, 86, 66, 78, 77,              // Z X C V B N M
    81, 87, 69, 82, 84, 89, 85,              // Q W E R T Y U
    73, 79, 80, 219, 221, 0,  0,             // I O P [ ] (F5 G5), A5 B5 none
    0,  0,  0,  0,  0,                       // C6 .. G6
    0,  0,  0,                               // F#2 G#2 A#2
    83, 68, 71, 72, 74,                      // S D G H J
    50, 51, 53, 54, 55,                      // 2 3 5 6 7
    57, 48, 187, 0,  0,                      // 9 0 = (C#5 D#5 F#5)
    0,  0,  0,  0};                          // C#6 D#6 F#6 G#6

}  // namespace

const KeyMapCodes kNumberedKeyMap = kNumbered;
const KeyMapCodes kPianoKeyMap = kPiano;

std::filesystem::path KeyMapPath(int layout) { return ProgramFolder() / ("zdy" + std::to_string(layout)); }

namespace {

std::string Format(const KeyMapCodes& codes) {
  ItemWriter w;
  for (int code : codes) {
    w.Int(code);
    w.EndLine();
  }
  return w.TakeBytes();
}

void Apply(const KeyMapCodes& codes) {
  for (int i = 0; i < kPianoKeyCount; ++i) Settings[si::KeyMap + i] = static_cast<float>(codes[static_cast<std::size_t>(i)]);
}

const KeyMapCodes* ShippedMap(int layout) {
  if (layout == 1) return &kNumberedKeyMap;
  if (layout == 2) return &kPianoKeyMap;
  return nullptr;
}

}  // namespace

bool ReadKeyMap(int layout) {
  const std::filesystem::path path = KeyMapPath(layout);
  std::string bytes;
  if (!ReadSideFile(path, bytes)) {
    const KeyMapCodes* shipped = ShippedMap(layout);
    std::error_code ec;
    if (shipped == nullptr || std::filesystem::exists(path, ec)) return false;
    // The folder may not take it; the map plays all the same.
    WriteFileAtomic(path, Format(*shipped));
    Apply(*shipped);
    return true;
  }
  ItemReader r(std::move(bytes));
  SideFileNumbers items(r);
  const KeyMapCodes* shipped = ShippedMap(layout);
  // A key whose code is damaged or missing takes its default: the layout's
  // own code, or none. Keeping the previous layout's code would leave a
  // key played by a computer key this layout gives another piano key.
  auto fallback = [shipped](int key) { return shipped != nullptr ? (*shipped)[static_cast<std::size_t>(key)] : 0; };
  int read = 0, outOfRange = 0;
  double code = 0;
  for (; read < kPianoKeyCount && !r.AtEnd() && items.Next(code); ++read) {
    // Key codes are whole bytes; anything else would reach every key press
    // and the next save of the map as a number no key has.
    if (!(code >= 0 && code <= kMaxKeyCode && code == std::floor(code))) {
      ++outOfRange;
      code = fallback(read);
    }
    Settings[si::KeyMap + read] = static_cast<float>(code);
  }
  for (int key = read; key < kPianoKeyCount; ++key) Settings[si::KeyMap + key] = static_cast<float>(fallback(key));
  if (read < kPianoKeyCount) {
    ReportSideFileShort(path, kPianoKeyCount - read, outOfRange);
  } else if (outOfRange > 0) {
    ReportSideFileValuesOutOfRange(path, outOfRange);
  }
  return true;
}

bool SaveKeyMap(int layout, std::string* why) {
  KeyMapCodes codes{};
  for (int i = 0; i < kPianoKeyCount; ++i) codes[static_cast<std::size_t>(i)] = Settings.Int(si::KeyMap + i);
  return WriteFileAtomic(KeyMapPath(layout), Format(codes), why);
}

}  // namespace lor
