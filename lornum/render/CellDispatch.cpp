/*
 * Draws one score cell by its symbol code. DrawScoreCell copies the cell, works out its place in
 * twips, moves chord notes and their octave marks, then runs the code through two stages: an
 * if-chain that picks glyph data or draws the symbols found by code range, and a switch that draws
 * by single code or hands over to the note, bar, arc and staff drawers. The helpers above it take
 * that place as a CellPoint. Much of the result passes through shared globals (CursorId,
 * CursorHotSpot, the pen, the current font, KeyOffset), so a value set for one cell stays until
 * another cell sets it.
 */
#include "lornum/render/CellDispatch.h"

#include "core/Helpers.h"
#include "core/Initialisation.h"
#include "core/ProgramState.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "core/ToolState.h"
#include "lornum/core/NotationRows.h"
#include "lornum/marks/ArcShapeDrawing.h"
#include "lornum/marks/BarDrawing.h"
#include "lornum/marks/StaffArcDrawing.h"
#include "lornum/render/ChordStack.h"
#include "lornum/render/GlyphDrawing.h"
#include "lornum/render/KeyLabel.h"
#include "lornum/render/LayoutMetrics.h"
#include "lornum/render/NoteCell.h"
#include "lornum/render/NumberedArcs.h"
#include "lornum/render/OutputDevice.h"
#include "lornum/render/PageFurniture.h"
#include "lornum/render/RowMarks.h"
#include "marks/KeyTables.h"
#include "platform/Rounding.h"
#include "platform/Surface.h"
#include "playback/PerformanceSettings.h"
#include "render/Coordinates.h"
#include "render/RedrawFrame.h"
#include "render/RedrawState.h"
#include "render/staff/BeamGroup.h"
#include "render/staff/FermataPlace.h"
#include "render/staff/GraceNotes.h"
#include "render/staff/MarkClearance.h"
#include "render/staff/OctaveMark.h"
#include "render/staff/PieceEnd.h"
#include "render/staff/RowStartSymbols.h"
#include "render/staff/StaffGlyphs.h"
#include "render/staff/StaffNoteCell.h"
#include "render/staff/StaffNoteMarks.h"

