// Lorstaff from start to end where a run goes wrong or leaves the window:
// the program killed while its timer writes the safety copy, and the next
// start that offers the last whole copy; the pages printed from the window
// against the preview's pages, and the preview's picture saved as GIF.
#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "dialogs/layout/LayoutWindow.h"
#include "dialogs/titles/PageNumberWindow.h"
#include "mainwin/MainWindow.h"
#include "mainwin/preview/PrintCommands.h"
#include "mainwin/preview/PrintPreviewWindow.h"
#include "mainwin/preview/PrinterDialog.h"
#include "texts/MessageTexts.h"
#include "platform/Dialogs.h"
#include "render/Coordinates.h"
#include "tests/WhenModal.h"
#include "tests/mainwin/ProgramRun.h"
#include "tests/platform/KillDuringWrite.h"
#include "tests/render/ImageCompare.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace lor {
namespace {

using test::ClickAt;
using test::DifferingBlocks;
using test::EndProgram;
using test::PointProgramAt;
using test::PrepareApplication;
using test::SavedCells;
using test::TypeKey;
using test::UseScratchFolder;

constexpr const char* kProgram = "/usr/bin/Lorstaff";
// The safety copy is taken every this many timer ticks.
constexpr int kSafetyCopyTicks = 2600;
// A new score's rows on a printed page.
constexpr int kRowsPerPage = 8;

void StartProgram() { test::StartProgram(kProgram); }

// One note: the key that chooses its value ("3" quarter, "4" eighth) and
// the staff position clicked.
struct Step {
  Qt::Key value;
  int slot;
};

using Bar = std::vector<Step>;

// Four bars of 4/4 on the first staff.
const std::vector<Bar> kMelody{
    {{Qt::Key_3, 23}, {Qt::Key_3, 21}, {Qt::Key_4, 19}, {Qt::Key_4, 21}, {Qt::Key_3, 23}},
    {{Qt::Key_3, 25}, {Qt::Key_3, 21}, {Qt::Key_3, 19}, {Qt::Key_3, 21}},
    {{Qt::Key_4, 23}, {Qt::Key_4, 25}, {Qt::Key_4, 27}, {Qt::Key_4, 25}, {Qt::Key_3, 23}, {Qt::Key_3, 21}},
    {{Qt::Key_3, 23}, {Qt::Key_3, 23}, {Qt::Key_3, 19}, {Qt::Key_3, 19}},
};

int StaffNoteCount() {
  int count = 0;
  for (int c = ScoreGrid.ColLo(); c <= ScoreGrid.ColHi(); ++c)
    for (int slot = 0; slot < kSlotBarLine; ++slot) count += ScoreGrid.Get(c, slot, 0).SymbolCode == kCodeStaffNote;
  return count;
}

// Keys and clicks write bar `bar` (from 0) of the melody into the same
// bar of a staff, from the column after its opening bar line on.
void EnterBar(int bar, int row = 0) {
  int column = FirstNoteColumn;
  for (int lines = 0; lines < bar && column <= ScoreGrid.ColHi(); ++column)
    if (ScoreGrid.Get(column, kSlotBarLine, row).SymbolCode != 0) ++lines;
  for (const Step& step : kMelody[bar]) {
    TypeKey(step.value);
    ASSERT_EQ(ScoreGrid.Get(column, kSlotBarLine, row).SymbolCode, 0) << "bar " << bar << " is full";
    ClickAt(ColumnToX(column, row) + 15, SlotToY(step.slot, row));
    ASSERT_EQ(ScoreGrid.Get(column, step.slot, row).SymbolCode, kCodeStaffNote) << "column " << column;
    ++column;
  }
}

int NotesInBars(int bars) {
  int count = 0;
  for (int bar = 0; bar < bars; ++bar) count += static_cast<int>(kMelody[bar].size());
  return count;
}

// The temporaries of unfinished writes of the safety copy.
std::vector<fs::path> UnfinishedCopies(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().starts_with(".temp.mus.saving-")) found.push_back(entry.path());
  return found;
}

