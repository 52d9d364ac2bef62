#include "midi/ImportPlacement.h"

#include <algorithm>
#include <bitset>
#include <cmath>

#include "core/GridGrowth.h"
#include "core/ScoreGrid.h"
#include "core/ScoreLimits.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "core/Undo.h"
#include "marks/ArcTag.h"
#include "midi/ImportAccidentals.h"
#include "midi/ImportLengths.h"
#include "midi/MidiImport.h"
#include "midi/MidiImportState.h"
#include "midi/TrackAnalysis.h"
#include "platform/Rounding.h"

namespace lor {

namespace {

// The position of the bar line after the node being written: the final
// bar of every voice closes the longest track.
std::int64_t BarLineAfter(const MidiEventNode& node) {
  const bool last = BarCodeAfter(node) == kCodeFinalBar;
  return ImportBarLinePosition(last ? ImportPlacement.PieceEndTick : ImportPlacement.NodeEndTick);
}

// A rest too short to write (a sliver left by quantising): nothing is
// written, but the bar line after it is.
void SkipSliver(const MidiEventNode& node, int track) {
  if (EndsWithBar(node)) PlaceImportedBarLine(BarLineAfter(node), track, BarCodeAfter(node));
}

// Whether the track can write the cell found for the node being written:
// one on the grid, after the cell the track wrote last on its row, and
// before the bar line that closes the node's bar. A bar crowded with more
// notes than its row has columns gives its last notes columns back over
// the notes before them, over its bar line or past the grid's last column.
bool ImportCellFree(int track) {
  const int row = ImportPlacement.Row, column = ImportPlacement.Column;
  if (!ScoreGrid.InRange(column, 0, row)) return false;
  const std::pair<int, int> last = ImportPlacement.LastCellOfTrack.at(static_cast<std::size_t>(track));
  if (row == last.first && column <= last.second) return false;
  const std::int64_t bar = std::max(1, MidiImport.Timing.BarTicks);
  const std::int64_t barEnd = (ImportPlacement.NodeStartTick / bar + 1) * bar;
  const ImportGridPlace barLine =
      PlaceForTime(MidiImport.Timing, ImportBarLinePosition(barEnd), ImportVoiceOfTrack(track));
  return barLine.row != row || column < barLine.column;
}

// The last row the score would grow to, 16 rows at a time, to hold `row`.
int GrownLastRow(int row) {
  const int last = Settings.Int(si::LastRow);
  return row <= last ? last : last + 16 * ((row - last + 15) / 16);
}

// The cell of the track's position, the score grown when it lies below
// the last row; false, with what is left out noted, when the score cannot
// hold its line for every voice.
bool PositionImportCell(int track) {
  const double exact = ImportPlacement.TrackPosition.at(static_cast<std::size_t>(track));
  const std::int64_t position = ImportCellPosition(exact);
  const int voice = ImportVoiceOfTrack(track);
  const auto [row, sixteenth] = PlaceForTime(MidiImport.Timing, position, voice);
  const int column = sixteenth + SubColumnOf(MidiImport.Timing, position, exact - static_cast<double>(position));
  if (!ImportLineHeld(row, voice)) {
    ImportPlacement.ScoreFull = true;
    ImportPlacement.VoicesLeftOut |= 1u << (voice & 31);
    std::int64_t& first = ImportPlacement.FirstTickLeftOut;
    if (first < 0 || ImportPlacement.NodeStartTick < first) first = ImportPlacement.NodeStartTick;
    return false;
  }
  if (row > Settings.Int(si::LastRow)) GrowScoreToRow(static_cast<float>(GrownLastRow(row)));
  ImportPlacement.Row = row;
  ImportPlacement.Column = column;
  return true;
}

}  // namespace

std::int64_t ImportCellPosition(double trackPosition) {
  // Parts of a triplet stand one column apart from the beat's start.
  return static_cast<std::int64_t>(std::floor(trackPosition + 1e-9));
}

namespace {

double PositionsOfTicks(const ImportTiming& timing, std::int64_t ticks) {
  return static_cast<double>(ticks) * 4.0 * timing.PositionsPerSixteenth / std::max(1, timing.TicksPerQuarter);
}

// The positions of a bar's notes, its bar line aside.
std::int64_t BarPositions(const ImportTiming& timing) { return RoundHalfEven(PositionsOfTicks(timing, timing.BarTicks)); }

}  // namespace

double ImportPositionOfTick(std::int64_t tick) {
  const ImportTiming& timing = MidiImport.Timing;
  // Asked for every node of every walk: the positions a bar takes with its
  // bar line are kept while the metre and the ticks stay.
  struct BarStride {
    int barTicks = 0, ticksPerQuarter = 0, positionsPerSixteenth = 0;
    std::int64_t positions = 0;
  };
  thread_local BarStride stride;
  if (stride.barTicks != timing.BarTicks || stride.ticksPerQuarter != timing.TicksPerQuarter ||
      stride.positionsPerSixteenth != timing.PositionsPerSixteenth)
    stride = {timing.BarTicks, timing.TicksPerQuarter, timing.PositionsPerSixteenth,
              BarPositions(timing) + timing.PositionsPerSixteenth};
  const std::int64_t bar = std::max(1, timing.BarTicks);
  return static_cast<double>(tick / bar * stride.positions) + PositionsOfTicks(timing, tick % bar);
}

std::int64_t ImportBarLinePosition(std::int64_t tick) {
  const ImportTiming& timing = MidiImport.Timing;
  const std::int64_t bar = std::max(1, timing.BarTicks);
  if (tick > 0 && tick % bar == 0)
    return (tick / bar - 1) * (BarPositions(timing) + timing.PositionsPerSixteenth) + BarPositions(timing);
  return RoundHalfEven(ImportPositionOfTick(tick));
}

std::int64_t ImportedPieceEnd(const std::vector<ImportTrack>& tracks) {
  std::int64_t end = 0;
  for (const ImportTrack& t : tracks) end = std::max(end, TrackTicks(t.Events));
  return end;
}

void ImportWrittenValue(const MidiEventNode& node, std::uint8_t& valueCode, std::uint8_t& dots) {
  const ImportTiming& timing = MidiImport.Timing;
  // A triplet's notes are written as half its span, a tuplet's of more
  // notes as a quarter.
  const std::int64_t shown = node.Triplet == kGroupNone ? node.Ticks
                             : node.TupletNotes > 3     ? node.TripletSixths * timing.BeatTicks / 24
                                                        : node.TripletSixths * timing.BeatTicks / 12;
  // Notes in a row mostly share their length: the last answer is kept.
  struct Written {
    int ticksPerQuarter = 0;
    std::int64_t shown = -1;
    std::uint8_t valueCode = 0, dots = 0;
  };
  thread_local Written last;
  if (last.ticksPerQuarter != timing.TicksPerQuarter || last.shown != shown)
    last = {timing.TicksPerQuarter, shown, TicksToValueCode(timing.TicksPerQuarter, shown),
            TicksToDotCount(timing.TicksPerQuarter, shown)};
  valueCode = last.valueCode;
  dots = last.dots;
}

double ImportedNodeColumns(const MidiEventNode& node, std::uint8_t valueCode, std::uint8_t dots) {
  double columns = 48.0 / valueCode;
  if (dots >= 1) columns += 24.0 / valueCode;
  if (dots >= 2) columns += 12.0 / valueCode;
  if (node.Triplet != kGroupNone) columns = node.TupletNotes > 3 ? columns * 4 / node.TupletNotes : columns * 2 / 3;
  return columns * MidiImport.Timing.PositionsPerSixteenth;
}

std::vector<int> GraceKeysOf(const ImportedChord& chord) {
  std::vector<int> keys;
  auto take = [&](const MidiEventNode& node) {
    for (std::uint8_t k = 0; k < node.GraceCount; ++k) keys.push_back(node.Graces[k]);
  };
  for (const MidiEventNode* tone : chord.Tones) take(*tone);
  take(*chord.Main);
  return keys;
}

SpellingLean GraceLean(const std::vector<int>& graces, std::size_t k, int mainKey) {
  return LeanOfNeighbours(graces[k], k > 0 ? graces[k - 1] : 0, k + 1 < graces.size() ? graces[k + 1] : mainKey);
}

namespace {

// No later node of the track takes time: the ends of notes and the rests
// of no length that close a track are nothing to write.
bool LastOfTrack(const MidiEventNode& node) {
  for (const MidiEventNode* next = node.Next; !next->IsHead(); next = next->Next)
    if (next->Ticks != 0) return false;
  return true;
}

// The notes a chord strikes: its keys, each once, and its grace notes.
int NotesStruckBy(const ImportedChord& chord) {
  std::bitset<128> keys;
  keys.set(chord.Main->Key & 127);
  int graces = chord.Main->GraceCount;
  for (const MidiEventNode* tone : chord.Tones) {
    keys.set(tone->Key & 127);
    graces += tone->GraceCount;
  }
  return static_cast<int>(keys.count()) + graces;
}

}  // namespace

bool EndsWithBar(const MidiEventNode& node) { return node.BarAfter == 1 || LastOfTrack(node); }

std::int16_t BarCodeAfter(const MidiEventNode& node) { return LastOfTrack(node) ? kCodeFinalBar : kCodeBarLine; }

bool ImportLineHeld(int row, int voice) {
  return GrownLastRow(row - voice + Settings.Int(si::VoiceCount) - 1) <= kMaxLastRow;
}

bool IsImportSliver(const MidiEventNode& rest) {
  // Staves write rests down to a sixty-fourth, numbered rows to a thirty-second.
  const ImportTiming& timing = MidiImport.Timing;
  return rest.Triplet == kGroupNone &&
         rest.Ticks < timing.TicksPerQuarter / (4.0 * std::clamp(timing.FinestPerSixteenth, 2, 4));
}

void WalkImportedTracks(void (*note)(const ImportedChord& chord, int track),
                        void (*rest)(const MidiEventNode& rest, int track)) {
  const int tracks = static_cast<int>(MidiImport.Tracks.size());
  ImportPlacement = ImportPlacementState{};
  ForgetImportedAccidentalWalks();
  // The bars regrouped as they are written belong to a new score, whose
  // undo rings start empty.
  const UndoRecordingPause noUndo;
  ImportPlacement.TrackPosition.assign(static_cast<std::size_t>(tracks), 0);
  ImportPlacement.LastCellOfTrack.assign(static_cast<std::size_t>(tracks), {-1, -1});
  ImportPlacement.PieceEndTick = ImportedPieceEnd(MidiImport.Tracks);
  ImportedChord chord;
  for (int t = 0; t < tracks; ++t) {
    chord.Tones.clear();
    const MidiEventRing& ring = MidiImport.Tracks[static_cast<std::size_t>(t)].Events;
    std::int64_t tick = 0;
    for (const MidiEventNode* node = ring.Head().Next; !node->IsHead(); tick += node->Ticks, node = node->Next) {
      if (node->Ticks == 0) {
        if (node->Kind == kMidiNote) chord.Tones.push_back(node);
        continue;
      }
      ImportPlacement.TrackPosition[static_cast<std::size_t>(t)] = ImportPositionOfTick(tick);
      ImportPlacement.NodeStartTick = tick;
      ImportPlacement.NodeEndTick = tick + node->Ticks;
      if (node->Kind == kMidiNote) {
        chord.Main = node;
        ImportPlacement.NotesOfChord = NotesStruckBy(chord);
        note(chord, t);
        chord.Tones.clear();
      } else {
        // Chord tones with no note after them have nothing to sound with.
        chord.Tones.clear();
        if (IsImportSliver(*node)) SkipSliver(*node, t);
        else rest(*node, t);
      }
    }
  }
}

void LeaveOutImportedNotes(ImportLeftOut why, int notes) {
  if (notes <= 0) return;
  ImportNotesLeftOut& left = ImportPlacement.NotesLeftOut[static_cast<std::size_t>(why)];
  left.Notes += notes;
  CountImportedNotesWritten(notes);
  if (left.FirstTick < 0 || ImportPlacement.NodeStartTick < left.FirstTick) left.FirstTick = ImportPlacement.NodeStartTick;
}

void CountImportedNotesWritten(int notes) {
  ImportPlacement.NoteTicksTold.insert(ImportPlacement.NoteTicksTold.end(), static_cast<std::size_t>(std::max(0, notes)),
                                       ImportPlacement.NodeStartTick);
}

bool StartImportedNode(const MidiEventNode& node, int track, std::uint8_t& valueCode, std::uint8_t& dots) {
  // A note's later parts (its tied parts over the rows, over a bar) only
  // cut it short when left out: the note is its first part's, or the first
  // part written.
  std::vector<bool>& cut = ImportPlacement.NoteCutOfTrack;
  if (cut.size() <= static_cast<std::size_t>(track)) cut.resize(static_cast<std::size_t>(track) + 1, false);
  const bool goesOn = node.TiePart == kTieMiddle || node.TiePart == kTieLast;
  const bool strikes = node.Kind == kMidiNote && &node != ImportPlacement.NodeStarted &&
                       (!goesOn || cut[static_cast<std::size_t>(track)]);
  ImportPlacement.NodeStarted = &node;
  ImportPlacement.NodeStrikes = false;
  const int notes = strikes ? ImportPlacement.NotesOfChord : 0;
  // Where a note's part is left out, the part after it strikes the note.
  const auto leaveOut = [&](ImportLeftOut why) {
    if (!strikes) return;
    cut[static_cast<std::size_t>(track)] = node.TiePart == kTieFirst || node.TiePart == kTieMiddle;
    ImportPlacement.NodeStrikes = false;
    LeaveOutImportedNotes(why, notes);
  };
  if (!PositionImportCell(track)) {
    leaveOut(ImportLeftOut::ScoreFull);
    return false;
  }
  // The notes a crowded bar has no column for are left out, but its bar
  // line is still written: without it the bar runs on into the next, and
  // the bars after it lose their time.
  if (!ImportCellFree(track)) {
    leaveOut(ImportLeftOut::Crowded);
    if (EndsWithBar(node)) PlaceImportedBarLine(BarLineAfter(node), track, BarCodeAfter(node));
    return false;
  }
  if (strikes) {
    cut[static_cast<std::size_t>(track)] = false;
    ImportPlacement.NodeStrikes = true;
  }
  ImportPlacement.LastCellOfTrack[static_cast<std::size_t>(track)] = {ImportPlacement.Row, ImportPlacement.Column};
  ImportWrittenValue(node, valueCode, dots);
  return true;
}

std::uint8_t BeamRoleOfGroup(std::uint8_t group) {
  switch (group) {
    case kGroupFirst: return 1;
    case kGroupLast: return 3;
    case kGroupInside: return 2;
    default: return 0;
  }
}

std::int32_t NextImportArcPair() {
  if (ArcPairCounter >= kLastArcPair) {
    ImportPlacement.ArcPairsUsedUp = true;
    return 0;
  }
  return TakeArcPairNumber();
}

void AdvanceImportTrack(const MidiEventNode& node, int track, std::uint8_t valueCode, std::uint8_t dots, bool note) {
  double& position = ImportPlacement.TrackPosition.at(static_cast<std::size_t>(track));
  position += ImportedNodeColumns(node, valueCode, dots);
  if (note) {
    ImportPlacement.LastNoteColumn = ImportPlacement.Column;
    ImportPlacement.LastNoteRow = ImportPlacement.Row;
  }
  if (EndsWithBar(node)) PlaceImportedBarLine(BarLineAfter(node), track, BarCodeAfter(node));
}

}  // namespace lor
