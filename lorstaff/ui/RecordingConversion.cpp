// Lorstaff's recording conversion window (Form4): "开 始 转 换" (wxpzhn)
// plays the keyboard recording into the window's own numbered entry
// (转换乐谱初始化, 转换乐谱 with 确定上音群), which writes numbered notes in
// the chord slots with their duration lines; a key chosen in the window is
// marked at the head of every numbered row written (Dopuhao).
#include "lorstaff/ui/RecordingConversion.h"

#include <cstdint>

#include "core/Helpers.h"
#include "core/Settings.h"
#include "edit/LiveEntry.h"
#include "keyboard/RecordingConversionWindow.h"
#include "marks/KeyPlacement.h"
#include "marks/KeyTables.h"
#include "platform/Rounding.h"

namespace lor {

namespace lorstaff {

void Dopuhao(int row) { WriteRowKeyIndex(row, RoundHalfEven(Settings[si::KeyOffsetPlus2])); }

namespace {

void UseKey(int keyIndex) {
  Settings[si::KeyOffsetPlus2] = static_cast<float>(keyIndex);
  BuildPitchToDegreeTable();
}

// A staff row's head holds its clef and key signature: only numbered rows
// take the key marker.
void MarkRowKey(int row, int) {
  if (IsStaffLine(row) == 0) Dopuhao(row);
}

constexpr ConversionEntry kConversionEntry{InitConversionEntry, OnConversionKey, UseKey, MarkRowKey};

}  // namespace

int ConvertRecording(const ConversionStart& start) { return lor::ConvertRecording(start, kConversionEntry); }

}  // namespace lorstaff

bool RecordingConversionWindow::wxpzhn() {
  return AdoptVoiceCountAndConvert(ChosenKeyIndex, lorstaff::kConversionEntry);
}

}  // namespace lor
