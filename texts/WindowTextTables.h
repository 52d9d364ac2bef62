#pragma once
// The text tables of the program's smaller windows, one per window, in the
// order their assignments run.
#include "texts/TextTable.h"

namespace lor {

const TextTable& FillTextsFrmAbout();
const TextTable& FillTexts指定页码();
const TextTable& FillTexts音色标记();
const TextTable& FillTexts选择midi特性();
const TextTable& FillTexts行设置Dialog();
const TextTable& FillTexts小节号风格();
const TextTable& FillTexts设置跳转();
const TextTable& FillTextsSeZiWindow();
const TextTable& FillTextsSezi2();
const TextTable& FillTextsPrintshow();
const TextTable& FillTextsFrmDevCap();
const TextTable& FillTextsFORMDZQ();
const TextTable& FillTextsFormbanquan();
const TextTable& FillTextsForm9();
const TextTable& FillTextsForm8();
const TextTable& FillTextsForm7();
const TextTable& FillTextsForm6();
const TextTable& FillTextsForm4();
const TextTable& FillTextsForm3();
const TextTable& FillTextsForm2();
const TextTable& FillTextsForm10();

// Each program defines this: lornum/ui/LayoutWindowVariant.cpp, lorstaff/ui/LayoutWindowVariant.cpp.
// The caption of the layout window's note-font button, Command10(2).
const char* NoteFontButtonCaption();

// "声部 1" .. "声部 16" on the elements 0..15 of a label array.
void AddVoiceLabels(TextTable& table, const std::string& array);

}  // namespace lor
