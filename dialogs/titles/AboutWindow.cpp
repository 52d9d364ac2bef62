#include "dialogs/titles/AboutWindow.h"

#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>

#include "dialogs/DialogPlacement.h"
#include "dialogs/titles/SplashPicture.h"
#include "core/Startup.h"
#include "texts/WindowTexts.h"

namespace lor {

namespace {

QLabel* MakeLabel(QWidget& window, const char* name, QRect place, const QString& face, double points, bool bold) {
  auto* label = new QLabel(&window);
  label->setObjectName(name);
  label->setGeometry(place);
  if (!face.isEmpty()) {
    QFont font(face);
    font.setPointSizeF(points);
    font.setBold(bold);
    label->setFont(font);
  }
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

// The window's picture: a cyan card with a faint staff across it.
void PaintBackground(QPainter& painter, const QRect& area) {
  QLinearGradient sky(area.topLeft(), area.bottomLeft());
  sky.setColorAt(0.0, QColor(224, 250, 255));
  sky.setColorAt(1.0, QColor(120, 200, 230));
  painter.fillRect(area, sky);
  painter.setPen(QPen(QColor(255, 255, 255, 170), 1));
  const int top = area.height() * 62 / 100;
  for (int line = 0; line < 5; ++line) {
    const int y = top + line * 8;
    painter.drawLine(area.left() + 20, y, area.right() - 20, y);
  }
}

}  // namespace

AboutWindow::AboutWindow(QWidget* parent) : QDialog(parent) {
  setObjectName("frmAbout");
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  // 5640 x 5280 twips.
  setFixedSize(5640 / kTwipsPerPixel, 5280 / kTwipsPerPixel);

  Label6 = MakeLabel(*this, "Label6", TwipsRect(1110, 870, 4005, 1035), "宋体", 42.75, true);
  Label7 = MakeLabel(*this, "Label7", TwipsRect(1200, 2040, 4275, 645), "宋体", 21.75, false);
  Label14 = MakeLabel(*this, "Label14", TwipsRect(2160, 2610, 1605, 435), "宋体", 26.25, false);
  Label10 = MakeLabel(*this, "Label10", TwipsRect(720, 330, 2115, 225), "楷体_GB2312", 12, true);
  Label13 = MakeLabel(*this, "Label13", TwipsRect(3600, 300, 1965, 315), "宋体", 12, false);
  Label17 = MakeLabel(*this, "Label17", TwipsRect(480, 4230, 4845, 585), QString(), 0, false);
  Label11 = MakeLabel(*this, "Label11", TwipsRect(1230, 4860, 2955, 345), "楷体_GB2312", 12, false);
  Label17->setWordWrap(true);
  // Texts the text module does not hold.
  Label14->setText("V1.0");
  Label13->setText("单机版，无需联网");
  Label17->setText("“Lorvane”是本软件的名称，版权归其开发者所有。");

  ApplyTextsFrmAbout(*this);
  CentreOnScreen(*this);
}

void AboutWindow::FitTextsToTheirBoxes() {
  // A text wider than its design box grows the box rather than being cut.
  for (QLabel* label : {Label6, Label7, Label14, Label10, Label13, Label11}) {
    label->resize(label->size().expandedTo(label->sizeHint()));
  }
  textsFitted_ = true;
}

std::vector<QLabel*> AboutWindow::Labels() const { return {Label6, Label7, Label14, Label10, Label13, Label17, Label11}; }

void AboutWindow::ShowPicture(QImage picture) {
  picture_ = std::move(picture);
  for (QLabel* label : Labels()) label->hide();
  update();
}

QLabel* AboutWindow::LabelAt(QPoint at) const {
  const std::vector<QLabel*> labels = Labels();
  for (auto label = labels.rbegin(); label != labels.rend(); ++label)
    if ((*label)->geometry().contains(at)) return *label;
  return nullptr;
}

void AboutWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (ShowsPicture()) {
    painter.drawImage(QPoint(0, 0), picture_);
    return;
  }
  // Measured when first drawn, so a splash that shows its stored picture
  // never loads the faces; the labels paint after this, in their grown boxes.
  if (!textsFitted_) FitTextsToTheirBoxes();
  PaintBackground(painter, rect());
  // The frame along the edge.
  painter.setPen(QPen(QColor(0, 0, 128), 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(rect().adjusted(1, 1, -1, -1));
}

void AboutWindow::mousePressEvent(QMouseEvent* event) {
  // A label passes its clicks on to the window; of the labels only the
  // name and the edition line close it.
  const QLabel* hit = LabelAt(event->position().toPoint());
  if (hit == nullptr || hit == Label6 || hit == Label7) {
    close();
    return;
  }
  QDialog::mousePressEvent(event);
}

void ShowAboutWindow(QWidget* parent) {
  AboutWindow window(parent);
  window.exec();
}

void InstallAboutSplash() {
  // Shared by the two hooks; empty once the splash is closed, also when a
  // click closed it before the start-up did.
  static QPointer<AboutWindow> splash;
  // What the splash is drawn from; empty while it shows a stored picture.
  static QString unstoredKey;
  StartupHooks.ShowSplash = [] {
    if (splash) return;
    splash = new AboutWindow;
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    const QString key = SplashPictureKey(*splash);
    unstoredKey = ShowStoredSplashPicture(*splash, SplashPictureFile(), key) ? QString() : key;
    // A splash screen paints as it shows.
    splash->show();
  };
  StartupHooks.HideSplash = [] {
    if (!splash) return;
    if (!unstoredKey.isEmpty()) StoreSplashPicture(*splash, SplashPictureFile(), unstoredKey);
    unstoredKey.clear();
    splash->close();
  };
}

}  // namespace lor
