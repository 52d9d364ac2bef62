// The jukebox's song list (快乐点歌台, Form2): the folder and drive lists, the
// pages, playing a clicked song, the next-song command and loop mode.
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/Settings.h"
#include "keyboard/JukeboxFolderList.h"
#include "keyboard/JukeboxMediaControl.h"
#include "keyboard/JukeboxRunState.h"
#include "keyboard/JukeboxWindow.h"
#include "platform/Dialogs.h"
#include "platform/SystemReasons.h"

namespace lor {

namespace {

JukeboxSongList& List() { return JukeboxRun.List; }

bool LoopMode() { return Settings.Int(si::JukeboxToggle) == 1; }

// Room a song button keeps free at each side of its caption, pixels.
constexpr int kCaptionPadding = 4;

}  // namespace

void JukeboxWindow::Dir1_Change() {
  JukeboxRun.Drive = Drive1->Drive();
  JukeboxRun.Folder = Dir1->Path();
  List().ListFolder(Dir1->Path());
  ShowSongButtons();
}

void JukeboxWindow::Dir1_Click() {
  if (Settings.Int(si::JukeboxDiscMode) != 1) return;
  Settings[si::JukeboxDiscMode] = 0;
  Dir1_Change();
}

void JukeboxWindow::Drive1_Change() {
  const std::string drive = Drive1->Drive();
  std::error_code ec;
  std::filesystem::directory_iterator probe(drive, ec);
  if (ec) {
    MsgBox(SystemReason(ec), vbOKOnly | vbExclamation, "");
    Drive1->SetDrive(JukeboxRun.Drive);
    return;
  }
  JukeboxRun.Drive = drive;
  Dir1->SetPath(drive);
}

void JukeboxWindow::SSCommand2_Click() {
  List().NextPage();
  ShowSongButtons();
}

void JukeboxWindow::SSCommand3_Click() {
  List().NextSong();
  ShowSongButtons();
}

void JukeboxWindow::ShowSongButtons() {
  const int lit = Settings.Int(si::JukeboxLitButton);
  for (int i = 0; i < kSongButtons; ++i) {
    QPushButton* button = mnusounds[static_cast<std::size_t>(i)];
    const JukeboxSongList::Button& song = List().At(i);
    const QString name = song.Empty() ? QString() : QString::fromStdString(SongCaption(song.Song.FileName));
    // A long name keeps its start and end, which tell songs apart; the
    // tooltip gives it whole.
    const int room = button->contentsRect().width() - 2 * kCaptionPadding;
    button->setText(button->fontMetrics().elidedText(name, Qt::ElideMiddle, room));
    button->setToolTip(name);
    QFont font = button->font();
    font.setUnderline(i == lit);
    button->setFont(font);
  }
}

void JukeboxWindow::mnusounds_Click(int button) {
  const JukeboxSongList::Button& song = List().At(button);
  if (song.Empty()) return;
  if (LoopMode()) {
    // The timer starts the clicked song within half a second.
    if (Settings.Int(si::JukeboxSongOpen) == 1) {
      player_.Close();
      Settings[si::JukeboxSongOpen] = 0;
    }
    Settings[si::JukeboxSongButton] = static_cast<float>(button);
    PlayerChanged();
    return;
  }
  Settings[si::JukeboxSongButton] = static_cast<float>(button);
  setWindowTitle(baseTitle_);
  const std::string path = song.Song.Path().string();
  std::string why;
  if (!player_.Open(song.Song.Path(), why) || !player_.Play()) {
    player_.Close();
    PlayerChanged();
    ShowPlayError(path, why.empty() ? MsgJukeboxNoOutput : why);
    return;
  }
  Settings[si::JukeboxSongButton] = static_cast<float>(button);
  Settings[si::JukeboxPlaying] = 1;
  SSCommand3_Click();
  setWindowTitle(baseTitle_ + QStringLiteral(" - ") + QString::fromStdString(path));
  PlayerChanged();
}

void JukeboxWindow::playbutton() {
  if (Settings.Int(si::JukeboxSongOpen) == 1) {
    player_.Close();
    Settings[si::JukeboxSongOpen] = 0;
  }
  const int button = List().ButtonToPlay();
  ShowSongButtons();
  const JukeboxSongList::Button& song = List().At(button);
  if (song.Empty()) return;
  std::string why;
  if (player_.Open(song.Song.Path(), why) && player_.Play()) {
    Settings[si::JukeboxSongOpen] = 1;
    loopFailures_ = 0;
    PlayerChanged();
    return;
  }
  player_.Close();
  PlayerChanged();
  const bool noOutput = why.empty() || why == MsgJukeboxNoOutput;
  ShowPlayError(song.Song.Path().string(), noOutput ? MsgJukeboxNoOutput : why);
  // Without an output no song can play: the loop ends after one message.
  // When each song of the list fails, looping on would only repeat them.
  const bool hopeless = noOutput || ++loopFailures_ >= std::max<std::size_t>(1, List().SongCount());
  if (hopeless && LoopMode()) SSCommand5_Click();
}

void JukeboxWindow::SSCommand5_Click() {
  // Ends a song started by a click, and the loop's song when the loop stops.
  player_.Close();
  Settings[si::JukeboxSongOpen] = 0;
  Settings[si::JukeboxToggle] = LoopMode() ? 0 : 1;
  SSCommand5->setChecked(LoopMode());
  loopFailures_ = 0;
  PlayerChanged();
}

void JukeboxWindow::Timer1_Timer() {
  if (busy_) return;
  if (player_.Mode() == JukeboxMode::Playing) {
    Settings[si::JukeboxBlink] = 1 - Settings.Int(si::JukeboxBlink);
    const int scenery = Settings.Int(si::JukeboxSceneryState);
    if (scenery == 0 || scenery == 3) {
      const bool first = Settings.Int(si::JukeboxBlink) == 1;
      Image1->setVisible(first);
      Image2->setVisible(!first);
    }
  }
  if (LoopMode() && player_.Mode() != JukeboxMode::Playing && !List().At(0).Empty()) {
    busy_ = true;
    playbutton();
    busy_ = false;
    Settings[si::JukeboxSongButton] = static_cast<float>(Settings.Int(si::JukeboxSongButton) + 1);
    Settings[si::JukeboxPlaying] = 1;
  }
  PlayerChanged();
}

void JukeboxWindow::ShowPlayError(const std::string& path, const std::string& why) {
  MsgBox(MsgJukeboxCannotPlay(path, why), vbOKOnly | vbExclamation, "");
}

}  // namespace lor
