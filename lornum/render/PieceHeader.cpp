#include "lornum/render/PieceHeader.h"

#include <algorithm>
#include <string>

#include "core/Helpers.h"
#include "core/ProgramState.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/SettingsSet.h"
#include "lornum/core/NotationRows.h"
#include "lornum/render/KeyLabel.h"
#include "lornum/render/LayoutMetrics.h"
#include "lornum/render/OutputDevice.h"
#include "lornum/render/RowMarks.h"
#include "marks/KeyTables.h"
#include "platform/MusicFaces.h"
#include "platform/Rounding.h"
#include "platform/Surface.h"
#include "render/Coordinates.h"
#include "render/VisibleRows.h"

namespace lor::lornum {

namespace {

constexpr const char* kHeaderFace = "宋体";
constexpr std::uint8_t kTempoNoteGlyph = 91;
// How far the metre's numbers stand above and below the header line, twips
// at 100 %.
constexpr double kDenominatorDrop = 95;

bool ShownInHeader(int index) { return Settings[index] == 0; }

double HeaderSize() { return static_cast<double>(FontSlots[7].size) * FontScale; }

void HeaderFont() {
  SetFontName(kHeaderFace);
  SetFontSize(static_cast<float>(HeaderSize()));
}

bool StandsAboveFirstSystem(std::int32_t displayRow) {
  return displayRow == 0 || IsFirstSystemNumberedRow(displayRow) != 0;
}

// Every numbered row of the first system passes here; the header belongs to
// the first of them, so it is printed once.
bool IsHeaderRow(std::int32_t displayRow) {
  if (!StandsAboveFirstSystem(displayRow)) return false;
  for (std::int32_t d = Settings.Int(si::FirstShownRow); d < displayRow; ++d)
    if (StandsAboveFirstSystem(d)) return false;
  return true;
}

std::string WholeNumber(double value) { return std::to_string(RoundHalfEven(value)); }

// The metre as a fraction: the numbers centred over and under the dash.
// Returns the x past the dash.
double DrawMetre(double x, double y) {
  Surface& s = CurrentSurface();
  HeaderFont();
  const double dash = s.TextWidth("—");
  auto centred = [&](double value, double top) {
    const std::string text = WholeNumber(value);
    PrintTextAtRounded(x + dash / 2 - s.TextWidth(text) / 2, top, text);
  };
  centred(Settings[si::MeterNumerator], y - 145 * Zoom);
  PrintTextAtRounded(x, y, "—");
  centred(Settings[si::MeterDenominator], y + kDenominatorDrop * Zoom);
  return x + dash;
}

// "♩=72": the note half again as tall as the digits, its head on their base
// line.
void DrawTempo(double x, double y) {
  Surface& s = CurrentSurface();
  const double size = HeaderSize();
  const InkBox digit = GlyphInkTwips(s, kHeaderFace, size, '1');
  const double baseLine = y + digit.bottom;
  const double reference = size * 20 / 12;
  const InkBox atReference = GlyphInkTwips(s, kMusicFace, reference, kTempoNoteGlyph);
  const double referenceHeight = atReference.bottom - atReference.top;
  const double noteSize =
      referenceHeight > 0 ? reference * 1.5 * (digit.bottom - digit.top) / referenceHeight : reference;
  const InkBox note = GlyphInkTwips(s, kMusicFace, noteSize, kTempoNoteGlyph);
  TextOutGlyph(s, RoundHalfEven(x - note.left), RoundHalfEven(baseLine - note.bottom), kTempoNoteGlyph);
  const InkBox equals = GlyphInkTwips(s, kHeaderFace, size, '=');
  HeaderFont();
  PrintTextAtRounded(x + (note.right - note.left) + 30 * Zoom - equals.left, y,
                     "=" + std::to_string(SettingsSet[0].SetTempo));
}

}  // namespace

// The header line stands at its usual height, or higher where the first
// row's chord tones, high dots or tuplet numbers reach up to it: the metre's
// denominator, the lowest part of the line, stays a gap above them.
std::int32_t HeaderLineTop() {
  const double usual = (Settings[si::NoteSpacing] + 235) * Zoom + SlotToY(-2, 0);
  const double marks = RowMarksTop(GridRowOfDisplayRow(Settings.Int(si::FirstShownRow)), 0);
  HeaderFont();
  const double lineBottom = kDenominatorDrop * Zoom + CurrentSurface().TextHeight("4");
  return RoundHalfEven(std::min(usual, marks - 30 * Zoom - lineBottom));
}

void DrawPieceHeader(std::int32_t displayRow, std::int32_t) {
  if (Pic0 != nullptr) Pic0->SetFontName(TextFontFace);
  if (Settings.Int(si::FirstShownRow) != 0 || !IsHeaderRow(displayRow)) return;
  const double fine = Settings[si::NoteSpacingFine];
  const std::int32_t y = HeaderLineTop();
  Surface& s = CurrentSurface();
  HeaderFont();
  const double gap = s.TextWidth("1");
  double x = ColumnToX(FirstNoteColumn, 17) + Zoom * fine;
  if (ShownInHeader(1189)) x = DrawKeyLabel(RoundHalfEven(x), y, OpeningKeyIndex()) + gap;
  if (ShownInHeader(1184)) x = DrawMetre(std::max(x, ColumnToX(FirstNoteColumn + 2, 17) + (fine + 45) * Zoom), y) + gap;
  if (ShownInHeader(1188)) DrawTempo(x, y);
}

}  // namespace lor::lornum
