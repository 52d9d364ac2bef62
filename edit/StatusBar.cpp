/*
 * Turns settings and the row count into the texts of the status bar panels, and does nothing until
 * the window has supplied its text callback.
 */
#include "edit/StatusBar.h"

#include <cmath>
#include <cstdio>

#include "core/Settings.h"
#include "edit/EditorUi.h"

namespace lor {

std::string StatusNumber(double value) {
  char digits[32];
  // The sign is added separately below, so only the size is printed: 120 gives " 120" and -2.5
  // gives "-2.5".
  if (value == std::trunc(value) && std::fabs(value) < 1e15) std::snprintf(digits, sizeof digits, "%.0f", std::fabs(value));
  else std::snprintf(digits, sizeof digits, "%g", std::fabs(value));
  return std::string(value < 0 ? "-" : " ") + digits;
}

void WriteStatusPanels() {
  if (!EditorUi.SetStatusText) return;
  EditorUi.SetStatusText(2, "速度:" + StatusNumber(Settings[si::Tempo]));
  EditorUi.SetStatusText(3, "节奏:" + StatusNumber(Settings[si::MeterNumerator]) + "/" +
                                StatusNumber(Settings[si::MeterDenominator]));
  EditorUi.SetStatusText(4, "共" + StatusNumber(Settings[si::VoiceCount]) + "个声部");
  // The stored row counts from 0, so 0 is shown as 1.
  EditorUi.SetStatusText(5, "第" + StatusNumber(Settings.Int(si::FirstShownRow) + 1.0) + "行");
  if (EditorUi.RowScrollMax) EditorUi.SetStatusText(6, "共" + StatusNumber(EditorUi.RowScrollMax()) + "行");
}

}  // namespace lor
