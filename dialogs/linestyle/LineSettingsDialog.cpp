/*
 * Edits the settings of one row, and the notation of its voice, on a working copy that is written
 * back when the window closes. Load fills choice_ and notation_ from the row, the control handlers
 * change just those two, and done writes them to the row record, converts the voice if its
 * notation changed, and lays the lines out again. The flag written_ makes that happen at most
 * once; cancelling, deleting the voice or opening on an invalid row sets it early, so that closing
 * writes nothing.
 */
#include "dialogs/linestyle/LineSettingsDialog.h"

#include <algorithm>
#include <utility>

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/Helpers.h"
#include "core/Occupancy.h"
#include "core/PageGeometry.h"
#include "core/RowContents.h"
#include "core/RowInfo.h"
#include "core/ScoreCell.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "core/Undo.h"
#include "dialogs/DialogPlacement.h"
#include "texts/WindowTexts.h"
#include "marks/KeyTables.h"
#include "marks/VoiceLayout.h"
#include "platform/Dialogs.h"
#include "render/Relayout.h"

namespace lor {

namespace {

constexpr int kSpacingLimit = 600;
// A voice's notation byte: numbered, or drawn on a five-line staff.
constexpr std::int32_t kNumberedNotation = 1;
constexpr std::int32_t kStaffNotationByte = 5;
constexpr const char* kNotationHint = "（只对还没有音符的声部）";
constexpr const char* kVoiceHoldsNotes =
    "这个声部已经写了音符，不能改变它的记谱方式。请先增加一个声部（随心设置），再把新的空声部设为五线谱或简谱。";
constexpr int kSpacingStep = 15;

QLabel* NamedLabel(const QString& name, QWidget* parent, const QString& text = {}) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  return label;
}

}  // namespace

// The offset counts from the first shown row: offset 2 with first shown row 8 edits row 10. Both
// are kept, since deleting the voice works from the offset and the rest from the row.
LineSettingsDialog::LineSettingsDialog(std::int32_t rowOffset, QWidget* parent)
    : QDialog(parent), rowOffset_(rowOffset), row_(rowOffset + Settings.Int(si::FirstShownRow)) {
  setObjectName(QStringLiteral("行设置Dialog"));
  setModal(true);
  BuildControls();
  Load();
}