TEST(StaffEndToEnd, AKillDuringTheSafetyCopyLeavesTheLastWholeCopyForTheNextStart) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const fs::path folder = UseScratchFolder("LOR_STAFF_E2E_KILLED", "staff_killed");
  PointProgramAt(folder);
  const fs::path data = folder / "data";
  const fs::path copy = data / "temp.mus";

  // The child writes three bars, lets the timer take the safety copy,
  // writes the fourth and is killed halfway through the next copy.
  EXPECT_EXIT(
      {
        PrepareApplication();
        StartProgram();
        for (int bar = 0; bar < 3; ++bar) EnterBar(bar);
        Settings[si::AutosaveTick] = kSafetyCopyTicks - 1;
        MainForm().Timer1_Timer();
        if (!fs::exists(copy)) std::exit(1);
        EnterBar(3);
        Settings[si::AutosaveTick] = 2 * kSafetyCopyTicks - 1;
        test::KillDuringNextWriteTo(".temp.mus.saving-");
        MainForm().Timer1_Timer();
        std::exit(2);
      },
      testing::KilledBySignal(SIGKILL), "");
  ASSERT_TRUE(fs::exists(copy));
  const std::vector<fs::path> unfinished = UnfinishedCopies(data);
  ASSERT_EQ(unfinished.size(), 1u) << "the kill came halfway through the second copy";
  EXPECT_GT(fs::file_size(unfinished[0]), 0u);

  // The next start says it kept a copy and opens the last whole one.
  PrepareApplication();
  dialogs::QueueMsgBoxAnswer(vbOK);
  StartProgram();
  const auto asked = dialogs::Asked();
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.back().text, "很高兴又见到您，上次您没有正常退出，这是我为您保留的文件。");
  EXPECT_EQ(dialogs::QueuedAnswerCount(), 0u) << "the question took the answer";
  EXPECT_TRUE(UnfinishedCopies(data).empty()) << "the start clears away the half-written copy";
  EXPECT_EQ(StaffNoteCount(), NotesInBars(3));
  EXPECT_NE(CurrentFileName, copy.string()) << "the copy is not the score's own file";
  const std::vector<ScoreCell> recovered = SavedCells(2);

  Settings[si::AutosaveTick] = kSafetyCopyTicks - 1;
  MainForm().Timer1_Timer();
  EXPECT_TRUE(UnfinishedCopies(data).empty());

  // The recovered score is saved nowhere else: closing asks first.
  dialogs::ClearAsked();
  dialogs::QueueMsgBoxAnswer(vbNo);
  EndProgram();
  ASSERT_FALSE(dialogs::Asked().empty());
  EXPECT_EQ(dialogs::Asked().back().text, MessageTexts.MsgSaveChanges);

  // The same keys and clicks in a run that started normally make the
  // cells the killed run had saved.
  StartProgram();
  for (const auto& question : dialogs::Asked()) EXPECT_NE(question.text, MessageTexts.MsgRecoveredFile);
  for (int bar = 0; bar < 3; ++bar) EnterBar(bar);
  EXPECT_TRUE(SavedCells(2) == recovered) << "the recovered cells differ from the ones saved before the kill";
  Settings[si::ScoreModified] = 0;
  EndProgram();
  fs::remove_all(folder);
}

PrintPreviewWindow& Preview() {
  PrintPreviewWindow* preview = PrintPreview();
  EXPECT_NE(preview, nullptr);
  return *preview;
}

// A click on one of the preview window's buttons ("Command1" 返回, "Command2"
// 输出图片, "Command8" 下页).
void ClickPreviewButton(const char* name) {
  QPushButton* button = Preview().findChild<QPushButton*>(name);
  ASSERT_NE(button, nullptr) << name;
  QTest::mouseClick(button, Qt::LeftButton);
}

// Page `page` (from 1) of a PDF at 96 dots per inch, as pdftoppm draws it.
QImage PdfPage(const fs::path& pdf, int page, const fs::path& folder) {
  const fs::path png = folder / ("page" + std::to_string(page));
  const QString number = QString::number(page);
  QProcess::execute("pdftoppm", {"-r", "96", "-png", "-singlefile", "-f", number, "-l", number,
                                 QString::fromStdString(pdf.string()), QString::fromStdString(png.string())});
  return QImage(QString::fromStdString(png.string() + ".png"));
}

// A paper the layout window offers, and its page at 96 dots per inch.
struct Paper {
  const char* name;
  QSize pixels;
};

// Chooses the paper in the layout window ("版面设置"), as the user does,
// and closes the window.
void ChoosePaper(const Paper& paper) {
  test::WhenModal<LayoutCentreWindow> choose([&paper](LayoutCentreWindow& window) {
    QComboBox* papers = window.findChild<QComboBox*>("Combo1");
    ASSERT_NE(papers, nullptr);
    papers->setCurrentText(QString::fromUtf8(paper.name));
    window.close();
  });
  MainForm().Menu("dysz")->trigger();
  EXPECT_TRUE(choose.acted());
}

// Prints the whole score with "精密打印" without a printer; the PDF's path,
// which the program names in its message.
fs::path PrintToPdf() {
  // The page-number window comes first ("确定" numbers from 1), then the
  // printer dialog with both pages.
  test::WhenModal<PageNumberWindow> numberFromOne([](PageNumberWindow& window) { window.OKButton->click(); });
  dialogs::QueuePrinterAnswer(std::pair{0, 1});
  MainForm().Menu("精密打印")->trigger();
  EXPECT_TRUE(numberFromOne.acted());
  const auto asked = dialogs::Asked();
  const std::string saved = "已经保留到";
  if (asked.empty() || !asked.back().text.starts_with(saved)) {
    ADD_FAILURE() << "no PDF was reported";
    return {};
  }
  return asked.back().text.substr(saved.size());
}

