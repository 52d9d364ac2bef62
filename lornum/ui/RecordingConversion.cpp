/*
 * Hands the shared recording conversion one table of four functions for numbered notation, used
 * alike by the direct call and by the conversion window's button.
 */
#include "lornum/ui/RecordingConversion.h"

#include <cstdint>

#include "core/Settings.h"
#include "edit/LiveEntry.h"
#include "keyboard/RecordingConversionWindow.h"
#include "marks/KeyPlacement.h"
#include "marks/KeyTables.h"

namespace lor {

namespace lornum {

namespace {

void UseKey(int keyIndex) {
  Settings[si::KeyOffsetPlus2] = static_cast<float>(keyIndex);
  // The table builder takes no argument, so the key must already be in Settings.
  BuildPitchToDegreeTable();
}

constexpr ConversionEntry kNumberedEntry{InitMidiNumberedInput, OnMidiKeyNumbered, UseKey, WriteRowKeyIndex};

}  // namespace

int ConvertRecording(const ConversionStart& start) { return lor::ConvertRecording(start, kNumberedEntry); }

}  // namespace lornum

bool RecordingConversionWindow::wxpzhn() { return AdoptVoiceCountAndConvert(ChosenKeyIndex, lornum::kNumberedEntry); }

}  // namespace lor
