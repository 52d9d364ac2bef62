// The voice window's own controls: voice choice, instrument and drum
// lists with their audition, percussion and playing-manner switches,
// grouping boxes, scroll bars and the drum view.
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <cmath>
#include <iterator>

#include "core/MidiPorts.h"
#include "core/PageGeometry.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "dialogs/DialogPlacement.h"
#include "dialogs/voices/DrumView.h"
#include "dialogs/voices/VoiceSettingsWindow.h"
#include "texts/MessageTexts.h"
#include "render/PageOptions.h"

namespace lor {

namespace {

// 1 while the window picks a voice itself: the instrument list stays silent.
constexpr int kAuditionMuted = 1124;
// Settings 740 + v holds the voice's playing manner.
constexpr int kPlayingManner = si::VoiceDrumKey;
// Row 0 of List2 is key 35, so a drum voice's program and its list row differ by 35: program 38 is
// row 3.
constexpr int kFirstDrumKey = 35;

bool IsDrum(int v) { return Settings.Int(si::VoiceIsDrum + v) == 1; }
int Current() { return Settings.Int(si::DialogVoice); }

// A number as the window prints it: non-negative numbers get a leading blank.
QString Spaced(int n) { return n >= 0 ? " " + QString::number(n) : QString::number(n); }

QString ListEntry(const QListWidget* list, int index) {
  const QListWidgetItem* item = list->item(index);
  return item != nullptr ? item->text() : QString();
}

// Puts a scroll bar on a Settings value without running its change
// handling; the label shows the value itself, also one the bar cannot show.
void ShowScroll(QScrollBar* bar, QLabel* label, int index) {
  const QSignalBlocker quiet(bar);
  bar->setValue(Settings.Int(index));
  label->setText(QString::number(Settings.Int(index)));
}

// Selects a list row from code; false (and no selection) when the value has
// no entry.
bool MarkListRow(QListWidget* list, int row) {
  const QSignalBlocker quiet(list);
  if (row < 0 || row >= list->count()) {
    list->setCurrentRow(-1);
    return false;
  }
  list->setCurrentRow(row);
  return true;
}

void Send(std::uint32_t message) { midiOutShortMsg(hMidiOut, message); }

// A metre's lower number is a note value, the whole note's 1 among them
// (2/1, 3/1, 4/1). A step of the scroll bar from one to a number between
// two of them goes on to the next in its direction.
int NoteValueDenominator(int previous, int requested) {
  // Going up takes the first value not below the request, going down the nearest one not above it:
  // from 4 a step to 5 gives 8, from 8 a step to 7 gives 4. Requests past either end stay at 16 or
  // 1.
  static constexpr int kNoteValues[] = {1, 2, 4, 8, 16};
  if (requested >= previous) {
    for (const int value : kNoteValues)
      if (value >= requested) return value;
    return std::end(kNoteValues)[-1];
  }
  for (auto value = std::rbegin(kNoteValues); value != std::rend(kNoteValues); ++value)
    if (*value <= requested) return *value;
  return kNoteValues[0];
}

// Auditions sound on a fresh output, which also ends the previous one.
void ReopenMidiOut() {
  CloseMidiOut();
  OpenMidiOut();
}

}  // namespace

void VoiceSettingsWindow::初始化OPENDLG() {
  for (int v = 0; v < kRows; ++v) ShowPanelCaptions(v);
  if (IsDrum(Current())) SetPercussionListState();
  // SelectVoice runs List1_Click for a melodic voice, which would play the instrument; the mute
  // covers this first selection, made before the rows are filled in.
  Settings[kAuditionMuted] = 1;
  SelectVoice(0);
  Settings[kAuditionMuted] = 0;
  {
    const QSignalBlocker quiet(Check4);
    // The box shows the reverse of the option: checked stands for 0. Check4_Click writes it back
    // the same way round.
    Check4->setChecked(BarlinesJoinedOption() == 0);
  }
  const int voiceCount = Settings.Int(si::VoiceCount);
  for (int v = 0; v < kRows; ++v) {
    const bool on = v < voiceCount;
    for (QWidget* w : std::initializer_list<QWidget*>{SSOption1[v], SSPanel1[v], SSPanel2[v], SSPanel3[v], VScroll8[v],
                                                      Check1[v], Check2[v], Check3[v]})
      w->setEnabled(on);
  }
  EnableBeatScrolls();
  for (int v = 0; v < kRows; ++v) {
    ShowScroll(VScroll1[v], Label6[v], si::BeatAccent + v);
    ShowScroll(VScroll8[v], Label15[v], si::VoiceVolume + v);
    const int program = Settings.Int(si::VoiceProgram + v);
    SSPanel2[v]->setText(IsDrum(v) ? ListEntry(List2, program - kFirstDrumKey) : ListEntry(List1, program));
    const int group = Settings.Int(si::VoiceRowDefault + v);
    // VoiceRowDefault holds one number per voice, shown by at most one box: 1 checks Check2, 2
    // checks Check1, 3 checks Check3, and 0 leaves all three clear.
    for (auto [box, value] : {std::pair{Check2[v], 1}, std::pair{Check1[v], 2}, std::pair{Check3[v], 3}}) {
      const QSignalBlocker quiet(box);
      box->setChecked(group == value);
    }
  }
  ShowScroll(VScroll3, Label11, si::Tempo);
  ShowScroll(VScroll5, Label8, si::OctaveBase);
  ShowScroll(VScroll6, Label10, si::MeterNumerator);
  ShowScroll(VScroll2, Label9, si::MeterDenominator);
  SetListStateOfCurrentVoice();
  SelectVoice(0);
}

void VoiceSettingsWindow::ShowPanelCaptions(int v) {
  SSPanel1[v]->setText(
      QString::fromStdString(IsDrum(v) ? MessageTexts.MsgPercussion : MessageTexts.MsgNormalInstrument));
  SSPanel3[v]->setText(QString::fromStdString(MessageTexts.MsgPlayStyle) + Spaced(Settings.Int(kPlayingManner + v)));
}

void VoiceSettingsWindow::SSOption1_Click(int v) { SelectVoice(v); }

// Makes v the current voice and replays its stored program through the list handlers. DialogVoice
// must be set first, because SelectInstrument and SelectDrum write to the voice Current() names;
// otherwise v's program would land on the previous voice. A program without a list entry selects
// nothing and stays as it is.
void VoiceSettingsWindow::SelectVoice(int v) {
  {
    const QSignalBlocker quiet(SSOption1[v]);
    SSOption1[v]->setChecked(true);
  }
  Settings[si::DialogVoice] = static_cast<float>(v);
  const int program = Settings.Int(si::VoiceProgram + v);
  selectingVoice_ = true;
  if (IsDrum(v)) {
    SetPercussionListState();
    if (MarkListRow(List2, program - kFirstDrumKey)) List2_Click();
  } else {
    SetMelodicListState();
    if (MarkListRow(List1, program)) List1_Click();
  }
  selectingVoice_ = false;
}

void VoiceSettingsWindow::List1_Click() {
  if (List1->currentRow() >= 0) SelectInstrument(List1->currentRow());
}

void VoiceSettingsWindow::List2_Click() {
  // Choosing a voice shows its drum; only a click or the marker puts the
  // drum on the marker's slot.
  if (List2->currentRow() >= 0) SelectDrum(List2->currentRow(), !selectingVoice_);
}

void VoiceSettingsWindow::SelectInstrument(int index) {
  const int c = Current();
  Settings[si::VoiceProgram + c] = static_cast<float>(index);
  SSPanel2[c]->setText(ListEntry(List1, index));
  if (Settings.Int(kAuditionMuted) == 1) return;
  ReopenMidiOut();
  // Status 0xC1 changes the program and 0x91 starts a note on MIDI channel 2; the note is middle
  // C, 0x3C, at velocity 0x6E. The status is the low byte, so index 40 makes the first message
  // 0x28C1.
  Send(0xC1 + 256u * static_cast<std::uint32_t>(index));
  Send(0x91 + 0x3C * 256u + 0x6E * 65536u);
}

// Stores the drum's key as the voice's program and plays it on MIDI channel 10, where the note
// number picks the drum. With onMarkerSlot the key also goes into the drum map at VScroll7's slot.
void VoiceSettingsWindow::SelectDrum(int index, bool onMarkerSlot) {
  const int c = Current();
  const auto key = static_cast<std::uint32_t>(index + kFirstDrumKey);
  Settings[si::VoiceProgram + c] = static_cast<float>(key);
  SSPanel2[c]->setText(ListEntry(List2, index));
  ReopenMidiOut();
  Send(0xC9 + 256u * key);
  Send(0x99 + 256u * key + 0x6E * 65536u);
  if (onMarkerSlot) DrumMapAt(c, VScroll7->value()) = static_cast<std::uint8_t>(key);
}

// Switches voice v between melodic and percussion. The lists follow only if v is the current
// voice; the instrument captions are redone for all rows at the end, once the flags are final.
void VoiceSettingsWindow::SSPanel1_Click(int v) {
  if (v < 0 || v >= kRows) return;
  Settings.Toggle(si::VoiceIsDrum + v);
  if (IsDrum(v)) {
    if (v == Current()) SetPercussionListState();
    Settings[si::VoiceIsDrum + v] = 1;
    Settings[kPlayingManner + v] = 0;
  } else {
    // A drum key left here would be read as a row of List1, so key 38 would turn into instrument
    // 38; the voice starts again at instrument 0.
    Settings[si::VoiceProgram + v] = 0;
    if (v == Current()) SetMelodicListState();
    // Sixteen voices keep voice 9 on the percussion channel.
    if (Settings.Int(si::VoiceCount) == 16) {
      // This also undoes the click when v is 9 itself: its program was just set to 0, its flag
      // goes back to 1, and the refresh below gives it key 35.
      Settings[si::VoiceIsDrum + 9] = 1;
      Settings[kPlayingManner + 9] = 0;
      ShowPanelCaptions(9);
      if (Current() == 9) SetPercussionListState();
    }
  }
  ShowPanelCaptions(v);
  刷新打击乐器号();
}

// Rewrites settings as well as captions: each voice flagged as drum gets program 35 and the first
// entry of List2, whatever drum it had, so the flags must be set before this runs. Melodic voices
// keep their program.
void VoiceSettingsWindow::刷新打击乐器号() {
  for (int v = 0; v < kRows; ++v) {
    SSPanel2[v]->setText(ListEntry(List1, Settings.Int(si::VoiceProgram + v)));
    if (IsDrum(v)) {
      Settings[si::VoiceProgram + v] = kFirstDrumKey;
      SSPanel2[v]->setText(ListEntry(List2, 0));
    }
  }
}

void VoiceSettingsWindow::SSPanel3_Click(int v) {
  Settings[kPlayingManner + v] = static_cast<float>(NextPlayMode(Settings.Int(kPlayingManner + v)));
  ShowPanelCaptions(v);
}

// Makes the three boxes one choice that may also be empty: unchecking stores 0, checking clears
// the other two. Those are cleared with signals blocked, so their change can't come back here and
// store 0.
void VoiceSettingsWindow::Grouping_Click(int v, QCheckBox* box, int value) {
  if (!box->isChecked()) {
    Settings[si::VoiceRowDefault + v] = 0;
    return;
  }
  for (QCheckBox* other : {Check1[v], Check2[v], Check3[v]}) {
    if (other == box) continue;
    const QSignalBlocker quiet(other);
    other->setChecked(false);
  }
  Settings[si::VoiceRowDefault + v] = static_cast<float>(value);
}

void VoiceSettingsWindow::VScroll1_Change(int b) {
  Settings[si::BeatAccent + b] = static_cast<float>(VScroll1[b]->value());
  Label6[b]->setText(QString::number(VScroll1[b]->value()));
}

void VoiceSettingsWindow::VScroll8_Change(int v) {
  Settings[si::VoiceVolume + v] = static_cast<float>(VScroll8[v]->value());
  Label15[v]->setText(QString::number(VScroll8[v]->value()));
}

void VoiceSettingsWindow::VScroll3_Change() {
  Settings[si::Tempo] = static_cast<float>(VScroll3->value());
  Label11->setText(QString::number(VScroll3->value()));
}

void VoiceSettingsWindow::VScroll5_Change() {
  Settings[si::OctaveBase] = static_cast<float>(VScroll5->value());
  Label8->setText(QString::number(VScroll5->value()));
}

void VoiceSettingsWindow::VScroll2_Change() {
  // The old denominator must be read before it is overwritten below, since the direction of the
  // step decides the rounding. The bar then moves to the result with signals blocked, so this
  // handler doesn't run again.
  const int denominator = NoteValueDenominator(Settings.Int(si::MeterDenominator), VScroll2->value());
  if (denominator != VScroll2->value()) {
    const QSignalBlocker quiet(VScroll2);
    VScroll2->setValue(denominator);
  }
  Settings[si::MeterDenominator] = static_cast<float>(denominator);
  Label9->setText(QString::number(denominator));
}

void VoiceSettingsWindow::VScroll6_Change() {
  Settings[si::MeterNumerator] = static_cast<float>(VScroll6->value());
  Label10->setText(QString::number(VScroll6->value()));
  EnableBeatScrolls();
}

void VoiceSettingsWindow::EnableBeatScrolls() {
  const int beats = Settings.Int(si::MeterNumerator);
  for (int b = 0; b < kRows; ++b) VScroll1[b]->setEnabled(b < beats);
}

// The handlers are called by hand after a blocked setValue, because Qt sends no valueChanged when
// the value stays the same; this way each runs exactly once. The denominator still passes through
// the note-value rounding.
void VoiceSettingsWindow::SetMetre(int numerator, int denominator) {
  {
    const QSignalBlocker quiet(VScroll6);
    VScroll6->setValue(numerator);
  }
  VScroll6_Change();
  {
    const QSignalBlocker quiet(VScroll2);
    VScroll2->setValue(denominator);
  }
  VScroll2_Change();
}

void VoiceSettingsWindow::VScroll7_Change() {
  const int slot = VScroll7->value();
  // Slot 8 gives -15 twips, just above the top edge; with a slot height of 60, slot 10 gives 2 *
  // 60 - 15 = 105 twips, converted to pixels on the next line.
  const double topTwips = (slot - 8) * SlotHeight - 15;
  Label17->move(Label17->x(), static_cast<int>(std::lround(topTwips / kTwipsPerPixel)));
  // The marker picks the drum already on its slot; List2_Click then makes it the voice's program,
  // plays it and writes the same key back to the slot.
  const int key = DrumMapAt(Current(), slot);
  // A slot without a listed drum leaves the list as it is.
  if (key >= kFirstDrumKey && key - kFirstDrumKey < List2->count() && MarkListRow(List2, key - kFirstDrumKey))
    List2_Click();
}

void VoiceSettingsWindow::Check4_Click() { SetBarlinesJoinedOption(Check4->isChecked() ? 0 : 1); }

void VoiceSettingsWindow::Command2_Click() { ResetMidiOut(); }

void VoiceSettingsWindow::SetMelodicListState() {
  List1->setEnabled(true);
  List2->setEnabled(false);
  Picture1->hide();
}

void VoiceSettingsWindow::SetPercussionListState() {
  List1->setEnabled(false);
  List2->setEnabled(true);
  Picture1->show();
}

void VoiceSettingsWindow::SetListStateOfCurrentVoice() {
  if (IsDrum(Current()))
    SetPercussionListState();
  else
    SetMelodicListState();
}

void VoiceSettingsWindow::绘制鼓设置线() { Picture1->DrawLines(SlotHeight, NominalColumnWidth); }

}  // namespace lor
