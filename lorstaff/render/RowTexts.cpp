#include "lorstaff/render/RowTexts.h"

#include <algorithm>
#include <string>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/RowInfo.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "core/SettingsSet.h"
#include "lorstaff/core/StaffGeometry.h"
#include "lorstaff/render/OutputDevice.h"
#include "lorstaff/render/RowInk.h"
#include "marks/Lyrics.h"
#include "platform/Surface.h"
#include "render/Coordinates.h"
#include "render/PageOptions.h"
#include "render/PrintTarget.h"
#include "render/RedrawFrame.h"
#include "render/RedrawState.h"
#include "render/staff/OctaveMark.h"
#include "render/staff/StaffGlyphs.h"

namespace lor::lorstaff {

namespace {

constexpr int kHideMeterChangesOption = 1191;
constexpr int kHideInstrumentOption = 1182;

void PrintAt(Surface& s, double x, double y, const std::string& text) {
  s.SetCurrentX(x);
  s.SetCurrentY(y);
  s.Print(text, PrintEnd::Stay);
}

void PrintNumberAt(Surface& s, double x, double y, double value) {
  s.SetCurrentX(x);
  s.SetCurrentY(y);
  s.PrintNumber(value, PrintEnd::Stay);
}

void DrawMeter(Surface& s, double x, double y) {
  s.SetFontName(TextFontFace);
  s.SetFontSize(12.0 * FontScale);
  PrintNumberAt(s, x - 40, y + 90, Settings[si::MeterNumerator]);
  PrintAt(s, x + 50, y + 235, "—");
  PrintNumberAt(s, x - 40, y + 330, Settings[si::MeterDenominator]);
}

void DrawTimeSignature(std::int32_t column, std::int32_t displayRow) {
  if (Settings[si::HideMeterChanges] == 1 || Settings[kHideMeterChangesOption] == 0) return;
  if (Settings[si::MeterNumerator] == SettingsSet[0].SetMeterNumerator &&
      Settings[si::MeterDenominator] == SettingsSet[0].SetMeterDenominator)
    return;
  const double x = Settings[si::NoteSpacingFine] + column * kColumnStep + ScoreLeft;
  const double y = SlotToY(14, displayRow) + Settings[si::NoteSpacing];
  DrawMeter(*MainCanvas, x, y);
  if (PrintMode == 1 && PrintTarget != nullptr) DrawMeter(*PrintTarget, x, y);
}

// Twips from a row's start to an instrument's name: clear of the system's
// line, which stands 25 twips into the row.
constexpr double kLabelClearOfSystemLine = 85;

bool IsWide(unsigned char lead) { return lead >= 0x80; }

std::size_t CharacterLength(unsigned char lead) { return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4; }

// Twips between the lowest ink of a row and its first verse.
constexpr double kLyricsBelowNotes = 30;
// The verse lines a lyric box of lyric entry shows.
constexpr int kLyricBoxLines = 2;

// Ten-point lyrics in the text face are set a point smaller on the
// screen, so that a Chinese syllable fills its column; the printout takes
// the lyric font as it is.
void SelectScreenLyricFont(Surface& canvas) {
  const FontSlot& slot = FontSlots[2];
  const bool plain = slot.face == TextFontFace && slot.size == 10;
  canvas.SetFontName(plain ? TextFontFace : slot.face);
  canvas.SetFontSize((plain ? 9.0 : static_cast<double>(slot.size)) * FontScale);
  canvas.SetFontBold(slot.bold != 0);
}

void SelectPrintedLyricFont(Surface& target) {
  const FontSlot& slot = FontSlots[2];
  target.SetFontName(slot.face);
  target.SetFontSize(static_cast<double>(slot.size) * FontScale);
  target.SetFontBold(slot.bold != 0);
}

}  // namespace

void DrawInstrumentLabel(std::int32_t column, std::int32_t displayRow, std::int32_t row) {
  if (MainCanvas == nullptr) return;
  DrawTimeSignature(column, displayRow);
  if (Settings[kHideInstrumentOption] == 1 || !InstrumentName) return;
  const std::int32_t voice = row % VoicesPerSystem();
  const bool drum = Settings[si::VoiceIsDrum + voice] != 0;
  std::string name = InstrumentName(Settings.Int(si::VoiceProgram + voice), drum);
  if (const auto dash = name.find('-'); dash != std::string::npos) name = name.substr(dash + 1);
  const bool printing = PrintMode == 1 && PrintTarget != nullptr;
  Surface& target = printing ? *PrintTarget : *MainCanvas;
  // At the row's start the label stands a slot clear above the clef, the
  // treble clef reaching highest above the staff (measured first: the
  // measure sets the music font).
  const double clefTop = SlotToY(25, displayRow) + StaffGlyphInk(staff_glyph::kTrebleClef).top;
  target.SetFontName(TextFontFace);
  target.SetFontSize(9.0 * FontScale);
  // The system's line asks for the label a column before the row's first
  // column: any column before the notes is the row's start, one label,
  // which begins right of the system's line at the row's start.
  const std::int32_t at = column < FirstNoteColumn ? FirstColumn : column;
  double left = (at + 1) * kColumnStep + ScoreLeft + 30;
  double top = SlotToY(11, displayRow) + 90 + Settings[si::NoteSpacing];
  if (at == FirstColumn) {
    top = std::min(top, clefTop - SlotHeight - target.TextHeight(name));
    left = std::max(left, ColumnToX(FirstColumn, row) + kLabelClearOfSystemLine);
  }
  PrintAt(target, left, top, name);
  MainCanvas->SetFontName(kStaffMusicFace);
}

void DrawRowLabels(std::int32_t row, std::int32_t displayRow) {
  if (MainCanvas == nullptr) return;
  Surface& canvas = *MainCanvas;
  const bool printing = PrintMode == 1 && PrintTarget != nullptr;
  const double y = SlotToY(22, displayRow);
  auto label = [&](const std::string& text) {
    canvas.SetFontName(TextFontFace);
    canvas.SetFontSize(10 * FontScale);
    // Measured on the canvas for both, so the label ends at the same place.
    const double x = ColumnToX(FirstColumn, row) - canvas.TextWidth(text) + 30;
    PrintAt(canvas, x, y, text);
    if (!printing) return;
    PrintTarget->SetFontName(TextFontFace);
    PrintTarget->SetFontSize(10 * FontScale);
    PrintAt(*PrintTarget, x, y, text);
  };
  const std::int32_t voices = VoicesPerSystem();
  if (row >= 0 && row < voices && static_cast<std::size_t>(row) < VoiceLabels.size() &&
      !VoiceLabels[static_cast<std::size_t>(row)].empty())
    label(VoiceLabels[static_cast<std::size_t>(row)]);
  if (RowTable::Valid(row) && !RowInfo[row].RowLabel.empty()) label(RowInfo[row].RowLabel);
}

double FirstVerseTop(std::int32_t row, std::int32_t displayRow) {
  return std::max<double>(SlotToY(LyricSlot, displayRow) + Settings[si::LyricOffset],
                          RowInkBottom(row, displayRow) + kLyricsBelowNotes);
}

double LyricBoxBottom(std::int32_t row, std::int32_t displayRow) {
  if (MainCanvas == nullptr) return -1e9;
  const double top = FirstVerseTop(row, displayRow);
  SelectScreenLyricFont(*MainCanvas);
  const double height = MainCanvas->TextHeight("啊");
  MainCanvas->SetFontBold(false);
  return top + kLyricBoxLines * height;
}

double LastVerseBottom(std::int32_t row, std::int32_t displayRow) {
  if (MainCanvas == nullptr || !LyricRowValid(row) || LyricsOfRow(row).empty()) return -1e9;
  SplitVerses(LyricsOfRow(row), LyricVerses);
  int last = kLyricVerses - 1;
  while (last >= 0 && LyricVerses[static_cast<std::size_t>(last)].empty()) --last;
  if (last < 0) return -1e9;
  const double top = FirstVerseTop(row, displayRow) + Settings[si::NoteSpacing] * last;
  const bool printing = PrintMode == 1 && PrintTarget != nullptr;
  Surface& target = printing ? *PrintTarget : *MainCanvas;
  if (printing)
    SelectPrintedLyricFont(target);
  else
    SelectScreenLyricFont(target);
  const double height = target.TextHeight("啊");
  target.SetFontBold(false);
  return top + height;
}

void DrawRowLyrics(std::int32_t row, std::int32_t displayRow) {
  if (MainCanvas == nullptr || !LyricRowValid(row)) return;
  const std::string& text = LyricsOfRow(row);
  if (text.empty()) return;
  SplitVerses(text, LyricVerses);
  // The others stand under the first (measured first: the measure sets
  // the music font).
  const double firstVerse = FirstVerseTop(row, displayRow);
  const FontSlot& slot = FontSlots[2];
  const bool printing = PrintMode == 1 && PrintTarget != nullptr;
  Surface& canvas = *MainCanvas;
  SelectScreenLyricFont(canvas);
  Surface& target = printing ? *PrintTarget : canvas;
  if (printing) SelectPrintedLyricFont(target);
  // Each syllable starts the width of character 1 of the screen font left
  // of its column.
  const double shift = 15.0 * GlyphWidth(canvas, 1);
  const double offsetX = Settings[si::LyricOffset + 1];
  // On the screen, ten-point lyrics of Chinese characters alone on columns
  // of the standard step are set as whole verses from where the lyric
  // box's text starts: each character advances a column.
  const std::int32_t voices = VoicesPerSystem();
  const bool wholeVerses = !printing && ColumnWidth(row) == kStandardColumnStep &&
                           FontScale * slot.size == 10 && (FirstLineIndent == 0 || row >= voices);
  for (std::size_t k = 0; k < 10; ++k) {
    const std::string& verse = LyricVerses[k];
    double y = firstVerse + Settings[si::NoteSpacing] * static_cast<double>(k);
    if (printing) y = std::min(y, static_cast<double>(PrintPageHeight - 600));
    const bool chineseOnly =
        std::all_of(verse.begin(), verse.end(), [](char c) { return IsWide(static_cast<unsigned char>(c)); });
    if (wholeVerses && chineseOnly) {
      PrintAt(canvas, LyricTextLeft(row) + offsetX, y, verse);
      continue;
    }
    float p = static_cast<float>(FirstNoteColumn);
    for (std::size_t i = 0; i < verse.size();) {
      const auto lead = static_cast<unsigned char>(verse[i]);
      const std::size_t len = std::min(CharacterLength(lead), verse.size() - i);
      if (verse[i] != ' ') PrintAt(target, FractionalColumnToX(p, row) + offsetX - shift, y, verse.substr(i, len));
      p += LyricColumns(lead);
      i += len;
    }
  }
  canvas.SetFontBold(false);
  target.SetFontBold(false);
}

}  // namespace lor::lorstaff
