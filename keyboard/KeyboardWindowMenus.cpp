// The electronic keyboard window's menus: the recording files and the
// recent list ("辅 助 功 能"), the key maps, accents, sound mode, defaults
// and settings switch ("配 置 系 统").
#include <QAction>
#include <QPushButton>
#include <system_error>

#include "core/ProgramState.h"
#include "core/RecentList.h"
#include "core/Settings.h"
#include "dialogs/HelpPage.h"
#include "keyboard/AccentEditorWindow.h"
#include "keyboard/KeyMapFiles.h"
#include "keyboard/KeyboardRecorder.h"
#include "keyboard/KeyboardSettingsFile.h"
#include "keyboard/KeyboardState.h"
#include "keyboard/KeyboardWindow.h"
#include "keyboard/PanFile.h"
#include "texts/MessageTexts.h"
#include "platform/Dialogs.h"

namespace lor {

namespace {

const char* const kPanFilter = "Piano Files (*.pan)|*.pan";

std::string Quoted(const std::string& path) { return "“" + path + "”"; }

}  // namespace

void KeyboardWindow::DOERROR(const std::string& what) { MsgBox(what, vbOKOnly | vbExclamation, ""); }

void KeyboardWindow::CXJL_Click() {
  NewKeyboardRecording();
  // Without a name, the next GQCP_Click asks for one instead of writing over the previous file.
  KeyboardForm.FileName.clear();
}

void KeyboardWindow::OpenRecording(const std::string& path) {
  // The file is read whole before it replaces anything: a damaged one
  // leaves the recording and its name as they were.
  std::string why;
  if (!LoadPiano(path, why)) {
    DOERROR("无法调入录音文件" + Quoted(path) + "：" + why);
    return;
  }
  KeyboardForm.FileName = path;
  // Slot 1 is the front of the list. A file already there would not change the order, so the list
  // is not written again.
  if (KeyboardRecentFiles[1] != path) savefilechange2(path);
}

void KeyboardWindow::HYJQ_Click() {
  const std::string path = ShowOpenDialog(kPanFilter, MessageTexts.MsgOpenTitle, "*.pan");
  if (path.empty()) return;
  OpenRecording(path);
}

// Menu items count from 0 and list slots from 1, so item 0 opens slot 1 and item 4 opens slot 5.
void KeyboardWindow::kbdzq_Click(int index) {
  if (index < 0 || index > 4) return;
  // A copy, not a reference: OpenRecording may reorder the list through savefilechange2 while it
  // is still using the path.
  const std::string entry = KeyboardRecentFiles[static_cast<std::size_t>(index + 1)];
  if (IsFreeRecentSlot(entry)) return;
  OpenRecording(entry);
}

// Takes over the name only after the write succeeded, so a failed save leaves the former name in
// place. The user has already been told the reason when this returns false.
bool KeyboardWindow::WriteRecording(const std::string& path) {
  std::string why;
  if (!SavePiano(path, why)) {
    DOERROR("录音文件" + Quoted(path) + "没有保存：" + why);
    return false;
  }
  KeyboardForm.FileName = path;
  return true;
}

void KeyboardWindow::GQCP_Click() {
  if (KeyboardForm.FileName.empty()) {
    CXWJDZQ_Click();
    return;
  }
  WriteRecording(KeyboardForm.FileName);
}

void KeyboardWindow::CXWJDZQ_Click() {
  const std::string path = ShowSaveDialog(kPanFilter, "永 记 旧 琴", "example.pan");
  if (path.empty()) return;
  // Declined, the old name stays, so a later "乐 曲 存 盘" cannot overwrite
  // the file without asking.
  std::error_code ec;
  // The form with an error code does not throw; if the check itself fails, the file counts as
  // absent and no question is asked. No is the default button, so a hasty Enter does not
  // overwrite.
  if (std::filesystem::exists(path, ec) &&
      MsgBox(MessageTexts.MsgOverwrite, vbYesNo | vbQuestion | vbDefaultButton2, MessageTexts.MsgOverwriteTitle) != vbYes)
    return;
  if (WriteRecording(path) && KeyboardRecentFiles[1] != path) savefilechange2(path);
}

void KeyboardWindow::loadfilelistdzq() {
  // If the list cannot be read, the menu captions stay as they are.
  if (ReadRecentList(KeyboardRecentFilesPath(), KeyboardRecentFiles)) ShowRecentCaptions();
}

void KeyboardWindow::savefilechange2(const std::string& path) {
  std::string why;
  if (!PutFirstInRecentList(KeyboardRecentFilesPath(), KeyboardRecentFiles, path, &why))
    DOERROR("最近曲目的列表" + Quoted(KeyboardRecentFilesPath().string()) + "没有保存：" + why);
  // Also done when the list file could not be written, so the menu shows the list in memory.
  ShowRecentCaptions();
}

void KeyboardWindow::ShowRecentCaptions() {
  for (int i = 0; i < 5; ++i)
    Menu("kbdzq(" + std::to_string(i) + ")")
        ->setText(QString::fromStdString(KeyboardRecentFiles[static_cast<std::size_t>(i + 1)]));
}

// Switches key learning: 0 becomes 1 and 1 becomes 0. Switching on empties the key map, so
// learning starts from nothing; switching off keeps the map and only lifts the keys still drawn as
// pressed.
void KeyboardWindow::ZDYJP_Click() {
  const int on = (Settings.Int(si::KeyLearnMode) + 1) % 2;
  Settings[si::KeyLearnMode] = static_cast<float>(on);
  Menu("ZDYJP")->setChecked(on == 1);
  if (on == 1) {
    // The offsets 0 to 50 match the numbers of the window's 51 keys.
    Settings.Clear(si::KeyMap, si::KeyMap + 50);
    return;
  }
  for (QPushButton* key : SSRibbon2) key->setDown(false);
}

void KeyboardWindow::SaveKeyMapCommand(int layout) {
  std::string why;
  if (!SaveKeyMap(layout, &why))
    DOERROR("键盘方式文件" + Quoted(KeyMapPath(layout).string()) + "没有保存：" + why);
}

void KeyboardWindow::BZSZ_Click(int index) {
  // Item 0 stands for metre 1. It is stored before the editor opens, because ShowAccentEditor is
  // handed just the parent window.
  Settings[si::AccentEditorMetre] = static_cast<float>(index + 1);
  ShowAccentEditor(this);
}

void KeyboardWindow::YZSBZLD_Click() {
  Settings.Toggle(si::AccompAccentsOff);
  Menu("YZSBZLD")->setChecked(Settings.Int(si::AccompAccentsOff) == 0);
}

void KeyboardWindow::FS_Click(int mode) {
  Settings[si::KeyboardSoundMode] = static_cast<float>(mode);
  Menu("FS0")->setChecked(mode == 0);
  Menu("FS1")->setChecked(mode == 1);
}

void KeyboardWindow::YDyd_Click() {
  RestoreKeyboardDefaults();
  // The defaults change the settings alone; without this the bars, captions and ticks would go on
  // showing the old values.
  initdzq();
}

void KeyboardWindow::BCSZ_Click() {
  // Writes no file now; the setting is looked at when the window unloads.
  Settings.Toggle(si::KeyboardSettingsUnsaved);
  Menu("BCSZ")->setChecked(Settings.Int(si::KeyboardSettingsUnsaved) == 0);
}

void KeyboardWindow::BZXX_Click() { OpenHelpPage(); }

}  // namespace lor
