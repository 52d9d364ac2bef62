/*
 * Derives toolbars, tools, symbol codes, icons and tooltips from palette key numbers, and keeps
 * which palette toolbars are shown. A group key flips its open flag in Settings, then brings
 * toolbars and group buttons into line with the group table, so that opening one group closes the
 * others. SetVisible records each change here before passing it to the window's hook, if one is
 * set.
 */
#include "edit/PaletteTables.h"

#include <array>

#include "core/Initialisation.h"
#include "core/Settings.h"
#include "core/ToolState.h"
#include "edit/ToolbarButtons.h"
#include "platform/GlyphNames.h"

namespace lor {

namespace {

// Indexed by the toolbar number itself, so entries 0 to 2 stay false.
std::array<bool, kLastPaletteToolbar + 1> toolbarVisible{};

void SetVisible(int toolbar, bool visible) {
  toolbarVisible[static_cast<std::size_t>(toolbar)] = visible;
  if (PaletteUi.SetToolbarVisible) PaletteUi.SetToolbarVisible(toolbar, visible);
}

bool Contains(const std::vector<int>& list, int value) {
  for (int v : list)
    if (v == value) return true;
  return false;
}

}  // namespace

const std::vector<PaletteGroupInfo>& PaletteGroups() {
  static const std::vector<PaletteGroupInfo> groups = {
      {100, si::PaletteOpen, {3, 4, 5}, {3, 4}, "常用符号", "常用符号", "常用符号"},
      {99, si::PaletteOpen + 1, {6, 7}, {6}, "吹奏类(笛子、箫)", "西洋吹奏", "吹奏类(笛子,箫)"},
      {98, si::PaletteOpen + 2, {8, 9, 10}, {8, 9}, "弹拨类(笙、琵琶等)", "西洋弹拨", "弹拨类(笙,琵琶等)"},
      {97, si::PaletteOpen + 3, {11, 12}, {11, 12}, "拉奏类(二胡、京胡等)", "西洋拉奏", "拉奏类(二胡,京胡等)"},
      {96, si::PaletteOpen + 4, {13, 14}, {13}, "戏曲和打击乐以及民乐公用", "西洋乐器公用",
       "戏曲和打击乐以及民乐公用"},
  };
  return groups;
}

// The pointer stays valid after the call, as the table is a static built once.
const PaletteGroupInfo* PaletteGroupOfKey(int key) {
  for (const PaletteGroupInfo& g : PaletteGroups())
    if (g.key == key) return &g;
  return nullptr;
}

// Twenty keys share a toolbar: 101 to 120 give 3, 121 gives 4, 340 gives 14.
int PaletteToolbarOfKey(int key) { return kFirstPaletteToolbar + (key - kFirstPaletteKey) / 20; }

int PaletteToolOfKey(int key) { return 900 + key; }

int PaletteSymbolCode(int tool) {
  if (tool <= 900 + 120) return tool;
  // With the Western set, key 121 arms tool 1021 and writes 1533.
  return tool + (Settings.Int(si::WesternPalette) == 1 ? kWesternPaletteOffset : 0);
}

int PaletteCursorGlyph(int key) {
  const int glyph = SymbolGlyphTable[PaletteToolOfKey(key)].Glyph;
  return glyph != 0 ? glyph : kGenericCursor;
}

PaletteIcon PaletteIconOfKey(int key, bool western) {
  if (key < 121 || key > kLastPaletteKey) return {};
  // Key 121 gives character 34, key 340 gives 253.
  return {western ? 3 : 2, key - 87};
}

std::string PaletteTooltip(int key, bool western) {
  if (key == 139 || key == 140) return "此二符升级可能更换，建议慎重使用。";
  if (key >= 143 && key <= 148) return "注意:此符号只作中间变谱号，无演奏效果。";
  const PaletteIcon icon = PaletteIconOfKey(key, western);
  if (icon.font == 0) return {};
  return std::string(PaletteGlyphName(icon.font, icon.character));
}

bool PaletteToolbarVisible(int toolbar) {
  // The range test must come first, since it guards the array index.
  return toolbar >= kFirstPaletteToolbar && toolbar <= kLastPaletteToolbar &&
         toolbarVisible[static_cast<std::size_t>(toolbar)];
}

void ResetPaletteToolbars() {
  toolbarVisible.fill(false);
  // The hook runs for each toolbar, changed or not, so the window ends up matching the array.
  for (int t = kFirstPaletteToolbar; t <= kLastPaletteToolbar; ++t) SetVisible(t, t == 3 || t == 4);
  Settings.Clear(si::PaletteOpen, si::PaletteOpen + 4);
  Settings[si::PaletteOpen] = 1;
}

bool RunPaletteGroupKey(int key) {
  const PaletteGroupInfo* group = PaletteGroupOfKey(key);
  if (group == nullptr) return false;
  Settings.Toggle(group->openIndex);
  if (Settings.Int(group->openIndex) != 0) {
    SetToolbarButtonPressed(key, true);
    for (int t = kFirstPaletteToolbar; t <= kLastPaletteToolbar; ++t) {
      // A toolbar of this group that is not in its shown list keeps its state: key 100 shows 3 and
      // 4, leaves 5 alone and hides 6 to 14.
      if (Contains(group->shown, t)) SetVisible(t, true);
      else if (!Contains(group->toolbars, t)) SetVisible(t, false);
    }
    for (const PaletteGroupInfo& other : PaletteGroups()) {
      if (other.key == key) continue;
      // Only flag and button need resetting here; the loop above has already hidden the other
      // groups' toolbars.
      Settings[other.openIndex] = 0;
      SetToolbarButtonPressed(other.key, false);
    }
  } else {
    SetToolbarButtonPressed(key, false);
    for (int t : group->toolbars) SetVisible(t, false);
  }
  return true;
}

void ShowPaletteGroupTooltips(bool western) {
  if (!PaletteUi.SetGroupTooltip) return;
  for (const PaletteGroupInfo& g : PaletteGroups())
    PaletteUi.SetGroupTooltip(g.key, western ? g.westernTip : g.chineseAgainTip);
}

}  // namespace lor
