/*
 * Shows a slur's curve in a modal, translucent window and passes mouse and menu input on to the
 * arc editor functions. The window keeps no curve data itself: after a change Redraw paints the
 * whole figure again. The ShowArcEditorModal hook creates the window, calls Arrange to size and
 * place it, and then runs it. The close menu and a double click compute the results before the
 * dialog ends.
 */
#include "dialogs/marksdialogs/ArcEditorWindow.h"

#include <QMenuBar>
#include <QVBoxLayout>

#include "marks/ArcEditorModel.h"
#include "platform/Palette.h"
#include "platform/qt/PictureBox.h"

namespace lor {

ArcEditorWindow::ArcEditorWindow(QWidget* scorePicture, QWidget* parent)
    : QDialog(parent), scorePicture_(scorePicture), picture_(new PictureBox(this)) {
  setWindowTitle(QStringLiteral("曲线调整"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* menus = new QMenuBar(this);
  QAction* close = menus->addAction(QStringLiteral("关闭窗口"));
  QAction* up = menus->addAction(QStringLiteral("曲线向上"));
  QAction* down = menus->addAction(QStringLiteral("曲线向下"));
  layout->setMenuBar(menus);
  layout->addWidget(picture_);
  picture_->Surface().SetScaleMode(kPixels);
  picture_->Surface().SetBackColor(RGB(255, 255, 255));
  // The curve is drawn at the screen's resolution; the mouse stays in the
  // picture's pixels, which the handles are placed in.
  picture_->FollowScreenScale();
  connect(picture_, &PictureBox::ScaleChanged, this, [this] { Redraw(); });

  connect(close, &QAction::triggered, this, [this] { CloseWithResults(); });
  // Up is a negative step and down a positive one of the same size, as y grows downwards in the
  // picture's pixels.
  connect(up, &QAction::triggered, this, [this] {
    ArcEditorReshape(-2);
    Redraw();
  });
  connect(down, &QAction::triggered, this, [this] {
    ArcEditorReshape(2);
    Redraw();
  });
  // The mouse functions return true when the picture has to be drawn again; on false the old
  // drawing stays.
  connect(picture_, &PictureBox::MouseDown, this, [this](int button, int, double x, double y) {
    if (ArcEditorMouseDown(button, x, y)) {
      Load();
      Redraw();
    }
  });
  connect(picture_, &PictureBox::MouseMove, this, [this](int, int, double x, double y) {
    if (ArcEditorMouseMove(x, y)) Redraw();
  });
  connect(picture_, &PictureBox::MouseUp, this, [this](int button, int, double x, double y) {
    if (ArcEditorMouseUp(button, x, y)) Redraw();
  });
  connect(picture_, &PictureBox::DblClick, this, [this] { CloseWithResults(); });
  Load();
}

void ArcEditorWindow::Load() {
  // The score stays faintly visible through the editor.
  setWindowOpacity(200.0 / 255.0);
}

// The state's sizes are divided by 15 to get pixels, with the fraction cut off: a WindowWidth of
// 6000 gives 400. The picture's surface takes the undivided sizes. Without a score picture the
// window is sized but not placed.
void ArcEditorWindow::Arrange() {
  const ArcEditorState& e = ArcEditor;
  const int w = static_cast<int>(e.WindowWidth / 15);
  const int h = static_cast<int>(e.WindowHeight / 15);
  resize(w, h);
  if (scorePicture_) {
    const QPoint origin = scorePicture_->mapToGlobal(QPoint(0, 0));
    move(origin.x() + static_cast<int>(e.LeftFromPicture / 15), origin.y() + static_cast<int>(e.TopFromPicture / 15));
  }
  picture_->Surface().Resize(e.WindowWidth, e.WindowHeight);
  Redraw();
}

void ArcEditorWindow::Redraw() {
  Surface& s = picture_->Surface();
  s.SetDrawMode(kCopyPen);
  s.Cls();
  DrawArcEditorFigure(s);
  picture_->update();
}

void ArcEditorWindow::CloseWithResults() {
  // The results are computed before accept, which ends the exec call in the hook and lets the
  // placement go on.
  返回给主程序();
  accept();
}

void InstallArcEditorWindow(QWidget* scorePicture) {
  // The hook keeps the bare pointer, so the score picture must live as long as the hook can be
  // called.
  ShowArcEditorModal = [scorePicture] {
    ArcEditorWindow window(scorePicture, scorePicture ? scorePicture->window() : nullptr);
    window.Arrange();
    window.exec();
  };
}

}  // namespace lor