void LineSettingsDialog::BuildControls() {
  auto* layout = new QVBoxLayout(this);

  auto* kinds = new QHBoxLayout;
  kinds->addWidget(NamedLabel(QStringLiteral("Label2"), this));
  rowKinds_ = new QButtonGroup(this);
  // Text and interlude rows are made elsewhere; their options exist so that
  // such a row opens with its type kept, but the user never picks them.
  const char* kindNames[] = {"正常行", "隐藏行", "文本行", "间奏行"};
  for (int i = 0; i < 4; ++i) {
    auto* option = new QRadioButton(i >= 2 ? QString::fromUtf8(kindNames[i]) : QString(), this);
    option->setObjectName(IndexedName("Option1", i));
    rowKinds_->addButton(option, i);
    kinds->addWidget(option);
    option->setVisible(i < 2);
  }
  rowKinds_->button(0)->setChecked(true);
  // idClicked comes from clicks and not from setChecked, so Load can set the buttons without
  // changing choice_. The notation buttons and the check boxes below rely on the same distinction.
  connect(rowKinds_, &QButtonGroup::idClicked, this, [this](int id) { choice_.rowKind = id; });
  kinds->addStretch();
  layout->addLayout(kinds);

  // How a numbered score gets a staff voice: the row's voice is set here.
  auto* notationRow = new QHBoxLayout;
  notationRow->addWidget(NamedLabel(QStringLiteral("NotationLabel"), this, QStringLiteral("声部记谱方式")));
  notations_ = new QButtonGroup(this);
  // The button ids are the notation bytes themselves, so a clicked id can be stored as it is and
  // Load finds the button by the byte.
  for (const auto& [id, name] : {std::pair{kNumberedNotation, "简谱"}, std::pair{kStaffNotationByte, "五线谱"}}) {
    auto* option = new QRadioButton(QString::fromUtf8(name), this);
    option->setObjectName(QStringLiteral("Notation(%1)").arg(id));
    notations_->addButton(option, id);
    notationRow->addWidget(option);
  }
  notationRow->addWidget(NamedLabel(QStringLiteral("NotationHint"), this, QString::fromUtf8(kNotationHint)));
  connect(notations_, &QButtonGroup::idClicked, this, [this](int id) { notation_ = id; });
  notationRow->addStretch();
  layout->addLayout(notationRow);

  ownGroup_ = new QCheckBox(this);
  ownGroup_->setObjectName(QStringLiteral("Check4"));
  connect(ownGroup_, &QCheckBox::clicked, this, [this](bool ticked) { choice_.ownGroup = ticked ? 1 : 0; });
  layout->addWidget(ownGroup_);

  auto* groups = new QGridLayout;
  // The position in this list decides the style, not the number in the name: Check2 is style 1,
  // Check1 is style 2 and Check3 is style 3.
  const char* boxNames[] = {"Check2", "Check1", "Check3"};
  const char* labelNames[] = {"Label18", "Label20", "Label16"};
  for (int k = 0; k < 3; ++k) {
    groups->addWidget(NamedLabel(IndexedName(labelNames[k], 0), this), 0, k, Qt::AlignHCenter);
    auto* box = new QCheckBox(this);
    box->setObjectName(IndexedName(boxNames[k], 0));
    groups->addWidget(box, 1, k, Qt::AlignHCenter);
    groupBoxes_[static_cast<std::size_t>(k)] = box;
    connect(box, &QCheckBox::clicked, this, [this, k](bool ticked) { SetGroupStyle(k + 1, ticked); });
  }
  layout->addLayout(groups);

  auto* spacingRow = new QHBoxLayout;
  spacingRow->addWidget(NamedLabel(IndexedName("Label1", 0), this));
  spacing_ = new QScrollBar(Qt::Vertical, this);
  spacing_->setObjectName(QStringLiteral("VScroll1"));
  spacing_->setRange(-kSpacingLimit, kSpacingLimit);
  spacing_->setSingleStep(kSpacingStep);
  spacing_->setPageStep(kSpacingStep);
  spacing_->setValue(0);
  spacing_->setMinimumHeight(60);
  spacingRow->addWidget(spacing_);
  spacingValue_ = NamedLabel(QStringLiteral("Label3"), this, QStringLiteral("0"));
  spacingRow->addWidget(spacingValue_);
  spacingRow->addStretch();
  // Unlike a click, valueChanged also follows a move made by code, which is why Load blocks the
  // bar's signals. The text box below is handled alike.
  connect(spacing_, &QScrollBar::valueChanged, this, [this](int value) {
    choice_.spacing = value;
    ShowSpacing();
  });
  layout->addLayout(spacingRow);

  text_ = new QLineEdit(QString::fromUtf8(kRowTextPlaceholder), this);
  text_->setObjectName(QStringLiteral("Text1"));
  connect(text_, &QLineEdit::textChanged, this,
          [this](const QString& text) { choice_.text = RowTextOfBox(text.toStdString()); });
  layout->addWidget(text_);

  auto* notes = new QHBoxLayout;
  notes->addWidget(NamedLabel(IndexedName("Label22", 6), this, QStringLiteral("单行音符数")));
  auto* notesBox = new QLineEdit(this);
  notesBox->setObjectName(QStringLiteral("Text2"));
  notes->addWidget(notesBox);
  layout->addLayout(notes);

  auto* buttons = new QHBoxLayout;
  auto* deleteVoice = new QPushButton(QStringLiteral("删除声部"), this);
  deleteVoice->setObjectName(QStringLiteral("Command1"));
  deleteVoice->setAutoDefault(false);
  connect(deleteVoice, &QPushButton::clicked, this, [this] { DeleteVoice(); });
  auto* quit = new QPushButton(QStringLiteral("退 出"), this);
  quit->setObjectName(QStringLiteral("Command2"));
  quit->setAutoDefault(false);
  // Closing a visible dialog rejects it, which leads to done, so this button saves the row, as
  // does the Escape key.
  connect(quit, &QPushButton::clicked, this, [this] { close(); });
  // Leaves the row as it was: the window's one way out that writes nothing.
  auto* cancel = new QPushButton(QStringLiteral("取 消"), this);
  cancel->setObjectName(QStringLiteral("CancelButton"));
  cancel->setAutoDefault(false);
  connect(cancel, &QPushButton::clicked, this, [this] {
    // Has to come before reject, which runs done at once.
    written_ = true;
    reject();
  });
  buttons->addWidget(deleteVoice);
  buttons->addWidget(quit);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
}

