#include "lornum/render/NoteCell.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/ToolState.h"
#include "marks/BarDurationCount.h"
#include "lornum/render/AccidentalRoom.h"
#include "lornum/render/Coordinates.h"
#include "lornum/render/GlyphDrawing.h"
#include "lornum/render/LayoutMetrics.h"
#include "lornum/render/NumberedArcs.h"
#include "lornum/render/OutputDevice.h"
#include "platform/MusicFaces.h"
#include "platform/Palette.h"
#include "platform/Rounding.h"
#include "platform/Surface.h"
#include "render/Coordinates.h"
#include "render/RedrawState.h"
#include "render/VisibleRows.h"

namespace lor::lornum {

bool IsNumberedNoteSlot(std::int32_t slot) { return (slot - 23) % 6 == 0; }

namespace {

void Glyph(std::int32_t code, std::int32_t x, std::int32_t y, double shiftX = 0, double shiftY = 0) {
  CursorId = code;
  DrawGlyph(x, y, shiftX, shiftY);
}

// The open text tie of this slot goes on to the note: draw it and start
// the next part here. A chain from the row before comes in from the row's
// start.
void ContinueTextTie(std::int32_t x, std::int32_t y, std::int32_t displayRow, std::int32_t column, std::int32_t slot,
                     std::int32_t row) {
  if (!PendingArcSlots::Valid(slot)) return;
  PendingArc& record = PendingArcTable[slot];
  if (record.kind != 1) return;
  const bool fromRowStart = record.startColumn == FirstNoteColumn - 1 && record.startSlot == -3;
  const ScoreCell* start = CellAt(record.startColumn, record.startSlot, record.startRow);
  if (!fromRowStart && (start == nullptr || start->SymbolCode == 0 || start->CellText == "延音尾")) return;
  TieTail(x, y, column, slot, row, displayRow);
  record.startColumn = column;
  record.startSlot = slot;
  record.startRow = row;
  record.kind = 1;
}

void ArcTag(const std::string& text, std::int32_t x, std::int32_t y, std::int32_t column, std::int32_t slot,
            std::int32_t row, std::int32_t displayRow) {
  if (text == "357头")
    TupletHead(x, y, column, slot, row, displayRow);
  else if (text == "357尾")
    TupletTail(x, y, column, slot, row, displayRow);
  else if (text == "圆滑头")
    SlurHead(x, y, column, slot, row, displayRow);
  else if (text == "圆滑尾")
    SlurTail(x, y, column, slot, row, displayRow);
  else if (text == "延音头")
    TieHead(x, y, column, slot, row, displayRow);
  else if (text == "延音尾")
    TieTail(x, y, column, slot, row, displayRow);
}

// Where an accidental before a numbered note goes: its ink ends a small gap
// left of the digit's ink. The layout gives it room beside a note to its
// left; where that room still falls short (a row narrowed to fit) the sign
// is drawn smaller (down to three fifths), its top level with the digit's.
// A bar line to the left makes room itself.
struct AccidentalPlace {
  double size;
  double left;  // of the character cell, twips
  double top;
  double inkLeft;
};

AccidentalPlace PlaceAccidental(std::uint8_t glyph, double x, double y, std::int32_t column, std::int32_t row) {
  Surface& s = CurrentSurface();
  const std::string digitFace = FontSlots[3].face;
  const double digitSize = static_cast<double>(FontSlots[3].size) * FontScale;
  const InkBox digit = GlyphInkTwips(s, digitFace, digitSize, '0');
  const DigitInkSpan around = DigitInkAround(s);
  const double digitTop = y - GlyphHeight(s, digitFace, digitSize, '0') / 2 + digit.top;
  const double gap = AccidentalGap();
  const double signRight = x + around.left - gap;
  double size = AccidentalSize();
  InkBox sign = GlyphInkTwips(s, kMusicFace, size, glyph);
  const ScoreCell* left = CellAt(column - 1, 23, row);
  const double width = sign.right - sign.left;
  if (left != nullptr && left->SymbolCode == -1 && width > 0) {
    const double roomLeft = ColumnToX(column - 1, row) + around.right + gap;
    size *= std::clamp((signRight - roomLeft) / width, 0.6, 1.0);
    sign = GlyphInkTwips(s, kMusicFace, size, glyph);
  }
  const double signHeight = sign.bottom - sign.top;
  const double digitHeight = digit.bottom - digit.top;
  const double inkTop = signHeight >= digitHeight ? digitTop - (signHeight - digitHeight) / 2 : digitTop;
  return {size, signRight - sign.right, inkTop - sign.top, signRight - (sign.right - sign.left)};
}

void DrawAccidental(std::uint8_t glyph, std::int32_t x, std::int32_t y, std::int32_t column, std::int32_t row) {
  const AccidentalPlace place = PlaceAccidental(glyph, x, y, column, row);
  Surface& s = CurrentSurface();
  s.SetFontName(kMusicFace);
  s.SetFontSize(place.size);
  TextOutGlyph(s, RoundHalfEven(place.left), RoundHalfEven(place.top), glyph);
}

bool UnderlinedValue(std::uint8_t value) { return value == 24 || value == 48 || value == 96; }

// Whether the numbered note at (column, 23, row) has underlines and closes
// its beat's group (its underline joins nothing to its right).
bool UnderlinedNote(std::int32_t column, std::int32_t row) {
  const ScoreCell* cell = CellAt(column, 23, row);
  return cell != nullptr && cell->SymbolCode == -1 && UnderlinedValue(cell->ValueCode);
}

bool ClosesBeat(std::int32_t column, std::int32_t row) {
  const ScoreCell* cell = CellAt(column, 23, row);
  return cell != nullptr && (cell->BeamRole == 0 || cell->BeamRole == 3);
}

// The ends of a note's own underlines, as offsets from its x. Underlines join
// the notes of one beat only: where a note of another beat stands in the
// next column, each line stops short of the middle between the two.
struct UnderlineSpan {
  double left;
  double right;
};

UnderlineSpan OwnUnderlineSpan(std::int32_t column, std::int32_t underColumn, std::int32_t row) {
  UnderlineSpan span{-DigitWidth / 2.0, DigitWidth / 2.0};
  const double halfGap = std::max(30.0, DigitWidth / 6.0);
  if (ClosesBeat(column, row) && UnderlinedNote(underColumn + 1, row)) {
    const double middle = (ColumnToX(underColumn + 1, row) - ColumnToX(underColumn, row)) / 2;
    span.right = std::min(span.right, middle - halfGap);
  }
  if (underColumn == column && UnderlinedNote(column - 1, row) && ClosesBeat(column - 1, row)) {
    const double middle = (ColumnToX(column, row) - ColumnToX(column - 1, row)) / 2;
    span.left = std::max(span.left, -(middle - halfGap));
  }
  return span;
}

}  // namespace

double AccidentalInkLeft(std::int32_t column, std::int32_t row) {
  const ScoreCell* note = CellAt(column, 23, row);
  if (note == nullptr || note->SymbolCode != -1) return 0;
  const std::int32_t glyph = AccidentalGlyph(note->AccidentalCode);
  if (glyph == 0) return 0;
  return PlaceAccidental(static_cast<std::uint8_t>(glyph), ColumnToX(column, row), 0, column, row).inkLeft;
}

int DashCount(std::uint8_t valueCode) {
  switch (valueCode) {
    case 6: return 1;
    case 4: return 2;
    case 3: return 3;
    default: return 0;
  }
}

double UsualDashStep() { return (Settings[si::ExtensionLineSpacing] + 2) * RoundHalfEven(GetColumnWidth()); }

namespace {

// Whether the bar of the note in `column` runs on into its voice's next row: the
// notes of the row from its last bar line before the note (or from the
// row's start) fall short of a bar of the metre, and the next row begins
// with a note or rest.
bool BarRunsOnPastRow(std::int32_t column, std::int32_t row) {
  const std::int32_t nextRow = row + VoicesPerSystem();  // the voice's row in the next system
  if (!HasMetre() || !ScoreGrid.InRange(FirstNoteColumn, 23, nextRow)) return false;
  const ScoreCell* next = CellAt(FirstNoteColumn, 23, nextRow);
  if (next == nullptr || !IsNumberedTimedCode(next->SymbolCode)) return false;
  std::int32_t from = column;
  for (; from > FirstNoteColumn; --from) {
    const ScoreCell* bar = CellAt(from, kSlotBarLine, row);
    if (bar != nullptr && bar->SymbolCode != 0 && IsBarLineCode(bar->SymbolCode) != 0) break;
  }
  double quarters = 0;
  for (std::int32_t c = from; c < ColumnCount; ++c) {
    const ScoreCell* note = CellAt(c, 23, row);
    if (note == nullptr || !IsNumberedTimedCode(note->SymbolCode)) continue;
    const double dotted = note->DotCount == 1 ? 1.5 : note->DotCount == 2 ? 1.75 : 1.0;
    quarters += DurationCodeToBeats(c, 23, row) * dotted;
  }
  return quarters < 4.0 * BarLength() - 1e-6;
}

// Where a long note's dashes stand, twips: each on the beat it stands
// for. The note's time runs to the next note or bar line of the row, and
// the dashes part the room to it evenly, so a dash stands on the column of
// its beat (under the notes of the other voices on that beat) and the last
// one never reaches the bar line; scores of the oldest versions set a bar
// line two columns after a half note, and its dash stays before it. A note
// with nothing after it on its row keeps the usual two columns between,
// unless its bar runs on into the next row: its time then runs to the
// row's end.
std::vector<double> DashPlaces(double x, std::int32_t column, std::int32_t row, int dashes) {
  std::vector<double> places;
  for (std::int32_t c = column + 1; c <= ColumnCount; ++c) {
    const ScoreCell* bar = CellAt(c, kSlotBarLine, row);
    const ScoreCell* note = CellAt(c, 23, row);
    const bool stops = (bar != nullptr && bar->SymbolCode != 0 && IsBarLineCode(bar->SymbolCode) != 0) ||
                       (note != nullptr && note->SymbolCode == -1);
    if (!stops || ColumnToX(c, row) <= x) continue;
    const double step = static_cast<double>(c - column) / (dashes + 1);
    for (int k = 1; k <= dashes; ++k)
      places.push_back(FractionalColumnToX(static_cast<float>(column + k * step), row));
    return places;
  }
  const double step = BarRunsOnPastRow(column, row) ? static_cast<double>(ColumnCount - column) / (dashes + 1) : 0;
  for (int k = 1; k <= dashes; ++k)
    places.push_back(step > 0 ? FractionalColumnToX(static_cast<float>(column + k * step), row) : x + k * UsualDashStep());
  return places;
}

}  // namespace

void DrawNoteCell(std::int32_t& x, std::int32_t y, std::int32_t displayRow, std::int32_t column, std::int32_t slot,
                  std::int32_t row) {
  if (!IsNumberedNoteSlot(slot)) return;
  const ScoreCell* found = CellAt(column, slot, row);
  if (found == nullptr) return;
  const ScoreCell cell = *found;
  DrawGlyph(x, y);
  if (cell.BeamRole == 3 && cell.ValueCode > 12) {
    Settings[si::CursorCell] = static_cast<float>(column);
    Settings[si::CursorCell + 1] = static_cast<float>(slot);
    Settings[si::CursorCell + 2] = static_cast<float>(row);
    DrawGroupUnderlines(row, column, slot, displayRow);
  }
  ContinueTextTie(x, y, displayRow, column, slot, row);
  ArcTag(cell.CellText, x, y, column, slot, row, displayRow);
  if (const std::int32_t accidental = AccidentalGlyph(cell.AccidentalCode); accidental != 0)
    DrawAccidental(static_cast<std::uint8_t>(accidental), x, y, column, row);
  std::int32_t underColumn = column;
  for (int dot = 1; dot <= 2 && (cell.DotCount == 1 || cell.DotCount == 2) && dot <= cell.DotCount; ++dot) {
    x = RoundHalfEven(ColumnToX(column + dot, row));
    underColumn = column + dot;
    Glyph(96, x, y);
  }
  if (slot != 23) return;
  int lines = 0;
  bool underline = true;
  switch (cell.ValueCode) {
    case 24: lines = 1; break;
    case 48: lines = 2; break;
    case 96: lines = 3; break;
    case 6:
    case 4:
    case 3:
      lines = DashCount(cell.ValueCode);
      underline = false;
      break;
    default: return;
  }
  SelectPen(static_cast<float>(WorkSpacing.UnderlinePenWidth));
  static constexpr double kLevels[] = {0.9, 1.2, 1.5};
  const UnderlineSpan span = underline ? OwnUnderlineSpan(column, underColumn, row) : UnderlineSpan{};
  const std::vector<double> dashes = underline ? std::vector<double>{} : DashPlaces(x, underColumn, row, lines);
  for (int k = 0; k < lines; ++k) {
    if (underline) {
      const std::int32_t level = RoundHalfEven(y + kLevels[k] * DigitHalfHeight);
      DrawLine(RoundHalfEven(x + span.left), level, RoundHalfEven(x + span.right), level);
    } else {
      Glyph(81, x, y, dashes[static_cast<std::size_t>(k)] - x, 0);
    }
  }
}

namespace {

struct GroupEntry {
  float column;
  float slot;
};

}  // namespace

void DrawGroupUnderlines(std::int32_t row, std::int32_t column, std::int32_t slot, std::int32_t displayRow) {
  const std::int32_t g = GridRowOfDisplayRow(displayRow);
  const std::int32_t pageLine = RoundHalfEven(displayRow - Settings[si::FirstShownRow]);
  const float f1 = 0.9f * DigitHalfHeight, f2 = 1.2f * DigitHalfHeight, f3 = 1.5f * DigitHalfHeight;
  constexpr double a = 30;
  const ScoreCell* next = CellAt(column + 1, slot, row);
  const double e = (column < ColumnCount && next != nullptr && next->SymbolCode == 7) ? 150 : 15;
  const double r = Settings[si::TieStyle] == 0 ? 60 : 30;
  SelectPen(static_cast<float>(WorkSpacing.UnderlinePenWidth));

  // Entries from the group's first note (front) to the calling column (back).
  std::vector<GroupEntry> entries;
  const ScoreCell* own = CellAt(column, 23, g);
  bool ownEntry = false;
  if (own != nullptr && own->BeamRole >= 1 && own->BeamRole <= 3) {
    entries.push_back({static_cast<float>(column), 23});
    ownEntry = true;
  } else if (column == ColumnCount) {
    entries.push_back({static_cast<float>(column), static_cast<float>(slot)});
    ownEntry = true;
  }
  bool startFound = false;
  for (std::int32_t j = column - 1; j >= column - 25 && j >= FirstColumn && j <= ColumnCount; --j) {
    const ScoreCell* occupancy = CellAt(j, 46, g);
    if (j != FirstColumn && (occupancy == nullptr || occupancy->SymbolCode == 0)) continue;
    // Underlines join the notes of one bar: a group whose marks run on
    // past a bar line, or past a note outside the group (a rest under the
    // line is no such note), starts after it.
    const ScoreCell* bar = CellAt(j, kSlotBarLine, g);
    const bool barLine = bar != nullptr && bar->SymbolCode != 0 && IsBarLineCode(bar->SymbolCode) != 0;
    const ScoreCell* cell = CellAt(j, 23, g);
    const bool outsider = cell != nullptr && cell->SymbolCode == -1 && cell->BeamRole == 0 && cell->DegreeBit != 128;
    if (barLine || outsider) {
      startFound = true;
      break;
    }
    if (cell == nullptr) continue;
    if (cell->BeamRole == 3 && cell->SymbolCode == -1) return;
    if (cell->BeamRole == 1) {
      entries.insert(entries.begin(), {static_cast<float>(j), 23});
      startFound = true;
      break;
    }
    if (cell->BeamRole == 2) entries.insert(entries.begin(), {static_cast<float>(j), 23});
  }
  // The start must lie left of the last entry.
  if (!startFound || entries.size() < 2) return;

  if (Settings[si::LineColourChoice] == 1 && Pic0 != nullptr) Pic0->SetForeColor(QBColor(9));
  const std::size_t last = entries.size() - 1;
  // The entry just before the end: the previous note, or the last one
  // itself when the calling column takes no part in the group.
  const std::size_t prevStar = ownEntry ? last - 1 : last;
  const std::int32_t y = FractionalSlotToY(23, pageLine);
  const std::int32_t l1 = RoundHalfEven(y + f1), l2 = RoundHalfEven(y + f2), l3 = RoundHalfEven(y + f3);
  auto valueOf = [g](const GroupEntry& en) -> int {
    const ScoreCell* c = CellAt(RoundHalfEven(en.column), 23, g);
    return c != nullptr ? c->ValueCode : 0;
  };
  auto xOf = [g](const GroupEntry& en) { return FractionalColumnToX(en.column, g); };
  auto line = [](double from, double to, std::int32_t level) {
    DrawLine(RoundHalfEven(from), level, RoundHalfEven(to), level);
  };

  for (std::size_t m = 0; m <= last; ++m) {
    const ScoreCell* here = CellAt(RoundHalfEven(entries[m].column), 23, g);
    const int v = valueOf(entries[m]);
    if (v < 24 || here == nullptr || here->SymbolCode == 0) break;
    const bool first = m == 0;
    const bool isLast = m == last;
    const double x = xOf(entries[m]);
    const double xp = m > 0 ? xOf(entries[m - 1]) : x;
    const double xn = !isLast ? xOf(entries[m + 1]) : x;
    const bool nextDiffers = !isLast && entries[m + 1].column != entries[m].column;
    const int vPrev = m > 0 ? valueOf(entries[m - 1]) : 0;
    const int vNext = !isLast ? valueOf(entries[m + 1]) : 0;
    const int vStar = valueOf(entries[prevStar]);
    // A quarter or longer note in the group takes no underline: none runs
    // on to it.
    if (!isLast && nextDiffers && vNext >= 24) line(x + a, xn + e, l1);
    if (first) {
      if (v == 48 && nextDiffers && vNext == 48) line(x + a, xn + e, l2);
      if (v == 96 && nextDiffers && vNext == 96) {
        line(x + a, xn + e, l2);
        line(x + a, xn + e, l3);
      }
    } else if (isLast) {
      if (v == 48 && vStar == 24) line(x - NominalColumnWidth / 2, x, l2);
      if (v == 48 && vStar == 96) line(x, xp + e, l2);
      if (v == 96 && vStar != 96) {
        line(x + 10, x - r, l2);
        line(x + 10, x - r, l3);
      }
      if (v == 96 && vStar == 48) line(x - 10, xp + e, l2);
    } else if (v == 48) {
      if (vPrev == 96) line(x, xp + e, l2);
      if (nextDiffers && (vNext == 48 || vNext == 96)) line(x + a, xn + e, l2);
    } else if (v == 96) {
      if (vPrev == 48) line(x, xp + e, l2);
      if (vPrev == 48 && vNext != 96) {
        line(x - 10, x - r, l2);
        line(x - 10, x - r, l3);
      }
      if (nextDiffers && vNext == 96) {
        line(x + a, xn + e, l2);
        line(x + a, xn + e, l3);
      }
      if (nextDiffers && vNext == 48) line(x + a, xn + e, l2);
    }
  }
}

}  // namespace lor::lornum
