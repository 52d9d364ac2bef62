/*
 * Joins each small window to its own text table: an entry gets the table from the FillTexts
 * function with the same suffix and passes it, with the window, to the shared ApplyTextTable. The
 * entries keep no state of their own. Their parameter is a plain QWidget, so the compiler accepts
 * any window in any entry, and the caller must pick the one that belongs to it.
 */
#include "texts/WindowTexts.h"

#include "texts/WindowTextTables.h"

namespace lor {

void ApplyTextsFrmAbout(QWidget& window) { ApplyTextTable(window, FillTextsFrmAbout()); }
// The Chinese characters are part of the function's name, so the declaration, this definition and
// the callers must spell them alike, or the build fails.
void ApplyTexts指定页码(QWidget& window) { ApplyTextTable(window, FillTexts指定页码()); }
void ApplyTexts音色标记(QWidget& window) { ApplyTextTable(window, FillTexts音色标记()); }
void ApplyTexts选择midi特性(QWidget& window) { ApplyTextTable(window, FillTexts选择midi特性()); }
void ApplyTexts行设置Dialog(QWidget& window) { ApplyTextTable(window, FillTexts行设置Dialog()); }
void ApplyTexts小节号风格(QWidget& window) { ApplyTextTable(window, FillTexts小节号风格()); }
void ApplyTexts设置跳转(QWidget& window) { ApplyTextTable(window, FillTexts设置跳转()); }
void ApplyTextsSeZiWindow(QWidget& window) { ApplyTextTable(window, FillTextsSeZiWindow()); }
void ApplyTextsSezi2(QWidget& window) { ApplyTextTable(window, FillTextsSezi2()); }
void ApplyTextsPrintshow(QWidget& window) { ApplyTextTable(window, FillTextsPrintshow()); }
void ApplyTextsFrmDevCap(QWidget& window) { ApplyTextTable(window, FillTextsFrmDevCap()); }
void ApplyTextsFORMDZQ(QWidget& window) { ApplyTextTable(window, FillTextsFORMDZQ()); }
void ApplyTextsFormbanquan(QWidget& window) { ApplyTextTable(window, FillTextsFormbanquan()); }
void ApplyTextsForm9(QWidget& window) { ApplyTextTable(window, FillTextsForm9()); }
void ApplyTextsForm8(QWidget& window) { ApplyTextTable(window, FillTextsForm8()); }
void ApplyTextsForm7(QWidget& window) { ApplyTextTable(window, FillTextsForm7()); }
void ApplyTextsForm6(QWidget& window) { ApplyTextTable(window, FillTextsForm6()); }
void ApplyTextsForm4(QWidget& window) { ApplyTextTable(window, FillTextsForm4()); }
void ApplyTextsForm3(QWidget& window) { ApplyTextTable(window, FillTextsForm3()); }
void ApplyTextsForm2(QWidget& window) { ApplyTextTable(window, FillTextsForm2()); }
void ApplyTextsForm10(QWidget& window) { ApplyTextTable(window, FillTextsForm10()); }

}  // namespace lor
