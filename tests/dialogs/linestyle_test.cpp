#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <functional>
#include <string>

#include "core/CoreHooks.h"
#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/RowInfo.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "core/ToolState.h"
#include "core/Undo.h"
#include "dialogs/linestyle/BarNumberStyleDialog.h"
#include "dialogs/linestyle/FineTuneDialog.h"
#include "dialogs/linestyle/LineSettingsDialog.h"
#include "marks/KeyPlacement.h"
#include "marks/KeyTables.h"
#include "marks/MarksHooks.h"
#include "platform/Dialogs.h"
#include "platform/qt/QtApplication.h"
#include "render/PageOptions.h"

namespace lor {
namespace {

template <typename T>
T* Find(QWidget& window, const char* name) {
  T* control = window.findChild<T*>(QString::fromUtf8(name));
  EXPECT_NE(control, nullptr) << name;
  return control;
}

// Runs `act` on the first modal window that opens while `show` runs, from
// inside that window's event loop. Returns whether a modal window opened.
bool ActOnModal(const std::function<void()>& show, const std::function<void(QWidget&)>& act) {
  bool acted = false;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      timer.stop();
      acted = true;
      act(*modal);
      if (modal->isVisible()) modal->close();
    }
  });
  timer.start(5);
  show();
  return acted;
}

class LinestyleDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication();
    dialogs::ClearQueue();
    dialogs::ClearAsked();
    Settings = SettingsArray{};
    RowInfo.Clear();
  }
  void TearDown() override { dialogs::ClearQueue(); }
};

// ---- Line settings ----

class LineSettingsTest : public LinestyleDialogTest {
 protected:
  void SetUp() override {
    LinestyleDialogTest::SetUp();
    Settings[si::LastRow] = 15;
    Settings[si::VoiceCount] = 4;
    RowSpacing = 1440;
  }
};

// The voice of `row` made a staff in the row's line settings, as the user
// makes it.
void MakeVoiceAStaff(int row) {
  LineSettingsDialog window(row);
  window.show();
  Find<QRadioButton>(window, "Notation(5)")->click();
  Find<QPushButton>(window, "Command2")->click();
}

// A numbered score of two voices over `rows` rows, with undo wired up as
// the program wires it; the hooks come back as they were at the end.
class TwoVoicesWithUndo {
 public:
  explicit TwoVoicesWithUndo(int rows) : coreHooks_(Hooks), beginStep_(MarksHooks.BeginUndoStep) {
    Settings[si::VoiceCount] = 2;
    Settings[si::LastRow] = static_cast<float>(rows - 1);
    ScoreGrid.Create(FirstColumn - 2, ColumnCount + 2, rows);
    ResetVoiceNotation(1);
    InstallUndoHooks();
    MarksHooks.BeginUndoStep = BeginUndoStep;
    RecreateUndoRings();
  }
  ~TwoVoicesWithUndo() {
    MarksHooks.BeginUndoStep = beginStep_;
    Hooks = coreHooks_;
    ResetVoiceNotation(1);
  }

 private:
  CoreHooks coreHooks_;
  decltype(MarksHooks.BeginUndoStep) beginStep_;
};

