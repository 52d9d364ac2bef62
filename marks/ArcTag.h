// The arc mark text: a 33-character item in a cell text that marks one end
// of a tie, slur or tuplet, with the pair number shared by both ends, the
// bend direction and the curve shape.
//
//   ~圆滑头~0012~U~+5.95~0.38~+0.33~0.38
//   tag     pair dir A1    L1   A2    L2
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/ArcTagNames.h"
#include "render/staff/BezierArc.h"

namespace lor {

// Pair numbers fill four digits; 0 means "no pair".
inline constexpr std::int32_t kLastArcPair = 9999;
// The largest shape value that keeps its field width.
inline constexpr double kArcShapeLimit = 9.99;


struct ArcShape {
  std::int32_t Pair = 0;
  std::string Direction;  // "U" automatic, "S" above, "X" below
  double A1 = 0, L1 = 0, A2 = 0, L2 = 0;
};

// The item for the tag. An empty direction, or one other than "U", "S",
// "X", becomes "U"; angles are clamped to +-9.99 and lengths to 0..9.99 so
// that every field keeps its width. A pair outside 0..9999 cannot be
// written: the result is then empty.
std::string FormatArcTag(const std::string& tag, std::int32_t pair, const std::string& direction, double a1,
                         double l1, double a2, double l2);
// The same item in two steps, for a caller that writes many arcs of one
// shape: the shape's fields after the pair number ("~U~-0.00~0.00~-0.00~0.00")
// formatted once, then each item from its tag and pair.
std::string FormatArcShape(const std::string& direction, double a1, double l1, double a2, double l2);
std::string FormatArcTagWithShape(const std::string& tag, std::int32_t pair, const std::string& shape);

// The cell text with the item for this tag set: an item of the tag already
// there is replaced in place, otherwise the item is added after the text,
// which is kept whatever it holds. An item that cannot be written leaves
// the text as it is.
std::string SetArcItem(const std::string& text, const std::string& tag, std::int32_t pair, const std::string& direction,
                       double a1, double l1, double a2, double l2);

// The cell text without the item of this tag and pair; the text as it is
// where its item of the tag belongs to another pair or there is none.
std::string RemoveArcItem(const std::string& text, const std::string& tag, std::int32_t pair);

// True when the text contains the tag. The fields of its first occurrence
// go to `shape` only when its pair field reads as a non-zero number;
// otherwise `shape` keeps what the caller put in.
bool FindArcTag(const std::string& text, const std::string& tag, ArcShape& shape);

// The largest pair number among all items of the cell text, every item of
// every tag counted; 0 when none.
std::int32_t ArcPairNumber(int column, int slot, int row);
std::int32_t ArcPairNumberOfItems(const std::string& text);

// True when a tail item of the pair stands in row `fromRow` or a later
// one. A head without its tail is a mark still waiting for its second
// click (or one whose tail was taken away): it draws nothing.
bool ArcPairHasTail(std::int32_t pair, int fromRow);
// That tail item; nothing when there is none.
std::optional<ArcShape> ArcPairTail(std::int32_t pair, int fromRow);

// Hands out the next pair number (ArcPairCounter + 1, which it becomes).
// When 9999 numbers are used up it tells the user and returns 0; callers
// then place nothing.
std::int32_t TakeArcPairNumber();

}  // namespace lor
