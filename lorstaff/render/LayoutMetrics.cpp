// Lorstaff's font slots: the defaults of a new score (SetDefaultFonts) and
// the faces of a loaded score checked against the installed ones
// (ValidateFonts).
#include <initializer_list>
#include <string>

#include "core/CoreHooks.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "platform/Dialogs.h"
#include "platform/MusicFaces.h"

namespace lor::lorstaff {

namespace {

// The face a slot falls back to: the music face for slots 4 and 5, the
// digit face for slot 3, the text face for the others.
std::string DefaultFace(int slot) {
  if (slot == 4 || slot == 5) return kMusicFace;
  return slot == 3 ? DigitFontFace : TextFontFace;
}

}  // namespace

}  // namespace lor::lorstaff

namespace lor {

using namespace lorstaff;

void SetDefaultFonts() {
  FontSlots[1] = {TextFontFace, 20, 0};
  FontSlots[2] = {TextFontFace, 10, 0};
  FontSlots[3] = {DigitFontFace, 15, 0};
  FontSlots[4] = {kMusicFace, 20, 0};
  FontSlots[5] = {kMusicFace, 20, 0};
  for (int slot = 6; slot <= 8; ++slot) FontSlots[slot] = {TextFontFace, 15, 0};
  // The small digits of grace groups; no window or file changes them.
  FontSlots[9] = {TextFontFace, 7, 0};
}

// A face the system lacks is named once and replaced by the slot's default
// face, not bold; its size stays. The music face of slot 4 is left as it
// is: nothing could stand in for it.
void ValidateFonts() {
  if (!Hooks.FontFaceInstalled) return;
  for (int slot : {1, 2, 3, 5, 6, 7, 8}) {
    FontSlot& font = FontSlots[slot];
    if (Hooks.FontFaceInstalled(font.face)) continue;
    MsgBox("如果是office下的字体建议安装office2000字库" + font.face + "无法找到字体");
    font.face = DefaultFace(slot);
    font.bold = 0;
  }
}

}  // namespace lor
