#include "keyboard/KeyboardSettingsFile.h"

#include "core/ProgramState.h"
#include "core/Settings.h"
#include "core/SideFile.h"
#include "keyboard/Accompaniment.h"
#include "keyboard/KeyboardMessages.h"
#include "keyboard/KeyboardState.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "platform/ItemFile.h"

namespace lor {

namespace {

constexpr std::uint32_t kLightGrey = 12632256;  // &HC0C0C0
// The ranges of the window's bars and of a MIDI data byte.
constexpr double kMaxVelocity = 127;
constexpr double kMinTempo = 20;
constexpr double kMaxTempo = 500;

// The accents in file order: metre 1, then 2, 3 and 4, beats in order.
template <typename F>
void EachAccentSlot(F f) {
  for (int m = 1; m <= 4; ++m)
    for (int b = 1; b <= m; ++b) f(AccentSlot(m, b));
}

}  // namespace

std::filesystem::path KeyboardSettingsPath() { return ProgramFolder() / "dzqj.ini"; }

std::filesystem::path KeyboardRecentFilesPath() { return ProgramFolder() / "savefil2j.ini"; }

void LoadKeyboardSettings() {
  std::string bytes;
  if (!ReadSideFile(KeyboardSettingsPath(), bytes)) return;
  ItemReader r(std::move(bytes));
  SideFileNumbers items(r);
  int outOfRange = 0;
  // Each item takes effect as it is read; the first failure ends the
  // reading. A value outside what the window can set keeps what it had:
  // it would reach the window's bars and the MIDI messages unchecked.
  const auto number = [&items, &outOfRange](float& target, double lo, double hi) {
    double v = 0;
    if (!items.Next(v)) return false;
    if (v >= lo && v <= hi) target = static_cast<float>(v);
    else ++outOfRange;
    return true;
  };
  bool ok = true;
  EachAccentSlot([&](int slot) { ok = ok && number(Settings[slot], 0, kMaxVelocity); });
  float colour = static_cast<float>(KeyboardForm.BackColor);
  if (ok && number(colour, 0, 0xFFFFFF)) KeyboardForm.BackColor = static_cast<std::uint32_t>(colour);
  else ok = false;
  ok = ok && number(Settings[si::AccompAccentsOff], 0, 1) && number(Settings[si::KeyboardTempo], kMinTempo, kMaxTempo);
  std::string face;
  if (ok && items.NextText(face)) PathVariants[kPathKeyboardFace] = std::move(face);
  else ok = false;
  ok = ok && number(Settings[si::KeyboardSoundMode], 0, 1) && number(Settings[si::KeyboardPan], 0, kMaxVelocity);
  if (outOfRange > 0) ReportSideFileValuesOutOfRange(KeyboardSettingsPath(), outOfRange);
}

bool SaveKeyboardSettings(std::string* why) {
  ItemWriter w;
  EachAccentSlot([&w](int slot) { w.Num(Settings[slot]); });
  w.Int(KeyboardForm.BackColor);
  w.Num(Settings[si::AccompAccentsOff]);
  w.Num(Settings[si::KeyboardTempo]);
  w.Str(PathVariants[kPathKeyboardFace]);
  w.Num(Settings[si::KeyboardSoundMode]);
  w.Num(Settings[si::KeyboardPan]);
  w.EndLine();
  return WriteFileAtomic(KeyboardSettingsPath(), w.Bytes(), why);
}

void RestoreKeyboardDefaults() {
  SetDefaultAccents();
  Settings[si::AccompAccentsOff] = 0;
  Settings[si::KeyboardSoundMode] = 0;
  Settings[si::KeyboardPan] = 64;
  KeyboardForm.BackColor = kLightGrey;
  Settings[si::KeyboardTempo] = 72;
  PathVariants[kPathKeyboardFace].clear();
  SendPanToAllChannels(Settings.Int(si::KeyboardPan));
}

}  // namespace lor
