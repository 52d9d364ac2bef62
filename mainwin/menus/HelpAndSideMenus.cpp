#include "mainwin/menus/HelpAndSideMenus.h"

#include <QAction>
#include <QKeySequence>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <string>
#include <vector>

#include "core/Helpers.h"
#include "core/MidiPorts.h"
#include "core/ProgramState.h"
#include "core/ScoreFile.h"
#include "core/Settings.h"
#include "dialogs/HelpPage.h"
#include "dialogs/titles/AboutWindow.h"
#include "keyboard/JukeboxWindow.h"
#include "keyboard/KeyboardWindow.h"
#include "mainwin/MainWindow.h"
#include "mainwin/menus/MenuItems.h"
#include "mainwin/menus/ScoreBackground.h"
#include "texts/MessageTexts.h"
#include "texts/StaffProgramTitle.h"
#include "platform/Dialogs.h"
#include "platform/Folders.h"
#include "platform/MidiIn.h"
#include "platform/qt/DesktopWindows.h"

namespace lor {

namespace {

constexpr const char* kStaffProgram = "Lorstaff";
constexpr const char* kStaffProgramMissing =
    "没有找到五线谱作曲程序 Lorstaff。请先安装它（放在本程序所在的文件夹，或系统的程序搜索路径中）。";
constexpr const char* kStaffProgramFailed = "五线谱作曲程序 Lorstaff 无法启动。";

// The staff program beside this one, else on the search path; empty when
// there is none.
QString StaffProgramPath() {
  const QFileInfo beside(QString::fromStdString((InstallFolder() / kStaffProgram).string()));
  if (beside.isFile() && beside.isExecutable()) return beside.absoluteFilePath();
  return QStandardPaths::findExecutable(QString::fromUtf8(kStaffProgram));
}

// The open score's file for the staff program: a saved ".mus" file, which
// both programs read; nothing for an unsaved score or another file type.
QStringList StaffProgramArguments() {
  const std::filesystem::path file(CurrentFileName);
  std::error_code ec;
  if (CurrentFileName.empty() || !std::filesystem::is_regular_file(file, ec)) return {};
  if (QString::fromStdString(file.extension().string()).compare(QStringLiteral(".mus"), Qt::CaseInsensitive) != 0)
    return {};
  return {QString::fromStdString(file.string())};
}

// A Lorstaff main window: its title is the program title, or a score's
// name, " - " and the program title (a marquee may follow either).
std::uintptr_t RunningStaffProgram() {
  std::vector<TopLevelWindow> windows;
  for (DesktopWindow& w : ListDesktopWindows()) windows.push_back({w.handle, w.owned, std::move(w.title)});
  if (const std::uintptr_t found = FindWindowByTitle(windows, kStaffProgramTitle, 0)) return found;
  return FindWindowByTitle(windows, std::string(" - ") + kStaffProgramTitle, 1);
}

}  // namespace

bool StartStaffProgram() {
  const std::uintptr_t running = RunningStaffProgram();
  if (MidiOutIsOpen == 1) CloseMidiOut();
  if (Settings.Int(si::MidiKeyboardEntry) == 1) midiInClose();
  // One staff program is enough: a running one comes to the front.
  if (running != 0 && BringWindowForward(running)) return true;
  const QString program = StaffProgramPath();
  if (program.isEmpty()) {
    MsgBox(kStaffProgramMissing, vbOKOnly | vbExclamation);
    return false;
  }
  if (!QProcess::startDetached(program, StaffProgramArguments())) {
    MsgBox(kStaffProgramFailed, vbOKOnly | vbExclamation);
    return false;
  }
  return true;
}

void ConnectHelpAndSideMenus(MainWindow& form) {
  // The companion keyboard program is not part of this program yet.
  DisableItems(form, {"wytq"});
  OnItem(form, "xingshang", [&form] { ShowKeyboardWindowModal(&form); });
  OnItem(form, "m31", [] { OpenJukebox(); });
  OnItem(form, "bbsm2", [&form] { ShowAboutWindow(&form); });
  OnItem(form, "m32", [&form] { ChooseBackgroundPicture(form); });
  OnItem(form, "ZQXTBZ", [] { OpenHelpPage(); });
  if (QAction* help = form.Menu(QStringLiteral("ZQXTBZ"))) help->setShortcut(QKeySequence(Qt::Key_F1));
  OnItem(form, "wxpzq", [] { StartStaffProgram(); });
  // A loaded score has just stored its own picture path.
  ScoreFileHooks.LoadBackgroundPicture = [](const std::string&) {
    if (MainFormExists()) ShowBackground(MainForm());
  };
}

}  // namespace lor
