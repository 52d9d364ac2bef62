// Lornum's help page promises what the program does: its worked lyric
// example, typed as it says under notes laid out as its table shows them
// and as the program draws them, puts each syllable under its note; the
// zoom box is where the page says it is.
#include <QAction>
#include <QComboBox>
#include <QToolBar>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/Initialisation.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "mainwin/MainWindow.h"
#include "marks/Lyrics.h"
#include "tests/mainwin/MainWindowFixture.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

std::string HelpPage() {
  std::ifstream in(std::filesystem::path(LOR_SOURCE_DIR) / "help" / "index.html");
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The cells of the table row whose heading is `heading`.
std::vector<std::string> TableRow(const std::string& html, const std::string& heading) {
  std::vector<std::string> cells;
  const std::size_t start = html.find("<tr><th>" + heading + "</th>");
  if (start == std::string::npos) return cells;
  const std::size_t end = html.find("</tr>", start);
  for (std::size_t at = html.find("<td>", start); at != std::string::npos && at < end; at = html.find("<td>", at)) {
    at += 4;
    cells.push_back(html.substr(at, html.find("</td>", at) - at));
  }
  return cells;
}

std::string Replaced(std::string text, const std::string& what, const std::string& by) {
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + by.size()))
    text.replace(at, what.size(), by);
  return text;
}

constexpr const char* kTwoSpaces = "（两个空格）";
constexpr const char* kEmptyColumn = "（空）";
constexpr const char* kDash = "-";

TEST(HelpPage, TheLyricExampleGivesWhatItPromisesAsTheProgramEntersNotes) {
  InitGlobals();
  ResetScore();
  const std::string html = HelpPage();
  const std::vector<std::string> columns = TableRow(html, "乐谱的列");
  const std::vector<std::string> typed = TableRow(html, "在框中打的字");
  ASSERT_FALSE(columns.empty());
  ASSERT_EQ(columns.size(), typed.size());
  const std::size_t open = html.find("打的是“");
  ASSERT_NE(open, std::string::npos);
  const std::size_t from = open + std::string("打的是“").size();
  const std::string example = Replaced(html.substr(from, html.find("”", from) - from), "␣", " ");

  // The typed cells are the example, a cell's two spaces two spaces.
  std::string joined;
  for (const std::string& cell : typed) joined += cell == kTwoSpaces ? "  " : cell;
  EXPECT_EQ(joined, example);

  // The notes as the table lays them out, one column per cell: the half's
  // dash stands where the program draws it, (ExtensionLineSpacing + 2)
  // columns after its note.
  const int dashColumns = Settings.Int(si::ExtensionLineSpacing) + 2;
  std::vector<int> noteColumns;
  std::vector<std::string> digits;
  for (std::size_t k = 0; k < columns.size(); ++k) {
    const std::string& cell = columns[k];
    if (cell == kEmptyColumn) continue;
    if (cell == kDash) {
      ASSERT_FALSE(noteColumns.empty());
      EXPECT_EQ(static_cast<int>(k), noteColumns.front() - FirstNoteColumn + dashColumns)
          << "the dash of the half stands " << dashColumns << " columns after its note";
      continue;
    }
    const int column = FirstNoteColumn + static_cast<int>(k);
    ScoreCell& note = ScoreGrid.At(column, 23, 0);
    note.SymbolCode = kCodeNumberedNote;
    note.DegreeBit = static_cast<std::uint8_t>(1u << (cell.at(0) - '1'));
    note.ValueCode = noteColumns.empty() ? 6 : 12;
    noteColumns.push_back(column);
    digits.push_back(cell);
  }
  ASSERT_EQ(digits, (std::vector<std::string>{"5", "3", "2", "1"}));

  LyricsOfRow(0) = example;
  DistributeLyrics(0);
  const char* const syllables[] = {"长", "江", "流", "水"};
  for (std::size_t k = 0; k < noteColumns.size(); ++k) {
    const ScoreCell& lyric = ScoreGrid.Get(noteColumns[k], kSlotFirstLyric, 0);
    EXPECT_EQ(lyric.SymbolCode, kCodeLyric) << syllables[k];
    EXPECT_EQ(lyric.CellText, syllables[k]) << "under " << digits[k];
  }
}

// The help puts the zoom box at the end of the first tool row, after the
// duration check's button, where the window has it.
TEST(HelpPage, TheZoomBoxIsWhereThePageSaysItIs) {
  test::StartMainWindow();
  MainWindow& form = MainForm();
  QToolBar* firstRow = form.Toolbar1[0];
  ASSERT_EQ(form.Combo1->parentWidget(), firstRow);
  const QList<QAction*> actions = firstRow->actions();
  int check = -1, box = -1;
  for (int i = 0; i < actions.size(); ++i) {
    if (actions[i] == form.ToolButton(QStringLiteral("a24"))) check = i;
    if (firstRow->widgetForAction(actions[i]) == form.Combo1) box = i;
  }
  ASSERT_GE(check, 0);
  EXPECT_EQ(box, actions.size() - 1) << "the box ends the row";
  EXPECT_GT(box, check);

  const std::string html = HelpPage();
  const std::size_t boxText = html.find("显示比例框");
  ASSERT_NE(boxText, std::string::npos);
  const std::size_t sentence = html.rfind("<p", boxText);
  const std::string note = html.substr(sentence, html.find("</p>", boxText) - sentence);
  EXPECT_NE(note.find("第一排工具栏"), std::string::npos) << note;
  EXPECT_NE(note.find("检测时值错误"), std::string::npos) << note;
}

}  // namespace
}  // namespace lor
