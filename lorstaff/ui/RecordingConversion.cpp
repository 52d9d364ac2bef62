#include "lorstaff/ui/RecordingConversion.h"

#include "edit/LiveEntry.h"
#include "keyboard/RecordingConversionWindow.h"

namespace lor {

namespace lorstaff {

namespace {

// A staff writes its notes under its own key signature, so a key chosen in
// the window has nothing to change here.
constexpr ConversionEntry kStaffEntry{InitMidiKeyboardInput, OnMidiKey, nullptr, nullptr};

}  // namespace

int ConvertRecording(const ConversionStart& start) { return lor::ConvertRecording(start, kStaffEntry); }

}  // namespace lorstaff

bool RecordingConversionWindow::wxpzhn() { return AdoptVoiceCountAndConvert(ChosenKeyIndex, lorstaff::kStaffEntry); }

}  // namespace lor
