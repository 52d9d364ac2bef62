#pragma once
// The print preview window ("打印预览与设置", printshow): one printed page
// as a picture, with buttons to step through the pages, print, export and
// copy it.
#include <QWidget>

#include "platform/qt/PictureBox.h"

class QScrollArea;
class QPushButton;

namespace lor {

class PrintPreviewWindow : public QWidget {
 public:
  PrintPreviewWindow();

  // The picture the print job draws the previewed page on.
  QtSurface& Pic1() { return pic1_->Surface(); }
  PictureBox& PictureWidget() { return *pic1_; }

  // Picture size from the zoomed page size; window as tall as the screen.
  void LayoutForPaper();

  // The buttons' commands.
  void ReturnToScore();  // "返回"
  void PrintPages();     // "打印"
  void PreviousPage();   // "上页"
  void NextPage();       // "下页"
  void OpenLayout();     // "设置"
  void ExportPicture();  // "输出图片"
  void CopyPicture();    // "复制图片"
  void PrintPicture();   // "万能打印"

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QPushButton* AddButton(const char* name, const char* caption, void (PrintPreviewWindow::*command)());

  QScrollArea* scroll_ = nullptr;
  PictureBox* pic1_ = nullptr;
};

}  // namespace lor
