#include "midi/TrackAnalysis.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/Helpers.h"
#include "core/Startup.h"
#include "marks/KeyTables.h"
#include "marks/PitchSpelling.h"
#include "midi/BarQuantising.h"
#include "midi/GraceNotes.h"
#include "midi/HeldLines.h"
#include "midi/PlayedTimes.h"
#include "midi/ImportLengths.h"
#include "midi/MidiImportHooks.h"
#include "midi/MidiImportState.h"
#include "midi/PickupDetection.h"
#include "midi/TrackCleaning.h"

namespace lor {

std::int64_t TrackTicks(const MidiEventRing& track) {
  std::int64_t total = track.Head().Ticks;
  for (const MidiEventNode* c = track.Head().Next; !c->IsHead(); c = c->Next) total += c->Ticks;
  return total;
}

std::int64_t EndOfLastNote() {
  // A note shorter than a thirty-second counts as reaching that far: the
  // bar line it starts on does not end the piece.
  const std::int64_t least = MidiImport.Timing.TicksPerQuarter / 8 + 1;
  std::int64_t end = 0;
  for (const ImportTrack& t : MidiImport.Tracks) {
    std::int64_t at = t.Events.Head().Ticks, lastOn = -1, lastOff = -1;
    for (const MidiEventNode* c = t.Events.Head().Next; !c->IsHead(); at += c->Ticks, c = c->Next) {
      if (c->Kind == kMidiNote) lastOn = at;
      if (c->Kind == kMidiEnd) lastOff = at;
    }
    // A note the track never ends lasts to the track's end.
    if (lastOn >= 0) end = std::max({end, lastOn > lastOff ? at : lastOff, lastOn + least});
  }
  return end;
}

void CompactNoteTracks() {
  std::vector<ImportTrack> kept;
  MidiImport.TracksBeyondVoices.clear();
  for (ImportTrack& t : MidiImport.Tracks) {
    if (t.Percussion || !TrackHasNotes(t.Events)) continue;
    if (static_cast<int>(kept.size()) == kMaxImportVoices) MidiImport.TracksBeyondVoices.push_back(t.FileTrack);
    else kept.push_back(std::move(t));
  }
  MidiImport.Tracks = std::move(kept);
}

void ApplyImportMetre() {
  MidiImportState& m = MidiImport;
  if (m.Options.Numerator != 0) {
    m.MetreNumerator = m.Options.Numerator;
    m.MetreDenominator = m.Options.Denominator;
  } else if (m.Info.MetreNumerator != 0) {
    m.MetreNumerator = m.Info.MetreNumerator;
    m.MetreDenominator = m.Info.MetreDenominator;
  } else {
    m.MetreNumerator = 4;
    m.MetreDenominator = 4;
  }
  m.Timing = MakeImportTiming(m.Timing.TicksPerQuarter, m.MetreNumerator, m.MetreDenominator);
  // The first voice's notation is the import's: numbered rows or staves.
  const bool numbered = NotationOfVoice(0) == kNumberedNotation;
  m.Timing.NumberedRows = numbered;
  m.Timing.FinestPerSixteenth = numbered ? 2 : 4;
  if (numbered) {
    if (!m.Timing.Compound) m.Timing.GroupTicks = std::min(m.Timing.BeatTicks, m.Timing.TicksPerQuarter);
    m.Timing.RestsShowEighths = true;
  }
}

void AnalyseTrack(MidiEventRing& track, std::int64_t musicStart) {
  const ImportTiming& timing = MidiImport.Timing;
  FoldLeadingEvents(track);
  FoldOtherEvents(track);
  TakeOutGraceNotes(track, timing);
  MergeToStandardLengths(track, timing);
  CollapseChordRuns(track, timing);
  AbsorbOverlappingOffs(track, timing);
  DropZeroLengthOffs(track);
  AbsorbShortGaps(track, timing);
  TakeOutCrowdedNotes(track, timing);
  SplitNotesAtBarlines(track, timing);
  SplitLongRests(track, timing, musicStart);
  DropSliversAfterTheLastBar(track, timing);
  MarkBarlineEvents(track, timing);
  MarkBeatGroups(track, timing);
  MarkBeatOpenings(track, timing);
}

void MarkRestsBeforeMusic(MidiEventRing& track, std::int64_t beats) {
  std::int64_t at = 0;
  for (MidiEventNode* c = track.Head().Next; !c->IsHead() && c->Kind != kMidiNote; c = c->Next) {
    at += c->Ticks;
    if (at > beats) break;
    c->BeforeMusic = true;
  }
}

namespace {

// Where the music of the tracks ends: at the end of its last bar, so that
// a piece the file stops in the middle of a bar ends with that bar filled
// with rests. A piece that begins with a pickup and ends with the rest of
// that bar keeps its last bar short, as it is written.
std::int64_t EndOfLastBar(std::int64_t end, std::int64_t start, const ImportTiming& timing) {
  const std::int64_t bar = timing.BarTicks;
  const double tolerance = timing.TicksPerQuarter / 8.0;
  const std::int64_t into = end % bar;
  if (static_cast<double>(into) <= tolerance) return end;
  if (start % bar != 0 && std::abs(static_cast<double>(into - start % bar)) <= tolerance) return end;
  return end - into + bar;
}

// The silence a track keeps after `end`, past its last note, goes: the
// time after its last events, back to the end of its last note at most.
void LeaveOutSilenceAfter(MidiEventRing& track, std::int64_t end) {
  std::int64_t excess = TrackTicks(track) - end;
  for (MidiEventNode* c = track.Head().Prev; excess > 0 && !c->IsHead() && c->Kind != kMidiNote; c = c->Prev) {
    const std::int64_t cut = std::min<std::int64_t>(excess, c->Ticks);
    c->Ticks -= static_cast<std::int32_t>(cut);
    excess -= cut;
    if (c->Kind == kMidiEnd) break;
  }
}

// Where the file marks the metre the import works in, in the ticks of the
// tracks once the leading grace notes (`graces` ticks) are taken out;
// nothing for a chosen metre or a file that marks none.
std::optional<std::int64_t> FileMetreMark(const MidiImportInfo& info, const ImportOptions& options, std::int64_t graces) {
  if (options.Numerator != 0 || info.MetreNumerator == 0 || info.Metres.empty()) return std::nullopt;
  return std::max<std::int64_t>(0, info.Metres.front().Tick - graces);
}

// Where the file's metre first changes, in the same ticks; nothing for a
// chosen metre or a file that keeps one.
std::optional<std::int64_t> FileMetreChange(const MidiImportInfo& info, const ImportOptions& options, std::int64_t graces) {
  if (options.Numerator != 0 || info.MetreNumerator == 0 || info.MetreChangeTick < 0) return std::nullopt;
  return std::max<std::int64_t>(0, info.MetreChangeTick - graces);
}

// Where the notes of the tracks are struck, in rising order, `start`
// ticks later than the file (ImportTiming::StruckTicks).
std::vector<std::int64_t> StruckTicksOf(const std::vector<ImportTrack>& tracks, std::int64_t start) {
  std::vector<std::int64_t> struck;
  for (const ImportTrack& t : tracks) {
    std::int64_t at = start + t.Events.Head().Ticks;
    for (const MidiEventNode* c = t.Events.Head().Next; !c->IsHead(); at += c->Ticks, c = c->Next)
      if (c->Kind == kMidiNote && (struck.empty() || struck.back() != at)) struck.push_back(at);
  }
  std::sort(struck.begin(), struck.end());
  struck.erase(std::unique(struck.begin(), struck.end()), struck.end());
  return struck;
}

}  // namespace

void AnalyseMidiTracks(std::int64_t lastNoteEnd) {
  MidiImportState& m = MidiImport;
  if (ShowMidiImportOptions) ShowMidiImportOptions(m.Info, m.Options);
  ApplyImportMetre();
  // Grace notes before the first beat shift the whole piece: the times as
  // played are snapped to the sixteenths counted from where the music
  // begins, and the grace notes come out once the lines are parted.
  const std::int64_t shifted = LeadingGraceShift(m.Tracks, m.Timing);
  for (ImportTrack& t : m.Tracks) SnapPlayedTimes(t.Events, m.Timing, shifted);
  SeparateHeldLines(m.Tracks, m.Timing, m.Timing.NumberedRows);
  const std::int64_t graces = TakeOutLeadingGraceNotes(m.Tracks, m.Timing);
  lastNoteEnd -= graces;
  // `InsertStartOffset`: empty beats of the metre's note value before the music.
  // Left at "缺省", a pickup the file begins with gets the time that
  // completes its bar, so that the bar lines fall where the music's do:
  // a first bar the file writes short in a metre of its own, else one the
  // notes show.
  const std::int64_t unit = static_cast<std::int64_t>(4) * m.Timing.TicksPerQuarter / m.MetreDenominator;
  std::int64_t start = 0;
  if (m.Options.StartBeats != 0)
    start = m.Options.StartBeats * unit;
  else if (m.Info.PickupTicks > 0)
    start = std::max<std::int64_t>(0, m.Timing.BarTicks - (m.Info.PickupTicks - graces));
  else
    start = PickupCompletionTicks(m.Tracks, m.MetreNumerator, unit, m.Timing.TicksPerQuarter,
                                  FileMetreMark(m.Info, m.Options, graces), FileMetreChange(m.Info, m.Options, graces));
  m.ScoreTicksAfterFile = start - graces;
  m.MusicStart = start;
  const std::int64_t end = EndOfLastBar(lastNoteEnd + start, start, m.Timing);
  m.Timing.StruckTicks = StruckTicksOf(m.Tracks, start);
  for (ImportTrack& t : m.Tracks) {
    MidiEventRing& ring = t.Events;
    ring.Head().Ticks += static_cast<std::int32_t>(start);
    LeaveOutSilenceAfter(ring, end);
    // `PadTracksToSameLength`: a rest at the end brings every voice to the
    // end of the piece.
    MidiEventNode& pad = ring.InsertAfter(*ring.Head().Prev);
    pad.Kind = kMidiEnd;
    pad.Flag = 1;
    pad.Ticks = static_cast<std::int32_t>(std::max<std::int64_t>(0, end - TrackTicks(ring)));
    AnalyseTrack(ring, start);
    MarkRestsBeforeMusic(ring, start);
  }
  m.FinalBassPitchClass = FinalBassPitchClass(m.Tracks);
}

int FinalBassPitchClass(const std::vector<ImportTrack>& tracks) {
  int lowest = -1;
  for (const ImportTrack& t : tracks) {
    // The last chord: the last note with the chord tones before it.
    const MidiEventNode* node = t.Events.Head().Prev;
    while (!node->IsHead() && node->Kind != kMidiNote) node = node->Prev;
    for (; !node->IsHead() && node->Kind == kMidiNote; node = node->Prev) {
      if (lowest < 0 || node->Key < lowest) lowest = node->Key;
      if (node->Prev->Ticks != 0) break;
    }
  }
  return lowest < 0 ? -1 : lowest % 12;
}

namespace {

// Diatonic steps of the lines that bound the staves: E4 and F5 on the
// treble staff, G2 and A3 on the bass staff (7 steps an octave, C4 at 35).
constexpr int kTrebleBottom = 37, kTrebleTop = 45;
constexpr int kBassBottom = 25, kBassTop = 33;

// Ledger lines a note on step `step` needs on a staff from `bottom` to `top`.
int LedgerLines(int step, int bottom, int top) {
  if (step < bottom) return (bottom - step) / 2;
  if (step > top) return (step - top) / 2;
  return 0;
}

// The ledger lines of each key on either staff, worked out once.
struct LedgerLineTable {
  std::array<std::int8_t, 128> treble{}, bass{};
  LedgerLineTable() {
    for (int key = 1; key < 128; ++key) {
      const int step = SpellPitch(0, key, SpellingLean::None).step;
      treble[static_cast<std::size_t>(key)] = static_cast<std::int8_t>(LedgerLines(step, kTrebleBottom, kTrebleTop));
      bass[static_cast<std::size_t>(key)] = static_cast<std::int8_t>(LedgerLines(step, kBassBottom, kBassTop));
    }
  }
};

const LedgerLineTable& LedgerLinesOfKeys() {
  static const LedgerLineTable table;
  return table;
}

}  // namespace

int LedgerLinesOnStaff(int key, int clef) {
  const LedgerLineTable& table = LedgerLinesOfKeys();
  const std::size_t k = static_cast<std::size_t>(key & 0x7F);
  return clef == kImportBassClef ? table.bass[k] : table.treble[k];
}

void ChooseTrackClefs() {
  // An average pitch alone puts a tenor or a second trombone, whose notes
  // lie around the G below middle C, on the treble staff under three
  // ledger lines; counting the ledger lines each staff needs does not.
  // The tracks of a voice (its melodies) count together.
  std::vector<std::int64_t> treble, bass;
  for (const ImportTrack& track : MidiImport.Tracks) {
    const std::size_t voice = static_cast<std::size_t>(track.Voice);
    if (voice >= VoiceKeyCodes.size()) continue;
    if (treble.size() <= voice) {
      treble.resize(voice + 1, 0);
      bass.resize(voice + 1, 0);
    }
    for (const MidiEventNode* c = track.Events.Head().Next; !c->IsHead(); c = c->Next) {
      if (c->Kind != kMidiNote || c->Key == 0) continue;
      treble[voice] += LedgerLinesOnStaff(c->Key, kImportTrebleClef);
      bass[voice] += LedgerLinesOnStaff(c->Key, kImportBassClef);
    }
  }
  for (std::size_t v = 0; v < treble.size(); ++v)
    VoiceKeyCodes[v] = bass[v] < treble[v] ? kImportBassClef : kImportTrebleClef;
}

}  // namespace lor