void LineSettingsDialog::Load() {
  ApplyTexts行设置Dialog(*this);
  adjustSize();
  CentreOnScreen(*this);
  if (!RowTable::Valid(row_)) {
    written_ = true;  // nothing to write back to
    return;
  }
  choice_ = ChoiceFromRow(RowInfo[row_]);

  // The controls show the choice; their handlers are for the user's changes.
  if (QAbstractButton* option = rowKinds_->button(choice_.rowKind)) {
    option->setChecked(true);
  } else {
    // An exclusive group does not let its ticked button be cleared, so exclusivity is lifted for
    // the moment.
    rowKinds_->setExclusive(false);
    rowKinds_->button(0)->setChecked(false);
    rowKinds_->setExclusive(true);
  }
  {
    // A stored spacing of 700 puts the bar at its limit of 600. Unblocked, that move would write
    // 600 into choice_, and closing the window would change the row.
    const QSignalBlocker block(spacing_);
    spacing_->setValue(std::clamp(choice_.spacing, -kSpacingLimit, kSpacingLimit));
  }
  ShowSpacing();
  ownGroup_->setChecked(choice_.ownGroup == 1);
  {
    const QSignalBlocker block(text_);
    text_->setText(QString::fromStdString(choice_.text.empty() ? std::string(kRowTextPlaceholder) : choice_.text));
  }
  for (int k = 0; k < 3; ++k) groupBoxes_[static_cast<std::size_t>(k)]->setChecked(choice_.groupStyle == k + 1);
  // Kept beside notation_ so that done can tell whether the user chose another notation; picking
  // one and then going back counts as no change.
  loadedNotation_ = IsStaffLine(row_) != 0 ? kStaffNotationByte : kNumberedNotation;
  notation_ = loadedNotation_;
  notations_->button(notation_)->setChecked(true);
}

