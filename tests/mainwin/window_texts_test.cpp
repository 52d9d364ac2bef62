// Every word the main window shows, every message and every smaller
// window's text can be drawn: each character is in the font Qt resolves for
// the widget that shows it (with its fallbacks), so a machine without a
// Chinese font fails here instead of showing boxes.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QToolTip>
#include <map>
#include <string>

#include "mainwin/MainWindow.h"
#include "texts/MessageTexts.h"
#include "texts/WindowTextTables.h"
#include "tests/mainwin/MainWindowFixture.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

// Tests whether the fonts in use can draw the program's texts. Each test hands font, text and
// place to Check, which asserts nothing but gathers missing characters in missing_, keyed by code
// point, so a character is reported once however often it occurs. TearDown then turns the
// collection into a single failure that lists at most 20 of them with the full count. The main
// window is started first because the tests read live widgets and the application's fonts.
class GlyphCoverage : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::StartMainWindow(); }

  // Notes every character of `text` that `font` cannot draw, with the first
  // place it shows.
  void Check(const QFont& font, const QString& text, const QString& where) {
    ++checked_;
    const QFontMetrics metrics(font);
    for (const char32_t ucs4 : text.toUcs4()) {
      // Control characters, such as the carriage returns that join message lines, and spaces need
      // no glyph. Going through UCS-4 keeps a character beyond the basic plane whole instead of
      // testing two surrogates.
      if (ucs4 < 0x20 || QChar::isSpace(ucs4) || metrics.inFontUcs4(ucs4)) continue;
      missing_.try_emplace(ucs4, where + " (" + QFontInfo(font).family() + ")");
    }
  }

  void TearDown() override {
    std::string report;
    int listed = 0;
    for (const auto& [ucs4, where] : missing_) {
      if (++listed > 20) break;
      report += "\n  '" + QString::fromUcs4(&ucs4, 1).toStdString() + "' in " + where.toStdString();
    }
    EXPECT_TRUE(missing_.empty()) << missing_.size() << " characters have no glyph:" << report;
  }

  std::map<char32_t, QString> missing_;
  int checked_ = 0;
};

// Takes the font of the first widget the action was added to, since that widget draws its text; an
// action placed nowhere falls back to the application font.
QFont FontShowing(const QAction& action) {
  for (const QObject* owner : action.associatedObjects())
    if (const auto* widget = qobject_cast<const QWidget*>(owner)) return widget->font();
  return QApplication::font();
}

TEST_F(GlyphCoverage, TheChineseFontIsThere) {
  const QFontMetrics metrics(QApplication::font());
  EXPECT_TRUE(metrics.inFontUcs4(U'声')) << "no font on this machine draws Chinese";
}

TEST_F(GlyphCoverage, MainWindowTexts) {
  MainWindow& form = MainForm();
  Check(QApplication::font(), form.windowTitle(), "title");
  for (const QWidget* widget : form.findChildren<QWidget*>()) {
    const QString name = widget->objectName();
    // Tooltips are drawn in the tooltip font, not in the font of the widget they belong to.
    Check(QToolTip::font(), widget->toolTip(), name + " tooltip");
    if (const auto* label = qobject_cast<const QLabel*>(widget)) Check(label->font(), label->text(), name);
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) Check(button->font(), button->text(), name);
    if (const auto* menu = qobject_cast<const QMenu*>(widget)) Check(menu->font(), menu->title(), name);
    if (const auto* tabs = qobject_cast<const QTabBar*>(widget)) {
      for (int i = 0; i < tabs->count(); ++i) {
        Check(tabs->font(), tabs->tabText(i), name + " tab");
        Check(QToolTip::font(), tabs->tabToolTip(i), name + " tab tooltip");
      }
    }
  }
  for (const QAction* action : form.findChildren<QAction*>()) {
    const QString name = action->objectName();
    Check(FontShowing(*action), action->text(), name);
    Check(QToolTip::font(), action->toolTip(), name + " tooltip");
  }
  // Menus, toolbars, tabs and panels were all walked.
  EXPECT_GT(checked_, 500);
}

TEST_F(GlyphCoverage, MessageStrings) {
  // Asks for the font set for message boxes, which may differ from the general application font.
  const QFont font = QApplication::font("QMessageBox");
  for (const auto& [name, text] : AllMessageTexts()) Check(font, QString::fromStdString(*text), name);
  Check(font, QString::fromStdString(ProgramTitle()), "ProgramTitle");
}

TEST_F(GlyphCoverage, SmallerWindowTexts) {
  // These windows are not opened, so the application font serves for them. A title has an empty
  // target and is reported with the font family alone.
  const QFont font = QApplication::font();
  for (auto* table : {FillTextsFrmAbout, FillTexts指定页码, FillTexts音色标记, FillTexts选择midi特性,
                      FillTexts行设置Dialog, FillTexts小节号风格, FillTexts设置跳转, FillTextsSeZiWindow, FillTextsSezi2,
                      FillTextsPrintshow, FillTextsFrmDevCap, FillTextsFORMDZQ, FillTextsFormbanquan, FillTextsForm9,
                      FillTextsForm8, FillTextsForm7, FillTextsForm6, FillTextsForm4, FillTextsForm3, FillTextsForm2,
                      FillTextsForm10})
    for (const TextAssignment& a : table()) Check(font, QString::fromStdString(a.text), QString::fromStdString(a.target));
}

}  // namespace
}  // namespace lor