namespace lor::lornum {

namespace {

// The drawing place of a cell, x and y in twips, together with its grid address. `row` finds data
// in the score and `displayRow` finds the height on the page, so the two must not be swapped.
struct CellPoint {
  std::int32_t x;
  std::int32_t y;
  std::int32_t column;
  std::int32_t slot;
  std::int32_t row;
  std::int32_t displayRow;
};

// The shifts count in units of 15 twips, with a positive shiftY going up. CursorId keeps the code
// afterwards, and the cases that pass CursorId itself draw whatever was stored last.
void Glyph(std::int32_t code, const CellPoint& p, double shiftX = 0, double shiftY = 0) {
  CursorId = code;
  DrawGlyph(p.x, p.y, shiftX, shiftY);
}

// Fills the first pair of CursorHotSpot and PictureCell the second. A symbol that calls neither
// leaves the values of the cell drawn before it.
void HotSpot(std::int32_t x, std::int32_t y) {
  CursorHotSpot[0] = x;
  CursorHotSpot[1] = y;
}

void PictureCell(std::int32_t x, std::int32_t y) {
  CursorHotSpot[2] = x;
  CursorHotSpot[3] = y;
}

bool DrumVoice(std::int32_t voice) { return Settings[si::VoiceIsDrum + voice] != 0; }

// On screen nothing is filtered, and a Settings[1190] of 1 lets empty bars print as well.
bool FilteredFromPrint(std::uint8_t mark) { return PrintMode != 0 && Settings[1190] != 1 && mark == kEmptyBarMark; }

// A row's head and start line leave the print with its whole system only.
bool RowFilteredFromPrint(std::int32_t row) { return PrintMode != 0 && SystemLeftOutOfPrint(row); }

// Puts the dots of an octave mark at their note. Codes 60, 59 and 58 give one, two and three dots
// above, and 61, 62 and 63 give one, two and three below, which is why the default branch can pass
// SymbolCode - 60 as the count.
void OctaveDots(const ScoreCell& cell, const CellPoint& p) {
  const std::int32_t s = p.slot;
  // These are the slots just over note slots 23, 17, 11, 5 and -1, the main note and those stacked
  // above it. A mark on another slot draws nothing.
  if (s != 22 && s != 16 && s != 10 && s != 4 && s != -2) return;
  const double d = DigitHalfHeight;
  const double h = SlotHeight;
  std::vector<double> above, below;
  switch (cell.SymbolCode) {
    case 60: above = {0.9}; break;
    case 59: above = {0.9, 1.2}; break;
    case 58: above = {0.9, 1.2, 1.5}; break;
    default: {
      // The main note's value matters because its low dots have to share the room under the digit
      // with its duration lines. Chord notes take depths that depend on the count alone.
      const std::uint8_t value = s == 22 && ScoreGrid.InRange(p.column, 23, p.row)
                                     ? ScoreGrid.Get(p.column, 23, p.row).ValueCode
                                     : std::uint8_t{0};
      below = s == 22 ? LowDotDepths(cell.SymbolCode - 60, value) : ChordLowDotDepths(cell.SymbolCode - 60);
    }
  }
  for (std::size_t k = 0; k < above.size(); ++k) {
    const double hk = k == 0 ? DrawSlotHeight : h;
    // The mark lies one slot over its note, so -hk first goes back down to the note and the dot's
    // distance counts from there. With a slot height of 60 and a digit half height of 150, a
    // single upper dot gets (-60 + 0.9 * 150) / 15 = 5 units up.
    Glyph(93, p, 0, (-hk + above[k] * d) / 15);
  }
  for (std::size_t k = 0; k < below.size(); ++k) {
    const double hk = k == 0 ? DrawSlotHeight : h;
    Glyph(93, p, 0, (-hk - below[k] * d) / 15);
  }
}

// A key mark of a numbered row: the key of the first system is the piece
// header's; a key mark elsewhere gets its label above its row where the key
// changes.
void KeyText(const ScoreCell& cell, const CellPoint& p) {
  if (Settings[1189] != 0 || Settings.Int(si::FirstShownRow) != 0) return;
  if (p.column < FirstNoteColumn + 1 && p.row / VoicesPerSystem() == 0) return;
  const std::uint8_t key = cell.DegreeBit;
  // Row 0 at the same column and slot serves as the reference. Outside the grid the key is
  // compared with itself and so counts as unchanged.
  const std::uint8_t firstKey =
      ScoreGrid.InRange(p.column, p.slot, 0) ? ScoreGrid.Get(p.column, p.slot, 0).DegreeBit : key;
  // An unchanged key is passed over only up to column 10, where a system merely repeats it. From
  // column 11 on, a mark gets its label even if the key equals that of row 0.
  if (key == firstKey && p.column <= 10) return;
  PenX = RoundHalfEven(ColumnToX(p.column, p.row) + Settings[si::NoteSpacingFine]);
  PenY = KeyChangeLabelTop(p.displayRow);
  DrawKeyLabel(PenX, PenY, key);
}

// The cell text holds the words up to the first tilde, then face, bold, italic and size as fields
// 1 to 4. Text that is empty or begins with a tilde has no words to show, so nothing is drawn.
void TextObject(const ScoreCell& cell, const CellPoint& p) {
  const std::string& text = cell.CellText;
  if (text.empty() || text[0] == '~') return;
  auto field = [&text](int n) {
    const std::size_t from = TildeFieldPos(text, "~", n);
    const long len = TildeFieldLen(text, "~", n + 1, n);
    return len > 0 ? text.substr(from, static_cast<std::size_t>(len)) : std::string();
  };
  const std::string face = field(1);
  double size = 0;
  try {
    size = std::stod(field(4));
  } catch (const std::exception&) {
    // Old files keep no size: the default text size, zoomed below like a
    // stored one.
    size = DefaultFontSlots[10].size;
  }
  // The face, size and style must be set before the widths and heights below are measured, since
  // those come from the current font. An empty face field keeps the font that is already set.
  if (!face.empty()) SetFontName(face);
  SetFontSize(static_cast<float>(RoundHalfEven(size * FontScale * Zoom)));
  SetFontBold(TextStyleFlagOn(field(2)));
  SetFontItalic(TextStyleFlagOn(field(3)));
  const std::string shown = text.substr(0, text.find('~'));
  if (Settings[si::HideControlMarks] == 0 && PrintMode == 0 && Pic0 != nullptr) Pic0->Circle(p.x, p.y, 60);
  Surface& s = CurrentSurface();
  // Half a "7" to the left and half a "7" up centres the first character on the cell's point.
  // Further lines start at the same x.
  const double w = s.TextWidth("7");
  const double h = s.TextHeight("7");
  double lineTop = p.y - h / 2;
  std::size_t start = 0;
  // At most 12 lines are shown, which keeps k between 0 and 11 as an index into LyricVerses. Each
  // line overwrites the entry there, so drawing a text changes that shared array.
  for (int k = 0; k < 12 && start <= shown.size(); ++k) {
    const std::size_t cr = shown.find('\r', start);
    const std::string line = shown.substr(start, cr == std::string::npos ? std::string::npos : cr - start);
    LyricVerses[static_cast<std::size_t>(k)] = line;
    PenX = RoundHalfEven(p.x - w / 2);
    PenY = RoundHalfEven(lineTop);
    PrintTextAt(PenX, PenY, line);
    lineTop += s.TextHeight("1");
    if (cr == std::string::npos) break;
    // Skips the carriage return and the character after it, as lines end in a CR LF pair. For
    // "ab\r\ncd" the return is at 2 and the next line starts at 4.
    start = cr + 2;
  }
  // Bold and italic are switched off for the cells that follow, while the face and size stay as
  // this text set them.
  SetFontBold(false);
  SetFontItalic(false);
}

// What may leave a bar cell out of print: nothing, the bar's own mark once
// spread over its system (empty only where the bar is empty in every voice),
// or the mark of its row.
enum class PrintFilter { None, OwnMark, RowMark };

// Velocity holds the bar's mark in a bar cell. With `propagate` the filter and the drawing both
// use the mark that SpreadBarMark returns, otherwise the cell's own.
void BarCell(const ScoreCell& cell, const CellPoint& p, bool propagate, PrintFilter filter) {
  const std::uint8_t mark = propagate ? SpreadBarMark(p.column, p.slot, p.row, cell.Velocity) : cell.Velocity;
  const bool filtered = filter == PrintFilter::OwnMark   ? FilteredFromPrint(mark)
                        : filter == PrintFilter::RowMark ? RowFilteredFromPrint(p.row)
                                                         : false;
  // A staff row ends the piece as staff pages do; numbered rows keep
  // their bar lines as written.
  const bool staff = IsStaffLine(p.row) != 0;
  if (filtered || (staff && BarPastPieceEnd(p.column, p.row))) return;
  std::int32_t x = p.x;
  std::int32_t y = p.y;
  const std::int16_t code = staff ? ShownBarCode(cell.SymbolCode, p.column, p.row) : cell.SymbolCode;
  DrawBarCell(0, p.column, p.slot, x, p.column, y, p.row, p.displayRow, code, mark);
}

}  // namespace

// Draws only where the head cell is empty, so a stored head is not drawn twice. The row is not
// tested for being a staff row, so the caller must pass one.
void DrawMissingStaffHead(std::int32_t row, std::int32_t displayRow) {
  if (!ScoreGrid.InRange(FirstColumn, kHeadCellSlot, row) ||
      ScoreGrid.Get(FirstColumn, kHeadCellSlot, row).SymbolCode != 0 || RowFilteredFromPrint(row))
    return;
  std::int32_t x = RoundHalfEven(ColumnToX(FirstColumn, row));
  std::int32_t y = SlotToY(25, displayRow);
  DrawRowStartSymbols(clef::kTreble, 0, x, y, displayRow);
}

// The grid is read without a range test here, so column, slot and row must lie inside it.
void DrawScoreCell(std::int32_t column, std::int32_t slot, std::int32_t row, std::int32_t displayRow) {
  const ScoreCell cell = ScoreGrid.Get(column, slot, row);
  const std::int16_t k = cell.SymbolCode;
  CellPoint p{RoundHalfEven(ColumnToX(column, row)), SlotToY(slot, displayRow), column, slot, row, displayRow};
  // Rows run through the voices system by system: with 4 voices, row 6 is voice 2 of the second
  // system.
  const std::int32_t voice = row % VoicesPerSystem();
  const bool staffRow = IsStaffLine(row) != 0;
  // A chord's notes and their octave marks stand where its stack puts them.
  if (!staffRow && k == -1 && IsNumberedNoteSlot(slot) && slot != 23)
    p.y -= RoundHalfEven(StackShift(column, slot, row));
  else if (!staffRow && k >= 58 && k <= 63 && IsNumberedNoteSlot(slot + 1) && slot != 22)
    p.y -= RoundHalfEven(StackShift(column, slot + 1, row));

  // This stage prepares or draws by code range, and the switch below then looks at the same code
  // again. Numbered notes and code 20 are only prepared here, so it has to come before the switch.
  if (k == -1 && IsNumberedNoteSlot(slot)) {
    SelectNumberedNoteGlyph(cell.DegreeBit, voice);
  } else if (k == 20) {
    SelectKind20HotSpot(cell.DegreeBit);
  } else if ((k >= 1000 && k <= 1020) || (k >= 1512 && k <= 1532)) {
    if (Pic0 != nullptr) Pic0->SetFontName("Lorfontw1");
    // Codes 1512 to 1532 share the entries of 1000 to 1020, so 1520 reads entry 1008. Glyphs 83
    // and 84 are left out here because the switch draws them for 1016 and 1017 at a size of their
    // own.
    const SymbolGlyph entry = SymbolGlyphTable[k <= 1020 ? k : k - 512];
    HotSpot(entry.HotX, entry.HotY);
    if (entry.Glyph != 83 && entry.Glyph != 84) Glyph(entry.Glyph, p);
  } else if (k > 1020) {
    HotSpot(0, 0);
    CellPoint at = p;
    // A dynamic mark may be drawn on another slot than it is stored on. Only the distance between
    // the two slots is added, to a copy, so p keeps the cell's own place.
    if (IsDynamicMark(k)) at.y += SlotToY(DynamicDrawnSlot(column, slot, row), displayRow) - SlotToY(slot, displayRow);
    Glyph(k, at);
  } else if (k >= 70 && k <= 80) {
    // The sign is for the screen alone, but the arcs of codes 70 and 71 below are drawn in print
    // too.
    if (Settings[si::HideControlMarks] == 0 && PrintMode == 0 && Pic0 != nullptr) {
      Pic0->SetFontName(TextFontFace);
      Pic0->SetCurrentX(p.x - 60);
      Pic0->SetCurrentY(p.y - 100);
      Pic0->Print("图");
    }
    if (column != 0 && (k == 70 || k == 71)) {
      float start = static_cast<float>(column);
      std::int32_t lift = 0;
      DrawArcs(start, static_cast<float>(slot), cell.DegreeBit, static_cast<float>(slot), displayRow, displayRow,
               k == 70 ? 6 : 5, lift, 0, 0, 0, 0);
    }
  }

  switch (k) {
    case -1: DrawNoteCell(p.x, p.y, displayRow, column, slot, row); break;
    case -2:
      Glyph(CursorId, p);
      // Drawing the cursor cell also records its column, slot and row in three settings in a row.
      Settings[si::CursorCell] = static_cast<float>(column);
      Settings[si::CursorCell + 1] = static_cast<float>(slot);
      Settings[si::CursorCell + 2] = static_cast<float>(row);
      break;
    case -3:
    case 20: Glyph(CursorId, p); break;
    case 5:
      // Code 5 draws nothing on a numbered row.
      if (!staffRow) break;
      DrawStaffNoteCell(displayRow, column, slot, row);
      if (!cell.CellText.empty()) DrawCellArcs(column, slot, row);
      DrawStaffNoteMarks(displayRow, column, slot, row);
      // Only the last note of a group starts the beam drawing, so a group is drawn once and not
      // once for each note.
      if (cell.BeamRole == beam_role::kLast) DrawBeamGroup(displayRow, column, slot, row);
      break;
    case 4: BarCell(cell, p, true, PrintFilter::OwnMark); break;
    case 7: Glyph(96, p); break;
    case 8:
      Glyph(51, p, -4, 7);
      // The picture cells lie 26 apart (3, 29, 55, 81, 107) but do not follow the order of the
      // codes: 12 takes 55 and 10 takes 81.
      PictureCell(87, 3);
      break;
    case 9:
      Glyph(53, p, -4, 7);
      PictureCell(87, 29);
      break;
    case 10:
      Glyph(54, p, -4, 7);
      PictureCell(87, 81);
      break;
    case 12:
      Glyph(52, p, -4, 7);
      PictureCell(87, 55);
      break;
    case 13:
      Glyph(55, p, -4, 7);
      PictureCell(87, 107);
      break;
    case kCodeTrebleClefMark:
    case kCodeBassClefMark:
      if (!DrumVoice(voice)) {
        // The clef's offset is stored one place on, at row + 1. If that index falls outside
        // KeyOffset the store is skipped and the clef is still drawn. Drum voices get neither.
        if (row + 1 >= 0 && static_cast<std::size_t>(row + 1) < KeyOffset.size())
          KeyOffset[static_cast<std::size_t>(row + 1)] = k == kCodeTrebleClefMark ? 9 : 21;
        DrawClefMark(k, column, slot, row, displayRow, p.x, p.y);
        HotSpot(1, k == kCodeTrebleClefMark ? 12 : 4);
      }
      break;
    case 16: TupletHead(p.x, p.y, column, slot, row, displayRow); break;
    case 17: TupletTail(p.x, p.y, column, slot, row, displayRow); break;
    case 19:
      if (!staffRow) {
        // DegreeBit means different things by row: the key on a numbered row, the clef on a staff
        // row, where AccidentalCode goes with it. The staff symbols are placed from slot 25
        // whatever slot the cell is on.
        KeyText(cell, p);
      } else if (!RowFilteredFromPrint(row)) {
        std::int32_t x = p.x;
        std::int32_t y = SlotToY(25, displayRow);
        DrawRowStartSymbols(cell.DegreeBit, cell.AccidentalCode, x, y, displayRow);
      }
      break;
    case 30:
      if (staffRow)
        DrawCellArcs(column, slot, row);
      else
        SlurHead(p.x, p.y, column, slot, row, displayRow);
      break;
    case 31:
      if (staffRow)
        DrawCellArcs(column, slot, row);
      else
        SlurTail(p.x, p.y, column, slot, row, displayRow);
      break;
    case 32: TieHead(p.x, p.y, column, slot, row, displayRow); break;
    case 33: TieTail(p.x, p.y, column, slot, row, displayRow); break;
    case 34: TextSpanHead(p.x, p.y, column, slot, row, displayRow); break;
    case 35: TextSpanTail(p.x, p.y, column, slot, row, displayRow); break;
    case 36: OpenWedgeHead(p.x, p.y, column, slot, row, displayRow); break;
    case 37: OpenWedgeTail(p.x, p.y, column, slot, row, displayRow); break;
    case 38: CloseWedgeHead(p.x, p.y, column, slot, row, displayRow); break;
    case 39: CloseWedgeTail(p.x, p.y, column, slot, row, displayRow); break;
    case 58:
    case 59:
    case 60:
    case 61:
    case 62:
    case 63: OctaveDots(cell, p); break;
    case 90: TextObject(cell, p); break;
    case 91: Glyph(78, p); break;
    case 92:
    case 93:
      // The glyph depends on the side and on whether ValueCode is 48: 73 or 71 for code 92, 74 or
      // 72 for code 93. DrawGraceNotes is not told the side, so the group must be collected before
      // it is called.
      CursorId = k == 92 ? (cell.ValueCode == 48 ? 73 : 71) : (cell.ValueCode == 48 ? 74 : 72);
      CollectGraceGroup(column, row, k == 92 ? 1 : 2);
      DrawGraceNotes(column, slot, row);
      break;
    case 96: Glyph(109, p); break;
    case 100:
      Glyph(88, p);
      HotSpot(2, 2);
      break;
    case 103:
      Glyph(90, p);
      HotSpot(3, 3);
      break;
    case 105:
      Glyph(87, p);
      HotSpot(4, 1);
      break;
    case kCodeCClefMark:
      if (!DrumVoice(voice)) {
        // Unlike the two fixed offsets above, this one follows the slot the mark stands on: slot
        // 25 gives 13, and each slot further down gives one less.
        if (row + 1 >= 0 && static_cast<std::size_t>(row + 1) < KeyOffset.size())
          KeyOffset[static_cast<std::size_t>(row + 1)] = 38 - slot;
        DrawClefMark(k, column, slot, row, displayRow, p.x, p.y);
        HotSpot(1, 8);
      }
      break;
    case kCodeOctaveLineDown:
    case kCodeOctaveLineUp:
      if (staffRow) {
        DrawOctaveLine(k, column, slot, row, p.displayRow, false);
      } else {
        // On a numbered row the dashed span is drawn from the starting mark only, while each mark
        // still draws its own glyph.
        if (StartsOctaveLine(k, slot)) DrawDashedSpan(column, slot, row);
        Glyph(OctaveLineGlyph(k, slot), p);
      }
      HotSpot(3, 5);
      break;
    case kCodeOctaveDownMark:
    case kCodeOctaveUpMark:
      if (staffRow)
        DrawOctaveMark(k, column, slot, row, p.displayRow);
      else
        Glyph(k == kCodeOctaveUpMark ? staff_glyph::kOctaveUpText : staff_glyph::kOctaveDownText, p);
      HotSpot(3, 5);
      break;
    case 141: {
      CellPoint at = p;
      // Moves the sign by the distance between its stored slot and the slot it is drawn on,
      // leaving x unchanged.
      at.y += SlotToY(FermataDrawnSlot(column, slot, row), displayRow) - SlotToY(slot, displayRow);
      Glyph(FermataGlyph(column, slot, row), at);
      HotSpot(5, 4);
      break;
    }
    case 241:
    case 242:
    case 243:
    case 244:
    case 245:
    case 246:
    case 247:
    case 248:
    case 249:
    // The three groups differ in print. These codes are not filtered by BarCell, 250 goes with its
    // row, and 252 does too but uses its own mark without spreading it.
    case 251: BarCell(cell, p, true, PrintFilter::None); break;
    case 250: BarCell(cell, p, true, PrintFilter::RowMark); break;
    case 252: BarCell(cell, p, false, PrintFilter::RowMark); break;
    case 1016:
    case 1017:
      SetFontName("Lorfontw1");
      // Half as large again as font slot 5, since dividing by 20 and multiplying by 30 gives 1.5.
      // The lift of 835 twips below grows with Zoom to stay in proportion, so at a Zoom of 2 it is
      // 1670.
      SetFontSize(FontSlots[5].size * FontScale / 20 * 30);
      PenX = p.x;
      PenY = RoundHalfEven(p.y - 835 * Zoom);
      TextOutGlyph(CurrentSurface(), PenX, PenY, k == 1016 ? 83 : 84);
      break;
    default: break;
  }
}

}  // namespace lor::lornum
