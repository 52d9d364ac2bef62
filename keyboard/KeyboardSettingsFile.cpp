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
  // Each item takes effect as it is read; the first failure ends the reading.
  const auto number = [&r](float& target) {
    const float v = r.Num();
    if (r.Failed()) return false;
    target = v;
    return true;
  };
  bool ok = true;
  EachAccentSlot([&](int slot) { ok = ok && number(Settings[slot]); });
  if (!ok) return;
  float colour = 0;
  if (!number(colour)) return;
  if (colour >= 0 && colour <= 0xFFFFFF) KeyboardForm.BackColor = static_cast<std::uint32_t>(colour);
  if (!number(Settings[si::AccompAccentsOff]) || !number(Settings[si::KeyboardTempo])) return;
  std::string face = r.Str();
  if (r.Failed()) return;
  PathVariants[kPathKeyboardFace] = std::move(face);
  if (!number(Settings[si::KeyboardSoundMode])) return;
  number(Settings[si::KeyboardPan]);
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