TEST_F(LineSettingsTest, OpensOnTheRowBesideTheButtonAndShowsIt) {
  Settings[si::FirstShownRow] = 8;
  RowRecord& row = RowInfo[10];
  row.RowKind = 1;
  row.ExtraHeight = -300;
  row.GroupStyle = 2;
  row.UseGroupStyle = 1;
  row.RowLabel = "长笛";
  LineSettingsDialog window(2);
  window.show();
  EXPECT_EQ(window.Row(), 10);
  EXPECT_EQ(window.windowTitle(), QStringLiteral("行属性设置"));
  EXPECT_TRUE(Find<QRadioButton>(window, "Option1(1)")->isChecked());
  EXPECT_EQ(Find<QScrollBar>(window, "VScroll1")->value(), -300);
  EXPECT_EQ(Find<QLabel>(window, "Label3")->text(), QStringLiteral("-300"));
  EXPECT_TRUE(Find<QCheckBox>(window, "Check4")->isChecked());
  EXPECT_FALSE(Find<QCheckBox>(window, "Check2(0)")->isChecked());
  EXPECT_TRUE(Find<QCheckBox>(window, "Check1(0)")->isChecked());
  EXPECT_FALSE(Find<QCheckBox>(window, "Check3(0)")->isChecked());
  EXPECT_EQ(Find<QLineEdit>(window, "Text1")->text(), QStringLiteral("长笛"));
  EXPECT_EQ(Find<QLabel>(window, "Label18(0)")->text(), QStringLiteral("乐器分组一"));
  EXPECT_EQ(Find<QLineEdit>(window, "Text2")->text(), QString()) << "no design name shows in the box";
}

