// The jukebox's discs and hidden corners (快乐点歌台, Form2): choosing a disc,
// dragging songs onto the jukebox icon (added to the disc) and onto the
// signboard (taken off it), and the corners that show the folder, drive
// and disc controls and the speed labels.
#include <QLabel>
#include <QScrollBar>

#include "core/Settings.h"
#include "keyboard/JukeboxDiscFiles.h"
#include "keyboard/JukeboxFolderList.h"
#include "keyboard/JukeboxRunState.h"
#include "keyboard/JukeboxWindow.h"
#include "platform/Dialogs.h"

namespace lor {

namespace {

// "无法保存歌碟 midi3：" + the reason.
std::string MsgDiscNotSaved(const std::filesystem::path& file, const std::string& why) {
  return "无法保存歌碟 " + file.filename().string() + "：" + why;
}

bool Inside(int low, int value, int high) { return low < value && value < high; }

}  // namespace

void JukeboxWindow::progmidi() {
  JukeboxRun.List.ShowDisc(ReadDiscFile(JukeboxRun.DiscFile));
  ShowSongButtons();
}

void JukeboxWindow::VScroll1_Change() {
  const int disc = VScroll1->value();
  Settings[si::JukeboxPage] = 0;
  Settings[si::JukeboxDiscMode] = 1;
  Settings[si::JukeboxDisc] = static_cast<float>(disc);
  JukeboxRun.DiscFile = DiscFilePath(disc);
  progmidi();
  SSPanel1->setText(QStringLiteral("Disc %1").arg(disc));
}

bool JukeboxWindow::BeginSongDrag(int button) {
  const JukeboxSongList::Button& song = JukeboxRun.List.At(button);
  if (song.Empty()) return false;
  JukeboxRun.DragSlot = song.Song;
  JukeboxRun.DraggedIndex = song.Index;
  return true;
}

void JukeboxWindow::Image_DragDrop() {
  if (JukeboxRun.DragSlot.Empty()) return;
  std::string why;
  if (!AppendToDiscFile(JukeboxRun.DiscFile, JukeboxRun.DragSlot, why)) {
    MsgBox(MsgDiscNotSaved(JukeboxRun.DiscFile, why), vbOKOnly | vbExclamation, "");
    return;
  }
  if (Settings.Int(si::JukeboxDiscMode) == 1) progmidi();
}

void JukeboxWindow::SSCommand4_DragDrop() {
  if (Settings.Int(si::JukeboxDiscMode) != 1) return;
  std::vector<JukeboxSong> songs = JukeboxRun.List.DiscSongs();
  const int index = JukeboxRun.DraggedIndex;
  // Only a song dragged from the disc shown comes off it.
  if (index < 0 || static_cast<std::size_t>(index) >= songs.size() ||
      songs[static_cast<std::size_t>(index)] != JukeboxRun.DragSlot)
    return;
  songs.erase(songs.begin() + index);
  std::string why;
  if (!RewriteDiscFile(JukeboxRun.DiscFile, songs, why)) {
    MsgBox(MsgDiscNotSaved(JukeboxRun.DiscFile, why), vbOKOnly | vbExclamation, "");
    return;
  }
  JukeboxRun.DraggedIndex = -1;
  progmidi();
}

void JukeboxWindow::Form_MouseMove(int x, int y) {
  const bool folders = Inside(10, x, 1200) && Inside(5200, y, 6400);
  Dir1->setVisible(folders);
  Drive1->setVisible(folders);
  // Only shown here: choosing a disc takes a click on the bar.
  const bool discs = Inside(7020, x, 7200) && Inside(5300, y, 6400);
  VScroll1->setVisible(discs);
  SSPanel1->setVisible(discs);
  const bool speed = (Inside(6700, x, 7200) || Inside(10, x, 600)) && Inside(0, y, 200);
  for (QLabel* label : Label1) label->setVisible(speed);
}

}  // namespace lor
