/*
 * Turns the kinds of the score's rows into one tick per voice and, on the button, turns the ticks
 * back into row kinds 0 and 1 before redrawing. A voice's rows lie one voice count apart, so
 * reading and writing both walk from the voice's own number in steps of that count up to the last
 * row. The window holds no other state, so closing it without the button leaves the rows alone.
 */
#include "dialogs/layout/PartOutputWindow.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "dialogs/DialogHooks.h"
#include "dialogs/DialogPlacement.h"
#include "core/Helpers.h"
#include "core/RowInfo.h"
#include "core/Settings.h"
#include "render/RedrawPage.h"

namespace lor {

namespace {

constexpr int kBoxes = 16;

// The result indexes check1_, so it must stay within 0..16; a voice past the sixteenth is neither
// shown nor written.
int ShownVoices() { return std::clamp(VoiceCountNow(), 0, kBoxes); }

// A voice is shown when one of its rows is: an imported score hides a
// voice's row only in the systems where it rests, the first among them.
bool VoiceShown(int voice) {
  const int lastRow = std::min(Settings.Int(si::LastRow), RowTable::kLast);
  // At least 1, because a step of 0 would keep the loop on the same row.
  const int step = std::max(1, VoiceCountNow());
  // With 3 voices, voice 1 is looked up in rows 1, 4, 7 and so on.
  for (int r = voice; r <= lastRow; r += step)
    if (RowInfo[r].RowKind != 1) return true;
  return false;
}

}  // namespace

PartOutputWindow::PartOutputWindow(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("分谱输出"));
  setWindowTitle(QStringLiteral("分谱输出设定"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  for (int i = 0; i < kBoxes; ++i) {
    auto* box = new QCheckBox(QStringLiteral("显示此行"), this);
    box->setObjectName(QStringLiteral("Check1(%1)").arg(i));
    box->setChecked(false);
    box->setEnabled(false);
    layout->addWidget(box);
    check1_[static_cast<std::size_t>(i)] = box;
  }
  auto* apply = new QPushButton(QStringLiteral("生效"), this);
  apply->setObjectName(QStringLiteral("Command1"));
  apply->setAutoDefault(false);
  connect(apply, &QPushButton::clicked, this, [this] { Command1_Click(); });
  layout->addWidget(apply);

  for (int v = 0; v < ShownVoices(); ++v) {
    QCheckBox* box = check1_[static_cast<std::size_t>(v)];
    box->setChecked(VoiceShown(v));
    box->setEnabled(true);
  }

  resize(183, 358);
  CentreOnScreen(*this);
}

void PartOutputWindow::Command1_Click() {
  const int voices = ShownVoices();
  const int lastRow = std::min(Settings.Int(si::LastRow), RowTable::kLast);
  // This step needs no lower bound: without voices the outer loop does not run.
  const int step = VoiceCountNow();
  for (int v = 0; v < voices; ++v) {
    const int kind = check1_[static_cast<std::size_t>(v)]->isChecked() ? 0 : 1;
    for (int r = v; r <= lastRow; r += step) RowInfo[r].RowKind = kind;
  }
  RedrawPage(0);
}

void ShowPartOutputWindow() {
  PartOutputWindow window(MainWindowOrNull());
  window.exec();
}

}  // namespace lor
