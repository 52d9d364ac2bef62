// The file commands of the main window: save question, save ("乐曲存盘",
// with its question when the file changed on disk meanwhile), save as
// ("另存为"), open, new score and the recent files.
#include <QAction>
#include <filesystem>
#include <optional>

#include "core/CoreHooks.h"
#include "core/Helpers.h"
#include "core/Initialisation.h"
#include "core/OldStaffFile.h"
#include "core/ProgramState.h"
#include "core/ScoreFile.h"
#include "core/ScoreFileOnDisk.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "core/ToolState.h"
#include "edit/EditorState.h"
#include "edit/ToolbarButtons.h"
#include "mainwin/LyricBox.h"
#include "mainwin/MainWindow.h"
#include "mainwin/commands/ScoreCommands.h"
#include "mainwin/files/RecentFiles.h"
#include "texts/MessageTexts.h"
#include "marks/BarLines.h"
#include "platform/Dialogs.h"
#include "render/RedrawPage.h"
#include "render/VisibleRows.h"

namespace lor {

namespace {

constexpr int kYes = 6;
constexpr int kNo = 7;
constexpr int kCancel = 2;
constexpr int kStyleSaveQuestion = 563;
constexpr int kStyleOverwrite = 308;
// Yes, No and Cancel, exclamation icon, the first button (a new file) the
// default.
constexpr int kStyleStaffFileQuestion = 51;

bool IsUntitled(const std::string& name) { return name.empty() || name == ".mus" || name == ".mjp" || name == ".mjw"; }

// Yes saves first; a save that is cancelled or fails stops the caller.
bool SaveQuestionLetsGo(MainWindow& form) {
  const int answer = form.YesNoCancel();
  if (answer == kCancel) return false;
  if (answer == kYes) return form.M14_Click();
  return true;
}

}  // namespace

void MainWindow::ShowTitle() {
  const QString program = QString::fromStdString(ProgramTitle());
  if (IsUntitled(CurrentFileName)) {
    setWindowTitle(program + marqueeText_);
    return;
  }
  const QString name = QString::fromStdString(std::filesystem::path(CurrentFileName).filename().string());
  setWindowTitle(name + QStringLiteral(" - ") + program + marqueeText_);
}

// Lyrics typed into the boxes are an edit like any other: a question to
// save must follow before a new or another score replaces them.
void MainWindow::FlushLyricBoxes() {
  if (Settings.Int(si::LyricEntry) != 1) return;
  const int first = Settings.Int(si::FirstShownRow);
  for (int i = 0; i < 7; ++i) {
    const int row = GridRowOfDisplayRow(first + i);
    if (!LyricRowValid(row)) continue;
    std::string text = Text1[static_cast<std::size_t>(i)]->text().toStdString();
    if (LyricsOfRow(row) == text) continue;
    LyricsOfRow(row) = std::move(text);
    Settings[si::ScoreModified] = 1;
  }
}

int MainWindow::YesNoCancel() {
  FlushLyricBoxes();
  if (Settings.Int(si::ScoreModified) != 1) return 0;
  return MsgBox(MessageTexts.MsgSaveChanges, kStyleSaveQuestion, MessageTexts.MsgSaveChangesTitle);
}

bool MainWindow::M14_Click() {
  if (IsUntitled(CurrentFileName)) return CXWJ_Click();
  FlushLyricBoxes();
  // Another running copy of the program, or another program, may have
  // saved the file since this window read or wrote it: the user chooses
  // which work stays, none is replaced unasked. Only this window's score
  // is saved when the answer is to keep it; a reload saves nothing.
  if (ScoreFileChangedOnDisk(CurrentFileName)) {
    const int answer = MsgBox(CurrentFileName + "\r" + MessageTexts.MsgChangedOnDisk, kStyleSaveQuestion,
                              MessageTexts.MsgChangedOnDiskTitle);
    if (answer == kNo) {
      OpenScore(std::string(CurrentFileName));
      return false;
    }
    if (answer != kYes) return CXWJ_Click();
  }
  // A staff edition's score saved here would be one the staff edition
  // cannot open: the user chooses a new file (proposed as the old staff
  // files' import names its own) or the old one. The new file is of this
  // program's own type: under the staff edition's ending it would be one
  // that edition lists and then refuses.
  if (SaveShutsOutTheStaffEdition(CurrentFileName)) {
    const int answer = MsgBox(CurrentFileName + "\r" + MessageTexts.MsgStaffFileSave, kStyleStaffFileQuestion,
                              MessageTexts.MsgStaffFileSaveTitle);
    if (answer == kYes)
      return SaveUnderNewName(ConvertedScoreFileName(CurrentFileName), OwnFileKind());
    if (answer != kNo) return false;
  }
  if (!SaveScoreFile(CurrentFileName)) return false;
  Settings[si::ScoreModified] = 0;
  return true;
}

bool MainWindow::CXWJ_Click() {
  FlushLyricBoxes();
  const std::string extension = SaveFileKind().extension;
  std::string proposal;
  if (!IsUntitled(CurrentFileName)) {
    proposal = ReplaceExtension(CurrentFileName, extension);
  } else if (!UntitledSource.empty()) {
    proposal = ScoreNameForMidiFile(UntitledSource, extension);
    // An old staff file has the score's type already: the file the score
    // was read from is not offered for writing.
    if (proposal == UntitledSource) proposal = ConvertedFileName(proposal);
  } else if (!ScoreTitle.empty()) {
    proposal = ScoreTitle + extension;
  } else {
    proposal = std::string("曲名没有设置") + extension;
  }
  return SaveUnderNewName(proposal, SaveFileKind());
}

bool MainWindow::SaveUnderNewName(const std::string& proposal, const ScoreFileType& kind) {
  const auto [filter, extension] = kind;
  std::string chosen = ShowSaveDialog(filter, MessageTexts.MsgSaveAsTitle, proposal);
  if (chosen.empty()) return false;
  // A name typed without a type gets the score's own, or the open dialog's
  // filter would hide the file.
  if (!std::filesystem::path(chosen).has_extension()) chosen += extension;
  std::error_code ec;
  if (std::filesystem::exists(chosen, ec) &&
      MsgBox(MessageTexts.MsgOverwrite, kStyleOverwrite, MessageTexts.MsgOverwriteTitle) != kYes)
    return false;
  if (!SaveScoreFile(chosen)) return false;
  CurrentFileName = chosen;
  UntitledSource.clear();
  if (RecentFiles[1] != CurrentFileName) {
    Savefilechange(CurrentFileName);
    ShowRecentFiles();
  }
  Settings[si::ScoreModified] = 0;
  RedrawPage(0);
  return true;
}

void MainWindow::PutDownArmedTool() {
  // Nothing is undone: a half-made mark belonged to the score that is gone.
  for (int mode : {si::SlurMode, si::TieMode, si::TupletMode, si::VoltaMode, si::HairpinMode, si::ManualGroupMode,
                   si::CopyMode, si::PasteMode})
    Settings[mode] = 0;
  if (const std::optional<int> key = ToolbarKeyNumber(ToolHistory.Key)) SetToolbarButtonPressed(*key, false);
  Settings[si::LineToolMode] = 0;
  CurrentTool = 0;
  ArmStartingTool();
}

bool MainWindow::OpenScore(const std::string& path) { return OpenScoreWith(path, LoadScoreFile); }

bool MainWindow::OpenScoreWith(const std::string& path, const std::function<bool(const std::string&)>& load) {
  // The file is read into a separate score first; on failure the open
  // score, its name and the recent list stay as they were.
  if (!load(path)) {
    RedrawPage(0);
    return false;
  }
  CurrentFileName = path;
  UntitledSource.clear();
  if (RecentFiles[1] != CurrentFileName) {
    Savefilechange(CurrentFileName);
    ShowRecentFiles();
  }
  Settings[si::ScoreModified] = 0;
  Settings[si::CursorSpriteErased] = 1;
  PutDownArmedTool();
  XXSZ_Click();
  RedrawPage(0);
  return true;
}

bool MainWindow::M12_Click() {
  if (!SaveQuestionLetsGo(*this)) return false;
  return OpenChosenScore();
}

bool MainWindow::KSLQM_Click(int index) {
  if (index < 0 || index > 4) return false;
  if (!SaveQuestionLetsGo(*this)) return false;
  const std::string entry = RecentFiles[static_cast<std::size_t>(index + 1)];
  if (IsFreeRecentSlot(entry)) return false;
  return OpenRecentScore(entry);
}

bool MainWindow::ImportOldScore(const std::string& path) {
  std::string converted = path;
  if (!ImportOldStaffFile(converted)) {
    RedrawPage(0);
    return false;
  }
  CurrentFileName = converted;
  if (!converted.empty() && RecentFiles[1] != converted) {
    Savefilechange(converted);
    ShowRecentFiles();
  }
  // A conversion that could not be saved stays marked, so it is not lost.
  Settings[si::ScoreModified] = converted.empty() ? 1 : 0;
  Settings[si::CursorSpriteErased] = 1;
  PutDownArmedTool();
  XXSZ_Click();
  RedrawPage(0);
  return true;
}

bool MainWindow::Opennew_Click() {
  if (!SaveQuestionLetsGo(*this)) return false;
  CurrentFileName.clear();
  UntitledSource.clear();
  ResetScore();
  // The last score's metre does not space this one's bars.
  ForgetMetreSpacing();
  // Without the wizard a new score has every voice in the program's own
  // notation (NewScoreNotation).
  if (StartupHooks.ShowNewScoreWizard) {
    StartupHooks.ShowNewScoreWizard();
  } else {
    ResetVoiceNotation(NewScoreNotation);
  }
  AddBarLines();
  Settings[si::ScoreModified] = 0;
  PutDownArmedTool();
  XXSZ_Click();
  RedrawPage(0);
  return true;
}

}  // namespace lor
