/*
 * Edits the labels of up to 16 voices, with one text box per voice. The constructor fills the
 * boxes from VoiceLabels and disables those beyond the voices of the score. Typing and the OK
 * button both end in StoreLabel, which writes a label and marks the score as modified only when
 * the text differs.
 */
#include "dialogs/marksdialogs/VoiceLabelWindow.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "dialogs/DialogPlacement.h"
#include "dialogs/marksdialogs/VoiceRows.h"
#include "texts/WindowTexts.h"

namespace lor {

using namespace marksdialogs;

namespace {

// The label is saved with the score.
void StoreLabel(int voice, const std::string& text) {
  std::string& label = VoiceLabels[static_cast<std::size_t>(voice)];
  // Without this test OK would mark the score as modified each time, since it stores every
  // existing voice again.
  if (label == text) return;
  label = text;
  Settings[si::ScoreModified] = 1;
}

}  // namespace

VoiceLabelWindow::VoiceLabelWindow(QWidget* parent) : QDialog(parent) {
  setObjectName("音色标记");
  MakeFixedDialog(*this);
  auto* grid = new QGridLayout(this);
  grid->setColumnMinimumWidth(2, Px(300));
  for (int v = 0; v < 16; ++v) {
    const auto k = static_cast<std::size_t>(v);
    Label1[k] = new QLabel(this);
    Label1[k]->setObjectName(QStringLiteral("Label1(%1)").arg(v));
    Text1[k] = new QLineEdit(this);
    Text1[k]->setObjectName(QStringLiteral("Text1(%1)").arg(v));
    Text1[k]->setFixedSize(Px(2025), Px(345));
    // Only the user's typing counts as a change; filling the boxes below
    // must not write back.
    connect(Text1[k], &QLineEdit::textEdited, this, [this, v] { Text1_Change(v); });
    const int column = v < 8 ? 0 : 3;
    grid->addWidget(Label1[k], v % 8, column);
    grid->addWidget(Text1[k], v % 8, column + 1);
  }
  Command1 = new QPushButton(this);
  Command1->setObjectName("Command1");
  Command1->setDefault(true);
  grid->addWidget(Command1, 8, 0, 1, 5, Qt::AlignCenter);
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });

  ApplyTexts音色标记(*this);
  const int voices = ExistingVoices();
  for (int v = 0; v < 16; ++v) {
    const auto k = static_cast<std::size_t>(v);
    Text1[k]->setEnabled(v < voices);
    Label1[k]->setEnabled(v < voices);
    // Boxes without a voice are left empty, so labels kept for voices beyond the count are not
    // shown.
    Text1[k]->setText(v < voices ? QString::fromStdString(VoiceLabels[k]) : QString());
  }
  // Done after the names and labels are filled in, as the size hint depends on the contents.
  setFixedSize(sizeHint());
  CentreOnScreen(*this);
}

void VoiceLabelWindow::Text1_Change(int voice) {
  StoreLabel(voice, Text1[static_cast<std::size_t>(voice)]->text().toStdString());
}

void VoiceLabelWindow::Command1_Click() {
  const int voices = ExistingVoices();
  // Typed labels are already stored and pass through unchanged. The loop ends at the voice count,
  // so the empty disabled boxes do not wipe other labels.
  for (int v = 0; v < voices; ++v) StoreLabel(v, Text1[static_cast<std::size_t>(v)]->text().toStdString());
  accept();
}

void Show音色标记(QWidget* parent) {
  VoiceLabelWindow window(parent);
  window.exec();
}

}  // namespace lor
