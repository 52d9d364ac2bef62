// The main window's menu wiring, option marks, page turning, timer and
// closing.
#include <QAction>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>
#include <cmath>
#include <filesystem>

#include "core/Initialisation.h"
#include "core/MidiPorts.h"
#include "core/ProgramState.h"
#include "core/ScoreFile.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "edit/NumberedNoteEntry.h"
#include "edit/ToolbarCommand.h"
#include "mainwin/Form1.h"
#include "mainwin/commands/ScoreCommands.h"
#include "mainwin/MainWindowLayout.h"
#include "mainwin/MainWindowOptions.h"
#include "mainwin/files/SettingsFile.h"
#include "mainwin/keys/Shortcuts.h"
#include "mainwin/texts/MessageTexts.h"
#include "marks/BarLines.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Folders.h"
#include "platform/qt/KeyMap.h"
#include "render/Coordinates.h"
#include "render/RedrawPage.h"
#include "render/Relayout.h"

namespace lor {

namespace {

// Ticks of AutosaveTick between two safety copies. At the timer's 56 ms this is 2600 * 56 = 145600
// ms, a little under two and a half minutes, and longer when keyboard entry holds the count back.
constexpr int kSafetyCopyTicks = 2600;

// Answers every box with its default button, so a timer tick never waits
// for the user.
class SilentDialogs : public DialogProvider {
 public:
  int MessageBox(const std::string&, int style, const std::string&) override {
    return DecodeMsgBoxStyle(style).defaultAnswer();
  }
  std::string Input(const std::string&, const std::string&, const std::string&) override { return ""; }
  std::string OpenFile(const std::string&, const std::string&, const std::string&) override { return ""; }
  std::string SaveFile(const std::string&, const std::string&, const std::string&) override { return ""; }
  // The reference is left as it came, so the caller must keep its old colour on false; Font below
  // works the same way.
  bool Colour(std::uint32_t&) override { return false; }
  bool Font(FontChoice&) override { return false; }
};

// An unknown name is skipped, because Menu returns null for it. setChecked emits toggled but not
// triggered, so setting a mark does not run the item's command.
void Mark(Form1& form, const char* name, bool on) {
  if (QAction* item = form.Menu(QString::fromUtf8(name))) item->setChecked(on);
}

}  // namespace

// Runs once, after the menus, Pic0 and the status panels exist: the Menu results are used here
// without a null check, and a second run would connect each handler twice.
void Form1::ConnectMenus() {
  auto on = [this](const char* name, auto handler) {
    connect(Menu(QString::fromUtf8(name)), &QAction::triggered, this, handler);
  };
  on("opennew", [this] { Opennew_Click(); });
  on("m12", [this] { M12_Click(); });
  on("m14", [this] { M14_Click(); });
  on("CXWJ", [this] { CXWJ_Click(); });
  // close() leads to closeEvent, so leaving by the menu passes the same QueryUnload questions as
  // the window's close button.
  on("m16", [this] {
    Settings[si::Exiting] = 1;
    close();
  });
  // The handler takes i by value, as it runs long after the loop has ended.
  for (int i = 0; i < 5; ++i)
    connect(Menu(QString("KSLQM(%1)").arg(i)), &QAction::triggered, this, [this, i] { KSLQM_Click(i); });
  on("undofh", [] { ToolbarCommand("a53", 2); });
  on("redofh", [] { ToolbarCommand("a54", 2); });
  Menu("undofh")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  Menu("redofh")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
  on("jxjx", [] {
    AddBarLines();
    RedrawPage(0);
  });
  // Initform follows 预定1 so that the marks are read from the settings as they stand after it, and
  // the page is redrawn last.
  on("HFZD", [this] {
    预定1();
    Initform();
    RedrawPage(0);
  });
  // Mark and setting run opposite ways: the item is checked while the setting is not 1. Qt has
  // already flipped the check on the click, so Mark sets it again from the setting.
  on("bbsm", [this] {
    Settings.Toggle(si::KeepSessionOptions);
    Mark(*this, "bbsm", Settings.Int(si::KeepSessionOptions) != 1);
  });
  // Inverted like bbsm: checked means SafetyOff is not 1. Timer1_Timer writes its copy only while
  // SafetyOff is 0.
  on("aqbh", [this] {
    Settings.Toggle(si::SafetyOff);
    Mark(*this, "aqbh", Settings.Int(si::SafetyOff) != 1);
  });
  // CLYC and CLDC are two choices of one setting. Initform marks both again, which also restores
  // the check Qt takes away when the choice already in force is clicked.
  on("CLYC", [this] {
    Settings[si::TieProcessPasses] = 0;
    Initform();
  });
  on("CLDC", [this] {
    Settings[si::TieProcessPasses] = 1;
    Initform();
  });
  on("ZQXTBZ", [] {
    // The error_code form of exists reports trouble as false instead of throwing, so a missing
    // page and a failed opening end in the same message.
    const std::filesystem::path help = InstallFolder() / "help" / "index.html";
    std::error_code ec;
    if (!std::filesystem::exists(help, ec) ||
        !QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(help.string()))))
      MsgBox(MessageTexts.MsgNoHelpFile);
  });
  ConnectPopupMenu();
  // A QLabel has no click signal, so its mouse release is caught in eventFilter.
  StatusPanels[5]->installEventFilter(this);
  connect(Pic0, &PictureBox::MouseDown, this, &Form1::Pic0_MouseDown);
  connect(Pic0, &PictureBox::MouseUp, this, &Form1::Pic0_MouseUp);
  // Keys sent with index -1, such as those of Toolbar2, are not tool commands and stop here.
  connect(this, &Form1::ToolbarKey, this, [](const QString& key, int index) {
    if (index >= 0) ToolbarCommand(key.toStdString(), index);
  });
  // Connected to hovered, so XXSZ_Click runs when the item is highlighted, before any click.
  connect(Menu("XXSZ"), &QAction::hovered, this, [this] { XXSZ_Click(); });
  ConnectScoreCommands(*this);
}

