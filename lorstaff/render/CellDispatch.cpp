#include "lorstaff/render/CellDispatch.h"

#include <algorithm>

#include "core/Helpers.h"
#include "core/Initialisation.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "core/ToolState.h"
#include "lorstaff/marks/ArcShapeDrawing.h"
#include "lorstaff/marks/BarDrawing.h"
#include "lorstaff/marks/StaffArcDrawing.h"
#include "lorstaff/render/CodedBeamGroup.h"
#include "lorstaff/render/GlyphOutput.h"
#include "lorstaff/render/GroupUnderlines.h"
#include "lorstaff/render/OutputDevice.h"
#include "lorstaff/render/SpanMarks.h"
#include "lorstaff/render/TextObject.h"
#include "platform/Rounding.h"
#include "platform/Surface.h"
#include "render/Coordinates.h"
#include "render/PrintTarget.h"
#include "render/RedrawFrame.h"
#include "render/RedrawState.h"
#include "render/staff/BeamGroup.h"
#include "render/staff/FermataPlace.h"
#include "render/staff/GraceNotes.h"
#include "render/staff/MarkClearance.h"
#include "render/staff/NumberedNoteInk.h"
#include "render/staff/OctaveMark.h"
#include "render/staff/PieceEnd.h"
#include "render/staff/RowStartSymbols.h"
#include "render/staff/StaffGlyphs.h"
#include "render/staff/StaffNoteCell.h"
#include "render/staff/StaffNoteMarks.h"
#include "render/staff/StaffTarget.h"

