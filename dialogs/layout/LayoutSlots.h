#pragma once
// What the layout centre's controls write: one procedure per control, each
// storing the new value in its Settings slot or layout global and updating
// the values that follow from it. The page is not redrawn here. A value
// with a fraction (a score file may hold one) is stored as it is, so that
// taking a file's values into the controls never changes them.
#include <string>

namespace lor {

// Whole-page offsets: the slot takes the value and the score origin moves
// by the difference to the slot's previous value.
void SetPageOffsetVertical(double value);    // VScroll1: ScoreTop
void SetPageOffsetHorizontal(double value);  // HScroll2: ScoreLeft

// VScroll4: row spacing = adjustment + base; every row's height follows.
void SetLineSpacingAdjust(double value);

// HScroll5: every column grows by `value` twips; the line keeps its centre
// by moving left by about half its growth.
void SetNoteSpacingFine(double value);

// HScroll7, in columns.
void SetFirstLineIndent(double value);

// The offsets and spacings that only store their value.
void SetTitleOffsetVertical(double value);    // VScroll2
void SetTitleOffsetHorizontal(double value);  // HScroll3
void SetLyricOffsetVertical(double value);    // VScroll3
void SetLyricOffsetHorizontal(double value);  // HScroll4
void SetNoteSpacing(double value);            // VScroll6
void SetExtensionLineSpacing(double value);   // HScroll6

// Paper-kind options: 0 A4, any other 16K; sets the print offsets.
void SetPaperKind(int index);

// Each program defines this: lornum/ui/LayoutSlots.cpp, lorstaff/ui/LayoutSlots.cpp.
// Combo1: takes the paper's sizes when the name is known; an unknown name
// leaves the page values as they were.
void SetPaperName(const std::string& name);

}  // namespace lor
