/*
 * Runs the toolkit's modal dialogs for the rest of the program and turns the user's choice into
 * plain values. InstallQtDialogs registers a QtDialogProvider, whose methods build a dialog on the
 * stack, run it with exec() and read the result before it goes out of scope. Nothing is kept
 * between calls. A dismissed dialog comes back as an empty string, false or the escape answer,
 * depending on the method. Opening and saving share RunFileDialog, which gets its filters from
 * QtNameFilters and its starting place from PlaceAt.
 */
#include "platform/qt/QtDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <algorithm>

#include "platform/Dialogs.h"
#include "platform/qt/QtApplication.h"

namespace lor {
namespace {

// Each button of a message box carries its answer code under this dynamic property, so a click is
// read back without a second table from Qt's buttons to codes.
constexpr const char* kAnswerProperty = "lorAnswer";

QString FromText(const std::string& text) { return QString::fromStdString(NormaliseLineBreaks(text)); }

// A modal window that is already open comes first, so that a dialog raised from it is stacked
// above it. With no window at all the result is null and the dialog stands alone.
QWidget* DialogParent() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return QApplication::activeWindow();
}

struct ButtonLook {
  QMessageBox::StandardButton standard;
  const char* text;
};

// The buttons read as on a Chinese system, with the usual access keys.
ButtonLook ButtonFor(int answer) {
  switch (answer) {
    case vbCancel: return {QMessageBox::Cancel, "取消"};
    case vbAbort: return {QMessageBox::Abort, "中止(&A)"};
    case vbRetry: return {QMessageBox::Retry, "重试(&R)"};
    case vbIgnore: return {QMessageBox::Ignore, "忽略(&I)"};
    case vbYes: return {QMessageBox::Yes, "是(&Y)"};
    case vbNo: return {QMessageBox::No, "否(&N)"};
    default: return {QMessageBox::Ok, "确定"};
  }
}

QMessageBox::Icon IconFor(MsgBoxIcon icon) {
  switch (icon) {
    case MsgBoxIcon::Critical: return QMessageBox::Critical;
    case MsgBoxIcon::Question: return QMessageBox::Question;
    case MsgBoxIcon::Exclamation: return QMessageBox::Warning;
    case MsgBoxIcon::Information: return QMessageBox::Information;
    case MsgBoxIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

// Room the window manager takes beside the title: the icon and the buttons.
constexpr int kTitleBarRoom = 140;
// A box grows no wider than this for its title, pixels.
constexpr int kWidestTitleRoom = 800;

// A message box is laid out for its text alone, so a short prompt under a
// long title got a window whose title the window manager cut. The box is
// widened to show the whole title (the title bar's font is the
// application's, a little larger).
void WidenForTitle(QMessageBox& box, const QString& title) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (grid == nullptr || title.isEmpty()) return;
  QFont font = box.font();
  font.setPointSizeF(font.pointSizeF() * 1.2);
  // A title 300 pixels wide asks for 440; one of 700 would need 840 and is held to 800.
  const int width = std::min(kWidestTitleRoom, QFontMetrics(font).horizontalAdvance(title) + kTitleBarRoom);
  // The spacer has no height and spans the columns of a new last row, so it pushes the box wider
  // without moving the text or the buttons.
  grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                grid->columnCount());
}

// Red sits in the low byte: 0x00FF8040 gives red 0x40, green 0x80 and blue 0xFF. The top byte is
// ignored.
QColor ColourFromBgr(std::uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

std::uint32_t BgrFromColour(const QColor& colour) {
  return static_cast<std::uint32_t>(colour.red()) | static_cast<std::uint32_t>(colour.green()) << 8 |
         static_cast<std::uint32_t>(colour.blue()) << 16;
}

bool HasWildcard(const QString& name) { return name.contains('*') || name.contains('?'); }

// Starts the dialog in a folder, or at a file whose name is preselected.
// A bare pattern such as "*.mjp" is left to the filters.
void PlaceAt(QFileDialog& dialog, const std::string& initialPath) {
  if (initialPath.empty()) return;
  const QString path = QString::fromStdString(initialPath);
  const QFileInfo info(path);
  if (info.isDir()) {
    dialog.setDirectory(path);
    return;
  }
  // QFileInfo gives "." as the path of a bare name, which says nothing about a folder, so the
  // dialog keeps its own. A folder that does not exist is passed over too, while the file name is
  // still offered below.
  if (!info.path().isEmpty() && info.path() != "." && QFileInfo(info.path()).isDir())
    dialog.setDirectory(info.path());
  if (!HasWildcard(info.fileName())) dialog.selectFile(info.fileName());
}

std::string RunFileDialog(QFileDialog::AcceptMode mode, const std::string& filter, const std::string& title,
                          const std::string& initialPath) {
  QFileDialog dialog(DialogParent(), QString::fromStdString(title));
  dialog.setAcceptMode(mode);
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  // An existing file is accepted without a question, so a caller that wants one before overwriting
  // has to ask it.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  const QStringList filters = QtNameFilters(filter);
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  PlaceAt(dialog, initialPath);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return "";
  return QDir::toNativeSeparators(dialog.selectedFiles().first()).toStdString();
}

class QtDialogProvider final : public DialogProvider {
 public:
  int MessageBox(const std::string& prompt, int style, const std::string& title) override {
    const MsgBoxLayout layout = DecodeMsgBoxStyle(style);
    QMessageBox box(DialogParent());
    box.setTextFormat(Qt::PlainText);  // prompts are never markup
    box.setText(FromText(prompt));
    box.setWindowTitle(QString::fromStdString(title));
    box.setIcon(IconFor(layout.icon));
    WidenForTitle(box, box.windowTitle());
    for (std::size_t i = 0; i < layout.buttons.size(); ++i) {
      const int answer = layout.buttons[i];
      const ButtonLook look = ButtonFor(answer);
      QPushButton* button = box.addButton(look.standard);
      button->setText(QString::fromUtf8(look.text));
      button->setProperty(kAnswerProperty, answer);
      if (i == layout.defaultIndex) box.setDefaultButton(button);
      // Esc and the window's close button then count as a click on this button.
      if (answer == layout.escapeAnswer()) box.setEscapeButton(button);
    }
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    return clicked ? clicked->property(kAnswerProperty).toInt() : layout.escapeAnswer();
  }

  std::string Input(const std::string& prompt, const std::string& title, const std::string& defaultText) override {
    QInputDialog dialog(DialogParent());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(QString::fromStdString(title));
    dialog.setLabelText(FromText(prompt));
    dialog.setTextValue(QString::fromStdString(defaultText));
    // Cancel and an OK on an empty field both return an empty string; the caller cannot tell them
    // apart.
    if (dialog.exec() != QDialog::Accepted) return "";
    return dialog.textValue().toStdString();
  }

  std::string OpenFile(const std::string& filter, const std::string& title, const std::string& initialPath) override {
    return RunFileDialog(QFileDialog::AcceptOpen, filter, title, initialPath);
  }

  std::string SaveFile(const std::string& filter, const std::string& title, const std::string& initialName) override {
    return RunFileDialog(QFileDialog::AcceptSave, filter, title, initialName);
  }

  bool Colour(std::uint32_t& bgrColour) override {
    QColorDialog dialog(ColourFromBgr(bgrColour), DialogParent());
    // The caller's colour is written only after an accepted choice; on Cancel it keeps its value.
    if (dialog.exec() != QDialog::Accepted || !dialog.selectedColor().isValid()) return false;
    bgrColour = BgrFromColour(dialog.selectedColor());
    return true;
  }

  bool Font(FontChoice& font) override {
    QFont initial(QString::fromStdString(font.name));
    if (font.size > 0) initial.setPointSizeF(font.size);
    initial.setBold(font.bold);
    initial.setItalic(font.italic);
    // The dialog finds the face by its style name, which it lists as the
    // font names it while Qt's own texts are translated: name it so.
    const QString family = initial.family();
    // The first style whose weight and slant both match is taken. If none matches, the font goes
    // to the dialog without a style name.
    for (const QString& style : QFontDatabase::styles(family)) {
      if (QFontDatabase::bold(family, style) == font.bold && QFontDatabase::italic(family, style) == font.italic) {
        initial.setStyleName(style);
        break;
      }
    }
    QFontDialog dialog(initial, DialogParent());
    if (dialog.exec() != QDialog::Accepted) return false;
    const QFont chosen = dialog.selectedFont();
    font.name = chosen.family().toStdString();
    font.size = chosen.pointSizeF();
    font.bold = chosen.bold();
    font.italic = chosen.italic();
    return true;
  }
};

}  // namespace

QStringList QtNameFilters(const std::string& filter) {
  // "Songs|*.mjp;*.mid|All|*.*|" splits into five pieces, the last one empty and dropped; the two
  // pairs become "Songs (*.mjp *.mid)" and "All (*)".
  QStringList pieces = QString::fromStdString(filter).split('|');
  if (!pieces.isEmpty() && pieces.last().isEmpty()) pieces.removeLast();
  QStringList filters;
  for (qsizetype i = 0; i + 1 < pieces.size(); i += 2) {
    QStringList patterns;
    for (const QString& piece : pieces[i + 1].split(';')) {
      const QString pattern = piece.trimmed();
      if (pattern.isEmpty()) continue;
      patterns << (pattern == "*.*" ? QStringLiteral("*") : pattern);
    }
    if (patterns.isEmpty()) continue;
    // A blank description is replaced by the raw pattern text, so the entry still has something to
    // show while the patterns in brackets are hidden.
    const QString description = pieces[i].trimmed().isEmpty() ? pieces[i + 1] : pieces[i];
    filters << description + " (" + patterns.join(' ') + ")";
  }
  return filters;
}

void InstallQtDialogs() {
  // Widgets need an application object, so it has to exist before a dialog can be asked for.
  EnsureApplication();
  SetDialogProvider(std::make_unique<QtDialogProvider>());
}

}  // namespace lor
