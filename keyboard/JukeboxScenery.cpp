// The jukebox's scenery and hidden keys (快乐点歌台, Form2): up to five
// pictures of the user's choice that scroll upwards behind the song buttons
// (`PicChange`), the signboard that chooses them and steps their state, the
// speed labels, and the keys 9, 9, 8 that switch to the scenery alone.
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <cmath>
#include <string>

#include "core/Settings.h"
#include "dialogs/DialogPlacement.h"
#include "dialogs/PictureFileDialog.h"
#include "keyboard/JukeboxRunState.h"
#include "keyboard/JukeboxWindow.h"
#include "texts/MessageTexts.h"
#include "platform/AtomicFile.h"
#include "platform/Dialogs.h"
#include "platform/qt/PictureFile.h"

namespace lor {

namespace {

constexpr int kSceneryPictures = 5;
// The lower box starts this far up into the upper one, so no gap shows.
constexpr double kSceneryOverlap = 25;
// Out of sight below the window.
constexpr double kSceneryParked = 9999;
constexpr int kSlowestSpeed = 10;
constexpr int kFastestSpeed = 1;
constexpr int kKey8 = 56;
constexpr int kKey9 = 57;

double HeightOf(const QLabel* box) { return box->height() * kTwipsPerPixel; }

// The next position of SceneryList to show: on, and back to 1 after the
// last one set.
int NextSceneryIndex(int index) {
  ++index;
  if (index > kSceneryPictures || JukeboxRun.SceneryList[static_cast<std::size_t>(index)].empty()) index = 1;
  return index;
}

}  // namespace

void JukeboxWindow::MoveSceneryBox(int box, double left, double top) {
  JukeboxSceneryBox& noted = JukeboxRun.SceneryBoxes[static_cast<std::size_t>(box)];
  noted.Left = left;
  noted.Top = top;
  Picture1[static_cast<std::size_t>(box)]->move(static_cast<int>(std::lround(left / kTwipsPerPixel)),
                                                static_cast<int>(std::lround(top / kTwipsPerPixel)));
}

bool JukeboxWindow::LoadSceneryPicture(int box, const std::string& path) {
  const QPixmap picture = QPixmap::fromImage(ReadPictureFile(path));
  if (picture.isNull()) return false;
  QLabel* label = Picture1[static_cast<std::size_t>(box)];
  label->setPixmap(picture);
  label->resize(picture.size());
  JukeboxRun.SceneryBoxes[static_cast<std::size_t>(box)].Picture = path;
  return true;
}

void JukeboxWindow::ShowSceneryOrIcons() {
  const int state = Settings.Int(si::JukeboxSceneryState);
  const bool scenery = state == 1 || state == 2;
  for (QLabel* box : Picture1) box->setVisible(scenery);
  Image1->setVisible(!scenery);
  Image2->setVisible(!scenery);
}

void JukeboxWindow::SSCommand4_LeftClick() {
  const std::string path = AskForPictureFile();
  if (path.empty()) return;
  std::string bytes;
  bool tooLarge = false;
  if (!ReadWholeFileUpTo(path, kMaxPictureFileBytes, bytes, tooLarge)) return;
  JukeboxRunState& run = JukeboxRun;
  for (int i = kSceneryPictures; i >= 2; --i)
    run.SceneryList[static_cast<std::size_t>(i)] = run.SceneryList[static_cast<std::size_t>(i - 1)];
  run.SceneryList[1] = path;
  run.SceneryCount = std::min(run.SceneryCount + 1, kSceneryPictures);
  run.SceneryIndex = NextSceneryIndex(run.SceneryIndex);
  Settings[si::JukeboxSceneryState] = 1;
  ShowSceneryOrIcons();
}

void JukeboxWindow::SSCommand4_OtherClick() {
  // 1 scrolling, 2 standing still, 3 hidden, then scrolling again; the
  // first step from 0 (no picture chosen yet) shows nothing.
  int state = Settings.Int(si::JukeboxSceneryState) + 1;
  const bool again = state == 4;
  if (again) state = 1;
  Settings[si::JukeboxSceneryState] = static_cast<float>(state);
  if (again || state == 3) ShowSceneryOrIcons();
}

void JukeboxWindow::Label1_Click(int index) {
  const int speed = Settings.Int(si::SignboardSpeed);
  Settings[si::SignboardSpeed] =
      static_cast<float>(index == 0 ? std::min(speed + 1, kSlowestSpeed) : std::max(speed - 1, kFastestSpeed));
}

void JukeboxWindow::PicChange() {
  JukeboxRunState& run = JukeboxRun;
  const std::string& first = run.SceneryList[1];
  if (run.SceneryPhase == 0 && run.SceneryCount >= 1) {
    run.SceneryIndex = 1;
    run.SceneryUpper = 0;
    run.SceneryLower = 1;
    run.SceneryPhase = 1;
    MoveSceneryBox(0, 0, 0);
    MoveSceneryBox(1, 0, kSceneryParked);
    LoadSceneryPicture(0, first);
    return;
  }
  if (run.SceneryCount <= 1) return;
  if (run.SceneryPhase == 1) {
    run.SceneryPhase = 2;
    MoveSceneryBox(1, 0, run.SceneryBoxes[0].Top + HeightOf(Picture1[0]));
    LoadSceneryPicture(1, first);
    return;
  }
  if (run.SceneryPhase != 2) return;
  const int upper = run.SceneryUpper;
  const int lower = run.SceneryLower;
  QLabel* upperBox = Picture1[static_cast<std::size_t>(upper)];
  QLabel* lowerBox = Picture1[static_cast<std::size_t>(lower)];
  const double step = HeightOf(upperBox) / (std::max(1, Settings.Int(si::SignboardSpeed)) * 80.0);
  const JukeboxSceneryBox& upperNoted = run.SceneryBoxes[static_cast<std::size_t>(upper)];
  const JukeboxSceneryBox& lowerNoted = run.SceneryBoxes[static_cast<std::size_t>(lower)];
  MoveSceneryBox(lower, lowerNoted.Left, lowerNoted.Top - step);
  MoveSceneryBox(upper, upperNoted.Left, upperNoted.Top - step);
  if (upperNoted.Top + HeightOf(upperBox) > 0) return;
  // The upper picture has left the window: it goes under the lower one
  // with the next picture, and the two change roles.
  run.SceneryIndex = NextSceneryIndex(run.SceneryIndex);
  MoveSceneryBox(upper, 0, lowerNoted.Top + HeightOf(lowerBox) - kSceneryOverlap);
  LoadSceneryPicture(upper, run.SceneryList[static_cast<std::size_t>(run.SceneryIndex)]);
  run.SceneryUpper = lower;
  run.SceneryLower = upper;
}

void JukeboxWindow::Form_KeyDown(int keyCode) {
  const int tally = Settings.Int(si::JukeboxKeyTally);
  if (keyCode == kKey9) {
    Settings[si::JukeboxKeyTally] = static_cast<float>(tally + kKey9);
  } else if (keyCode == kKey8 && tally == 2 * kKey9) {
    Settings[si::JukeboxSceneryOnly] = static_cast<float>(1 - Settings.Int(si::JukeboxSceneryOnly));
    Settings[si::JukeboxKeyTally] = 0;
  } else {
    Settings[si::JukeboxKeyTally] = 0;
  }
  ShowSceneryOnlyView();
}

void JukeboxWindow::ShowSceneryOnlyView() {
  const bool sceneryOnly = Settings.Int(si::JukeboxSceneryOnly) == 1;
  SSCommand4->setVisible(!sceneryOnly);
  Picture2->setVisible(!sceneryOnly);
  for (QPushButton* button : mnusounds) button->setVisible(!sceneryOnly);
  if (sceneryOnly && !isMaximized()) {
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    showMaximized();
  } else if (!sceneryOnly && isMaximized()) {
    showNormal();
    setFixedSize(TwipsSize(kClientWidth, kClientHeight));
  }
}

}  // namespace lor
