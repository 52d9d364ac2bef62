// Lornum's start-up tables: the palette codes' cursor glyphs
// (SymbolGlyphTable) and the toolbar of every button key (ToolbarOfKey).
#pragma once

namespace lor::lornum {

void FillSymbolGlyphTable();
void BuildToolbarOfKey();

}  // namespace lor::lornum