// Brings the check marks and the picture's background in line with Settings. It changes no
// setting, so it can be called after any change of options once the menus are built.
void Form1::Initform() {
  const auto is = [](int index, int value) { return Settings.Int(index) == value; };
  Mark(*this, "CCYF", is(si::PureNotes, 1));
  // An item that was hidden stays disabled even when PureNotes is off.
  Menu("KCXT")->setEnabled(!is(si::PureNotes, 1) && Menu("KCXT")->isVisible());
  // One of the four items is marked for any value: -1, 0 and 1 have their own, and another number,
  // such as 4, falls to yhwxj.
  const int bars = Settings.Int(si::BarsPerLine);
  Mark(*this, "bzdtj", bars == -1);
  Mark(*this, "ssyf", bars == 0);
  Mark(*this, "sbyf", bars == 1);
  Mark(*this, "yhwxj", bars != -1 && bars != 0 && bars != 1);
  Mark(*this, "Xsys", Settings.Int(si::LayoutOptions + 2) != 0);
  Mark(*this, "aqbh", !is(si::SafetyOff, 1));
  // From here to YHNC the items come in pairs over one setting. One tests a value and the other
  // its opposite, so an unexpected stored number still marks exactly one of the two.
  Mark(*this, "ashyygd", is(si::ScrollByVoices, 0));
  Mark(*this, "gjsbsjd", !is(si::ScrollByVoices, 0));
  Mark(*this, "zjqd", !is(si::StackIntoChords, 1));
  Mark(*this, "zddj", is(si::StackIntoChords, 1));
  Mark(*this, "ZDTJ", is(si::ClefAddManual, 0));
  Mark(*this, "SDTJ", !is(si::ClefAddManual, 0));
  Mark(*this, "BZS", !is(si::LineColourChoice, 1));
  Mark(*this, "LJSE", is(si::LineColourChoice, 1));
  Mark(*this, "CLYC", !is(si::TieProcessPasses, 1));
  Mark(*this, "CLDC", is(si::TieProcessPasses, 1));
  Mark(*this, "YHSD", !is(si::OptimiseMemory, 1));
  Mark(*this, "YHNC", is(si::OptimiseMemory, 1));
  // Kept as a float so that a fraction is not cut to a whole number. A count of 3 marks crsc1(2),
  // 11 or more marks yihh, and 2.5 marks nothing. The ten items are cleared first because the old
  // mark may be on another one.
  const float count = Settings[si::InsertDeleteCount];
  for (int i = 0; i < 10; ++i) Mark(*this, QString("crsc1(%1)").arg(i).toUtf8().constData(), false);
  Mark(*this, "yihh", count >= 11);
  // A stored count that names no item (below 1, or not whole) marks none.
  if (count >= 1 && count < 11 && count == std::floor(count))
    Mark(*this, QString("crsc1(%1)").arg(static_cast<int>(count) - 1).toUtf8().constData(), true);
  Mark(*this, "bbsm", !is(si::KeepSessionOptions, 1));
  Mark(*this, "XSFM", is(si::ShowCover, 0));
  Mark(*this, "ZDDD", is(si::AutoFlip, 1));
  Mark(*this, "CCBZ", is(si::ShowRuler, 1));
  Mark(*this, "LXTS", is(si::HideControlMarks, 1));
  Mark(*this, "ymqh", !is(si::PageSwitch, 1));
  const int marquee = Settings.Int(si::MarqueeStepMs);
  Mark(*this, "PTJS", marquee == 500);
  Mark(*this, "KSJS", marquee == 200);
  Mark(*this, "TZJS", marquee != 500 && marquee != 200);
  QPalette colours = Pic0->palette();
  // The colour holds red in its lowest byte, then green, then blue: 0xC0E0FF gives red 255, green
  // 224 and blue 192.
  const std::int32_t c = MainWindowOptions.BackgroundColour;
  colours.setColor(QPalette::Window, QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
  Pic0->setPalette(colours);
}

// Runs on each change of the scroll bar's value and shows the score from the new row. The lyric
// boxes are flushed first, while FirstShownRow still names the row they were filled from.
void Form1::VScroll1_Change() {
  FlushLyricBoxes();
  Pic0->Surface().Cls();
  Settings[si::FirstShownRow] = static_cast<float>(VScroll1->value());
  // LastRow may not lie above the first shown row: scrolling to 20 with LastRow at 12 moves it to
  // 20.
  if (Settings[si::LastRow] < Settings[si::FirstShownRow]) Settings[si::LastRow] = Settings[si::FirstShownRow];
  ResetCursorLines();
  RedrawPage(0);
  if (Settings.Int(si::LyricEntry) == 1) {
    // Box i takes row first + i, so with the first row at 12 the seven boxes hold rows 12 to 18.
    const int first = Settings.Int(si::FirstShownRow);
    for (int i = 0; i < 7; ++i)
      Text1[static_cast<std::size_t>(i)]->setText(QString::fromStdString(LyricsOfRow(first + i)));
  }
  if (UpdateStatusBar) UpdateStatusBar();
  ApplyDefaultLineHeights();
}

// Saves the score to temp.mus without letting the copy become the open document: the file name and
// the modified mark are put back afterwards.
void Form1::WriteSafetyCopy() {
  // The earlier provider is held here and handed back in the last line. A std::exception from the
  // save is caught, so the restoring lines are still reached.
  auto previous = SetDialogProvider(std::make_unique<SilentDialogs>());
  const std::string savedName = CurrentFileName;
  const float savedModified = Settings[si::ScoreModified];
  try {
    SaveScoreFile((ProgramFolder() / "temp.mus").string());
  } catch (const std::exception&) {
    // The next tick of the count tries again.
  }
  CurrentFileName = savedName;
  Settings[si::ScoreModified] = savedModified;
  SetDialogProvider(std::move(previous));
}

void Form1::Timer1_Timer() {
  // A pending audition note-off is sent also during keyboard entry.
  SendAuditionNoteOffWhenDue(timeGetTime());
  // Ticks during either kind of entry are not counted, so no safety copy is written in the middle
  // of it.
  if (Settings.Int(si::KeyboardWindowActive) == 1 || Settings.Int(si::MidiKeyboardEntry) == 1) return;
  // With voice scrolling and more than 4 voices, a page is one row per voice: 6 voices step by 6.
  // Otherwise it is the number of visible rows, and a count of 0 leaves the old step.
  if (Settings.Int(si::ScrollByVoices) == 1 && Settings.Int(si::VoiceCount) > 4) {
    VScroll1->setPageStep(Settings.Int(si::VoiceCount));
  } else if (const int rows = VisibleRowCount(); rows != 0) {
    VScroll1->setPageStep(rows);
  }
  Settings[si::AutosaveTick] += 1;
  // The tick is not set back, so copies fall on its multiples: 2600, 5200 and so on.
  if (Settings.Int(si::AutosaveTick) % kSafetyCopyTicks == 0 && Settings.Int(si::SafetyOff) == 0) WriteSafetyCopy();
  Settings[si::MarqueeStepMs] = 0;
}

// Returns true when the window may close. Picking for conversion, play status 2 and both entry
// modes refuse before any question is asked.
bool Form1::QueryUnload() {
  if (Settings.Int(si::ConvertPickMode) == 1 || Settings.Int(si::PlayStatus) == 2 ||
      Settings.Int(si::KeyboardWindowActive) == 1 || Settings.Int(si::MidiKeyboardEntry) == 1) {
    MsgBox(MessageTexts.MsgCannotCloseNow);
    return false;
  }
  // 2 is Cancel and keeps the window open. 6 is Yes and leaves the decision to M14_Click's result.
  // Another answer, such as 7 for No, closes without it.
  const int answer = YesNoCancel();
  Settings[si::Exiting] = 1;
  if (answer == 2) return false;
  if (answer == 6) return M14_Click();
  return true;
}

// The flag makes a second close do nothing. The timer stops before MIDI closes, since its tick may
// still send a note-off.
void Form1::Form_Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  Timer1->stop();
  CloseMidiOut();
  // Loadini runs before Saveini, so the reloaded values are what gets saved; the flag itself is
  // carried across the reload.
  if (Settings.Int(si::KeepSessionOptions) != 0) {
    const float keep = Settings[si::KeepSessionOptions];
    Loadini();
    Settings[si::KeepSessionOptions] = keep;
  }
  Saveini();
  Settings[si::Exiting] = 1;
}

