// The voice window's strip that stores its values as the settings of a bar
// ("生效"), drops them ("清除") and steps between the bars that have them.
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

#include "core/Settings.h"
#include "core/SettingsSet.h"
#include "dialogs/voices/SettingsSetTransfer.h"
#include "dialogs/voices/VoiceSettingsWindow.h"

namespace lor {

namespace {

bool Used(int n) { return SettingsSet[n].SetActive == 1; }

}  // namespace

void VoiceSettingsWindow::PrepareBarScroll() {
  startEntryStored_ = false;
  // Bars past the table's last entry have no settings of their own.
  HScroll1->setMaximum(std::clamp(Settings.Int(si::BarCounter), 0, SettingsSetTable::kLast));
  Command4->setText(QString::number(HScroll1->value()));
}

void VoiceSettingsWindow::SetBarScroll(int n) {
  {
    const QSignalBlocker quiet(HScroll1);
    HScroll1->setValue(n);
  }
  HScroll1_Change();
}

void VoiceSettingsWindow::ResetBarScroll() { SetBarScroll(0); }

void VoiceSettingsWindow::HScroll1_Change() {
  const int n = HScroll1->value();
  Command4->setText(QString::number(n));
  if (!Used(n)) return;
  LoadSettingsSet(SettingsSet[n], true);
  初始化OPENDLG();
}

void VoiceSettingsWindow::Command3_Click() {
  startEntryStored_ = true;
  // The drum keys go with the other values: showing the entry later loads
  // them back into the drum map.
  StoreSettingsSet(SettingsSet[HScroll1->value()], true);
  Settings[si::ScoreModified] = 1;
}

void VoiceSettingsWindow::Command5_Click() {
  const int n = HScroll1->value();
  if (n == 0) return;
  if (Used(n)) Settings[si::ScoreModified] = 1;
  SettingsSet[n].SetActive = 0;
  SetBarScroll(0);
}

void VoiceSettingsWindow::Command6_Click() {
  const int n = HScroll1->value();
  for (int k = n - 1; k >= 0; --k) {
    if (!Used(k)) continue;
    SetBarScroll(k);
    LoadSettingsSet(SettingsSet[k], false);
    初始化OPENDLG();
    return;
  }
}

void VoiceSettingsWindow::Command7_Click() {
  const int n = HScroll1->value();
  for (int k = n + 1; k <= HScroll1->maximum(); ++k) {
    if (!Used(k)) continue;
    SetBarScroll(k);
    LoadSettingsSet(SettingsSet[k], true);
    初始化OPENDLG();
    return;
  }
}

void VoiceSettingsWindow::StoreStartEntryOnClose() {
  if (startEntryStored_ || HScroll1->value() != 0) return;
  startEntryStored_ = true;
  StoreSettingsSet(SettingsSet[0], true);
}

}  // namespace lor
