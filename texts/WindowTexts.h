#pragma once
// The load-time text entries of the program's smaller windows. Each entry
// writes its window's caption and control texts from that window's table;
// a window calls its own entry first thing when it loads.
class QWidget;

namespace lor {

void ApplyTextsFrmAbout(QWidget& window);
void ApplyTexts指定页码(QWidget& window);
void ApplyTexts音色标记(QWidget& window);
void ApplyTexts选择midi特性(QWidget& window);
void ApplyTexts行设置Dialog(QWidget& window);
void ApplyTexts小节号风格(QWidget& window);
void ApplyTexts设置跳转(QWidget& window);
void ApplyTextsSeZiWindow(QWidget& window);
void ApplyTextsSezi2(QWidget& window);
void ApplyTextsPrintshow(QWidget& window);
void ApplyTextsFrmDevCap(QWidget& window);
void ApplyTextsFORMDZQ(QWidget& window);
void ApplyTextsFormbanquan(QWidget& window);
void ApplyTextsForm9(QWidget& window);
void ApplyTextsForm8(QWidget& window);
void ApplyTextsForm7(QWidget& window);
void ApplyTextsForm6(QWidget& window);
void ApplyTextsForm4(QWidget& window);
void ApplyTextsForm3(QWidget& window);
void ApplyTextsForm2(QWidget& window);
void ApplyTextsForm10(QWidget& window);

}  // namespace lor
