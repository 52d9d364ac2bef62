#include "mainwin/preview/PrintPreviewWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <tuple>

#include "core/PageGeometry.h"
#include "core/Settings.h"
#include "mainwin/preview/PrintCommands.h"
#include "mainwin/preview/PrinterDialog.h"
#include "texts/WindowTexts.h"
#include "platform/Dialogs.h"
#include "platform/qt/PrinterSurface.h"
#include "render/PictureExport.h"
#include "render/PrintJob.h"
#include "render/PrintTarget.h"
#include "render/RedrawPage.h"

namespace lor {

namespace {

// The window's width before a page picture widens it: 12060 twips.
constexpr int kDesignWidth = 804;

int TwipsToPixels(std::int32_t twips) { return std::max(1, static_cast<int>(twips / 15)); }

}  // namespace

PrintPreviewWindow::PrintPreviewWindow() {
  setWindowTitle(QString::fromUtf8("打印预览与设置"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(0);
  layout->addLayout(buttons);
  // Design captions, in the order the buttons sit; the text table then gives
  // each button its shown caption by name.
  const std::tuple<const char*, const char*, void (PrintPreviewWindow::*)()> commands[] = {
      {"Command1", "返  回", &PrintPreviewWindow::ReturnToScore},
      {"Command5", "打 印", &PrintPreviewWindow::PrintPages},
      {"Command9", "上 页", &PrintPreviewWindow::PreviousPage},
      {"Command8", "下 页", &PrintPreviewWindow::NextPage},
      {"Command3", "设 置", &PrintPreviewWindow::OpenLayout},
      {"Command2", "输出图片", &PrintPreviewWindow::ExportPicture},
      {"Command6", "复制图片", &PrintPreviewWindow::CopyPicture},
      {"Command4", "万能打印", &PrintPreviewWindow::PrintPicture},
  };
  for (const auto& [name, caption, command] : commands) buttons->addWidget(AddButton(name, caption, command));
  buttons->addStretch();

  scroll_ = new QScrollArea(this);
  scroll_->setBackgroundRole(QPalette::Dark);
  pic1_ = new PictureBox;
  pic1_->Surface().SetBackColor(QBColor(15));
  scroll_->setWidget(pic1_);
  pic1_->FollowScreenScale();
  connect(pic1_, &PictureBox::ScaleChanged, this, [this] {
    if (PrintTarget == &Pic1()) DrawPreviewPage(Pic1());
  });
  layout->addWidget(scroll_, 1);
  ApplyTextsPrintshow(*this);
  Settings[si::PreviewPage] = 0;
}

QPushButton* PrintPreviewWindow::AddButton(const char* name, const char* caption,
                                           void (PrintPreviewWindow::*command)()) {
  auto* button = new QPushButton(QString::fromUtf8(caption), this);
  button->setObjectName(name);
  connect(button, &QPushButton::clicked, this, [this, command] { (this->*command)(); });
  return button;
}

void PrintPreviewWindow::LayoutForPaper() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect area = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  if (const std::optional<PageSize> page = PreviewPageSize()) {
    pic1_->setFixedSize(TwipsToPixels(page->width), TwipsToPixels(page->height));
    pic1_->Surface().Resize(page->width, page->height);
  }
  // The window's frame (title bar and borders) must fit on the screen too;
  // before the window is shown the window system has not said how large it
  // is, so the style's title bar and frame stand in for it.
  QMargins frame = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
  if (frame.isNull()) {
    const int border = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    frame = QMargins(border, style()->pixelMetric(QStyle::PM_TitleBarHeight) + border, border, border);
  }
  const QSize room = area.size() - QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
  int width = std::max(this->width(), kDesignWidth);
  if (pic1_->width() > width) width = room.width();
  resize(std::min(width, room.width()), room.height());
  move(area.x() + frame.left() + (room.width() - this->width()) / 2, area.y() + frame.top());
}

void PrintPreviewWindow::ReturnToScore() { close(); }

void PrintPreviewWindow::PrintPages() { PrintScoreToPrinter(); }

void PrintPreviewWindow::PreviousPage() {
  if (Settings[si::PreviewPage] < 1) return;
  Settings[si::PreviewPage] -= 1;
  ShowPrintPreview();
}

// The preview's job keeps the page within those the printer dialog offers.
void PrintPreviewWindow::NextPage() {
  Settings[si::PreviewPage] += 1;
  ShowPrintPreview();
}

void PrintPreviewWindow::OpenLayout() {
  if (PreviewHooks.ShowLayoutWindow) PreviewHooks.ShowLayoutWindow();
  // Fonts and titles chosen there change the pages too.
  DropPreviewLayout();
}

const QtSurface& PrintPreviewWindow::UnscaledPage() {
  QtSurface& shown = Pic1();
  if (shown.DevicePixelRatio() == 1.0) return shown;
  unscaledPage_ = std::make_unique<QtSurface>(shown.PixelWidth(), shown.PixelHeight());
  unscaledPage_->SetBackColor(shown.BackColor());
  DrawPreviewPage(*unscaledPage_);
  return *unscaledPage_;
}

void PrintPreviewWindow::ExportPicture() { lor::ExportPicture(UnscaledPage(), PicturesFolder()); }

void PrintPreviewWindow::CopyPicture() { CopyPictureToClipboard(UnscaledPage()); }

// The page as the preview shows it ("万能打印"), over the score's
// background picture, drawn afresh on the printer at the printer's own
// resolution; a paper smaller than the page takes it whole, shrunk to fit.
void PrintPreviewWindow::PrintPicture() {
  PrinterSurface printer(PdfFolder(), false, PdfNameOfScore());
  printer.SetJobName(PrintJobName());
  QtSurface& shown = Pic1();
  const double width = shown.PixelWidth() * 15.0;
  const double height = shown.PixelHeight() * 15.0;
  printer.SetPaperSize(width, height);
  PageChoice pages;
  PageOrder order;
  if (!ShowPrinterDialog(printer, 0, pages, order)) return;
  const auto [paperWidth, paperHeight] = printer.PaperSize();
  printer.SetDrawingScale(std::min({1.0, paperWidth / width, paperHeight / height}));
  if (shown.HasBackgroundPicture()) {
    QtSurface background(shown.PixelWidth(), shown.PixelHeight());
    background.CopyBackgroundPicture(shown);
    background.Cls();
    printer.PaintPicture(background, 0, 0, width, height);
  }
  DrawPreviewPage(printer);
  if (!printer.EndDoc()) {
    MsgBox(std::string(kPrintFailedMessage) + "\n" + PrintFailureDetail(printer), vbCritical);
    return;
  }
  SayWhereThePrintWent(printer);
}

void PrintPreviewWindow::showEvent(QShowEvent* event) {
  if (!layouts_) layouts_.emplace();
  QWidget::showEvent(event);
}

void PrintPreviewWindow::closeEvent(QCloseEvent* event) {
  layouts_.reset();
  if (PrintTarget == &Pic1()) PrintTarget = nullptr;
  if (PreviewHooks.ShowMainWindow) PreviewHooks.ShowMainWindow();
  Settings[si::FirstShownRow] = 0;
  // The next opening starts again on the first page.
  Settings[si::PreviewPage] = 0;
  RedrawPage(0);
  event->accept();
}

}  // namespace lor
