/*
 * Rewrites cells that mark arc ends by symbol code alone (16, 17 and 30 to 33) as cells with an
 * arc item in their text. Each voice is walked through all its systems, column by column, so a
 * head in an earlier column is numbered before its tail is reached. A tail takes the number last
 * given to a head of its kind. Numbers come from TakeArcPairNumber and so continue from the shared
 * counter.
 */
#include "marks/ArcUpgrade.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "marks/ArcTag.h"

namespace lor {

namespace {

constexpr std::int16_t kCodeArcHead = 30;
constexpr std::int16_t kCodeArcTail = 31;

struct Shape {
  double a1, l1, a2, l2;
};
constexpr Shape kFlat{0, 0, 0, 0};
constexpr Shape kSlurShape{5.95, 0.38, 0.33, 0.38};

}  // namespace

void UpgradeArcTags() {
  std::int32_t pendingTuplet = 0;
  std::int32_t pendingSlur = 0;
  // Tie heads per slot -3..44, of this score only.
  std::array<std::int32_t, kSlotLastMusic - kSlotFirstMusic + 1> pendingTies{};
  bool numbersLeft = true;
  const int voices = VoicesPerSystem();
  const int lastRow = Settings.Int(si::LastRow);
  for (int v = 0; v < voices; ++v) {
    // With 2 voices, voice 0 visits rows 0, 2, 4 and voice 1 rows 1, 3, 5.
    for (int row = v; row <= lastRow; row += voices) {
      for (int c = FirstNoteColumn; c <= ColumnCount; ++c) {
        for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s) {
          if (!ScoreGrid.LineStored(s, row) || !ScoreGrid.InRange(c, s, row)) continue;
          ScoreCell& cell = ScoreGrid.At(c, s, row);
          const std::int16_t code = cell.SymbolCode;
          if (code < 16 || (code > 17 && code < 30) || code > 33) continue;
          // A mark cell that already carries its text is of the current form.
          if ((code == kCodeArcHead || code == kCodeArcTail) && ArcPairNumberOfItems(cell.CellText) != 0) continue;
          const bool head = code == 16 || code == 30 || code == 32;
          std::int32_t& pending = code <= 17   ? pendingTuplet
                                  : code <= 31 ? pendingSlur
                                               : pendingTies[static_cast<std::size_t>(s - kSlotFirstMusic)];
          if (head) {
            const std::int32_t pair = numbersLeft ? TakeArcPairNumber() : 0;
            if (pair == 0) {
              // Once the numbers run out none is asked for again, so the user gets the message
              // once. The remaining heads keep their old code and text.
              numbersLeft = false;
              continue;
            }
            pending = pair;
          }
          const char* tag = code == 16   ? kTupletHead
                            : code == 17 ? kTupletTail
                            : code == 30 ? kSlurHead
                            : code == 31 ? kSlurTail
                            : code == 32 ? kTieHead
                                         : kTieTail;
          const Shape shape = (code == 30 || code == 31) ? kSlurShape : kFlat;
          cell.CellText = SetArcItem(cell.CellText, tag, pending, "U", shape.a1, shape.l1, shape.a2, shape.l2);
          // All three kinds end up as 30 or 31; from here on only the tag in the text tells a tie
          // or tuplet from a slur.
          cell.SymbolCode = head ? kCodeArcHead : kCodeArcTail;
        }
      }
    }
  }
}

}  // namespace lor
