// The symbol palettes: five groups of palette toolbars (Toolbar1(3..14))
// with their group keys a96..a100, the palette keys a101..a340, the tool
// each key arms and the symbol code a placement writes, the icons and the
// tooltips. The main window builds its palette widgets from these tables
// and shows or hides the toolbars through PaletteUi.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace lor {

inline constexpr int kFirstPaletteKey = 101;
inline constexpr int kLastPaletteKey = 340;
inline constexpr int kFirstPaletteToolbar = 3;
inline constexpr int kLastPaletteToolbar = 14;
inline constexpr int kWesternPaletteOffset = 512;

struct PaletteGroupInfo {
  int key;                      // group key a96..a100 on Toolbar1(2)
  int openIndex;                // Settings index of its open flag
  std::vector<int> toolbars;    // the group's palette toolbars
  std::vector<int> shown;       // the ones an opening shows
  std::string chineseTip;       // tooltip at start
  std::string westernTip;       // tooltip with the Western set
  std::string chineseAgainTip;  // tooltip when the Chinese set is chosen again
};

// The five groups, a100 (common symbols) first.
const std::vector<PaletteGroupInfo>& PaletteGroups();
// The group of a group key; nullptr for any other key.
const PaletteGroupInfo* PaletteGroupOfKey(int key);
// Toolbar1 index of palette key n (101..340).
int PaletteToolbarOfKey(int key);

// The tool a palette key (or a76, a77) arms: 900 + n.
int PaletteToolOfKey(int key);
// Symbol code written for a palette tool (1001..1240) with the set chosen
// now (WesternPalette): + 512 for the Western set. The common palette's
// twenty fixed symbols (1001..1020) have no Western counterparts in the
// palette font, so they keep their code in either set.
int PaletteSymbolCode(int tool);
// Cursor glyph of a palette key: its SymbolGlyphTable entry, or the
// generic cursor 120 when the table has none.
int PaletteCursorGlyph(int key);

// Icon of a palette button: the music font (2 Chinese, 3 Western; 0 for the
// fixed pictures of a101..a120) and its character.
struct PaletteIcon {
  int font = 0;
  int character = 0;
};
PaletteIcon PaletteIconOfKey(int key, bool western);
// Tooltip of a palette button: the design texts of a139, a140, a143..a148,
// else the symbol's name from the font's name table.
std::string PaletteTooltip(int key, bool western);

// Window side of the palettes; entries left empty are skipped.
struct PaletteUiHooks {
  std::function<void(int toolbar, bool visible)> SetToolbarVisible;
  std::function<void(int key, const std::string& tip)> SetGroupTooltip;
};
inline PaletteUiHooks PaletteUi;

// The visibility the engine last gave each palette toolbar (3..14).
bool PaletteToolbarVisible(int toolbar);
// Marks the palette toolbars as a new window shows them: 3 and 4 visible,
// the common group open.
void ResetPaletteToolbars();

// Group keys a96..a100: opens the group (closing the others) or closes it.
// False for any other key.
bool RunPaletteGroupKey(int key);

// The group keys' tooltips after the set switch of key a86.
void ShowPaletteGroupTooltips(bool western);

}  // namespace lor