// Printed with "精密打印" without a printer from either paper's layout, the
// score's two pages land in one PDF of A4 pages that look like the
// preview's; the
// preview's "输出图片" saves a GIF that decodes to the previewed pixels.
TEST(StaffEndToEnd, PrintedPagesMatchThePreviewAndTheExportedPictureHoldsItsPixels) {
  if (QStandardPaths::findExecutable("pdftoppm").isEmpty()) GTEST_SKIP() << "pdftoppm is not installed";
  const fs::path folder = UseScratchFolder("LOR_STAFF_E2E_PRINT", "staff_print");
  PointProgramAt(folder);
  // The documents and pictures folders, where the PDF and the picture go.
  ::setenv("HOME", folder.c_str(), 1);
  PrepareApplication();
  StartProgram();
  MainWindow& form = MainForm();
  for (int bar = 0; bar < 4; ++bar) EnterBar(bar);
  // The second page's first rows, scrolled into the window: two systems,
  // which the first page cannot take.
  form.VScroll1->setValue(kRowsPerPage);
  EnterBar(2, kRowsPerPage + 1);
  EnterBar(1, kRowsPerPage + 2);
  form.VScroll1->setValue(0);

  for (const Paper& paper : {Paper{"16K", QSize(737, 1021)}, Paper{"A4", QSize(794, 1123)}}) {
    SCOPED_TRACE(paper.name);
    ChoosePaper(paper);
    const fs::path pdf = PrintToPdf();
    ASSERT_TRUE(fs::exists(pdf)) << pdf;
    EXPECT_EQ(pdf.parent_path(), folder / "Documents");

    form.Menu("dyyp")->trigger();  // "打印预览与排版"
    std::vector<QImage> previews{Preview().Pic1().RetainedImage().copy()};
    ClickPreviewButton("Command8");
    previews.push_back(Preview().Pic1().RetainedImage().copy());
    for (int page = 0; page < 2; ++page) {
      EXPECT_EQ(previews[page].size(), paper.pixels) << page;
      const QImage printed = PdfPage(pdf, page + 1, folder);
      ASSERT_FALSE(printed.isNull()) << page;
      // Precise print takes A4 whatever the layout's paper.
      EXPECT_NEAR(printed.width(), 794, 2);
      EXPECT_NEAR(printed.height(), 1123, 2);
      const double same = DifferingBlocks(previews[page], printed);
      EXPECT_LT(same, 0.005) << "page " << page;
      EXPECT_LT(same, DifferingBlocks(previews[1 - page], printed)) << "page " << page << " is not the other one";
    }
    EXPECT_TRUE(PdfPage(pdf, 3, folder).isNull()) << "two pages only";

    const fs::path gif = folder / (std::string("第二页 ") + paper.name + ".gif");
    dialogs::QueueFileAnswer(gif.string());
    ClickPreviewButton("Command2");
    ASSERT_TRUE(fs::exists(gif));
    EXPECT_EQ(dialogs::Asked().back().text, "已经保留到" + gif.string());
    const QImage decoded(QString::fromStdString(gif.string()), "gif");
    ASSERT_FALSE(decoded.isNull());
    EXPECT_TRUE(decoded.convertToFormat(QImage::Format_RGB32) == previews[1].convertToFormat(QImage::Format_RGB32))
        << "the GIF holds other pixels than the preview";

    ClickPreviewButton("Command1");
    EXPECT_TRUE(form.isVisible());
  }
  Settings[si::ScoreModified] = 0;
  EndProgram();
  fs::remove_all(folder);
}

}  // namespace
// A new score with one bar of music, printed with "精密打印" without a
// printer: one PDF of one page (no page of empty staves after it), saved
// under the score's name and reported, with no word of a cancel.
TEST(StaffEndToEnd, OnePageOfMusicPrintsAsAPdfOfOnePage) {
  if (QStandardPaths::findExecutable("pdftoppm").isEmpty()) GTEST_SKIP() << "pdftoppm is not installed";
  const fs::path folder = UseScratchFolder("LOR_STAFF_E2E_ONE_PAGE", "staff_one_page");
  PointProgramAt(folder);
  ::setenv("HOME", folder.c_str(), 1);
  PrepareApplication();
  StartProgram();
  EnterBar(0);
  CurrentFileName = (folder / "小曲.mus").string();
  dialogs::ClearAsked();
  const fs::path pdf = PrintToPdf();
  ASSERT_TRUE(fs::exists(pdf)) << pdf;
  EXPECT_EQ(pdf.filename(), "小曲.pdf");
  EXPECT_FALSE(PdfPage(pdf, 1, folder).isNull());
  EXPECT_TRUE(PdfPage(pdf, 2, folder).isNull()) << "one page only";
  for (const auto& asked : dialogs::Asked()) EXPECT_EQ(asked.text.find("取消"), std::string::npos) << asked.text;
  CurrentFileName.clear();
  Settings[si::ScoreModified] = 0;
  EndProgram();
  fs::remove_all(folder);
}

}  // namespace lor