namespace lor::lorstaff {

namespace {

// The marks drawn as one glyph centred on their cell's point, with the
// tool cursor's hot spot they leave (none where hotX is negative).
struct MarkGlyph {
  std::int16_t code;
  std::int32_t glyph;
  std::int32_t hotX = -1, hotY = -1;
};
constexpr MarkGlyph kMarkGlyphs[] = {
    {kCodeDot, 96},  {91, 78},        {kCodeRepeatPreviousBar, 109}, {100, 88, 2, 2},
    {103, 90, 3, 3}, {105, 87, 4, 1}, {kCodeFermata, 56, 5, 4},
};

const MarkGlyph* FindMarkGlyph(std::int16_t code) {
  for (const MarkGlyph& mark : kMarkGlyphs)
    if (mark.code == code) return &mark;
  return nullptr;
}

void HotSpot(std::int32_t x, std::int32_t y) {
  CursorHotSpot[0] = x;
  CursorHotSpot[1] = y;
}

void Glyph(std::int32_t code, const CellPoint& p, double offsetX = 0, double offsetY = 0) {
  DrawGlyph(code, p.x, p.y, offsetX, offsetY);
}

bool DrumVoice(std::int32_t row) { return Settings[si::VoiceIsDrum + row % VoicesPerSystem()] != 0; }

bool OnDigitSlot(std::int32_t slot) { return (slot - 23) % 6 == 0; }

bool OnOctaveMarkSlot(std::int32_t slot) { return slot == 22 || slot == 16 || slot == 10 || slot == 4 || slot == -2; }

// Chooses the glyph (and the tool cursor's hot spot) of the codes whose
// glyph the kind does not fix: numbered notes, kind 20, the palette.
void PreSelect(const ScoreCell& cell, const CellPoint& p) {
  const std::int16_t k = cell.SymbolCode;
  if ((k == -1 || k == 1 || k == 2 || k == 3) && OnDigitSlot(p.slot))
    SelectNumberedNoteGlyph(cell.DegreeBit, p.row % VoicesPerSystem());
  else if (k == 20)
    SelectKind20HotSpot(cell.DegreeBit);
}

// The accidental sign of a note, a column step / 1.5 left of its point.
void Accidental(std::int16_t code, const CellPoint& p) {
  const std::int32_t glyph = AccidentalGlyph(code);
  if (glyph != 0) Glyph(glyph, p, kColumnStep / 1.5 / 15);
}

void NumberedNote(const ScoreCell& cell, const CellPoint& p) {
  if (!OnDigitSlot(p.slot)) return;
  Glyph(CursorId, p);
  if (cell.SymbolCode == 2) {
    Settings[si::CursorCell] = static_cast<float>(p.column);
    Settings[si::CursorCell + 1] = static_cast<float>(p.slot);
    Settings[si::CursorCell + 2] = static_cast<float>(p.row);
    DrawGroupUnderlines(p.row, p.column, p.slot, p.displayRow);
  }
  NumberedNoteSpans(p, cell.CellText);
  Accidental(cell.AccidentalCode, p);
  const double lift = (p.slot % 2 != 0) ? SlotHeight / 15.0 : 0.0;
  if (cell.DotCount == 1 || cell.DotCount == 2) Glyph(96, p, -8, lift);
  if (cell.DotCount == 2) Glyph(96, p, -15, lift);
}

void OctaveMark(std::int16_t code, const CellPoint& p) {
  if (!OnOctaveMarkSlot(p.slot)) return;
  const double half = DigitHalfHeight;
  const double step = SlotHeight;
  if (code >= 58 && code <= 60) {
    for (int k = 0; k < 61 - code; ++k) Glyph(93, p, 0, (HighOctaveDotHeight(k) * half - step) / 15);
    return;
  }
  const std::int16_t underlines = p.slot == 22 ? CodeAt(p.column, 24, p.row) : std::int16_t{0};
  for (const double depth : LowOctaveDotDepths(code - 60, underlines)) Glyph(93, p, 0, (-step - depth * half) / 15);
}

void DurationLines(std::int16_t code, const CellPoint& p) {
  if (p.slot != 24) return;
  if (code <= 66) {
    const double step = SlotHeight;
    for (int k = 0; k < code - 63; ++k) Glyph(81, p, 0, step > 0 ? UnderlineDepth(k) * DigitHalfHeight / step - 1 : 0);
    return;
  }
  const double spacing = Settings[si::ExtensionLineSpacing] + 2;
  for (int k = 1; k <= code - 66; ++k) Glyph(81, p, k * spacing * kColumnStep, -1);
}

void StaffNote(const ScoreCell& cell, const CellPoint& p) {
  DrawStaffNoteCell(p.displayRow, p.column, p.slot, p.row);
  DrawStaffNoteMarks(p.displayRow, p.column, p.slot, p.row);
  if (cell.BeamRole == beam_role::kLast) DrawBeamGroup(p.displayRow, p.column, p.slot, p.row);
}

void ClefMark(std::int16_t code, const CellPoint& p) {
  if (DrumVoice(p.row)) return;
  const std::size_t index = static_cast<std::size_t>(p.row + 1);
  if (p.row + 1 >= 0 && index < KeyOffset.size())
    KeyOffset[index] = code == kCodeTrebleClefMark ? 9 : code == kCodeBassClefMark ? 21 : 38 - p.slot;
  DrawClefMark(code, p.column, p.slot, p.row, p.displayRow, p.x, p.y);
  HotSpot(1, code == kCodeTrebleClefMark ? 12 : code == kCodeBassClefMark ? 4 : 8);
}

// A numbered row has no staff for a clef and key signature to stand on. A
// staff without notes is printed with its clef and key, as on the screen.
void RowHead(const ScoreCell& cell, const CellPoint& p) {
  if (IsStaffLine(p.row) == 0) return;
  std::int32_t x = RoundHalfEven(ColumnToX(p.column, p.row));
  std::int32_t y = SlotToY(25, p.displayRow);
  DrawRowStartSymbols(cell.DegreeBit, cell.AccidentalCode, x, y, p.displayRow);
}

// The characters 83 and 84 of the music font, drawn large above the cell.
void LargeSymbol(std::int16_t code, const CellPoint& p) {
  Surface& s = StaffSurface();
  s.SetFontName(kStaffMusicFace);
  s.SetFontSize(30.0 * FontScale);
  StaffTextOut(s, p.x, p.y - 835, code == 1016 ? 83 : 84);
}

// Marks 70 and 71: a curve or a line from the cell to the column held in
// its degree byte, on the cell's slot.
void ColumnArc(const ScoreCell& cell, const CellPoint& p) {
  ControlLabel(p, "图", false);
  if (p.column == 0) return;
  float from = static_cast<float>(p.column), to = static_cast<float>(cell.DegreeBit);
  DrawArcs(from, p.slot, to, p.slot, p.displayRow, cell.SymbolCode == 70 ? kArcCurve : kArcLine, ArcShapeValues{});
}

void GlyphWithHotSpot(std::int32_t glyph, std::int32_t hx, std::int32_t hy, const CellPoint& p) {
  Glyph(glyph, p);
  HotSpot(hx, hy);
}

// The blank between a numbered note's sign and its digit, twips: a pixel,
// as on the numbered page.
constexpr double kSignGap = 15;
// The columns between an old file's sign cell and its digit, at most; and
// between that digit and the one before, where a digit reaches.
constexpr std::int32_t kSignReach = 2;
constexpr std::int32_t kDigitReach = 3;

// Where a numbered note's digit ink begins and ends, twips from the x it
// is centred on: the digit itself, not a typical one ("1" is narrow).
struct DigitInk {
  double left = 0;
  double right = 0;
};

DigitInk NumberedDigitInk(const ScoreCell& note) {
  Surface& s = StaffSurface();
  const double size = 15.0 * FontScale;
  const auto character = static_cast<std::uint8_t>(DigitGlyphOfDegree(note.DegreeBit, kDigitZeroGlyph) + 14);
  const InkBox ink = GlyphInkTwips(s, FontSlots[3].face, size, character);
  const double half = GlyphWidthTwips(s, FontSlots[3].face, size, character) / 2;
  return {ink.left - half, ink.right - half};
}

const ScoreCell* NumberedNoteAt(std::int32_t column, std::int32_t slot, std::int32_t row) {
  if (!IsNoteOrRestType(CodeAt(column, slot, row))) return nullptr;
  return &ScoreGrid.Get(column, slot, row);
}

// A sign cell of an old staff file read as numbered notes stands one or
// two columns before its digit, on the digit's slot. Centred on its own
// column it stood as close to the digit before as to its own; it is drawn
// a hair left of its digit's ink, where the numbered page sets it, or in
// the middle between the two digits where there is no room for that.
// Rows keep their columns (the staves of a system share them), so a sign
// between digits a column apart can still touch them. Any other sign cell
// stands on its column.
void SignGlyph(std::int32_t glyph, std::int32_t hx, std::int32_t hy, const CellPoint& p) {
  std::int32_t column = p.column + 1;
  while (column <= p.column + kSignReach && NumberedNoteAt(column, p.slot, p.row) == nullptr) ++column;
  const ScoreCell* note = NumberedNoteAt(column, p.slot, p.row);
  if (note == nullptr || !OnDigitSlot(p.slot)) {
    GlyphWithHotSpot(glyph, hx, hy, p);
    return;
  }
  const InkBox sign = StaffGlyphInk(glyph);
  const double digitLeft = ColumnToX(column, p.row) + NumberedDigitInk(*note).left;
  double signX = digitLeft - kSignGap - sign.right;
  for (std::int32_t c = column - 1; c >= std::max(FirstNoteColumn, column - kDigitReach); --c) {
    const ScoreCell* before = NumberedNoteAt(c, p.slot, p.row);
    if (before == nullptr) continue;
    const double beforeRight = ColumnToX(c, p.row) + NumberedDigitInk(*before).right;
    if (digitLeft - beforeRight < sign.right - sign.left + 2 * kSignGap)
      signX = (beforeRight + digitLeft) / 2 - (sign.left + sign.right) / 2;
    break;
  }
  Glyph(glyph, p, (p.x - signX) / 15);
  HotSpot(hx, hy);
}

}  // namespace

std::int32_t MarkGlyphOfCode(std::int16_t code) {
  if (const MarkGlyph* mark = FindMarkGlyph(code)) return mark->glyph;
  if (SymbolGlyphArray::Valid(code) && code >= 1000) {
    const std::int32_t glyph = SymbolGlyphTable[code].Glyph;
    if (glyph != 83 && glyph != 84) return glyph;
  }
  return 0;
}

bool DrawStaffPageCell(const CellPoint& p) {
  const ScoreCell cell = ScoreGrid.Get(p.column, p.slot, p.row);
  const std::int16_t k = cell.SymbolCode;
  PreSelect(cell, p);
  if (SymbolGlyphArray::Valid(k) && k >= 1000) {
    const SymbolGlyph entry = SymbolGlyphTable[k];
    HotSpot(entry.HotX, entry.HotY);
    if (entry.Glyph != 83 && entry.Glyph != 84) Glyph(entry.Glyph, p);
  } else if (k > 1020) {
    HotSpot(0, 0);
    CellPoint at = p;
    if (IsDynamicMark(k))
      at.y += SlotToY(DynamicDrawnSlot(p.column, p.slot, p.row), p.displayRow) - SlotToY(p.slot, p.displayRow);
    Glyph(k, at);
  } else if (k == 70 || k == 71) {
    ColumnArc(cell, p);
  } else if (k >= 72 && k <= 80) {
    ControlLabel(p, "图", false);
  }
  // A fermata keeps clear of the stem that points its way (below).
  if (const MarkGlyph* mark = FindMarkGlyph(k); mark != nullptr && k != kCodeFermata) {
    Glyph(mark->glyph, p);
    if (mark->hotX >= 0) HotSpot(mark->hotX, mark->hotY);
    return false;
  }
  switch (k) {
    // The notes of a role-coded group show a filled head; their stems and
    // beams come with the group's last note.
    case -5:
    case -3:
      Glyph(staff_glyph::kFilledHead, p);
      DrawLedgerLines(p.column, p.slot, p.row, p.displayRow);
      break;
    case 20: Glyph(CursorId, p); break;
    case -2:
      Glyph(staff_glyph::kFilledHead, p);
      DrawLedgerLines(p.column, p.slot, p.row, p.displayRow);
      Settings[si::CursorCell] = static_cast<float>(p.column);
      Settings[si::CursorCell + 1] = static_cast<float>(p.slot);
      Settings[si::CursorCell + 2] = static_cast<float>(p.row);
      DrawCodedBeamGroup(p.row);
      break;
    case -1:
    case 1:
    case 2:
    case 3: NumberedNote(cell, p); break;
    case 5:
      StaffNote(cell, p);
      if (!cell.CellText.empty()) DrawCellArcs(p.column, p.slot, p.row);
      break;
    case 8: SignGlyph(51, 4, 7, p); break;
    case 9: SignGlyph(53, 3, 9, p); break;
    case 10: SignGlyph(54, 5, 9, p); break;
    case 12: SignGlyph(52, 3, 7, p); break;
    case 13: SignGlyph(55, 6, 4, p); break;
    case kCodeTrebleClefMark:
    case kCodeBassClefMark:
    case kCodeCClefMark: ClefMark(k, p); break;
    case 19: RowHead(cell, p); break;
    case kCodeTupletStart:
    case kCodeTupletEnd:
    case kCodeTieStart:
    case kCodeTieEnd:
    case kCodeJumpMark:
    case kCodeJumpTarget:
    case kCodeOpeningWedgeStart:
    case kCodeOpeningWedgeEnd:
    case kCodeClosingWedgeStart:
    case kCodeClosingWedgeEnd: DrawSpanCell(k, p); break;
    case 30:
    case 31: DrawCellArcs(p.column, p.slot, p.row); break;
    case kCodeBarLine:
    case 241:
    case 242:
    case 243:
    case 244:
    case 245:
    case 246:
    case 247:
    case 248:
    case 249:
    case 250:
    case 251:
    case 252:
      if (p.slot == kSlotBarLine && !BarPastPieceEnd(p.column, p.row)) {
        std::int32_t x = p.x, y = p.y;
        DrawBarCell(0, p.column, p.slot, x, p.column, y, p.row, p.displayRow, ShownBarCode(k, p.column, p.row),
                    cell.Velocity);
      }
      break;
    case 58:
    case 59:
    case 60:
    case 61:
    case 62:
    case 63: OctaveMark(k, p); break;
    case 64:
    case 65:
    case 66:
    case 67:
    case 68:
    case 69: DurationLines(k, p); break;
    case 90: return DrawTextObject(cell.CellText, p.x, p.y);
    case 92:
    case 93:
      CursorId = (k == 92 ? 71 : 72) + (CodeAt(p.column, p.slot + 1, p.row) == 65 ? 2 : 0);
      CollectGraceGroup(p.column, p.row, k == 92 ? 1 : 2);
      DrawGraceNotes(p.column, p.slot, p.row);
      break;
    case kCodeOctaveLineDown:
    case kCodeOctaveLineUp:
      if (IsStaffLine(p.row) != 0) {
        DrawOctaveLine(k, p.column, p.slot, p.row, p.displayRow, true);
      } else {
        if (StartsOctaveLine(k, p.slot)) DrawDashedSpan(p.column, p.slot, p.row);
        Glyph(OctaveLineGlyph(k, p.slot), p);
      }
      HotSpot(3, 5);
      break;
    case kCodeOctaveDownMark:
    case kCodeOctaveUpMark:
      if (IsStaffLine(p.row) != 0)
        DrawOctaveMark(k, p.column, p.slot, p.row, p.displayRow);
      else
        Glyph(k == kCodeOctaveUpMark ? staff_glyph::kOctaveUpText : staff_glyph::kOctaveDownText, p);
      HotSpot(3, 5);
      break;
    case kCodeFermata: {
      CellPoint at = p;
      at.y += SlotToY(FermataDrawnSlot(p.column, p.slot, p.row), p.displayRow) - SlotToY(p.slot, p.displayRow);
      GlyphWithHotSpot(FermataGlyph(p.column, p.slot, p.row), 5, 4, at);
      break;
    }
    case 1016:
    case 1017: LargeSymbol(k, p); break;
    default: break;
  }
  return false;
}

}  // namespace lor::lorstaff
