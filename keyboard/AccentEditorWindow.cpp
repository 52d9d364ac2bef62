/*
 * Builds a small fixed dialog with four vertical bars and lets the user set the accents of one
 * metre. The constructor creates the widgets, Form_Load fills them from Settings, and the bars are
 * connected last. From then on VScroll1_Change writes each move straight into the slots that
 * AccentOf reads for the accompaniment, so there is nothing to confirm or cancel.
 */
#include "keyboard/AccentEditorWindow.h"

#include <QLabel>
#include <QScrollBar>

#include "core/Settings.h"
#include "dialogs/DialogPlacement.h"
#include "keyboard/Accompaniment.h"
#include "texts/WindowTexts.h"
#include "platform/Rounding.h"

namespace lor {

namespace {

constexpr int kTopAccent = 127;
const char* const kMetreCaptions[] = {"单 拍 子", "2/4 拍 子", "3/4 拍 子", "4/4 拍 子"};

}  // namespace

AccentEditorWindow::AccentEditorWindow(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form7"));
  MakeFixedDialog(*this);
  setFixedSize(TwipsSize(2565, 2760));
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, QColor(0x00, 0x80, 0x00));
  palette.setColor(QPalette::WindowText, Qt::white);
  setPalette(palette);

  SSPanel1 = new QLabel(this);
  SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
  SSPanel1->setGeometry(TwipsRect(120, 120, 2325, 420));
  SSPanel1->setAlignment(Qt::AlignCenter);
  SSPanel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  for (int i = 0; i < 4; ++i) {
    const int left = 240 + 540 * i;
    auto* beat = new QLabel(QString::number(i + 1), this);
    beat->setObjectName(QString("Label%1").arg(5 + i));
    beat->setGeometry(TwipsRect(left, 620, 255, 240));
    beat->setAlignment(Qt::AlignCenter);
    auto* bar = new QScrollBar(Qt::Vertical, this);
    bar->setObjectName(QString("VScroll1(%1)").arg(i));
    bar->setGeometry(TwipsRect(left, 880, 255, 1320));
    bar->setRange(0, kTopAccent);
    bar->setPageStep(10);
    auto* accent = new QLabel(this);
    accent->setObjectName(QString("Label1(%1)").arg(i));
    accent->setGeometry(TwipsRect(left - 60, 2260, 375, 240));
    accent->setAlignment(Qt::AlignCenter);
    BeatLabels[static_cast<std::size_t>(i)] = beat;
    VScroll1[static_cast<std::size_t>(i)] = bar;
    AccentLabels[static_cast<std::size_t>(i)] = accent;
  }
  Form_Load();
  // Connected only after Form_Load: its setValue calls would otherwise reach VScroll1_Change and
  // write the rounded accents back over the stored ones.
  for (int i = 0; i < 4; ++i)
    connect(VScroll1[static_cast<std::size_t>(i)], &QScrollBar::valueChanged, this, [this, i] { VScroll1_Change(i); });
}

void AccentEditorWindow::Form_Load() {
  ApplyTextsForm7(*this);
  CentreOnScreen(*this);
  metre_ = Settings.Int(si::AccentEditorMetre);
  // A stored metre outside 1..4 falls back to 1, which keeps the caption index below within 0..3.
  if (metre_ < 1 || metre_ > 4) metre_ = 1;
  SSPanel1->setText(QString::fromUtf8(kMetreCaptions[metre_ - 1]));
  for (int i = 0; i < 4; ++i) {
    const bool inMetre = i < metre_;
    VScroll1[static_cast<std::size_t>(i)]->setEnabled(inMetre || i == 0);
    if (!inMetre) continue;
    const int accent = RoundHalfEven(AccentOf(metre_, i + 1));
    // A vertical bar has its minimum at the top, so its value is the distance below 127: accent
    // 107 puts the bar at 20.
    VScroll1[static_cast<std::size_t>(i)]->setValue(kTopAccent - accent);
    AccentLabels[static_cast<std::size_t>(i)]->setText(QString::number(accent));
  }
}

void AccentEditorWindow::VScroll1_Change(int index) {
  if (index < 0 || index >= metre_) return;
  const int accent = kTopAccent - VScroll1[static_cast<std::size_t>(index)]->value();
  // Beats count from 1 and bars from 0: in metre 3 the bar with index 1 writes beat 2, slot 884 +
  // 12 + 2 = 898.
  Settings[AccentSlot(metre_, index + 1)] = static_cast<float>(accent);
  AccentLabels[static_cast<std::size_t>(index)]->setText(QString::number(accent));
}

void ShowAccentEditor(QWidget* parent) {
  AccentEditorWindow window(parent);
  window.exec();
}

}  // namespace lor