// Changes the notation of the whole voice, in every system. All its rows are checked before
// anything is written, so a refusal leaves the notation as it was, though the row's other settings
// have already been stored by done.
void LineSettingsDialog::ApplyNotation() {
  const int voices = VoicesPerSystem();
  const int voice = VoiceOfRow(row_, voices);
  const int last = Settings.Int(si::LastRow);
  // With 4 voices, voice 2 is checked in rows 2, 6, 10 and so on.
  for (int r = voice; r <= last; r += voices) {
    if (RowHoldsMusicOrLyrics(r)) {
      MsgBox(kVoiceHoldsNotes, vbOKOnly | vbInformation);
      return;
    }
  }
  // A staff starts with a treble clef in the key the piece starts in, a
  // numbered row with no key marker, as in a new score.
  const int keySharps = KeySharpsFromTonic(OpeningKeyIndex()).value_or(0);
  // One undo step, so that undoing an earlier step never writes a numbered
  // row's cells into the staff's head, and undoing this one gives every
  // row of the voice back its notation and key.
  BeginUndoStep();
  // Comes before the assignments below so that the step can take the old notation; the cells in
  // the loop are likewise saved before they are changed.
  CurrentUndoStep().JoinNotation(voice, row_);
  VoiceNotation[static_cast<std::size_t>(voice)] = static_cast<std::uint8_t>(notation_);
  RowInfo[row_].RowNotation = notation_;
  RowInfo[row_].RowNotationSet = 1;
  for (int r = voice; r <= last; r += voices) {
    // A row without a head cell has no key marker to set and is passed over.
    ScoreCell* head = HeadCellOf(r);
    if (head == nullptr) continue;
    SaveUndoCell(FirstColumn, kHeadCellSlot, r);
    SaveUndoCell(FirstColumn, kSlotOccupancy, r);
    head->DegreeBit = 0;
    // The head cell carries the key as its accidental code: the opening key's sharps for a staff,
    // 0 for a numbered row.
    head->AccidentalCode = static_cast<std::int16_t>(notation_ == kStaffNotationByte ? keySharps : 0);
    if (notation_ == kStaffNotationByte)
      PutSymbol(*head, kCodeKeySignature, FirstColumn, r);
    else
      EmptySymbol(*head, FirstColumn, r);
  }
  Settings[si::ScoreModified] = 1;
}

// Makes the three boxes act as one choice that may also be empty. Ticking style 2 while style 1 is
// set clears the first box; unticking a box leaves style 0. Clearing by setChecked sends no click,
// so this does not call itself.
void LineSettingsDialog::SetGroupStyle(int style, bool ticked) {
  if (!ticked) {
    choice_.groupStyle = 0;
    return;
  }
  for (int k = 0; k < 3; ++k)
    if (k + 1 != style) groupBoxes_[static_cast<std::size_t>(k)]->setChecked(false);
  choice_.groupStyle = style;
}

// Reads choice_ rather than the bar, so a stored spacing beyond the bar's range is shown with its
// true value.
void LineSettingsDialog::ShowSpacing() { spacingValue_->setText(QString::number(choice_.spacing)); }

void LineSettingsDialog::DeleteVoice() {
  // The last remaining voice cannot be deleted; the button then does nothing.
  if (Settings.Int(si::VoiceCount) <= 1) return;
  const int answer = MsgBox("将删除所选声部所在的所有行\r建议先保留文件。\r       是否删除？",
                            vbYesNo + vbExclamation + vbDefaultButton2, "删除警报");
  if (answer != vbYes) return;
  // Takes the offset among the shown rows, not the row number in row_.
  CompactRowsForVoices(rowOffset_);
  written_ = true;  // the row's settings went with its voice; the row now there keeps its own
  Settings[si::ScoreModified] = 1;
}

// The way out for accepting, rejecting and closing alike, which is why saving sits here and not in
// a button's handler.
void LineSettingsDialog::done(int result) {
  if (!written_) {
    // Set before the work starts, because ApplyNotation may open a message box, and a second call
    // during it must not write again.
    written_ = true;
    // The score counts as modified here only if the record differs, so opening and closing an
    // ordinary row does not mark it.
    if (WriteChoiceToRow(choice_, RowInfo[row_])) Settings[si::ScoreModified] = 1;
    // Follows the row write: the notation fields it sets in the same record are not among those
    // the choice writes.
    if (notation_ != loadedNotation_) ApplyNotation();
    choice_ = LineSettingsChoice{};
    // Runs last, when kind, spacing and notation are in place, and also when nothing was changed.
    ApplyDefaultLineHeights();
  }
  QDialog::done(result);
}

void ShowLineSettingsDialog(QWidget* parent, std::int32_t buttonIndex) {
  // The same sum as in the constructor, tested first so that a button beside no valid row opens no
  // window.
  if (!RowTable::Valid(buttonIndex + Settings.Int(si::FirstShownRow))) return;
  LineSettingsDialog window(buttonIndex, parent);
  window.exec();
}

}  // namespace lor
