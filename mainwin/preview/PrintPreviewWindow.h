#pragma once
// The print preview window ("打印预览与设置", printshow): one printed page
// as a picture, with buttons to step through the pages, print, export and
// copy it.
//
// The page follows the screen's scale like the score picture: on a scaled
// screen it is drawn at the screen's resolution. An exported or copied page
// is the page at its size in pixels whatever the screen: it is drawn once
// more at one image pixel a pixel. "万能打印" draws it once more on the
// printer, at the printer's resolution.
#include <QWidget>
#include <memory>
#include <optional>

#include "platform/qt/PictureBox.h"
#include "render/PreviewLayout.h"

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
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QPushButton* AddButton(const char* name, const char* caption, void (PrintPreviewWindow::*command)());

  // The previewed page as an unscaled screen shows it: the picture itself,
  // or on a scaled screen the page drawn again on unscaledPage_.
  const QtSurface& UnscaledPage();

  QScrollArea* scroll_ = nullptr;
  PictureBox* pic1_ = nullptr;
  std::unique_ptr<QtSurface> unscaledPage_;
  // While the window is open, its pages share one layout.
  std::optional<PreviewLayoutScope> layouts_;
};

}  // namespace lor
