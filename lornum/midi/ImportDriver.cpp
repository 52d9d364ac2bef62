// MIDI import driver of Lornum (`ImportMidiToScore`, `SetUpImportVoices`,
// `ConvertMidiTracks`): the analysed tracks become voices of a new score,
// written as numbered notes, or as staff notes when the import is asked
// for staves (or, asked for nothing, when the first voice is a staff).
#include <algorithm>
#include <utility>

#include "core/Helpers.h"
#include "core/Occupancy.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "lornum/midi/ImportScale.h"
#include "lornum/render/AccidentalRoom.h"
#include "lornum/render/LayoutMetrics.h"
#include "render/Coordinates.h"
#include "lornum/midi/NumberedImportRoom.h"
#include "lornum/midi/NumberedImportPlacement.h"
#include "lornum/midi/RestingRows.h"
#include "marks/KeyTables.h"
#include "midi/ImportLengths.h"
#include "midi/ImportPlacement.h"
#include "midi/ImportSpelling.h"
#include "midi/ImportVoices.h"
#include "midi/MidiImport.h"
#include "midi/MidiImportState.h"
#include "midi/TrackAnalysis.h"

namespace lor {

namespace {

bool RowZeroIsStaff() { return IsStaffLine(0) != 0; }

// The key of the numbered rows: the chosen one, else the file's, else the
// key that best fits the first voice's notes.
int NumberedImportKey() {
  const MidiImportState& m = MidiImport;
  if (m.Options.KeyChosen) return m.Options.KeyIndex;
  if (m.Info.KeyFromFile) return m.Info.KeyIndex;
  return lornum::GuessKeyFromNotes();
}

// The room neighbouring digits need on the page beyond their columns: a
// digit's width (its font's digits take about three fifths of its size, a
// sign's ink a third of the signs' size; the import lays out alike before
// and after the fonts are measured), the blank the page keeps between two
// digits, wider where the later one starts a beat, and a sign with the
// blanks on either side of it, on the columns of the first system, which
// are the narrower; the font sizes are those of the zoom the columns are
// laid out at.
std::vector<CrowdedColumn> CrowdedDigits(const std::vector<lornum::NeighbouringDigit>& closeDigits) {
  constexpr double kDigitWidthOfSize = 0.6;
  constexpr double kSignWidthOfSize = 0.36;
  constexpr double kTwipsAPoint = 20;
  const double digit = kDigitWidthOfSize * static_cast<double>(FontSlots[3].size) * FontScale * kTwipsAPoint;
  const double sign = kSignWidthOfSize * lornum::AccidentalSize() * kTwipsAPoint;
  const double column = std::min(ColumnWidth(0), ColumnWidth(VoicesPerSystem()));
  std::vector<CrowdedColumn> crowded;
  if (column <= 0) return crowded;
  const ImportTiming& t = MidiImport.Timing;
  const std::int64_t bar = t.TicksPerQuarter > 0 ? 4 * static_cast<std::int64_t>(t.BarTicks) / t.TicksPerQuarter + 1 : 0;
  const std::int64_t beat = t.TicksPerQuarter > 0 ? 4 * static_cast<std::int64_t>(t.BeatTicks) / t.TicksPerQuarter : 0;
  const double signed_ = lornum::SignedDigitBlank(digit) + sign + lornum::AccidentalGap();
  for (const lornum::NeighbouringDigit& d : closeDigits) {
    const bool startsBeat = !d.Between && bar > 0 && beat > 0 && d.Position % bar % beat == 0;
    const double blank = d.Signed      ? signed_
                         : d.InTriplet ? lornum::SignedDigitBlank(digit)
                                       : lornum::DigitsBlank(!startsBeat, digit);
    const double extra = (digit + blank) / column - d.Columns;
    if (extra > 0) crowded.push_back({d.Position, extra, d.Row, d.Between});
  }
  return crowded;
}

void WriteNumberedHeadCells() {
  const int key = MidiImport.CurrentKeyIndex;
  for (int row = 0; row < ImportVoiceCount(); ++row) {
    ScoreCell& head = ScoreGrid.At(FirstColumn, kHeadCellSlot, row);
    PutSymbol(head, kCodeKeySignature, FirstColumn, row);
    head.DegreeBit = static_cast<std::uint8_t>(key);
    KeyOffset.at(static_cast<std::size_t>(row) + 1) = key - 2;
  }
}

}  // namespace

bool ImportMidiToScore() {
  // The notation asked for, else the first voice's, is every voice's:
  // numbered rows or staves.
  if (!BeginImportedScore(MidiImport.Notation.value_or(NotationOfVoice(0)))) return false;
  SetUpImportVoices();
  ConvertMidiTracks();
  if (RowZeroIsStaff()) ApplyImportedKey();
  FinishImportedScore();
  return true;
}

void SetUpImportVoices() {
  SetUpImportVoiceTable();
  if (RowZeroIsStaff()) {
    ChooseTrackClefs();
    ApplyImportedKey();
    return;
  }
  MidiImport.CurrentKeyIndex = NumberedImportKey();
  WriteNumberedHeadCells();
  lornum::BuildScaleTable(MidiImport.CurrentKeyIndex);
}

void ConvertMidiTracks() {
  LeanImportedNotes(MidiImport.Tracks, RowZeroIsStaff() ? MidiImport.ImportKeySharps
                                                        : KeySharpsFromTonic(MidiImport.CurrentKeyIndex).value_or(0));
  if (RowZeroIsStaff()) {
    // Staves take the staff program's room for values, signs and grace
    // notes. The first staff row draws its time signature where the notes
    // would begin: two columns keep the first note clear of it.
    MidiImport.Timing.LeadColumns = 2;
    ChooseStaffImportColumns();
    WalkImportedTracks(PlaceImportedNote, PlaceImportedRest);
    SetImportedStemDirections();
  } else {
    lornum::NumberedImportRoom room = lornum::FindNumberedImportRoom(MidiImport.Tracks);
    // The places between sixteenths first: a line keeps each beside its
    // sixteenth.
    MidiImport.Timing.SubColumns = std::move(room.SubColumns);
    FitRoomIntoLines(MidiImport.Timing, std::move(room.Before), lornum::NumberedFirstPosition(),
                     ImportBarLinePosition(ImportedPieceEnd(MidiImport.Tracks)),
                     CrowdedDigits(room.CloseDigits), std::move(room.Squeezed));
    WalkImportedTracks(lornum::PlaceImportedNoteNumbered, lornum::PlaceImportedRestNumbered);
    lornum::HideRestingRows();
  }
}

}  // namespace lor