// Closing without a change writes back what was read, however odd.
TEST_F(LineSettingsTest, ClosingUnchangedKeepsTheRow) {
  struct Case {
    const char* what;
    RowRecord row;
  };
  auto record = [](int kind, int spacing, int group, int own, std::string text) {
    RowRecord r;
    r.RowKind = kind;
    r.ExtraHeight = spacing;
    r.GroupStyle = group;
    r.UseGroupStyle = own;
    r.RowLabel = std::move(text);
    r.HasAttributes = 1;
    r.RowHeight = spacing + RowSpacing;
    return r;
  };
  const Case cases[] = {
      {"text row, option not visible", record(2, 0, 0, 0, "")},
      {"interlude row", record(3, 0, 3, 1, "前奏")},
      {"spacing beyond the bar", record(0, 900, 0, 0, "")},
      {"full record", record(1, -600, 1, 1, "钢琴")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Settings[si::ScoreModified] = 0;
    RowInfo[3] = c.row;
    LineSettingsDialog window(3);
    window.show();
    window.close();
    EXPECT_EQ(RowInfo[3], c.row);
    EXPECT_EQ(Settings[si::ScoreModified], 0);
  }
}

TEST_F(LineSettingsTest, UserChangesReachTheRowAtClose) {
  RowInfo[0].ExtraHeight = 0;
  LineSettingsDialog window(0);
  window.show();
  Find<QRadioButton>(window, "Option1(1)")->click();
  Find<QScrollBar>(window, "VScroll1")->setValue(45);
  EXPECT_EQ(Find<QLabel>(window, "Label3")->text(), QStringLiteral("45"));
  Find<QCheckBox>(window, "Check4")->click();
  Find<QLineEdit>(window, "Text1")->setText(QStringLiteral("二胡"));
  EXPECT_TRUE(RowInfo[0] == RowRecord{});  // nothing is written before the close
  Find<QPushButton>(window, "Command2")->click();
  EXPECT_FALSE(window.isVisible());
  const RowRecord& row = RowInfo[0];
  EXPECT_EQ(row.RowKind, 1);
  EXPECT_EQ(row.ExtraHeight, 45);
  EXPECT_EQ(row.UseGroupStyle, 1);
  EXPECT_EQ(row.RowLabel, "二胡");
  EXPECT_EQ(row.HasAttributes, 1);
  EXPECT_EQ(row.RowHeight, 45 + RowSpacing);  // heights are recomputed
  EXPECT_EQ(Settings[si::ScoreModified], 1);
}

// A numbered score gets a staff voice in the row settings: the row's voice,
// while it holds no notes, becomes a staff with a treble clef on each of
// its rows; a voice with notes keeps its notation and the user is told why.
TEST_F(LineSettingsTest, TheRowsVoiceTakesTheChosenNotationWhileItHoldsNoNotes) {
  ScoreGrid.Create(FirstColumn - 2, ColumnCount + 2, 16);
  ResetVoiceNotation(1);
  ScoreGrid.At(FirstNoteColumn, 23, 0).SymbolCode = -1;
  {
    LineSettingsDialog window(1);
    window.show();
    EXPECT_TRUE(Find<QRadioButton>(window, "Notation(1)")->isChecked());
    Find<QRadioButton>(window, "Notation(5)")->click();
    Find<QPushButton>(window, "Command2")->click();
  }
  EXPECT_TRUE(dialogs::Asked().empty());
  EXPECT_EQ(VoiceNotation[1], 5);
  EXPECT_EQ(RowInfo[1].RowNotation, 5);
  EXPECT_EQ(RowInfo[1].RowNotationSet, 1);
  for (int row : {1, 5, 9, 13}) {
    EXPECT_NE(IsStaffLine(row), 0) << row;
    EXPECT_EQ(ScoreGrid.Get(FirstColumn, 5, row).SymbolCode, kCodeKeySignature) << row;
  }
  EXPECT_EQ(IsStaffLine(0), 0);
  EXPECT_EQ(IsStaffLine(2), 0);
  EXPECT_EQ(Settings[si::ScoreModified], 1);

  dialogs::QueueMsgBoxAnswer(vbOK);
  MakeVoiceAStaff(0);
  EXPECT_EQ(VoiceNotation[0], 1) << "voice 0 holds a note";
  ASSERT_EQ(dialogs::Asked().size(), 1u);
  EXPECT_NE(dialogs::Asked()[0].text.find("已经写了音符"), std::string::npos);
  ResetVoiceNotation(1);
}

// A voice turned into staff notation starts in the key the piece starts
// in, the one the numbered rows' head shows: in 1=F its staff shows a flat
// and its B line sounds B flat. It started without key, in C.
TEST_F(LineSettingsTest, AVoiceTurnedIntoAStaffStartsInThePiecesKey) {
  struct Case {
    std::uint8_t keyIndex;  // the numbered rows' key mark, 0 for none
    int sharps;
  };
  for (const Case& k : {Case{7, -1}, Case{9, 1}, Case{5, -3}, Case{1, 5}, Case{0, -2}, Case{255, 0}}) {
    SCOPED_TRACE(static_cast<int>(k.keyIndex));
    ScoreGrid.Create(FirstColumn - 2, ColumnCount + 2, 16);
    ResetVoiceNotation(1);
    if (k.keyIndex != 255)
      for (int row = 0; row < 4; ++row) {
        ScoreGrid.At(FirstColumn, kHeadCellSlot, row).SymbolCode = kCodeKeySignature;
        ScoreGrid.At(FirstColumn, kHeadCellSlot, row).DegreeBit = k.keyIndex;
      }
    MakeVoiceAStaff(1);
    for (int row : {1, 5, 9, 13}) {
      const ScoreCell& head = ScoreGrid.Get(FirstColumn, kHeadCellSlot, row);
      EXPECT_EQ(head.SymbolCode, kCodeKeySignature) << row;
      EXPECT_EQ(head.DegreeBit, 0) << "a treble clef on row " << row;
      EXPECT_EQ(head.AccidentalCode, k.sharps) << row;
    }
    // The middle line of the treble staff is B.
    const ScoreCell& head = ScoreGrid.Get(FirstColumn, kHeadCellSlot, 1);
    EXPECT_EQ(SlotToPitch(head.DegreeBit, head.AccidentalCode, 23, 0), k.sharps <= -1 ? 70 : 71);
  }
  ResetVoiceNotation(1);
}

// A key set for the piece, then a voice turned into a staff that starts in
// it: each undo gives every row back the notation and the key it had
// before the step, and redo brings them again. The undo of the key used
// to leave the staff of the first system without its head and the later
// systems' staves in the undone key.
TEST_F(LineSettingsTest, UndoGivesEveryRowBackItsNotationAndKey) {
  constexpr std::uint8_t kKeyOfG = 9;
  struct RowKeys {
    bool staff;                // voice 2 on a staff
    std::vector<int> heads;    // the head cell's code of rows 0..3
    int header;                // the key mark of row 0, the piece's head
    std::vector<int> voice2;   // its key mark on row 1, or as a staff the
                               // sharps of rows 1 and 3
  };
  const auto head = [](int row) -> const ScoreCell& { return ScoreGrid.Get(FirstColumn, kHeadCellSlot, row); };
  const auto expect = [&head](const RowKeys& want, const char* stage) {
    SCOPED_TRACE(stage);
    const bool staff = IsStaffLine(1) != 0;
    EXPECT_EQ(staff, want.staff);
    std::vector<int> heads;
    for (int row = 0; row < 4; ++row) heads.push_back(head(row).SymbolCode);
    EXPECT_EQ(heads, want.heads);
    EXPECT_EQ(head(0).DegreeBit, want.header);
    const std::vector<int> voice2 = staff ? std::vector<int>{head(1).AccidentalCode, head(3).AccidentalCode}
                                          : std::vector<int>{head(1).DegreeBit};
    EXPECT_EQ(voice2, want.voice2);
  };
  constexpr int kKey = kCodeKeySignature;
  const RowKeys inC{false, {0, 0, 0, 0}, 0, {0}};
  const RowKeys inG{false, {kKey, kKey, 0, 0}, kKeyOfG, {kKeyOfG}};
  const RowKeys staffInG{true, {kKey, kKey, 0, kKey}, kKeyOfG, {1, 1}};

  const TwoVoicesWithUndo score(4);
  expect(inC, "a new score");

  KeyDialogClef = 0;
  CurrentDegree = kKeyOfG;
  int slot = 23;
  PlaceKeySignature(FirstColumn, slot, 0);
  expect(inG, "1=G");
  MakeVoiceAStaff(1);
  expect(staffInG, "voice 2 on a staff");

  ASSERT_TRUE(UndoLastStep());
  expect(inG, "one undo");
  ASSERT_TRUE(UndoLastStep());
  expect(inC, "two undos");
  ASSERT_TRUE(RedoNextStep());
  expect(inG, "one redo");
  ASSERT_TRUE(RedoNextStep());
  expect(staffInG, "two redos");
}

// A key chosen for the piece after a voice became a staff reaches the
// staff, as it does when the key comes first: the staves in the piece's
// old key take the new one on every system, each change one undo step. A
// staff given a key of its own keeps it. The staves used to stay in C
// under a header of 1=G.
TEST_F(LineSettingsTest, AKeyChosenAfterAVoiceBecameAStaffReachesTheStaff) {
  constexpr std::uint8_t kKeyOfG = 9, kKeyOfD = 4;
  const auto sharps = [] {
    std::vector<int> rows;
    for (int row : {1, 3, 5}) rows.push_back(ScoreGrid.Get(FirstColumn, kHeadCellSlot, row).AccidentalCode);
    return rows;
  };
  const TwoVoicesWithUndo score(6);
  MakeVoiceAStaff(1);
  ASSERT_EQ(sharps(), (std::vector<int>{0, 0, 0})) << "a staff in C";
  // The third system's staff is set to B flat major by the staff key tool.
  ScoreGrid.At(FirstColumn, kHeadCellSlot, 5).AccidentalCode = -2;

  KeyDialogClef = 0;
  struct Step {
    std::uint8_t key;
    std::vector<int> staves;
  };
  for (const Step& step : {Step{kKeyOfG, {1, 1, -2}}, Step{kKeyOfD, {2, 2, -2}}}) {
    SCOPED_TRACE(static_cast<int>(step.key));
    CurrentDegree = step.key;
    int slot = 23;
    PlaceKeySignature(FirstColumn, slot, 0);
    ASSERT_EQ(OpeningKeyIndex(), step.key) << "the header's key";
    EXPECT_EQ(sharps(), step.staves);
    const ScoreCell& head = ScoreGrid.Get(FirstColumn, kHeadCellSlot, 1);
    EXPECT_EQ(SlotToPitch(head.DegreeBit, head.AccidentalCode, 19, 0), 78) << "the treble staff's top line is F sharp";
  }
  ASSERT_TRUE(UndoLastStep());
  EXPECT_EQ(sharps(), (std::vector<int>{1, 1, -2})) << "one undo: 1=G again";
  ASSERT_TRUE(UndoLastStep());
  EXPECT_EQ(sharps(), (std::vector<int>{0, 0, -2})) << "two undos: C again";
}

TEST_F(LineSettingsTest, CancelWritesNothing) {
  const RowRecord before = RowInfo[0];
  LineSettingsDialog window(0);
  window.show();
  Find<QRadioButton>(window, "Option1(1)")->click();
  Find<QScrollBar>(window, "VScroll1")->setValue(45);
  Find<QLineEdit>(window, "Text1")->setText(QStringLiteral("二胡"));
  Find<QPushButton>(window, "CancelButton")->click();
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(RowInfo[0], before);
  EXPECT_EQ(Settings[si::ScoreModified], 0);
}

TEST_F(LineSettingsTest, GroupBoxesExcludeEachOther) {
  LineSettingsDialog window(1);
  window.show();
  auto* first = Find<QCheckBox>(window, "Check2(0)");
  auto* second = Find<QCheckBox>(window, "Check1(0)");
  auto* piano = Find<QCheckBox>(window, "Check3(0)");
  first->click();
  EXPECT_EQ(window.Choice().groupStyle, 1);
  piano->click();
  EXPECT_FALSE(first->isChecked());
  EXPECT_FALSE(second->isChecked());
  EXPECT_TRUE(piano->isChecked());
  EXPECT_EQ(window.Choice().groupStyle, 3);
  second->click();
  EXPECT_FALSE(piano->isChecked());
  EXPECT_EQ(window.Choice().groupStyle, 2);
  second->click();
  EXPECT_EQ(window.Choice().groupStyle, 0);
  piano->click();
  window.close();
  EXPECT_EQ(RowInfo[1].GroupStyle, 3);
}

TEST_F(LineSettingsTest, RowHasAttributesOnlyWhenSomethingIsSet) {
  struct Case {
    const char* what;
    std::function<void(LineSettingsDialog&)> edit;
    std::string text;
    int hasAttributes;
  };
  const Case cases[] = {
      {"nothing", [](LineSettingsDialog&) {}, "", 0},
      {"text only", [](LineSettingsDialog& w) { Find<QLineEdit>(w, "Text1")->setText("独唱"); }, "独唱", 1},
      {"placeholder left in the box",
       [](LineSettingsDialog& w) {
         Find<QLineEdit>(w, "Text1")->setText("x");
         Find<QLineEdit>(w, "Text1")->setText("声部文本");
       },
       "", 0},
      {"box cleared", [](LineSettingsDialog& w) { Find<QLineEdit>(w, "Text1")->clear(); }, "", 0},
      {"spacing only", [](LineSettingsDialog& w) { Find<QScrollBar>(w, "VScroll1")->setValue(-15); }, "", 1},
      {"group only", [](LineSettingsDialog& w) { Find<QCheckBox>(w, "Check3(0)")->click(); }, "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RowInfo[5] = RowRecord{};
    RowInfo[5].HasAttributes = 1;
    LineSettingsDialog window(5);
    window.show();
    EXPECT_EQ(Find<QLineEdit>(window, "Text1")->text(), QStringLiteral("声部文本"));
    c.edit(window);
    window.close();
    EXPECT_EQ(RowInfo[5].RowLabel, c.text);
    EXPECT_EQ(RowInfo[5].HasAttributes, c.hasAttributes);
  }
}

TEST_F(LineSettingsTest, ClearingTheTextClearsTheRowText) {
  RowInfo[2].RowLabel = "合唱";
  RowInfo[2].HasAttributes = 1;
  LineSettingsDialog window(2);
  window.show();
  Find<QLineEdit>(window, "Text1")->clear();
  window.close();
  EXPECT_EQ(RowInfo[2].RowLabel, "");
  EXPECT_EQ(RowInfo[2].HasAttributes, 0);
}

class DeleteVoiceTest : public LineSettingsTest {
 protected:
  void SetUp() override {
    LineSettingsTest::SetUp();
    FirstColumn = 2;
    ColumnCount = 57;
    ScoreGrid.Create(0, 59, 31);
    // Row i carries its own number so the moves can be followed.
    for (int i = 0; i <= 15; ++i) ScoreGrid.At(5, 10, i).SymbolCode = static_cast<std::int16_t>(100 + i);
  }
};

TEST_F(DeleteVoiceTest, AsksAndDeletesTheRowsVoiceOnYes) {
  RowInfo[2].RowLabel = "第二行";
  dialogs::QueueMsgBoxAnswer(vbYes);
  LineSettingsDialog window(1);
  window.show();
  Find<QPushButton>(window, "Command1")->click();
  EXPECT_TRUE(window.isVisible());  // the window stays open
  const auto asked = dialogs::Asked();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, "将删除所选声部所在的所有行\r建议先保留文件。\r       是否删除？");
  EXPECT_EQ(asked[0].title, "删除警报");
  EXPECT_EQ(asked[0].style, 308);
  EXPECT_EQ(Settings.Int(si::VoiceCount), 3);
  EXPECT_EQ(ScoreGrid.Get(5, 10, 0).SymbolCode, 100);
  EXPECT_EQ(ScoreGrid.Get(5, 10, 1).SymbolCode, 102);  // voice 1 is gone
  EXPECT_EQ(ScoreGrid.Get(5, 10, 3).SymbolCode, 104);
  EXPECT_EQ(Settings[si::ScoreModified], 1);
  window.close();
  EXPECT_EQ(RowInfo[1].RowLabel, "第二行") << "the row moved up keeps its own settings";
}

TEST_F(DeleteVoiceTest, NoOrASingleVoiceChangesNothing) {
  dialogs::QueueMsgBoxAnswer(vbNo);
  {
    LineSettingsDialog window(1);
    window.show();
    Find<QPushButton>(window, "Command1")->click();
    EXPECT_EQ(dialogs::Asked().size(), 1u);
  }
  Settings[si::VoiceCount] = 1;
  {
    LineSettingsDialog window(1);
    window.show();
    Find<QPushButton>(window, "Command1")->click();
    EXPECT_EQ(dialogs::Asked().size(), 1u);  // not asked again
  }
  EXPECT_EQ(ScoreGrid.Get(5, 10, 1).SymbolCode, 101);
  EXPECT_EQ(Settings[si::ScoreModified], 0);
}

TEST_F(LineSettingsTest, ShownModallyFromTheLineButton) {
  Settings[si::FirstShownRow] = 4;
  const bool opened = ActOnModal([] { ShowLineSettingsDialog(nullptr, 3); },
                                 [](QWidget& modal) {
                                   EXPECT_EQ(modal.objectName(), QStringLiteral("行设置Dialog"));
                                   Find<QRadioButton>(modal, "Option1(1)")->click();
                                   modal.close();  // the title-bar close writes too
                                 });
  EXPECT_TRUE(opened);
  EXPECT_EQ(RowInfo[7].RowKind, 1);
  EXPECT_EQ(RowInfo[7].HasAttributes, 1);
}

TEST_F(LineSettingsTest, NoWindowForARowOutsideTheTable) {
  Settings[si::FirstShownRow] = RowTable::kLast;
  EXPECT_FALSE(ActOnModal([] { ShowLineSettingsDialog(nullptr, 1); }, [](QWidget&) {}));
}

// ---- Bar-number style ----

using BarNumberStyleTest = LinestyleDialogTest;

TEST_F(BarNumberStyleTest, ShowsTheGlobals) {
  struct Case {
    int show, noBox;
    bool showTicked, boxTicked;
  };
  for (const Case c : {Case{1, 0, true, true}, Case{0, 1, false, false}, Case{1, 2, true, true}}) {
    ShowBarNumbers = c.show;
    BarNumberNoBox = c.noBox;
    BarNumberInterval = 3;
    BarNumberStyleDialog window;
    EXPECT_EQ(Find<QCheckBox>(window, "Check2")->isChecked(), c.showTicked);
    EXPECT_EQ(Find<QCheckBox>(window, "Check1")->isChecked(), c.boxTicked);
    auto* list = Find<QComboBox>(window, "Combo1");
    EXPECT_EQ(list->currentIndex(), -1);
    EXPECT_EQ(list->placeholderText(), QStringLiteral("显示间隔"));
    EXPECT_EQ(BarNumberInterval, 3);  // opening writes nothing
    EXPECT_EQ(BarNumberNoBox, c.noBox);
  }
}

TEST_F(BarNumberStyleTest, ClicksWriteAtOnce) {
  ShowBarNumbers = 1;
  BarNumberNoBox = 0;
  BarNumberInterval = 0;
  BarNumberStyleDialog window;
  EXPECT_EQ(window.windowTitle(), QStringLiteral("小节号风格"));
  Find<QCheckBox>(window, "Check1")->click();
  EXPECT_EQ(BarNumberNoBox, 1);
  Find<QCheckBox>(window, "Check2")->click();
  EXPECT_EQ(ShowBarNumbers, 0);
  auto* list = Find<QComboBox>(window, "Combo1");
  ASSERT_EQ(list->count(), 8);
  EXPECT_EQ(list->itemText(2), QStringLiteral("隔二显示"));
  EXPECT_EQ(list->itemText(7), QStringLiteral("行首显示"));
  list->setCurrentIndex(7);
  EXPECT_EQ(BarNumberInterval, 7);
  list->setCurrentIndex(2);
  EXPECT_EQ(BarNumberInterval, 2);
  Find<QCheckBox>(window, "Check2")->click();
  Find<QCheckBox>(window, "Check1")->click();
  EXPECT_EQ(ShowBarNumbers, 1);
  EXPECT_EQ(BarNumberNoBox, 0);
}

TEST_F(BarNumberStyleTest, ShownModally) {
  ShowBarNumbers = 0;
  EXPECT_TRUE(ActOnModal([] { ShowBarNumberStyleDialog(nullptr); },
                         [](QWidget& modal) { Find<QCheckBox>(modal, "Check2")->click(); }));
  EXPECT_EQ(ShowBarNumbers, 1);
}

// ---- Articulation timing ----

using FineTuneTest = LinestyleDialogTest;

struct FineTuneCase {
  int target;
  int stored;       // Settings index loaded
  float value;      // its value
  const char* title;
  int min, max, barValue;
  const char* label;
};

TEST_F(FineTuneTest, OpensOnTheTargetsValue) {
  const FineTuneCase cases[] = {
      {1, si::AccentStrength, 1.1f, "重音记号调整", 10, 20, 11, "1.1"},
      {2, si::FermataFactor, 1.5f, "延长记号调整", 10, 20, 15, "1.5"},
      {2, si::FermataFactor, 1.25f, "延长记号调整", 10, 20, 12, "1.2"},  // halves to even
      {3, si::StaccatoLengthEighths, 3, "断音记号调整", 1, 8, 3, "3/8"},
      {4, si::NormalLengthEighths, 7, "普通音符演奏时间", 1, 8, 7, "7/8"},
  };
  for (const FineTuneCase& c : cases) {
    SCOPED_TRACE(c.title);
    Settings[si::FineTuneTarget] = static_cast<float>(c.target);
    Settings[c.stored] = c.value;
    FineTuneDialog window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("精心调节"));
    EXPECT_EQ(Find<QPushButton>(window, "Command1")->text(), QString::fromUtf8(c.title));
    auto* bar = Find<QScrollBar>(window, "HScroll1");
    EXPECT_EQ(bar->minimum(), c.min);
    EXPECT_EQ(bar->maximum(), c.max);
    EXPECT_EQ(bar->value(), c.barValue);
    EXPECT_EQ(Find<QLabel>(window, "Label1")->text(), QString::fromUtf8(c.label));
  }
}

