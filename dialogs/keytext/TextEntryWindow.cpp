/*
 * Asks for the words and font of a text object in one window that is kept between uses.
 * AskTextObject loads it, moves it beside the clicked cell and runs it modally. Accepting hides it
 * with its contents intact, while any other ending deletes it, so the next question starts with a
 * fresh window. SetText can fill the box before the window is shown.
 */
#include "dialogs/keytext/TextEntryWindow.h"

#include <algorithm>

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include "core/Settings.h"
#include "dialogs/DialogHooks.h"
#include "dialogs/DialogPlacement.h"
#include "texts/WindowTexts.h"
#include "platform/qt/PictureBox.h"
#include "render/Coordinates.h"
#include "render/VisibleRows.h"

namespace lor {

namespace {

QPointer<TextEntryWindow> loadedWindow;

// Beside the clicked cell: 100 twips right of its column and 300 twips above
// its slot, kept on the screen so that the whole box can be seen.
void PlaceBesideCell(TextEntryWindow& window, int column, int slot, int row) {
  // Without a score picture there is nothing to measure from, and the window keeps its position.
  QWidget* picture = DialogHooks.ScorePicture ? DialogHooks.ScorePicture() : nullptr;
  if (picture == nullptr) return;
  // The row under the clicked point wins; the display row of the grid row is the fallback when the
  // point maps to none.
  const std::int32_t displayRow =
      YToRow(Settings.Int(si::FirstShownRow), PlacementPoint.y).value_or(DisplayRowOfGridRow(row));
  const double x = ColumnToX(column, row) + 100;
  const double y = SlotToY(slot, displayRow) - 300;
  QPoint place = picture->mapToGlobal(
      QPoint(static_cast<int>(x / kTwipsPerPixel), static_cast<int>(y / kTwipsPerPixel)));
  const QScreen* screen = QGuiApplication::screenAt(place);
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen != nullptr) {
    // The frame's size is known once the window exists on the screen.
    window.winId();
    const QRect area = screen->availableGeometry();
    const QSize frame = window.frameGeometry().size();
    // QRect::right() is the last pixel inside, hence the + 1. On an area from 0 to 1919 a frame
    // 700 wide gets x at most 1220. Taking the maximum last keeps the left edge visible when the
    // frame is wider than the area; the next line does the same for the top.
    place.setX(std::max(area.left(), std::min(place.x(), area.right() + 1 - frame.width())));
    place.setY(std::max(area.top(), std::min(place.y(), area.bottom() + 1 - frame.height())));
  }
  window.move(place);
}

}  // namespace

TextEntryWindow::TextEntryWindow(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form10"));
  setFixedSize(TwipsSize(10380, 2190));
  Text1 = new QPlainTextEdit(this);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Text1->setGeometry(TwipsRect(120, 120, 10065, 1575));
  Command1 = new QPushButton(this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setAutoDefault(false);
  Command1->setGeometry(TwipsRect(10380 - 120 - 1215 * 2 - 240, 1755, 1215, 375));
  Command2 = new QPushButton(this);
  Command2->setObjectName(QStringLiteral("Command2"));
  Command2->setAutoDefault(false);
  Command2->setGeometry(TwipsRect(10380 - 120 - 1215, 1755, 1215, 375));
  connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
  connect(Command2, &QPushButton::clicked, this, [this] { ShowFontDialog(CDlg1); });
  // Starts at the size a new text object has by default, so the font dialog and the object agree
  // before a font is chosen.
  CDlg1.size = TextObjectInput{}.size;
  ApplyTextsForm10(*this);
}

// The box separates lines with a bare LF, so each one is widened to CR LF.
std::string TextEntryWindow::Text() const {
  QString text = Text1->toPlainText();
  text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  return text.toStdString();
}

void TextEntryWindow::SetText(const std::string& text) {
  QString plain = QString::fromStdString(text);
  // The pairs go first; replacing single CRs first would turn one CR LF into two line breaks. The
  // next line then catches a CR standing alone.
  plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  Text1->setPlainText(plain);
}

TextObjectInput TextEntryWindow::Input() const {
  TextObjectInput input;
  input.text = Text();
  input.face = CDlg1.name;
  input.bold = CDlg1.bold;
  input.italic = CDlg1.italic;
  input.size = CDlg1.size;
  return input;
}

// The pointer is null before the first use and again after AskTextObject deleted the window; in
// both cases a new one is built and the parent given here applies.
TextEntryWindow& LoadTextEntryWindow(QWidget* parent) {
  if (loadedWindow.isNull()) loadedWindow = new TextEntryWindow(parent);
  return *loadedWindow;
}

TextEntryWindow* LoadedTextEntryWindow() { return loadedWindow.data(); }

TextObjectInput AskTextObject(int column, int slot, int row) {
  TextEntryWindow& window = LoadTextEntryWindow(MainWindowOrNull());
  PlaceBesideCell(window, column, slot, row);
  if (window.exec() != QDialog::Accepted) {
    // Also empties loadedWindow, and leaves the local reference dangling, so nothing may use
    // window after this.
    delete loadedWindow.data();
    return {};
  }
  // Read before the default face is filled in below, so a face the user never chose is returned
  // empty.
  TextObjectInput input = window.Input();
  // The text object takes the default face; so does the dialog, for the
  // next one.
  if (!input.text.empty() && window.CDlg1.name.empty()) window.CDlg1.name = TextFontFace;
  return input;
}

}  // namespace lor
