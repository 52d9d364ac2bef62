/*
 * Shows what a MIDI file says about tempo, metre and key, and lets the user override each of them
 * and choose the start beat. The found values go into labels, while the combo boxes start blank. A
 * pick is written at once to the caller's ImportOptions, so an untouched box leaves its option as
 * the caller set it. Choosing a metre also rebuilds the list of start beats and resets that
 * choice.
 */
#include "dialogs/midiimport/MidiImportOptionsWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "dialogs/DialogHooks.h"
#include "dialogs/DialogPlacement.h"
#include "texts/WindowTexts.h"
#include "marks/KeyTables.h"
#include "midi/MidiImportHooks.h"

namespace lor {

namespace {

// A number as the text module writes it: a blank before a number that is not negative.
QString Spaced(int value) { return value < 0 ? QString::number(value) : QStringLiteral(" %1").arg(value); }

QLabel* AddLabel(QWidget* parent, const char* name, QRect place) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(place);
  return label;
}

QComboBox* AddCombo(QWidget* parent, const char* name, QRect place, const QStringList& items) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  combo->setGeometry(place);
  combo->addItems(items);
  // Adding items to an empty combo box selects the first one; -1 takes that back, so that the box
  // does not look like a choice already made.
  combo->setCurrentIndex(-1);
  return combo;
}

// Gives -1 past the end of the text and for a character that is not a digit.
int DigitAt(const QString& text, int at) { return at < text.size() ? text.at(at).digitValue() : -1; }

}  // namespace

// The options are held by reference, so the caller's object must outlive the window.
MidiImportOptionsWindow::MidiImportOptionsWindow(QWidget* parent, const MidiImportInfo& info, ImportOptions& options)
    : QDialog(parent), options_(options) {
  setObjectName(QStringLiteral("选择midi特性"));
  MakeFixedDialog(*this);
  setFixedSize(TwipsSize(5010, 2400));
  Label3 = AddLabel(this, "Label3", TwipsRect(240, 180, 735, 195));
  Label4 = AddLabel(this, "Label4", TwipsRect(270, 420, 615, 222));
  Combo3 = AddCombo(this, "Combo3", TwipsRect(150, 720, 825, 300),
                    {"50", "60", "70", "80", "90", "100", "110", "120", "130", "140"});
  Label2 = AddLabel(this, "Label2", TwipsRect(1530, 210, 795, 195));
  Label6 = AddLabel(this, "Label6", TwipsRect(1560, 450, 735, 225));
  Combo2 = AddCombo(this, "Combo2", TwipsRect(1500, 720, 855, 300), {"2/4", "3/4", "4/4"});
  Label1 = AddLabel(this, "Label1", TwipsRect(2850, 180, 735, 195));
  Label5 = AddLabel(this, "Label5", TwipsRect(2880, 420, 705, 225));
  Combo1 = AddCombo(this, "Combo1", TwipsRect(2820, 720, 825, 300),
                    {"C", "D", "bD", "E", "bE", "F", "#F", "G", "bG", "A", "bA", "B", "bB"});
  Label8 = AddLabel(this, "Label8", TwipsRect(4050, 180, 735, 195));
  Label7 = AddLabel(this, "Label7", TwipsRect(4080, 420, 705, 225));
  Combo4 = AddCombo(this, "Combo4", TwipsRect(4020, 720, 825, 300), {});
  Command1 = new QPushButton(this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setGeometry(TwipsRect(2040, 1470, 885, 375));
  Command1->setDefault(true);

  ApplyTexts选择midi特性(*this);
  CentreOnScreen(*this);
  ChangeStartBeats(info.MetreNumerator);
  Label4->setText(QString::number(info.FirstTempo));
  // Both numbers carry their leading blank, so three-four time reads " 3/ 4".
  Label6->setText(Spaced(info.MetreNumerator) + "/" + Spaced(info.MetreDenominator));
  // The label shows "没定" when the file sets no key, and also when its key index has no text.
  const auto keyText = info.KeyFromFile ? KeyTextFromKeyIndex(info.KeyIndex) : std::nullopt;
  Label5->setText(keyText ? QString::fromStdString(*keyText) : QStringLiteral("没定"));

  // The activated signal is sent only for a choice by the user, so blanking a box from code does
  // not change the options.
  connect(Combo1, &QComboBox::activated, this, [this](int i) { Combo1_Click(i); });
  connect(Combo2, &QComboBox::activated, this, [this](int i) { Combo2_Click(i); });
  connect(Combo3, &QComboBox::activated, this, [this](int i) { Combo3_Click(i); });
  connect(Combo4, &QComboBox::activated, this, [this](int i) { Combo4_Click(i); });
  connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
}

// Offers the beats 1 to the given number with none selected; for 0 or less the list stays empty.
void MidiImportOptionsWindow::ChangeStartBeats(int beats) {
  Combo4->clear();
  for (int i = 1; i <= beats; ++i) Combo4->addItem(Spaced(i));
  Combo4->setCurrentIndex(-1);
}

// The key is worked out from the item's text, not from its position, because the list does not run
// in semitone order.
void MidiImportOptionsWindow::Combo1_Click(int index) {
  // "bB" is KeyIndex 0, "B" 1, "C" 2 ...
  options_.KeyIndex = (KeyNameToTonic(Combo1->itemText(index).toStdString()) + 2 + 12) % 12;
  // A separate flag is needed because KeyIndex 0 is a real key and cannot mean that nothing was
  // chosen.
  options_.KeyChosen = true;
}

void MidiImportOptionsWindow::Combo2_Click(int index) {
  const QString metre = Combo2->itemText(index);
  // Characters 0 and 2 are the two numbers: "3/4" gives 3 and 4. A metre with two digits on either
  // side could not be read this way.
  options_.Numerator = DigitAt(metre, 0);
  options_.Denominator = DigitAt(metre, 2);
  ChangeStartBeats(options_.Numerator);
  // An earlier start beat may not exist in the new metre, such as beat 4 after a change from 4/4
  // to 2/4. The rebuilt list is blank, and the option is reset to match it.
  options_.StartBeats = 0;
}

void MidiImportOptionsWindow::Combo3_Click(int index) { options_.Tempo = Combo3->itemText(index).toInt(); }

// The items were written with a leading blank, which is trimmed before the conversion: " 3" gives
// 3.
void MidiImportOptionsWindow::Combo4_Click(int index) { options_.StartBeats = Combo4->itemText(index).trimmed().toInt(); }

// The result of exec is not used: picks are already in options, and closing the window without its
// button does not take them back.
void ShowMidiImportOptionsWindow(const MidiImportInfo& info, ImportOptions& options) {
  MidiImportOptionsWindow window(MainWindowOrNull(), info, options);
  window.exec();
}

void InstallMidiImportOptionsHook() { ShowMidiImportOptions = ShowMidiImportOptionsWindow; }

}  // namespace lor