TEST_F(FineTuneTest, BarStoresAtOnce) {
  Settings[si::FineTuneTarget] = 1;
  Settings[si::AccentStrength] = 1.1f;
  {
    FineTuneDialog window;
    Find<QScrollBar>(window, "HScroll1")->setValue(20);
    EXPECT_FLOAT_EQ(Settings[si::AccentStrength], 2.0f);
    EXPECT_EQ(Find<QLabel>(window, "Label1")->text(), QStringLiteral("2"));
  }
  Settings[si::FineTuneTarget] = 3;
  Settings[si::StaccatoLengthEighths] = 3;
  Settings[si::StaccatoLengthRatio] = 0.375f;
  {
    FineTuneDialog window;
    auto* bar = Find<QScrollBar>(window, "HScroll1");
    bar->setValue(4);
    EXPECT_FLOAT_EQ(Settings[si::StaccatoLengthEighths], 4);
    EXPECT_FLOAT_EQ(Settings[si::StaccatoLengthRatio], 0.5f);
    EXPECT_EQ(Find<QLabel>(window, "Label1")->text(), QStringLiteral("4/8"));
    bar->setValue(12);
    EXPECT_FLOAT_EQ(Settings[si::StaccatoLengthEighths], 8);  // never beyond the written length
    bar->setValue(-3);
    EXPECT_FLOAT_EQ(Settings[si::StaccatoLengthEighths], 1);
    EXPECT_FLOAT_EQ(Settings[si::StaccatoLengthRatio], 0.125f);
  }
}