// Counts the symbols in the rows from max - 16 to the grid's end, asks with that count, and then
// shortens the score. With max at 48 the count starts at row 32. Returns true once the rows are
// gone.
bool Form1::RemoveLast16Rows() {
  const int max = VScroll1->maximum();
  int filled = 0;
  for (int row = std::max(max - 16, 0); row <= ScoreGrid.RowHi(); ++row)
    for (int column = ScoreGrid.ColLo(); column <= ScoreGrid.ColHi(); ++column)
      filled += ScoreGrid.Get(column, 46, row).SymbolCode > 0 ? 1 : 0;
  std::string question = MessageTexts.MsgReduceRows;
  if (filled > 0) question += "\r" + MessageTexts.MsgReduceRowsContent + std::to_string(filled);
  if (MsgBox(question, 308, MessageTexts.MsgReduceRowsTitle) != 6) return false;
  if (max <= 16) return false;
  {
    // Without the blocker each change would run VScroll1_Change and redraw before the grid is
    // resized. FirstShownRow is therefore set by hand below.
    const QSignalBlocker quiet(VScroll1);
    // The value is moved before the maximum drops: with max at 48, a position of 40 goes to 28 and
    // the new maximum is 32.
    if (VScroll1->value() > max - 20) VScroll1->setValue(max - 20);
    VScroll1->setMaximum(max - 16);
  }
  ScoreGrid.ResizeRows(max - 16 + 16);
  Settings[si::FirstShownRow] = static_cast<float>(VScroll1->value());
  // LastRow stays below the new maximum: with 32, a LastRow of 40 becomes 31.
  if (Settings.Int(si::LastRow) + 1 > VScroll1->maximum()) Settings[si::LastRow] = static_cast<float>(VScroll1->maximum() - 1);
  if (UpdateStatusBar) UpdateStatusBar();
  return true;
}

// The event still goes to the base class, so the panel receives its release as usual.
bool Form1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == StatusPanels[5] && event->type() == QEvent::MouseButtonRelease) RemoveLast16Rows();
  return QMainWindow::eventFilter(watched, event);
}

void Form1::keyReleaseEvent(QKeyEvent* event) {
  // A key without a KeyStroke runs no shortcut but still reaches the base class.
  const std::optional<KeyStroke> stroke = KeyStrokeOf(*event);
  if (stroke) MainWindowKeyUp(stroke->keyCode, stroke->shift);
  QMainWindow::keyReleaseEvent(event);
}

// ignore() keeps the window open. Form_Unload runs only after QueryUnload has agreed.
void Form1::closeEvent(QCloseEvent* event) {
  if (!QueryUnload()) {
    event->ignore();
    return;
  }
  Form_Unload();
  event->accept();
}

}  // namespace lor
