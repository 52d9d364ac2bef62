/*
 * Edits one of four playing parameters with a single scroll bar whose range, title and storage
 * slots depend on the target held in Settings. Load reads the target and places the bar; from then
 * on each bar move goes through BarChanged, which stores the value and has ShowValue rewrite the
 * label from what was stored. Factors are kept as tenths of the bar value, lengths both as eighths
 * and as a ratio.
 */
#include "dialogs/linestyle/FineTuneDialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include "core/Settings.h"
#include "dialogs/DialogPlacement.h"
#include "texts/WindowTexts.h"
#include "platform/Rounding.h"

namespace lor {

namespace {

enum Target { kAccent = 1, kFermata = 2, kStaccato = 3, kNormalLength = 4 };

bool IsFactor(std::int32_t target) { return target == kAccent || target == kFermata; }
bool IsLength(std::int32_t target) { return target == kStaccato || target == kNormalLength; }

// Call only after IsFactor has held: a target other than kAccent gives the fermata slot. The two
// length lookups below rely on IsLength in the same way.
int FactorIndex(std::int32_t target) { return target == kAccent ? si::AccentStrength : si::FermataFactor; }
int EighthsIndex(std::int32_t target) {
  return target == kStaccato ? si::StaccatoLengthEighths : si::NormalLengthEighths;
}
int RatioIndex(std::int32_t target) { return target == kStaccato ? si::StaccatoLengthRatio : si::NormalLengthRatio; }

const char* TitleOfTarget(std::int32_t target) {
  switch (target) {
    case kAccent: return "重音记号调整";
    case kFermata: return "延长记号调整";
    case kStaccato: return "断音记号调整";
    default: return "普通音符演奏时间";
  }
}

// A stored value as the label shows it: up to seven significant digits,
// no trailing zeros.
QString SingleText(float value) { return QString::number(static_cast<double>(value), 'g', 7); }

}  // namespace

FineTuneDialog::FineTuneDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form6"));
  setModal(true);
  auto* layout = new QGridLayout(this);
  title_ = new QPushButton(this);
  title_->setObjectName(QStringLiteral("Command1"));
  title_->setAutoDefault(false);
  bar_ = new QScrollBar(Qt::Horizontal, this);
  bar_->setObjectName(QStringLiteral("HScroll1"));
  bar_->setRange(10, 20);
  bar_->setPageStep(5);
  bar_->setValue(10);
  bar_->setMinimumWidth(180);
  value_ = new QLabel(QStringLiteral("0.5"), this);
  value_->setObjectName(QStringLiteral("Label1"));
  // The palette icon stays empty in Lornum; the staff edition draws one here.
  auto* picture = new QLabel(this);
  picture->setObjectName(QStringLiteral("Picture1"));
  picture->setFixedSize(20, 20);
  layout->addWidget(picture, 0, 0);
  layout->addWidget(title_, 0, 1, 1, 2);
  layout->addWidget(bar_, 1, 0, 1, 2);
  layout->addWidget(value_, 1, 2);
  // Connected before Load, so the bar moves made there already reach BarChanged.
  connect(bar_, &QScrollBar::valueChanged, this, [this](int value) { BarChanged(value); });
  Load();
}

void FineTuneDialog::Load() {
  ApplyTextsForm6(*this);
  adjustSize();
  CentreOnScreen(*this);
  // Must be read before the bar moves, since BarChanged chooses its slot by target_. With a target
  // outside 1..4 the bar stores nothing.
  target_ = Settings.Int(si::FineTuneTarget);
  if (IsFactor(target_)) {
    title_->setText(QString::fromUtf8(TitleOfTarget(target_)));
    bar_->setRange(10, 20);
    bar_->setSingleStep(1);
    // Moving the bar stores the factor again, rounded to tenths within 1..2.
    bar_->setValue(RoundHalfEven(Settings[FactorIndex(target_)] * 10.0));
    // Needed although BarChanged also shows the value: a factor of 1.0 leaves the bar at 10, where
    // the constructor put it, and an unmoved bar sends no signal.
    ShowValue();
  } else if (IsLength(target_)) {
    // Narrowing the range pushes the bar from 10 to 8, and without the flag that move would store
    // 8/8 over the user's length before it is read below.
    loading_ = true;
    title_->setText(QString::fromUtf8(TitleOfTarget(target_)));
    bar_->setRange(1, 8);
    loading_ = false;
    bar_->setSingleStep(1);
    bar_->setValue(Settings.Int(EighthsIndex(target_)));
    ShowValue();
  }
}

void FineTuneDialog::BarChanged(int value) {
  if (IsFactor(target_)) {
    // A bar value of 13 stores 1.3.
    Settings[FactorIndex(target_)] = static_cast<float>(value) / 10.0f;
    ShowValue();
  } else if (IsLength(target_)) {
    if (loading_) return;
    // Both slots are written together so that they agree: a bar value of 6 stores the ratio 0.75
    // and the eighths 6, shown as "6/8".
    Settings[RatioIndex(target_)] = static_cast<float>(value) / 8.0f;
    Settings[EighthsIndex(target_)] = static_cast<float>(value);
    ShowValue();
  }
}

void FineTuneDialog::ShowValue() {
  if (IsFactor(target_)) {
    value_->setText(SingleText(Settings[FactorIndex(target_)]));
  } else if (IsLength(target_)) {
    value_->setText(SingleText(Settings[EighthsIndex(target_)]) + QStringLiteral("/8"));
  }
}

void ShowFineTuneDialog(QWidget* parent, std::int32_t target) {
  // Stored before the window is built, because its constructor already loads by this slot.
  Settings[si::FineTuneTarget] = static_cast<float>(target);
  FineTuneDialog window(parent);
  window.exec();
}

}  // namespace lor