// Narrowing the bar to 1..8 while loading must not store a length.
TEST_F(FineTuneTest, LoadingALengthStoresNothing) {
  Settings[si::FineTuneTarget] = 1;
  Settings[si::AccentStrength] = 1.3f;
  { FineTuneDialog window; }
  Settings[si::FineTuneTarget] = 4;
  Settings[si::NormalLengthEighths] = 8;
  Settings[si::NormalLengthRatio] = 0.9f;  // left as found when the bar does not move
  FineTuneDialog window;
  EXPECT_FLOAT_EQ(Settings[si::NormalLengthEighths], 8);
  EXPECT_FLOAT_EQ(Settings[si::NormalLengthRatio], 0.9f);
  EXPECT_EQ(Find<QLabel>(window, "Label1")->text(), QStringLiteral("8/8"));
}

TEST_F(FineTuneTest, WithoutATargetChangesNothing) {
  Settings[si::FineTuneTarget] = 0;
  Settings[si::AccentStrength] = 1.1f;
  Settings[si::NormalLengthEighths] = 7;
  FineTuneDialog window;
  auto* bar = Find<QScrollBar>(window, "HScroll1");
  bar->setValue(17);
  EXPECT_FLOAT_EQ(Settings[si::AccentStrength], 1.1f);
  EXPECT_FLOAT_EQ(Settings[si::NormalLengthEighths], 7);
  EXPECT_EQ(Find<QLabel>(window, "Label1")->text(), QStringLiteral("0.5"));
}

TEST_F(FineTuneTest, MenusSetTheTargetAndShowModally) {
  Settings[si::FermataFactor] = 1.5f;
  EXPECT_TRUE(ActOnModal([] { ShowFineTuneDialog(nullptr, 2); },
                         [](QWidget& modal) { Find<QScrollBar>(modal, "HScroll1")->setValue(18); }));
  EXPECT_EQ(Settings.Int(si::FineTuneTarget), 2);
  EXPECT_FLOAT_EQ(Settings[si::FermataFactor], 1.8f);
}

}  // namespace
}  // namespace lor
