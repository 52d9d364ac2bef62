#include "lorstaff/render/PageFurniture.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/RowInfo.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "lorstaff/render/OutputDevice.h"
#include "platform/Surface.h"
#include "render/Coordinates.h"
#include "render/PrintTarget.h"
#include "render/VisibleRows.h"

namespace lor::lorstaff {

namespace {

constexpr const char* kFurnitureFace = "宋体";
constexpr double kFurnitureFontPoints = 9;
constexpr int kRowNumberSlot = 23;
// The print mark of a row (velocity byte of its head's bar cell): 2 = not
// on the page being printed.
constexpr std::uint8_t kLeftOutOfPrint = 2;
// Layout options of the layout window, 0 while ticked: "显示行数", and
// "过滤空小节线" (1 prints the rows left out of the page too).
constexpr int kShowRowNumbers = si::LayoutOptions + 1;
constexpr int kPrintEmptyRows = si::LayoutOptions + 10;

std::uint8_t PrintRowMark(std::int32_t row) {
  return ScoreGrid.InRange(FirstColumn - 1, kSlotBarLine, row) ? ScoreGrid.Get(FirstColumn - 1, kSlotBarLine, row).Velocity
                                                               : 0;
}

// A hidden row weighs 0, a normal or text row 1, an interlude row 2.
std::int32_t SystemWeight(std::int32_t row) {
  const std::int32_t top = VoicesPerSystem() * (row / VoicesPerSystem());
  std::int32_t weight = 0;
  for (std::int32_t r = top; r < top + VoicesPerSystem(); ++r)
    if (RowTable::Valid(r)) weight += std::abs(RowInfo[r].RowKind - 1);
  return weight;
}

}  // namespace

bool PageShowsStaffFurniture() { return Settings[si::PureNotes] == 0; }

void DrawGuideLine() {
  if (MainCanvas == nullptr || Settings[si::ExtraLines] != 1 || Settings[si::PrintingFlag] != 0) return;
  const double x = NominalColumnWidth * FirstNoteColumn + ScoreLeft - 60;
  MainCanvas->Line(x, ScoreTop + RowOffsets[0], x, RowOffsets[3] + ScoreTop + 480);
}

void DrawRowNumbers(std::int32_t first, std::int32_t count) {
  // On the screen only: a print shows no row numbers.
  if (MainCanvas == nullptr || Settings[kShowRowNumbers] != 0 || PrintMode == 1) return;
  Surface& canvas = *MainCanvas;
  canvas.SetFontName(kFurnitureFace);
  canvas.SetFontSize(static_cast<float>(kFurnitureFontPoints * FontScale));
  for (std::int32_t j = 1; j <= count; ++j) {
    const std::int32_t d = first + j - 1;
    canvas.SetCurrentX(ScoreLeft);
    canvas.SetCurrentY(SlotToY(kRowNumberSlot, d));
    if (Settings[si::VoiceCount] > 1) {
      const std::int32_t r = GridRowOfDisplayRow(d);
      canvas.Print(" " + std::to_string(r % VoicesPerSystem() + 1) + " " + std::to_string(r + 1));
      continue;
    }
    const std::int32_t n = d + 1;
    if (n < 10) {
      canvas.Print(std::to_string(n));
    } else if (n < 1000) {
      for (const char digit : std::to_string(n)) {
        canvas.SetCurrentX(ScoreLeft);
        canvas.Print(std::string(1, digit));
      }
    }
  }
}

bool OpensSystemWithLine(std::int32_t row) {
  if (!RowTable::Valid(row) || RowInfo[row].SystemRowCount <= 1) return false;
  if (PrintMode == 1) {
    if (PrintRowMark(row) == kLeftOutOfPrint && Settings[kPrintEmptyRows] != 1) return false;
    if (row > Settings.Int(si::LastRow)) return false;
  }
  return Settings[si::LineSettingsMode] == 1 || (Settings[si::LineSettingsMode] == 0 && SystemWeight(row) > 1);
}

}  // namespace lor::lorstaff
