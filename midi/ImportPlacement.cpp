#include "midi/ImportPlacement.h"

#include <cmath>

#include "core/GridGrowth.h"
#include "core/ScoreLimits.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "core/Undo.h"
#include "marks/ArcTag.h"
#include "midi/ImportAccidentals.h"
#include "midi/ImportLengths.h"
#include "midi/MidiImport.h"
#include "midi/MidiImportState.h"
#include "platform/Rounding.h"

namespace lor {

namespace {

// A rest too short to write (a sliver left by quantising): nothing is
// written, but the bar line after it is.
void SkipSliver(const MidiEventNode& node, int track) {
  if (!EndsWithBar(node)) return;
  double& position = ImportPlacement.TrackPosition.at(static_cast<std::size_t>(track));
  PlaceImportedBarLine(RoundHalfEven(position), track, BarCodeAfter(node));
  position = RoundHalfEven(position) + MidiImport.Timing.PositionsPerSixteenth;
}

// The cell of the track's position, the score grown when it lies below
// the last row; false when the score cannot grow that far.
bool PositionImportCell(int track) {
  const double exact = ImportPlacement.TrackPosition.at(static_cast<std::size_t>(track));
  const std::int64_t position = ImportCellPosition(exact);
  const auto [row, sixteenth] = PlaceForTime(MidiImport.Timing, position, track);
  const int column = sixteenth + SubColumnOf(MidiImport.Timing, position, exact - static_cast<double>(position));
  const int last = Settings.Int(si::LastRow);
  if (row > last) {
    const int grown = last + 16 * ((row - last + 15) / 16);
    if (grown > kMaxLastRow) {
      ImportPlacement.ScoreFull = true;
      return false;
    }
    GrowScoreToRow(static_cast<float>(grown));
  }
  ImportPlacement.Row = row;
  ImportPlacement.Column = column;
  return true;
}

}  // namespace

std::int64_t ImportCellPosition(double trackPosition) {
  // Parts of a triplet stand one column apart from the beat's start.
  return static_cast<std::int64_t>(std::floor(trackPosition + 1e-9));
}

void ImportWrittenValue(const MidiEventNode& node, std::uint8_t& valueCode, std::uint8_t& dots) {
  const ImportTiming& timing = MidiImport.Timing;
  const std::int64_t shown = node.Triplet != kGroupNone ? node.TripletBeats * timing.BeatTicks / 2 : node.Ticks;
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
  if (node.Triplet != kGroupNone) columns = columns * 2 / 3;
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

}  // namespace

bool EndsWithBar(const MidiEventNode& node) { return node.BarAfter == 1 || LastOfTrack(node); }

std::int16_t BarCodeAfter(const MidiEventNode& node) { return LastOfTrack(node) ? kCodeFinalBar : kCodeBarLine; }

bool IsImportSliver(const MidiEventNode& rest) { return rest.Ticks < MidiImport.Timing.TicksPerQuarter / 8.0; }

void WalkImportedTracks(void (*note)(const ImportedChord& chord, int track),
                        void (*rest)(const MidiEventNode& rest, int track)) {
  const int tracks = static_cast<int>(MidiImport.Tracks.size());
  ImportPlacement = ImportPlacementState{};
  ForgetImportedAccidentalWalks();
  // The bars regrouped as they are written belong to a new score, whose
  // undo rings start empty.
  const UndoRecordingPause noUndo;
  ImportPlacement.TrackPosition.assign(static_cast<std::size_t>(tracks), 0);
  ImportedChord chord;
  for (int t = 0; t < tracks; ++t) {
    chord.Tones.clear();
    const MidiEventRing& ring = MidiImport.Tracks[static_cast<std::size_t>(t)].Events;
    for (const MidiEventNode* node = ring.Head().Next; !node->IsHead(); node = node->Next) {
      if (node->Kind == kMidiNote) {
        if (node->Ticks == 0) {
          chord.Tones.push_back(node);
          continue;
        }
        chord.Main = node;
        note(chord, t);
        chord.Tones.clear();
      } else if (node->Ticks != 0) {
        // Chord tones with no note after them have nothing to sound with.
        chord.Tones.clear();
        if (IsImportSliver(*node)) SkipSliver(*node, t);
        else rest(*node, t);
      }
    }
  }
}

bool StartImportedNode(const MidiEventNode& node, int track, std::uint8_t& valueCode, std::uint8_t& dots) {
  if (ImportPlacement.ScoreFull || !PositionImportCell(track)) return false;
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
  if (EndsWithBar(node)) {
    PlaceImportedBarLine(RoundHalfEven(position), track, BarCodeAfter(node));
    position = RoundHalfEven(position) + MidiImport.Timing.PositionsPerSixteenth;
  }
}

}  // namespace lor
