/*
 * Draws a tie, slur, bracket or stroke and returns its height in slots. DrawArcs works out the
 * curve in columns, turns columns and slots into twips through X and Y, then draws with straight
 * lines or through Arc. Its pen of width 1 is not put back afterwards, and a shifted x1 goes back
 * to the caller.
 */
#include "render/ArcGeometry.h"

#include <cmath>

#include "core/Helpers.h"
#include "platform/Rounding.h"
#include "platform/Surface.h"
#include "render/Coordinates.h"
#include "render/LayoutMetrics.h"
#include "render/OutputDevice.h"
#include "render/VisibleRows.h"

namespace lor {

namespace {

// An elliptical arc counter-clockwise from start to end (radians, up
// positive), centred on (cx, cy) twips.
void Arc(double cx, double cy, double rx, double ry, double start, double end) {
    Surface& s = CurrentSurface();
    if (rx <= 0) return;
    s.Circle(cx, cy, std::max(rx, ry), std::nullopt, start, end, ry / rx);
}

}  // namespace

float DrawArcs(float& x1, double slot1, float x2, double slot2, std::int32_t displayRow, std::int32_t mode) {
    const std::int32_t row = GridRowOfDisplayRow(displayRow);
    const bool staff = IsStaffLine(row) != 0;
    if (staff && mode != 0 && mode != 3 && mode != 4 && mode != 5) return 0.0f;
    SelectPen(1.0f);
    if (x2 - x1 == 0.0f) return 0.0f;
    const double w = NominalColumnWidth;
    const double h = SlotHeight;
    // Spans over 6 columns are flattened: k is the ratio of height to width, 1 up to 6 columns and
    // 0.5 at 12.
    double k = 6.0 / (x2 - x1);
    if (k > 1) k = 1;
    double off = -15;
    if (mode == 3 || mode == 4) {
        // With k at 0, d is 0 too, so brackets return 0 although they are drawn.
        k = 0;
        off = -50;
    }
    if (x1 < FirstNoteColumn) x1 += 0.5f;
    const double half = (x2 - x1) / 2.0;
    // A radius of 1.4 half spans lets the quarter circle from 45 to 135 degrees reach almost
    // exactly from end to end. For a span of 4 columns half is 2, rise 2.8, s about 1.98 and d
    // about 0.82.
    const double rise = std::max(0.0, 1.4 * half);
    const double s = std::sqrt(0.975884 * half * half * k * k);
    const double d = rise * k - s;
    const double cx = x1 + half - 0.1;
    double cy = slot1 + s * w / h;
    const int lift = staff ? 0 : 3;
    if (mode != 3 && mode != 4 && mode != 5 && mode != 6) cy -= lift;

    auto X = [row](double column) { return FractionalColumnToX(static_cast<float>(column), row); };
    auto Y = [displayRow](double slot) { return static_cast<double>(SlotToY(slot, displayRow)); };

    if (mode == 3 || mode == 4 || mode == 5) {
        const std::int32_t xa = RoundHalfEven(X(x1)), xb = RoundHalfEven(X(x2));
        const std::int32_t ya = RoundHalfEven(Y(slot1) + off), yb = RoundHalfEven(Y(slot2) + off);
        DrawLine(xa, ya, xb, yb);
        if (x1 != static_cast<float>(FirstColumn) && mode != 5) DrawLine(xa, ya, xa, ya + 90);
        if (mode != 4 && mode != 5) DrawLine(xb, yb + 90, xb, yb);
    } else {
        const double px = X(cx);
        const double py = Y(cy) + off;
        const double r = w * rise;
        // x1 already carries its half column here, so a start exactly half a column before
        // FirstNoteColumn gets the full arch.
        if (x1 < FirstNoteColumn) {
            Arc(px, py, r, r * k, 0.785375, 1.57075);
        } else if (x2 > ColumnCount) {
            Arc(px, py, r, r * k, 1.57075, 2.356125);
        } else if (mode == 2 && x2 - x1 > 6) {
            const double top = Y(slot1 - 7) + off;
            DrawLine(RoundHalfEven(X(x1) + 30), RoundHalfEven(top), RoundHalfEven(X(x2) - 30), RoundHalfEven(top));
            Arc(X(x1) + 45, top + 90, 90, 90, 1.570795, 3.14159);
            Arc(X(x2) - 45, top + 90, 90, 90, 0, 1.570795);
        } else {
            Arc(px, py, r, r * k, 0.785375, 2.356125);
        }
    }
    return static_cast<float>(w / h * d);
}

}  // namespace lor
