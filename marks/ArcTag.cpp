/*
 * Writes, finds, replaces and removes the arc items inside cell texts, and hands out the pair
 * numbers that join a head to its tail. Fields are read at fixed offsets from the tag, not by
 * looking for separators, so values are clamped before they are formatted. Replacing and removing
 * also count on this, since they cut out as many bytes as a newly formatted item has. The searches
 * over cells and rows all read items through FindArcTag, which looks only at the first occurrence
 * of a tag.
 */
#include "marks/ArcTag.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/Helpers.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "marks/MarksTexts.h"
#include "platform/Dialogs.h"

namespace lor {

namespace {

// Byte offsets of the fields after the "~" that follows the tag.
constexpr std::size_t kPairWidth = 4;
// Counted from the first pair digit: in 0012~U~+5.95~0.38~+0.33~0.38 the U is at 5, +5.95 at 7,
// 0.38 at 13, +0.33 at 18 and the last 0.38 at 24.
constexpr std::size_t kDirectionAt = 5;
constexpr std::size_t kA1At = 7, kA1Width = 5;
constexpr std::size_t kL1At = 13, kL1Width = 4;
constexpr std::size_t kA2At = 18, kA2Width = 5;
constexpr std::size_t kL2At = 24, kL2Width = 4;

double ClampAngle(double a) {
  // NaN and infinity would print as words that are not numbers, so they become 0.
  if (!std::isfinite(a)) return 0;
  return std::fmax(-kArcShapeLimit, std::fmin(kArcShapeLimit, a));
}

double ClampLength(double l) {
  if (!std::isfinite(l) || l < 0) return 0;
  return std::fmin(kArcShapeLimit, l);
}

std::string TwoDecimals(double value) {
  char buffer[32];
  // Rounding first sends halves away from zero: 0.125 becomes 13 / 100 and prints as 0.13, where
  // printf alone can give 0.12.
  std::snprintf(buffer, sizeof buffer, "%.2f", std::round(value * 100.0) / 100.0);
  return buffer;
}

// The longest leading decimal number (optional sign, digits, one point);
// 0 when the text does not start with one.
double ReadNumber(const std::string& text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const std::size_t digitsFrom = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  }
  // Only the checked prefix reaches strtod, which by itself would also accept forms such as 1e5,
  // 0x1F or inf.
  const std::string number = text.substr(0, i);
  if (i == digitsFrom || number == "+" || number == "-" || number == "." || number == "+." || number == "-.")
    return 0;
  return std::strtod(number.c_str(), nullptr);
}

std::string Field(const std::string& text, std::size_t from, std::size_t width) {
  // substr throws when the start lies past the end. An item cut short therefore yields empty
  // fields, which ReadNumber turns into 0.
  return from < text.size() ? text.substr(from, width) : std::string();
}

}  // namespace

std::string FormatArcShape(const std::string& direction, double a1, double l1, double a2, double l2) {
  const std::string dir = (direction == "S" || direction == "X") ? direction : std::string("U");
  return "~" + dir + "~" + SignedFormat(ClampAngle(a1), "0.00") + "~" + TwoDecimals(ClampLength(l1)) + "~" +
         SignedFormat(ClampAngle(a2), "0.00") + "~" + TwoDecimals(ClampLength(l2));
}

std::string FormatArcTagWithShape(const std::string& tag, std::int32_t pair, const std::string& shape) {
  // A pair of 10000 would need a fifth digit and shift every field after it.
  if (pair < 0 || pair > kLastArcPair) return std::string();
  char number[8];
  std::snprintf(number, sizeof number, "%04d", static_cast<int>(pair));
  return tag + "~" + number + shape;
}

std::string FormatArcTag(const std::string& tag, std::int32_t pair, const std::string& direction, double a1,
                         double l1, double a2, double l2) {
  if (pair < 0 || pair > kLastArcPair) return std::string();
  return FormatArcTagWithShape(tag, pair, FormatArcShape(direction, a1, l1, a2, l2));
}

