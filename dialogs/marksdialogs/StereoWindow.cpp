/*
 * Edits the pan of up to 16 voices through a pending copy in Settings. The constructor loads
 * ChannelPan into the bars, the value labels and PendingPan; moving a bar then updates its label
 * and PendingPan. Only OK copies PendingPan to ChannelPan, and it marks the score as modified if a
 * voice differs. Rows beyond the voices of the score are disabled and show the centre.
 */
#include "dialogs/marksdialogs/StereoWindow.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

#include "core/Settings.h"
#include "dialogs/DialogPlacement.h"
#include "dialogs/marksdialogs/VoiceRows.h"
#include "texts/WindowTexts.h"

namespace lor {

using namespace marksdialogs;

namespace {

constexpr int kCentrePan = 64;

// A stored pan as the scroll bar can show it. Only a damaged or foreign
// score file brings a value outside 0..127.
int ShownPan(float pan) {
  // Infinity and NaN are caught before rounding, as they have no integer value to clamp.
  if (!std::isfinite(pan)) return kCentrePan;
  // A half goes to the even neighbour: 64.5 shows as 64 and 65.5 as 66. A stored 300 shows as 127.
  return std::clamp(RoundHalfEven(pan), 0, 127);
}

}  // namespace

StereoWindow::StereoWindow(QWidget* parent) : QDialog(parent) {
  setObjectName("Form3");
  MakeFixedDialog(*this);
  auto* grid = new QGridLayout(this);
  grid->setColumnMinimumWidth(3, Px(300));
  for (int v = 0; v < 16; ++v) {
    const auto k = static_cast<std::size_t>(v);
    Label1[k] = new QLabel(this);
    Label1[k]->setObjectName(QStringLiteral("Label1(%1)").arg(v));
    Label1[k + 16] = new QLabel(QStringLiteral("63"), this);
    Label1[k + 16]->setObjectName(QStringLiteral("Label1(%1)").arg(v + 16));
    Label1[k + 16]->setMinimumWidth(Px(405));
    Label1[k + 16]->setAlignment(Qt::AlignCenter);
    HScroll1[k] = new QScrollBar(Qt::Horizontal, this);
    HScroll1[k]->setObjectName(QStringLiteral("HScroll1(%1)").arg(v));
    HScroll1[k]->setRange(0, 127);
    HScroll1[k]->setPageStep(10);
    // Set before the signal is connected, so this starting value does not reach PendingPan.
    HScroll1[k]->setValue(63);
    HScroll1[k]->setMinimumWidth(Px(1800));
    connect(HScroll1[k], &QScrollBar::valueChanged, this, [this, v] { HScroll1_Change(v); });
    // Voices 0..7 read name, bar, value; voices 8..15 mirror them.
    const int line = v % 8;
    if (v < 8) {
      grid->addWidget(Label1[k], line, 0);
      grid->addWidget(HScroll1[k], line, 1);
      grid->addWidget(Label1[k + 16], line, 2);
    } else {
      grid->addWidget(Label1[k + 16], line, 4);
      grid->addWidget(HScroll1[k], line, 5);
      grid->addWidget(Label1[k], line, 6);
    }
  }
  Command1 = new QPushButton(this);
  Command1->setObjectName("Command1");
  Command1->setDefault(true);
  Command2 = new QPushButton(this);
  Command2->setObjectName("Command2");
  grid->addWidget(Command1, 8, 1, Qt::AlignCenter);
  grid->addWidget(Command2, 8, 5, Qt::AlignCenter);
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

  ApplyTextsForm3(*this);
  const int voices = ExistingVoices();
  for (int v = 0; v < 16; ++v) {
    const auto k = static_cast<std::size_t>(v);
    HScroll1[k]->setEnabled(v < voices);
    Label1[k + 16]->setEnabled(v < voices);
    const int pan = v < voices ? ShownPan(Settings[si::ChannelPan + v]) : kCentrePan;
    // The label and PendingPan are set by hand below, with the signal blocked. The signal could
    // not be relied on anyway: a bar already at 63 emits nothing when it is set to 63.
    const QSignalBlocker quiet(HScroll1[k]);
    HScroll1[k]->setValue(pan);
    Label1[k + 16]->setNum(pan);
    // OK stores the pan as shown: one the bars cannot show is brought into
    // range instead of being written out again.
    Settings[si::PendingPan + v] = static_cast<float>(pan);
  }
  // The window is at least 408 x 294 pixels, and larger when the texts need more room.
  setFixedSize(std::max(sizeHint().width(), Px(6120)), std::max(sizeHint().height(), Px(4410)));
  CentreOnScreen(*this);
}

void StereoWindow::HScroll1_Change(int voice) {
  const auto k = static_cast<std::size_t>(voice);
  const int pan = HScroll1[k]->value();
  Label1[k + 16]->setNum(pan);
  Settings[si::PendingPan + voice] = static_cast<float>(pan);
}

void StereoWindow::Command1_Click() {
  const int voices = ExistingVoices();
  for (int v = 0; v < voices; ++v) {
    // Voices whose pan is unchanged do not mark the score as modified. A stored 64.5 was loaded as
    // 64, so it differs here and is replaced by 64 even if its bar was not moved.
    if (Settings[si::ChannelPan + v] == Settings[si::PendingPan + v]) continue;
    Settings[si::ChannelPan + v] = Settings[si::PendingPan + v];
    // The pans are saved with the score.
    Settings[si::ScoreModified] = 1;
  }
  accept();
}

void ShowStereoWindow(QWidget* parent) {
  StereoWindow window(parent);
  window.exec();
}

}  // namespace lor
