// The mouse on the score picture: the left release places with the armed
// tool, the right release steps the note value.
#include "core/Helpers.h"
#include "core/Settings.h"
#include "edit/PlaceSymbolAtPoint.h"
#include "mainwin/Form1.h"
#include "mainwin/NoteValueStepping.h"
#include "mainwin/popup/ScorePopup.h"
#include "platform/Rounding.h"

namespace lor {

namespace {

constexpr int kLeft = 1;
constexpr int kRight = 2;

}  // namespace

void Form1::ConnectMouse() {
  connect(Pic0, &PictureBox::MouseDown, this, &Form1::Pic0_MouseDown);
  connect(Pic0, &PictureBox::MouseUp, this, &Form1::Pic0_MouseUp);
}

void Form1::Pic0_MouseDown(int button, int, double x, double y) {
  if (button == kRight) {
    // A cell without anything to correct shows no menu; the release then
    // steps the note value.
    OpenScorePopup(x, y);
    return;
  }
  if (button == kLeft) {
    ScorePopupObject().PopupState = 0;
    Settings[si::LeftButtonDown] = 1;
  }
}

void Form1::Pic0_MouseUp(int button, int shift, double x, double y) {
  // Whatever happens below, no button is held any more.
  Settings[si::MouseButtonHeld] = 0;
  if (button == kLeft) Settings[si::LeftButtonDown] = 0;
  if (ScorePopupObject().PopupState == 1) return;
  if (button == kRight) {
    std::int32_t toolbarIndex = 0;
    const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
    if (IsStaffLine(0) != 0) {
      CycleStaffDuration(NoteValueStep, toolbarIndex, button, shift, fx, fy, nullptr);
    } else {
      CycleNumberedDuration(NoteValueStep, toolbarIndex, button, shift, fx, fy, nullptr);
    }
    return;
  }
  if (button != kLeft) return;
  PlacementPoint = {RoundHalfEven(x), RoundHalfEven(y)};
  PlaceSymbolAtPoint(Settings.Int(si::StackIntoChords));
}

}  // namespace lor