std::string SetArcItem(const std::string& text, const std::string& tag, std::int32_t pair, const std::string& direction,
                       double a1, double l1, double a2, double l2) {
  const std::string item = FormatArcTag(tag, pair, direction, a1, l1, a2, l2);
  if (item.empty()) return text;
  const std::size_t at = text.find(tag);
  // The old item is taken to be as long as the new one, which has the same tag and field widths.
  // The min keeps substr in range when the old item is cut short at the end of the text.
  if (at != std::string::npos) return text.substr(0, at) + item + text.substr(std::min(text.size(), at + item.size()));
  return text + item;
}

std::string RemoveArcItem(const std::string& text, const std::string& tag, std::int32_t pair) {
  ArcShape found;
  const std::size_t at = text.find(tag);
  if (at == std::string::npos || !FindArcTag(text, tag, found) || found.Pair != pair) return text;
  // The item formatted with a zero shape serves only to measure the length to cut.
  return text.substr(0, at) + text.substr(std::min(text.size(), at + FormatArcTag(tag, pair, "", 0, 0, 0, 0).size()));
}

bool FindArcTag(const std::string& text, const std::string& tag, ArcShape& shape) {
  const std::size_t at = text.find(tag);
  if (at == std::string::npos) return false;
  // Skips the tag and the "~" after it, to the first pair digit.
  const std::size_t base = at + tag.size() + 1;
  const double pair = ReadNumber(Field(text, base, kPairWidth));
  // The caller's Pair is left alone here, so callers that pass a fresh ArcShape see 0 and can take
  // it as no pair.
  if (pair == 0) return true;
  shape.Pair = static_cast<std::int32_t>(pair);
  shape.Direction = Field(text, base + kDirectionAt, 1);
  shape.A1 = ReadNumber(Field(text, base + kA1At, kA1Width));
  shape.L1 = ReadNumber(Field(text, base + kL1At, kL1Width));
  shape.A2 = ReadNumber(Field(text, base + kA2At, kA2Width));
  shape.L2 = ReadNumber(Field(text, base + kL2At, kL2Width));
  return true;
}

std::int32_t ArcPairNumberOfItems(const std::string& text) {
  static const char* const kTags[] = {kSlurHead, kTieHead, kTupletHead, kSlurTail, kTieTail, kTupletTail};
  std::int32_t largest = 0;
  for (const char* tag : kTags) {
    // Each hit is passed on as a text starting at it, because FindArcTag would otherwise read the
    // first item again. Searching on from at + 1 finds repeats of one tag.
    for (std::size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + 1)) {
      ArcShape shape;
      FindArcTag(text.substr(at), tag, shape);
      largest = std::max(largest, shape.Pair);
    }
  }
  return largest;
}

std::int32_t ArcPairNumber(int column, int slot, int row) {
  if (!ScoreGrid.InRange(column, slot, row)) return 0;
  return ArcPairNumberOfItems(ScoreGrid.Get(column, slot, row).CellText);
}

// Scans by row, then slot, then column, and returns the first match. The pair should not be 0: a
// tail whose number reads 0 leaves item.Pair at 0 and would match.
std::optional<ArcShape> ArcPairTail(std::int32_t pair, int fromRow) {
  for (int row = std::max(fromRow, ScoreGrid.RowLo()); row <= ScoreGrid.RowHi(); ++row)
    for (int slot = ScoreGrid.SlotLo(); slot <= ScoreGrid.SlotHi(); ++slot) {
      if (!ScoreGrid.LineStored(slot, row)) continue;
      for (int column = ScoreGrid.ColLo(); column <= ScoreGrid.ColHi(); ++column) {
        const std::string& text = ScoreGrid.Get(column, slot, row).CellText;
        if (text.empty()) continue;
        for (const char* tag : {kSlurTail, kTieTail, kTupletTail}) {
          ArcShape item;
          if (FindArcTag(text, tag, item) && item.Pair == pair) return item;
        }
      }
    }
  return std::nullopt;
}

bool ArcPairHasTail(std::int32_t pair, int fromRow) { return ArcPairTail(pair, fromRow).has_value(); }

std::int32_t TakeArcPairNumber() {
  if (ArcPairCounter < 0) ArcPairCounter = 0;
  // The counter stays at the limit, so every further call shows the message and returns 0 again
  // until the counter is lowered.
  if (ArcPairCounter >= kLastArcPair) {
    MsgBox(MsgArcPairsUsedUp, vbOKOnly | vbExclamation);
    return 0;
  }
  return ++ArcPairCounter;
}

}  // namespace lor
