/*
 * Counts the bars of the score system by system and strokes their bar lines on the current
 * surface. NumberBars tests the last voice row of each system and copies the number to the
 * system's other rows, so slots 45 and 46 must be filled in that row first. Counting goes on from
 * the value BarCounter holds on entry. DrawBarCell picks strokes and dots from the kind passed in.
 */
#include "render/BarLines.h"

#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/SettingsSet.h"
#include "platform/Rounding.h"
#include "platform/Surface.h"
#include "render/Coordinates.h"
#include "render/LayoutMetrics.h"
#include "render/OutputDevice.h"
#include "render/PageFurniture.h"
#include "render/VisibleRows.h"

namespace lor {

namespace {

bool IsNumberedBar(std::int16_t code) { return code == 4 || (code >= 241 && code <= 251); }

}  // namespace

void NumberBars() {
    if (ScoreGrid.InRange(FirstColumn, 45, 0)) {
        ScoreCell& start = ScoreGrid.At(FirstColumn, 45, 0);
        // Slot 46 gains one only when the start cell was empty, so numbering the score again does
        // not raise it a second time. Code 253 is not a numbered kind, so the start itself takes
        // no number.
        if (start.SymbolCode == 0) ScoreGrid.At(FirstColumn, 46, 0).SymbolCode += 1;
        start.SymbolCode = 253;
        start.PlayLength = 0;
    }
    const std::int32_t voices = std::max(1, Settings.Int(si::VoiceCount));
    const std::int32_t lastRow = Settings.Int(si::LastRow);
    std::int32_t inForce = 0;
    for (std::int32_t j = voices - 1; j <= lastRow; j += voices) {
        for (std::int32_t c = FirstColumn; c < ColumnCount; ++c) {
            if (!ScoreGrid.InRange(c, 46, j)) continue;
            if (ScoreGrid.Get(c, 46, j).SymbolCode == 0 || !IsNumberedBar(ScoreGrid.Get(c, 45, j).SymbolCode)) continue;
            Settings[si::BarCounter] += 1;
            const float number = Settings[si::BarCounter];
            const std::int32_t n = RoundHalfEven(number);
            // Rows are visited upwards, so BarRow ends as the system's top row: with 4 voices and
            // j = 7 the rows are 7, 6, 5, 4, and 4 stays.
            for (std::int32_t i = j; i > j - voices && i >= ScoreGrid.RowLo(); --i) {
                ScoreGrid.At(c, 45, i).PlayLength = number;
                if (n >= 0 && n <= SettingsSetTable::kLast) {
                    SettingsSet[n].BarColumn = c;
                    SettingsSet[n].BarSlot = 45;
                    SettingsSet[n].BarRow = i;
                }
            }
            if (n < 0 || n > SettingsSetTable::kLast) continue;
            // An active entry becomes the one in force and keeps its InheritFrom; inactive ones
            // after it point to it. With only entry 5 active, 6 and 7 inherit from 5, and the
            // entries before 5 from 0.
            if (SettingsSet[n].SetActive == 1)
                inForce = n;
            else
                SettingsSet[n].InheritFrom = inForce;
        }
    }
}

void DrawBarCell(std::int32_t column, std::int32_t x, std::int32_t row, std::int32_t displayRow,
                 std::int32_t barKind) {
    if (barKind == 252) return;
    const std::int32_t top = SlotToY(19, displayRow);
    // Compares system numbers, not voices, so the bar number still appears when the system's first
    // voice is not among the shown rows.
    const std::int32_t voices = std::max(1, Settings.Int(si::VoiceCount));
    const bool firstShownOfSystem =
        displayRow == 0 || GridRowOfDisplayRow(displayRow - 1) / voices != row / voices;
    if (ShowBarNumbers == 1 && Settings[1183] == 0 && firstShownOfSystem)
        DrawBarNumber(RoundHalfEven(ColumnToX(column, row) - 160), top - 315, column, 45, row);
    const std::int32_t bottom = SlotToY(27, displayRow);
    const std::int32_t thin = WorkSpacing.BarPenWidth1;
    const std::int32_t medium = WorkSpacing.BarPenWidth3 + 1;
    const std::int32_t step = RoundHalfEven(45 * Zoom);
    std::int32_t firstPen = thin, secondPen = medium;
    std::int32_t bx = x;
    switch (barKind) {
        case 241:
        case 250: firstPen = medium; secondPen = thin; break;
        case 251: bx = RoundHalfEven(x - 30 * Zoom); break;
        default: break;
    }
    SelectPen(static_cast<float>(firstPen));
    DrawLine(bx, top, bx, bottom);
    if (barKind != 4 && barKind != 247) {
        SelectPen(static_cast<float>(secondPen));
        DrawLine(bx + step, top, bx + step, bottom);
        if (barKind == 249) {
            SelectPen(static_cast<float>(thin));
            DrawLine(bx + RoundHalfEven(75 * Zoom), top, bx + RoundHalfEven(75 * Zoom), bottom);
        }
    }
    SelectPen(1.0f);
    const bool dotsRight = barKind == 241 || barKind == 249;
    const bool dotsLeft = barKind == 242 || barKind == 249;
    if (dotsRight || dotsLeft) {
        Surface& s = CurrentSurface();
        const int savedFill = s.FillStyle();
        s.SetFillStyle(kFillSolid);
        const std::int32_t radius = RoundHalfEven(22 * Zoom);
        for (const double slot : {21.5, 24.5}) {
            const std::int32_t y = SlotToY(slot, displayRow);
            // Right-hand dots stand 46 units beyond the last stroke: 91 - 45 with two strokes, 121
            // - 75 with the three of kind 249.
            if (dotsRight) s.Circle(bx + (barKind == 249 ? 121 : 91) * Zoom, y, radius);
            if (dotsLeft) s.Circle(bx - (barKind == 249 ? 46 : 59) * Zoom, y, radius);
        }
        s.SetFillStyle(savedFill);
    }
}

}  // namespace lor
