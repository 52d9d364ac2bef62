// The analysis passes of the MIDI import on small hand-made tracks: what
// each one does to a line of notes and rests.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <tuple>
#include <random>
#include <utility>
#include <vector>

#include "core/Initialisation.h"
#include "core/PageGeometry.h"
#include "core/ScanSteps.h"
#include "core/Settings.h"
#include "midi/BarQuantising.h"
#include "midi/GraceNotes.h"
#include "midi/HeldLines.h"
#include "midi/ImportLengths.h"
#include "midi/StaffImportLayout.h"
#include "midi/TrackAnalysis.h"
#include "midi/TrackCleaning.h"
#include "tests/InstructionCount.h"

namespace lor {
namespace {

struct Node {
  std::uint8_t kind;
  int key;
  std::int32_t ticks;
  std::uint8_t tie = kTieNone;
  bool operator==(const Node&) const = default;
};
void PrintTo(const Node& n, std::ostream* os) {
  *os << "{" << int(n.kind) << "," << n.key << "," << n.ticks << ",tie " << int(n.tie) << "}";
}

constexpr std::uint8_t N = kMidiNote, E = kMidiEnd, O = kMidiOther;

MidiEventRing Ring(const std::vector<Node>& nodes, std::int32_t headTicks = 0) {
  MidiEventRing ring;
  ring.Head().Ticks = headTicks;
  MidiEventNode* at = &ring.Head();
  for (const Node& n : nodes) {
    MidiEventNode& added = ring.InsertAfter(*at);
    added.Kind = n.kind;
    added.Key = static_cast<std::uint8_t>(n.key);
    added.Ticks = n.ticks;
    added.TiePart = n.tie;
    added.Flag = 1;
    at = &added;
  }
  return ring;
}

std::vector<Node> Nodes(const MidiEventRing& ring) {
  std::vector<Node> out;
  for (const MidiEventNode* c = ring.Head().Next; !c->IsHead(); c = c->Next) out.push_back({c->Kind, c->Key, c->Ticks, c->TiePart});
  return out;
}

std::vector<std::uint8_t> Marks(const MidiEventRing& ring, std::uint8_t MidiEventNode::*field) {
  std::vector<std::uint8_t> out;
  for (const MidiEventNode* c = ring.Head().Next; !c->IsHead(); c = c->Next) out.push_back(c->*field);
  return out;
}

const ImportTiming k44at96 = MakeImportTiming(96, 4, 4);
const ImportTiming k44at480 = MakeImportTiming(480, 4, 4);

TEST(MidiEventRing, InsertsAndRemovesButNeverLosesItsHead) {
  MidiEventRing ring;
  MidiEventNode& a = ring.InsertAfter(ring.Head());
  EXPECT_EQ(ring.Head().Next, &a);
  EXPECT_EQ(ring.Head().Prev, &a);
  EXPECT_EQ(a.Next, &ring.Head());
  MidiEventNode& b = ring.InsertAfter(a);
  ring.Remove(a);
  EXPECT_EQ(ring.Head().Next, &b);
  EXPECT_EQ(b.Prev, &ring.Head());
  EXPECT_EQ(a.Next, &b) << "a removed node keeps its links";
  ring.Remove(ring.Head());
  EXPECT_EQ(ring.Head().Next, &b);
}

TEST(TrackCleaning, TheTimeBeforeTheFirstNoteBecomesOneRestAndTheNoteStays) {
  // A name and a program change, then the first note right after them.
  MidiEventRing ring = Ring({{O, 0, 48}, {O, 5, 0}, {N, 60, 96}, {E, 60, 0}}, 96);
  FoldLeadingEvents(ring);
  EXPECT_EQ(Nodes(ring), (std::vector<Node>{{E, 0, 144}, {N, 60, 96}, {E, 60, 0}}));
  EXPECT_EQ(ring.Head().Ticks, 0);

  MidiEventRing atOnce = Ring({{O, 5, 0}, {N, 60, 96}});
  FoldLeadingEvents(atOnce);
  EXPECT_EQ(Nodes(atOnce), (std::vector<Node>{{N, 60, 96}}));
}

TEST(TrackCleaning, NotesAndTheirEndsMergeOnlyIntoStandardLengths) {
  MidiEventRing ring = Ring({{N, 60, 90}, {E, 60, 6}, {N, 62, 90}, {E, 62, 5}, {O, 0, 0}});
  FoldOtherEvents(ring);
  MergeToStandardLengths(ring, k44at96);
  EXPECT_EQ(Nodes(ring), (std::vector<Node>{{N, 60, 96}, {N, 62, 90}, {E, 62, 5}}));
}

// A note played legato takes the little silence after it, however long
// the note; a beat of silence after it is a rest (quarter = 480): a note
// held over two bars and a half and a quarter rest in 6/8.
TEST(TrackCleaning, ANoteTakesTheSilenceItWasPlayedShortByButNotABeatsRest) {
  const ImportTiming k68 = MakeImportTiming(480, 6, 8);
  MidiEventRing legato = Ring({{N, 69, 3300}, {E, 69, 300}, {N, 71, 240}});
  MergeToStandardLengths(legato, k68);
  EXPECT_EQ(Nodes(legato), (std::vector<Node>{{N, 69, 3600}, {N, 71, 240}}));

  MidiEventRing rest = Ring({{N, 69, 3600}, {E, 69, 480}, {N, 71, 240}});
  MergeToStandardLengths(rest, k68);
  EXPECT_EQ(Nodes(rest), (std::vector<Node>{{N, 69, 3600}, {E, 69, 480}, {N, 71, 240}}));
}

// A played file repeats a few lengths of note and silence: each pair is
// worked out once (core/ScanSteps.h counts the work-outs), and every note
// still takes what its own silence gives it.
TEST(TrackCleaning, ANoteAndSilencePlayedOverAndOverAreWorkedOutOnce) {
  const auto stepsToMerge = [](int times) {
    // 90 + 6 and 93 + 3 fill a quarter; 100 + 92 fills nothing.
    std::vector<Node> played, merged;
    for (int i = 0; i < times; ++i) {
      played.insert(played.end(), {{N, 60, 90}, {E, 60, 6}, {N, 62, 93}, {E, 62, 3}, {N, 64, 100}, {E, 64, 92}});
      merged.insert(merged.end(), {{N, 60, 96}, {N, 62, 96}, {N, 64, 100}, {E, 64, 92}});
    }
    MidiEventRing ring = Ring(played);
    const std::uint64_t before = ScanSteps;
    MergeToStandardLengths(ring, k44at96);
    EXPECT_EQ(Nodes(ring), merged);
    return ScanSteps - before;
  };
  const std::uint64_t few = stepsToMerge(50);
  const std::uint64_t many = stepsToMerge(400);
  EXPECT_LE(many, few) << few << " work-outs for 50 repeats, " << many << " for 400";
}

TEST(TrackCleaning, AChordsLastNoteOffReachesBackOverTheOtherEndsToItsNote) {
  // Struck together and held 90 ticks, a standard 96 after the gap of 6;
  // a gap of 20 is a rest of its own. Two chords in a row: the second is
  // found after the first has merged.
  MidiEventRing held = Ring({{N, 60, 0}, {N, 64, 0}, {N, 67, 90}, {E, 60, 0}, {E, 64, 0}, {E, 67, 6},
                             {N, 62, 0}, {N, 65, 90}, {E, 62, 0}, {E, 65, 6}});
  MergeToStandardLengths(held, k44at96);
  EXPECT_EQ(Nodes(held), (std::vector<Node>{{N, 60, 0}, {N, 64, 0}, {N, 67, 96}, {E, 60, 0}, {N, 62, 0}, {N, 65, 96}}));

  MidiEventRing apart = Ring({{N, 60, 0}, {N, 64, 0}, {N, 67, 90}, {E, 60, 0}, {E, 64, 0}, {E, 67, 20}});
  MergeToStandardLengths(apart, k44at96);
  EXPECT_EQ(Nodes(apart), (std::vector<Node>{{N, 60, 0}, {N, 64, 0}, {N, 67, 90}, {E, 60, 0}, {E, 64, 0}, {E, 67, 20}}));
}

TEST(TrackCleaning, ASpreadChordBecomesChordTonesOfItsLastNote) {
  // Three notes struck 3 and 4 ticks apart, then the chord's end.
  MidiEventRing ring = Ring({{N, 60, 3}, {N, 64, 4}, {N, 67, 89}, {E, 60, 0}, {E, 64, 0}, {E, 67, 288}});
  CollapseChordRuns(ring, k44at96);
  EXPECT_EQ(Nodes(ring)[0], (Node{N, 60, 0}));
  // The second still sounds when the long third starts: no note value is
  // short enough for it, it is a tone of the chord.
  EXPECT_EQ(Nodes(ring)[1], (Node{N, 64, 0}));
  EXPECT_EQ(Nodes(ring)[2], (Node{N, 67, 96}));
  DropZeroLengthOffs(ring);
  SplitNotesAtBarlines(ring, k44at96);
  EXPECT_EQ(Nodes(ring), (std::vector<Node>{{N, 60, 0}, {N, 64, 0}, {N, 67, 96}, {E, 67, 288}}));
}

// A run of thirty-seconds as abc2midi plays it (a tick late, a tick
// short): each note takes the tick after it, and none still sounds when
// the next starts, so none is a tone of the next one's chord.
TEST(TrackCleaning, ThirtySecondsPlayedShortStayNotesOfTheirOwn) {
  std::vector<Node> run{{E, 0, 1}};
  for (int k = 0; k < 8; ++k) run.insert(run.end(), {{N, 69 + k, 59}, {E, 69 + k, 1}});
  run.push_back({N, 81, 480});
  MidiEventRing ring = Ring(run);
  MergeToStandardLengths(ring, k44at480);
  CollapseChordRuns(ring, k44at480);
  std::vector<Node> notes;
  for (const Node& n : Nodes(ring))
    if (n.kind == N) notes.push_back(n);
  ASSERT_EQ(notes.size(), 9u);
  for (std::size_t k = 0; k < 8; ++k) EXPECT_EQ(notes[k], (Node{N, 69 + static_cast<int>(k), 60})) << k;
}

// A note as a file plays it: its key, and the ticks of its start and end.
struct Played {
  int key;
  std::int32_t on, off;
  bool operator==(const Played&) const = default;
};
void PrintTo(const Played& p, std::ostream* os) { *os << "{" << p.key << "," << p.on << "," << p.off << "}"; }

// A track as a file holds it: each note's start and end at their ticks,
// the ends of a tick before its starts.
ImportTrack TrackOf(const std::vector<Played>& notes) {
  std::vector<std::tuple<std::int32_t, int, int>> events;  // tick, 0 end 1 start, key
  for (const Played& p : notes) {
    events.push_back({p.on, 1, p.key});
    events.push_back({p.off, 0, p.key});
  }
  std::stable_sort(events.begin(), events.end(),
                   [](const auto& a, const auto& b) { return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b)); });
  ImportTrack track;
  MidiEventRing& ring = track.Events;
  std::int32_t at = 0;
  MidiEventNode* last = &ring.Head();
  for (const auto& [tick, start, key] : events) {
    last->Ticks = tick - at;
    at = tick;
    MidiEventNode& e = ring.InsertAfter(*last);
    e.Kind = start ? N : E;
    e.Command = start ? kCommandNoteOn : kCommandNoteOff;
    e.Key = static_cast<std::uint8_t>(key);
    e.Velocity = 190;
    e.Flag = 1;
    last = &e;
  }
  return track;
}

// The notes of a track, in the order they start.
std::vector<Played> NotesOf(const ImportTrack& track) {
  std::vector<Played> notes;
  std::map<int, std::vector<std::size_t>> open;
  std::int32_t at = track.Events.Head().Ticks;
  for (const MidiEventNode* c = track.Events.Head().Next; !c->IsHead(); at += c->Ticks, c = c->Next) {
    if (c->Kind == N) {
      open[c->Key].push_back(notes.size());
      notes.push_back({c->Key, at, at});
    } else if (c->Kind == E && !open[c->Key].empty()) {
      notes[open[c->Key].front()].off = at;
      open[c->Key].erase(open[c->Key].begin());
    }
  }
  return notes;
}

// One line of a track as the import writes it: the voice it goes to, its
// melody on a staff of two (2 upper, 1 lower, 0 alone), and its notes.
struct WrittenLine {
  int voice;
  int melody;
  std::vector<Played> notes;
  bool operator==(const WrittenLine&) const = default;
};
void PrintTo(const WrittenLine& l, std::ostream* os) {
  *os << "voice " << l.voice << " melody " << l.melody << " {";
  for (const Played& p : l.notes) PrintTo(p, os);
  *os << "}";
}

std::vector<WrittenLine> SeparatedLines(const std::vector<Played>& notes, bool rowsHoldOneRhythm) {
  std::vector<ImportTrack> tracks;
  tracks.push_back(TrackOf(notes));
  tracks.front().Program = 19;
  SeparateHeldLines(tracks, k44at96, rowsHoldOneRhythm);
  std::vector<WrittenLine> lines;
  for (const ImportTrack& t : tracks) {
    EXPECT_EQ(t.Program, 19);
    lines.push_back({t.Voice, t.Melody, NotesOf(t)});
  }
  return lines;
}

// A voice plays a line of chords whose notes sound as long as their chord
// (quarter = 96): notes held on while others of their track start or end
// go to a line of their own, after their track's, so that each keeps its
// length; notes that start and end together within an octave, or spread
// within a thirty-second, stay one chord, a line keeps its register, and a
// chord stays in its own line where it starts and ends with the melody's
// note; a note played legato ends where the next starts. On staves a
// staff carries two lines, its upper and lower melody, a track whose notes
// lie far beyond either staff takes one for each hand, and a note no line
// is left for ties over, or where it cannot joins the chord begun with it,
// held on, tied, past the chord's end;
// on numbered rows each line takes a row, two a hand but where two would
// cut a note.
TEST(HeldLines, NotesHeldUnderOthersGoToTheirStaffsOtherMelodyOrARowOfTheirOwn) {
  const std::vector<Played> run{{60, 0, 24}, {62, 24, 48}, {64, 48, 72}, {65, 72, 96}, {67, 96, 384}};
  const std::vector<Played> melody{{76, 0, 96}, {74, 96, 192}, {72, 192, 384}};
  const std::vector<Played> broken{{48, 0, 48},    {55, 48, 96},   {52, 96, 144},  {55, 144, 192},
                                   {48, 192, 240}, {55, 240, 288}, {52, 288, 336}, {55, 336, 384}};
  std::vector<Played> piano = melody;
  piano.insert(piano.end(), {{64, 0, 384}, {67, 0, 384}});
  piano.insert(piano.end(), broken.begin(), broken.end());
  piano.push_back({36, 0, 384});
  std::vector<Played> held = run;
  held.insert(held.begin(), {55, 0, 384});
  const struct {
    const char* what;
    std::vector<Played> track;
    std::vector<WrittenLine> staves, rows;
  } cases[] = {
      {"a note held under a run", held, {{0, 2, run}, {0, 1, {{55, 0, 384}}}}, {{0, 0, run}, {1, 0, {{55, 0, 384}}}}},
      {"a chord whose notes end one after the other: on a staff of two lines its lowest goes on, tied, after the "
       "one above it ends, rows of digits take a row more; both keep every length",
       {{60, 0, 288}, {64, 0, 192}, {67, 0, 96}, {72, 288, 384}},
       {{0, 2, {{67, 0, 96}, {72, 288, 384}}}, {0, 1, {{60, 0, 192}, {64, 0, 192}, {60, 192, 288}}}},
       {{0, 0, {{67, 0, 96}, {72, 288, 384}}}, {1, 0, {{64, 0, 192}}}, {2, 0, {{60, 0, 288}}}}},
      {"a held note under two of another voice, then a note of each",
       {{60, 0, 192}, {67, 0, 96}, {65, 96, 192}, {64, 192, 384}, {72, 192, 384}},
       {{0, 2, {{67, 0, 96}, {65, 96, 192}, {72, 192, 384}}}, {0, 1, {{60, 0, 192}, {64, 192, 384}}}},
       {{0, 0, {{67, 0, 96}, {65, 96, 192}, {72, 192, 384}}}, {1, 0, {{60, 0, 192}, {64, 192, 384}}}}},
      {"a chord that starts and ends with the melody's note stays in its line",
       {{72, 0, 96}, {64, 0, 192}, {67, 0, 192}, {71, 96, 192}, {74, 192, 384}, {66, 192, 384}, {69, 192, 384}},
       {{0, 2, {{72, 0, 96}, {71, 96, 192}, {74, 192, 384}}},
        {0, 1, {{64, 0, 192}, {67, 0, 192}, {66, 192, 384}, {69, 192, 384}}}},
       {{0, 0, {{72, 0, 96}, {71, 96, 192}, {74, 192, 384}}},
        {1, 0, {{64, 0, 192}, {67, 0, 192}, {66, 192, 384}, {69, 192, 384}}}}},
      {"two hands of a piano in one rhythm, three octaves apart, on two staves",
       {{78, 0, 96}, {47, 0, 96}, {76, 96, 192}, {43, 96, 192}, {74, 192, 288}, {45, 192, 384}},
       {{0, 0, {{78, 0, 96}, {76, 96, 192}, {74, 192, 288}}}, {1, 0, {{47, 0, 96}, {43, 96, 192}, {45, 192, 384}}}},
       {{0, 0, {{78, 0, 96}, {76, 96, 192}, {74, 192, 288}}}, {1, 0, {{47, 0, 96}, {43, 96, 192}, {45, 192, 384}}}}},
      {"a piano in one track: a melody over a held chord, broken chords over a held bass",
       piano,
       {{0, 2, melody}, {0, 1, {{64, 0, 384}, {67, 0, 384}}}, {1, 2, broken}, {1, 1, {{36, 0, 384}}}},
       {{0, 0, melody}, {1, 0, {{64, 0, 384}, {67, 0, 384}}}, {2, 0, broken}, {3, 0, {{36, 0, 384}}}}},
      {"a melody with a note held a little under it: its row holds almost only rests, but the note keeps its length",
       {{72, 0, 96},
        {60, 0, 150},
        {74, 96, 192},
        {76, 192, 288},
        {77, 288, 384},
        {79, 384, 480},
        {77, 480, 576},
        {76, 576, 672},
        {74, 672, 768}},
       {{0,
         2,
         {{72, 0, 96},
          {74, 96, 192},
          {76, 192, 288},
          {77, 288, 384},
          {79, 384, 480},
          {77, 480, 576},
          {76, 576, 672},
          {74, 672, 768}}},
        {0, 1, {{60, 0, 150}}}},
       {{0,
         0,
         {{72, 0, 96},
          {74, 96, 192},
          {76, 192, 288},
          {77, 288, 384},
          {79, 384, 480},
          {77, 480, 576},
          {76, 576, 672},
          {74, 672, 768}}},
        {1, 0, {{60, 0, 150}}}}},
      {"a triplet's second and third notes held to the end of the note under them: on a staff the third goes on "
       "top of the second, tied over from there; rows of digits take a row more",
       {{50, 0, 288}, {55, 64, 288}, {57, 128, 288}, {50, 288, 384}},
       {{0, 2, {{55, 64, 128}, {57, 128, 288}, {55, 128, 288}}}, {0, 1, {{50, 0, 288}, {50, 288, 384}}}},
       {{0, 0, {{57, 128, 288}}}, {1, 0, {{55, 64, 288}}}, {2, 0, {{50, 0, 288}, {50, 288, 384}}}}},
      {"a triplet's third note held with the note under it past the bass that comes in below them: on a staff the "
       "held note goes on, tied, in the chord of the other melody, and the bass takes its line",
       {{50, 0, 380}, {55, 64, 128}, {57, 128, 380}, {43, 192, 576}},
       {{0, 2, {{55, 64, 128}, {57, 128, 192}, {50, 192, 380}, {57, 192, 380}}},
        {0, 1, {{50, 0, 192}, {43, 192, 576}}}},
       {{0, 0, {{55, 64, 128}, {57, 128, 380}}}, {1, 0, {{50, 0, 380}}}, {2, 0, {{43, 192, 576}}}}},
      {"a note played legato into the next",
       {{60, 0, 110}, {62, 96, 192}},
       {{0, 0, {{60, 0, 96}, {62, 96, 192}}}},
       {{0, 0, {{60, 0, 96}, {62, 96, 192}}}}},
      {"a spread chord, struck with its first tone",
       {{60, 0, 288}, {64, 3, 288}, {67, 7, 288}},
       {{0, 0, {{60, 0, 288}, {64, 0, 288}, {67, 0, 288}}}},
       {{0, 0, {{60, 0, 288}, {64, 0, 288}, {67, 0, 288}}}}},
      {"a chord rolled over more than a thirty-second, struck with its first tone",
       {{60, 0, 288}, {64, 10, 288}, {67, 20, 288}, {72, 30, 288}},
       {{0, 0, {{60, 0, 288}, {64, 0, 288}, {67, 0, 288}, {72, 0, 288}}}},
       {{0, 0, {{60, 0, 288}, {64, 0, 288}, {67, 0, 288}, {72, 0, 288}}}}},
      {"a rolled chord of five tones: a chord of digits holds four",
       {{48, 0, 192}, {52, 5, 192}, {55, 10, 192}, {60, 15, 192}, {64, 20, 192}, {62, 192, 384}},
       {{0, 0, {{48, 0, 192}, {52, 0, 192}, {55, 0, 192}, {60, 0, 192}, {64, 0, 192}, {62, 192, 384}}}},
       {{0, 0, {{52, 0, 192}, {55, 0, 192}, {60, 0, 192}, {64, 0, 192}, {62, 192, 384}}}, {1, 0, {{48, 0, 192}}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SeparatedLines(c.track, false), c.staves) << "staves";
    EXPECT_EQ(SeparatedLines(c.track, true), c.rows) << "numbered rows";
  }
}

// On numbered rows a line that fits in the rests of the track's other
// lines takes no row of its own: a piano in one track whose left hand, in
// its second bar, holds a note under its eighths or strikes a chord of six
// tones (more than a chord of digits holds) while the right hand rests
// writes those notes in the right hand's row, each at its time with its
// length. Where the right hand plays on, the left hand's second line keeps
// its row.
TEST(HeldLines, OnNumberedRowsALineThatFitsInTheOtherLinesRestsTakesNoRowOfItsOwn) {
  const std::vector<Played> right{{76, 0, 96}, {77, 96, 192}, {79, 192, 288}, {77, 288, 384}, {76, 768, 1152}};
  const std::vector<Played> playingOn{{76, 384, 768}};
  const std::vector<Played> left{{43, 0, 96}, {47, 96, 192}, {45, 192, 288}, {43, 288, 384}, {36, 768, 1152}};
  std::vector<Played> eighths;
  for (int k = 0; k < 8; ++k) eighths.push_back({k % 2 == 0 ? 43 : 47, 384 + 48 * k, 432 + 48 * k});
  const std::vector<Played> held{{33, 384, 768}};
  const std::vector<Played> sixTones{{36, 384, 768}, {40, 384, 768}, {43, 384, 768},
                                     {47, 384, 768}, {50, 384, 768}, {53, 384, 768}};
  const auto join = [](std::vector<std::vector<Played>> parts) {
    std::vector<Played> all;
    for (const std::vector<Played>& p : parts) all.insert(all.end(), p.begin(), p.end());
    std::stable_sort(all.begin(), all.end(), [](const Played& a, const Played& b) { return a.on < b.on; });
    return all;
  };
  const struct {
    const char* what;
    std::vector<Played> track;
    std::vector<WrittenLine> rows;
  } cases[] = {
      {"a note held under the left hand's eighths",
       join({right, left, eighths, held}),
       {{0, 0, join({right, held})}, {1, 0, join({left, eighths})}}},
      {"a chord of six tones in the left hand",
       join({right, left, sixTones}),
       {{0, 0, join({right, {{36, 384, 768}, {53, 384, 768}}})},
        {1, 0, join({left, {{40, 384, 768}, {43, 384, 768}, {47, 384, 768}, {50, 384, 768}}})}}},
      {"a note held under the left hand's eighths while the right hand plays on",
       join({right, playingOn, left, eighths, held}),
       {{0, 0, join({right, playingOn})},
        {1, 0, join({{{43, 0, 96}, {47, 96, 192}, {45, 192, 288}, {43, 288, 384}}, eighths})},
        {2, 0, {{33, 384, 768}, {36, 768, 1152}}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SeparatedLines(c.track, true), c.rows);
  }
}

// A note tied over is cut into parts, each after the first going on from
// the part before by a tie whose two ends name it, also where the parts
// stand in the two melodies of a staff: the triplet's second note under
// its third, the held note in the chord of the other melody.
TEST(HeldLines, ANoteTiedOverGoesOnFromItsPartBefore) {
  const struct {
    const char* what;
    std::vector<Played> track;
    int key;
    std::int32_t cut;  // where the tied part starts
  } cases[] = {
      {"a triplet's second and third notes held to the end", {{50, 0, 288}, {55, 64, 288}, {57, 128, 288}}, 55, 128},
      {"a held note past the bass that comes in",
       {{50, 0, 380}, {55, 64, 128}, {57, 128, 380}, {43, 192, 576}},
       50,
       192},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<ImportTrack> tracks;
    tracks.push_back(TrackOf(c.track));
    SeparateHeldLines(tracks, k44at96, false);
    // The ties each part goes on in and goes on from, by where it starts.
    std::map<std::int32_t, std::pair<std::uint32_t, std::uint32_t>> ties;
    for (const ImportTrack& t : tracks) {
      std::int32_t at = t.Events.Head().Ticks;
      for (const MidiEventNode* n = t.Events.Head().Next; !n->IsHead(); at += n->Ticks, n = n->Next)
        if (n->Kind == N && n->Key == c.key) ties[at] = {n->TieOn, n->TieFrom};
    }
    ASSERT_EQ(ties.size(), 2u);
    const auto first = ties.begin(), part = std::next(ties.begin());
    EXPECT_EQ(part->first, c.cut);
    EXPECT_NE(first->second.first, 0u);
    EXPECT_EQ(first->second.first, part->second.second);
    EXPECT_EQ(first->second.second, 0u);
    EXPECT_EQ(part->second.first, 0u);
  }
}

// The notes of all the lines a track is parted into, in the order they
// start, the lower first of those that start together.
std::vector<Played> ByStart(std::vector<Played> notes) {
  std::sort(notes.begin(), notes.end(),
            [](const Played& a, const Played& b) { return std::tie(a.on, a.key) < std::tie(b.on, b.key); });
  return notes;
}
std::vector<Played> AllLinesNotes(const std::vector<Played>& track, bool rowsHoldOneRhythm) {
  std::vector<Played> written;
  for (const WrittenLine& line : SeparatedLines(track, rowsHoldOneRhythm))
    written.insert(written.end(), line.notes.begin(), line.notes.end());
  return ByStart(std::move(written));
}

// A note that sounds on into a note of another voice and ends where its
// own line goes on (or a few ticks before, as played), or that was struck
// with a note the other voice goes on from, is held, not played legato:
// it keeps its length on a staff and on numbered rows (the latter where
// that takes no row more), above or below the voice it sounds with. A note
// that ends well before the next starts is still played legato.
TEST(HeldLines, ANoteHeldUntilItsLineGoesOnKeepsItsLength) {
  const struct {
    const char* what;
    std::vector<Played> track;
    std::vector<Played> written;  // every note as the import keeps it, in the order they start
    std::vector<Played> rowsWritten = {};  // on numbered rows, where they differ
  } cases[] = {
      {"a dotted quarter under a voice that moves on the beat",
       {{71, 0, 96}, {67, 0, 144}, {69, 96, 240}, {66, 144, 168}, {64, 168, 192}},
       {{71, 0, 96}, {67, 0, 144}, {69, 96, 240}, {66, 144, 168}, {64, 168, 192}}},
      {"a dotted eighth under eighths",
       {{69, 0, 48}, {65, 0, 72}, {68, 48, 96}, {66, 72, 96}},
       {{69, 0, 48}, {65, 0, 72}, {68, 48, 96}, {66, 72, 96}}},
      {"a dotted quarter over a voice that moves on the beat",
       {{69, 0, 144}, {65, 0, 96}, {66, 96, 192}, {75, 144, 192}},
       {{69, 0, 144}, {65, 0, 96}, {66, 96, 192}, {75, 144, 192}}},
      {"a melody note over a chord struck off the beat",
       {{77, 0, 72}, {70, 48, 96}, {73, 48, 96}, {75, 72, 96}},
       {{77, 0, 72}, {70, 48, 96}, {73, 48, 96}, {75, 72, 96}}},
      {"a dotted quarter released a few ticks before its line goes on",
       {{71, 0, 96}, {67, 0, 141}, {69, 96, 240}, {66, 144, 168}, {64, 168, 192}},
       {{71, 0, 96}, {67, 0, 141}, {69, 96, 240}, {66, 144, 168}, {64, 168, 192}}},
      {"a bass eighth struck with a triplet whose second note follows the first: numbered rows, which would "
       "take a row more for it through the whole piece, play it as far as the triplet's first note",
       {{55, 0, 48}, {59, 0, 32}, {62, 32, 64}, {67, 64, 96}},
       {{55, 0, 48}, {59, 0, 32}, {62, 32, 64}, {67, 64, 96}},
       {{55, 0, 32}, {59, 0, 32}, {62, 32, 64}, {67, 64, 96}}},
      {"a note played legato a sixteenth into a short note",
       {{60, 0, 120}, {62, 96, 144}, {64, 144, 192}},
       {{60, 0, 96}, {62, 96, 144}, {64, 144, 192}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const bool rows : {false, true}) {
      SCOPED_TRACE(rows ? "numbered rows" : "staves");
      EXPECT_EQ(AllLinesNotes(c.track, rows), ByStart(rows && !c.rowsWritten.empty() ? c.rowsWritten : c.written));
    }
  }
}

// A note that starts a little after another and ends with it is a tone
// of a rolled chord only where it does not go on from a note of its own
// line: a sixteenth after a dotted eighth against a triplet's last third,
// above it or below it, keeps its time, while a chord rolled after the
// notes before it have ended is struck with its first tone.
TEST(HeldLines, ANoteGoingOnFromItsOwnLineIsNoToneOfARolledChord) {
  const struct {
    const char* what;
    std::vector<Played> track;
    std::vector<Played> written;
  } cases[] = {
      {"a sixteenth above a triplet's last third",
       {{78, 0, 72}, {59, 0, 32}, {62, 32, 64}, {66, 64, 96}, {76, 72, 96}},
       {{78, 0, 72}, {59, 0, 32}, {62, 32, 64}, {66, 64, 96}, {76, 72, 96}}},
      {"a sixteenth below a triplet's last third",
       {{48, 0, 72}, {60, 0, 32}, {64, 32, 64}, {55, 64, 96}, {50, 72, 96}},
       {{48, 0, 72}, {60, 0, 32}, {64, 32, 64}, {55, 64, 96}, {50, 72, 96}}},
      {"a chord rolled after the notes before it ended",
       {{72, 0, 96}, {60, 96, 192}, {64, 104, 192}, {67, 108, 192}},
       {{72, 0, 96}, {60, 96, 192}, {64, 96, 192}, {67, 96, 192}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const bool rows : {false, true}) {
      SCOPED_TRACE(rows ? "numbered rows" : "staves");
      EXPECT_EQ(AllLinesNotes(c.track, rows), ByStart(c.written));
    }
  }
}

// An import makes at most sixteen voices: with no room for another row, a
// note held under a run starts as a tone of the chord it begins with; on
// a staff it keeps its own melody, which takes no voice of its own.
TEST(HeldLines, AtTheMostVoicesAHeldNoteStaysInItsTracksRowButKeepsItsMelody) {
  for (const bool rows : {true, false}) {
    SCOPED_TRACE(rows ? "numbered rows" : "staves");
    std::vector<ImportTrack> tracks;
    tracks.push_back(TrackOf({{48, 0, 384}, {60, 0, 24}, {62, 24, 48}}));
    for (int t = 1; t < kMaxImportVoices; ++t) tracks.push_back(TrackOf({{72, 0, 384}}));
    SeparateHeldLines(tracks, k44at96, rows);
    ASSERT_EQ(tracks.size(), static_cast<std::size_t>(kMaxImportVoices) + (rows ? 0 : 1));
    EXPECT_EQ(tracks.back().Voice, kMaxImportVoices - 1);
    if (rows) {
      EXPECT_EQ(NotesOf(tracks.front()), (std::vector<Played>{{48, 0, 24}, {60, 0, 24}, {62, 24, 48}}));
    } else {
      EXPECT_EQ(NotesOf(tracks[0]), (std::vector<Played>{{60, 0, 24}, {62, 24, 48}}));
      EXPECT_EQ(NotesOf(tracks[1]), (std::vector<Played>{{48, 0, 384}}));
      EXPECT_EQ(tracks[1].Voice, 0);
    }
  }
}

TEST(TrackCleaning, AShortNoteTakesAShortGapButALongerNoteKeepsIt) {
  MidiEventRing ring = Ring({{N, 60, 10}, {E, 60, 50}, {N, 62, 30}, {E, 62, 50}});
  AbsorbShortGaps(ring, k44at96);
  EXPECT_EQ(Nodes(ring), (std::vector<Node>{{N, 60, 60}, {N, 62, 30}, {E, 62, 50}}));
  // A thirty-second at the end of a run keeps the rest after it.
  MidiEventRing run = Ring({{N, 60, 12}, {N, 62, 12}, {E, 62, 36}, {N, 64, 48}});
  AbsorbShortGaps(run, k44at96);
  EXPECT_EQ(Nodes(run), (std::vector<Node>{{N, 60, 12}, {N, 62, 12}, {E, 62, 36}, {N, 64, 48}}));
}

TEST(BarQuantising, NotesCrossingABarLineAreTiedUnlessOnlyASliverCrosses) {
  MidiEventRing whole = Ring({{N, 60, 480}, {E, 60, 288}});
  SplitNotesAtBarlines(whole, k44at96);
  EXPECT_EQ(Nodes(whole), (std::vector<Node>{{N, 60, 384, kTieFirst}, {N, 60, 96, kTieLast}, {E, 60, 288}}));

  // 8 ticks past the line: the note fills its bar, the sliver is no note.
  MidiEventRing over = Ring({{N, 60, 288}, {N, 62, 104}});
  SplitNotesAtBarlines(over, k44at96);
  EXPECT_EQ(Nodes(over), (std::vector<Node>{{N, 60, 288}, {N, 62, 96}, {E, 62, 0}}));

  // A note played 5 ticks early starts on the bar line, untied.
  MidiEventRing early = Ring({{N, 60, 379}, {N, 62, 101}});
  SplitNotesAtBarlines(early, k44at96);
  EXPECT_EQ(Nodes(early), (std::vector<Node>{{N, 60, 384}, {E, 62, 0}, {N, 62, 96}}));
}

// A note held over three bars and a beat is one chain: every part but the
// first is tied from the part before, every part but the last to the next.
TEST(BarQuantising, ANoteHeldOverSeveralBarsIsOneChainOfTies) {
  MidiEventRing held = Ring({{N, 60, 3 * 384 + 96}, {E, 60, 288}});
  SplitNotesAtBarlines(held, k44at96);
  EXPECT_EQ(Nodes(held), (std::vector<Node>{{N, 60, 384, kTieFirst},
                                            {N, 60, 384, kTieMiddle},
                                            {N, 60, 384, kTieMiddle},
                                            {N, 60, 96, kTieLast},
                                            {E, 60, 288}}));
}

// Notes closer together than a sixteenth stand on the grid of the value
// their beat needs, each for about as long as it sounds, or, seven to a
// beat, take their seventh of it each as a septuplet; notes that not even
// a sixty-fourth parts are grace notes of the note after them, and none is
// a chord tone.
TEST(BarQuantising, FastNotesTakeTheValuesThatFitAndTheTooCloseOnesAreGraceNotes) {
  const struct {
    const char* what;
    int notes;                  // evenly within the first beat, then a quarter
    int ticksPerQuarter;
    std::vector<std::int32_t> lengths;  // of the notes written
    int graces;                 // of the notes written
  } cases[] = {
      {"seven notes: a septuplet", 7, 96, {13, 14, 14, 13, 14, 14, 14, 96}, 0},
      {"four notes: sixteenths", 4, 96, {24, 24, 24, 24, 96}, 0},
      {"nineteen notes: sixteen sixty-fourths", 19, 384,
       {24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 384}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ImportTiming timing = MakeImportTiming(c.ticksPerQuarter, 4, 4);
    std::vector<Node> nodes;
    for (int k = 0; k < c.notes; ++k)
      nodes.push_back({N, 60 + k, (k + 1) * c.ticksPerQuarter / c.notes - k * c.ticksPerQuarter / c.notes});
    nodes.push_back({N, 80, c.ticksPerQuarter});
    nodes.push_back({E, 80, 2 * c.ticksPerQuarter});
    MidiEventRing ring = Ring(nodes);
    TakeOutCrowdedNotes(ring, timing);
    SplitNotesAtBarlines(ring, timing);
    std::vector<std::int32_t> lengths;
    int graces = 0;
    for (const MidiEventNode* n = ring.Head().Next; !n->IsHead(); n = n->Next) {
      if (n->Kind != kMidiNote) continue;
      EXPECT_NE(n->Ticks, 0) << "key " << int(n->Key) << " is no chord tone";
      lengths.push_back(n->Ticks);
      graces += n->GraceCount;
    }
    EXPECT_EQ(lengths, c.lengths);
    EXPECT_EQ(graces, c.graces);
  }
}

// LilyPond plays a grace note before the beat in the time of the note
// before it: after a note tied over three beats and a half, which no one
// value shows, the grace note starts off the grid of sixty-fourths and is
// a grace note of the note after it (quarter = 384).
TEST(GraceNotes, AGraceNoteAfterALongTieIsTakenOut) {
  MidiEventRing ring = Ring({{N, 59, 1300}, {E, 59, 0}, {N, 61, 43}, {E, 61, 1}, {N, 59, 192}, {E, 59, 0}});
  TakeOutGraceNotes(ring, MakeImportTiming(384, 4, 4));
  EXPECT_EQ(Nodes(ring), (std::vector<Node>{{N, 59, 1300}, {E, 59, 44}, {N, 59, 192}, {E, 59, 0}}));
  const MidiEventNode& main = *ring.Head().Prev->Prev;
  ASSERT_EQ(main.GraceCount, 1);
  EXPECT_EQ(main.Graces[0], 61);
}

// A run of thirty-seconds played two ticks late and a little short
// (quarter = 96) up to a quarter on the beat: the silence before the last
// thirty-second is no rest that a grace note took its time from, and the
// last thirty-second stays a note of the run.
TEST(GraceNotes, ARunsLastNotePlayedALittleLateIsNoGraceNote) {
  std::vector<Node> run{{E, 0, 50}};
  for (int k = 0; k < 4; ++k) run.insert(run.end(), {{N, 69 + k, 10}, {E, 69 + k, 2}});
  run.back().ticks = 0;
  run.insert(run.end(), {{N, 74, 96}, {E, 74, 0}});
  MidiEventRing ring = Ring(run);
  TakeOutGraceNotes(ring, k44at96);
  int notes = 0, graces = 0;
  for (const MidiEventNode* n = ring.Head().Next; !n->IsHead(); n = n->Next) {
    notes += n->Kind == kMidiNote;
    graces += n->GraceCount;
  }
  EXPECT_EQ(notes, 5);
  EXPECT_EQ(graces, 0);
}

TEST(BarQuantising, HumanisedLengthsSnapToTheirValuesWithoutStrayRests) {
  MidiEventRing ring = Ring({{N, 60, 475}, {N, 62, 490}, {N, 64, 470}, {N, 65, 485}, {N, 67, 1920}});
  SplitNotesAtBarlines(ring, k44at480);
  EXPECT_EQ(Nodes(ring), (std::vector<Node>{{N, 60, 480}, {N, 62, 480}, {N, 64, 480}, {N, 65, 480}, {N, 67, 1920}}));

  // A dotted quarter and an eighth in 2/4 keep their rhythm.
  MidiEventRing dotted = Ring({{N, 60, 140}, {N, 62, 52}});
  SplitNotesAtBarlines(dotted, MakeImportTiming(96, 2, 4));
  EXPECT_EQ(Nodes(dotted), (std::vector<Node>{{N, 60, 144}, {N, 62, 48}}));
}

// A thirty-second a line plays between rests, as a run's note does that
// went to a line of its own, stands at its time for its length, whether
// on the beat or a thirty-second into it, after a note or a rest, on the
// finest grid of staves and of numbered rows.
TEST(BarQuantising, AThirtySecondBetweenRestsKeepsItsTimeAndLength) {
  const struct {
    const char* what;
    int ticksPerQuarter, finestPerSixteenth;
    std::int32_t before;  // a rest, or a quarter and then a rest, before the note
    bool quarterFirst;
  } cases[] = {
      {"on the beat", 480, 2, 0, false},
      {"a thirty-second into the beat", 480, 2, 60, false},
      {"three thirty-seconds into the beat", 480, 2, 180, false},
      {"a thirty-second into the second beat, after a quarter", 480, 2, 60, true},
      {"a thirty-second into the beat, quarter = 384", 384, 2, 48, false},
      {"a thirty-second into the beat, on staves", 480, 4, 60, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ImportTiming timing = MakeImportTiming(c.ticksPerQuarter, 4, 4);
    timing.FinestPerSixteenth = c.finestPerSixteenth;
    const std::int32_t q = c.ticksPerQuarter, note = q / 8;
    std::vector<Node> nodes;
    if (c.quarterFirst) nodes.push_back({N, 72, q});
    if (c.before > 0) nodes.push_back({E, 72, c.before});
    nodes.push_back({N, 60, note});
    const std::int32_t start = (c.quarterFirst ? q : 0) + c.before;
    nodes.push_back({E, 60, 4 * q - start - note});
    MidiEventRing ring = Ring(nodes);
    SplitNotesAtBarlines(ring, timing);
    std::int64_t at = 0;
    bool found = false;
    for (const MidiEventNode* n = ring.Head().Next; !n->IsHead(); at += n->Ticks, n = n->Next)
      if (n->Kind == kMidiNote && n->Key == 60) {
        found = true;
        EXPECT_EQ(at, start);
        EXPECT_EQ(n->Ticks, note);
      }
    EXPECT_TRUE(found);
  }
}

TEST(BarQuantising, WhatABarCannotHoldInItsNotesIsWrittenAfterThem) {
  // Two dotted quarters and a note a sixteenth short of a quarter.
  MidiEventRing ring = Ring({{N, 60, 144}, {N, 62, 144}, {N, 64, 72}, {N, 65, 96}});
  SplitNotesAtBarlines(ring, k44at96);
  const std::vector<Node> nodes = Nodes(ring);
  std::int64_t sum = 0;
  for (std::size_t i = 0; i < 4; ++i) sum += nodes[i].ticks;
  EXPECT_EQ(sum, 384) << "the bar still ends on its line";
  for (const Node& n : nodes) EXPECT_NE(MatchStandardLength(k44at96, n.ticks), 0) << n.ticks;
}

TEST(BarQuantising, ABeatInThreeBecomesATriplet) {
  const ImportTiming t = MakeImportTiming(480, 2, 4);
  MidiEventRing ring = Ring({{N, 60, 159}, {E, 60, 1}, {N, 62, 159}, {E, 62, 1}, {N, 64, 160}, {N, 65, 480}});
  SplitNotesAtBarlines(ring, t);
  EXPECT_EQ(Marks(ring, &MidiEventNode::Triplet),
            (std::vector<std::uint8_t>{kGroupFirst, kGroupNone, kGroupInside, kGroupNone, kGroupLast, kGroupNone}));
  EXPECT_EQ(Nodes(ring)[0].ticks, 160);
  EXPECT_EQ(Nodes(ring)[1].ticks, 0);

  // Straight eighths and sixteenths stay as they are.
  MidiEventRing straight = Ring({{N, 60, 240}, {N, 62, 120}, {N, 64, 120}, {N, 65, 480}});
  SplitNotesAtBarlines(straight, t);
  for (const std::uint8_t mark : Marks(straight, &MidiEventNode::Triplet)) EXPECT_EQ(mark, kGroupNone);
}

// Three chords struck on a beat's thirds, one or all of them played short
// (staccato, half their part), are a triplet of the beat, on staves and on
// numbered rows alike: not two triplets of half the beat with rests
// between, nor with a note tied across their join.
TEST(BarQuantising, StruckNotesPlayedShortOnABeatsThirdsAreItsTriplet) {
  const struct {
    const char* what;
    std::vector<bool> shortPart;  // which of the three parts plays half its length
  } cases[] = {
      {"the last part short", {false, false, true}},
      {"the middle part short", {false, true, false}},
      {"the first part short", {true, false, false}},
      {"every part short", {true, true, true}},
  };
  for (const auto& c : cases) {
    for (const bool numbered : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (numbered ? ", numbered rows" : ", staves"));
      ImportTiming timing = MakeImportTiming(96, 2, 4);
      timing.NumberedRows = numbered;
      std::vector<Node> in;
      for (int beat = 0; beat < 2; ++beat)
        for (int p = 0; p < 3; ++p) {
          const std::uint8_t key = static_cast<std::uint8_t>(72 - 2 * p);
          if (c.shortPart[p]) {
            in.push_back({N, key, 16});
            in.push_back({E, key, 16});
          } else {
            in.push_back({N, key, 32});
          }
        }
      MidiEventRing ring = Ring(in);
      SplitNotesAtBarlines(ring, timing);
      std::vector<std::uint8_t> marks;
      std::vector<std::int32_t> ticks;
      for (const MidiEventNode* n = ring.Head().Next; !n->IsHead(); n = n->Next)
        if (n->Kind == kMidiNote) {
          marks.push_back(n->Triplet);
          ticks.push_back(n->Ticks);
          EXPECT_EQ(n->TiePart, kTieNone);
        } else {
          EXPECT_EQ(n->Ticks, 0) << "a rest inside a part";
        }
      EXPECT_EQ(marks, (std::vector<std::uint8_t>{kGroupFirst, kGroupInside, kGroupLast, kGroupFirst, kGroupInside,
                                                  kGroupLast}));
      EXPECT_EQ(ticks, std::vector<std::int32_t>(6, 32));
    }
  }
}

// A note held into a triplet of two beats (quarter = 96), from the bar's
// first beat or from the bar before: it is cut at the triplet's beat, and
// the part after the cut, tied to the part before, is the triplet's first.
TEST(BarQuantising, ANoteHeldIntoATripletIsItsFirstPart) {
  const std::vector<std::uint8_t> marks{kGroupNone, kGroupFirst, kGroupInside, kGroupLast, kGroupNone};
  const struct {
    const char* what;
    std::vector<Node> in, out;
  } cases[] = {
      {"a half note tied to the first quarter of a triplet on the third beat",
       {{N, 60, 256}, {N, 62, 64}, {N, 64, 64}, {N, 65, 384}},
       {{N, 60, 192, kTieFirst}, {N, 60, 64, kTieLast}, {N, 62, 64}, {N, 64, 64}, {N, 65, 384}}},
      {"a whole note tied over the bar line to a triplet on the next bar's first beat",
       {{N, 67, 448}, {N, 65, 64}, {N, 64, 64}, {N, 62, 192}},
       {{N, 67, 384, kTieFirst}, {N, 67, 64, kTieLast}, {N, 65, 64}, {N, 64, 64}, {N, 62, 192}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MidiEventRing ring = Ring(c.in);
    SplitNotesAtBarlines(ring, k44at96);
    EXPECT_EQ(Nodes(ring), c.out);
    EXPECT_EQ(Marks(ring, &MidiEventNode::Triplet), marks);
  }

  // A note held past a beat to a sixteenth after it leads into no triplet.
  MidiEventRing straight = Ring({{N, 60, 216}, {N, 62, 72}, {N, 64, 96}, {N, 65, 384}});
  SplitNotesAtBarlines(straight, k44at96);
  for (const std::uint8_t mark : Marks(straight, &MidiEventNode::Triplet)) EXPECT_EQ(mark, kGroupNone);
}

// Rests, like notes, are cut at the beats they pass (quarter = 96): the
// silence after a dotted eighth is a sixteenth rest and a quarter rest, not
// a quarter rest from three quarters of the beat; a half rest from the
// second quarter of a bar of 2/2 is two quarter rests; what a rest leaves
// of a beat is written with rests on multiples of their values, dotted only
// from the beat.
TEST(BarQuantising, RestsAreWrittenBeatByBeat) {
  const ImportTiming k22 = MakeImportTiming(96, 2, 2);
  const struct {
    const char* what;
    ImportTiming timing;
    std::vector<Node> in;
    std::vector<Node> out;
  } cases[] = {
      {"a dotted eighth, then a quarter rest and a sixteenth rest", k44at96,
       {{N, 67, 72}, {E, 67, 96}, {E, 67, 24}, {N, 69, 192}},
       {{N, 67, 72}, {E, 67, 24}, {E, 67, 96}, {N, 69, 192}}},
      {"a half rest across the middle of 2/2", k22, {{N, 67, 96}, {E, 67, 192}, {N, 69, 96}},
       {{N, 67, 96}, {E, 67, 96}, {E, 67, 96}, {N, 69, 96}}},
      {"a dotted eighth rest across a beat", k44at96, {{E, 0, 96}, {N, 70, 72}, {E, 70, 72}, {N, 69, 48}, {E, 69, 96}},
       {{E, 0, 96}, {N, 70, 72}, {E, 70, 24}, {E, 70, 48}, {N, 69, 48}, {E, 69, 96}}},
      {"after a quarter and a sixteenth", k44at96, {{N, 74, 96}, {N, 74, 24}, {E, 74, 264}},
       {{N, 74, 96}, {N, 74, 24}, {E, 74, 24}, {E, 74, 48}, {E, 74, 192}}},
      {"two beats and three quarters from the bar's start", k44at96, {{E, 0, 264}, {N, 67, 120}},
       {{E, 0, 192}, {E, 0, 72}, {N, 67, 120}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MidiEventRing ring = Ring(c.in);
    SplitLongRests(ring, c.timing);
    EXPECT_EQ(Nodes(ring), c.out);
  }
}

// In 12/8 (eighth = 48 ticks) two beats of silence from the first or the
// third beat are one dotted half rest; from the second or the fourth, or
// in 3/4, a rest is written beat by beat.
TEST(BarQuantising, TwoBeatsOfSilenceInACompoundBarAreOneDottedRest) {
  const ImportTiming k128 = MakeImportTiming(96, 12, 8);
  const struct {
    std::vector<Node> in;
    std::vector<Node> out;
  } cases[] = {
      {{{N, 67, 288}, {E, 0, 288}}, {{N, 67, 288}, {E, 0, 288}}},
      {{{N, 67, 144}, {E, 0, 432}}, {{N, 67, 144}, {E, 0, 144}, {E, 0, 288}}},
      {{{N, 67, 144}, {E, 0, 288}, {N, 69, 144}}, {{N, 67, 144}, {E, 0, 144}, {E, 0, 144}, {N, 69, 144}}},
      {{{N, 67, 48}, {E, 0, 528}}, {{N, 67, 48}, {E, 0, 96}, {E, 0, 144}, {E, 0, 288}}},
  };
  for (const auto& c : cases) {
    MidiEventRing ring = Ring(c.in);
    SplitLongRests(ring, k128);
    EXPECT_EQ(Nodes(ring), c.out);
  }
  const ImportTiming k34 = MakeImportTiming(96, 3, 4);
  MidiEventRing simple = Ring({{E, 0, 192}});
  SplitLongRests(simple, k34);
  EXPECT_EQ(Nodes(simple), (std::vector<Node>{{E, 0, 96}, {E, 0, 96}}));
  MidiEventRing emptyBar = Ring({{E, 0, 288}});
  SplitLongRests(emptyBar, k34);
  EXPECT_EQ(Nodes(emptyBar), (std::vector<Node>{{E, 0, 96}, {E, 0, 96}, {E, 0, 96}}));
}

// In 4/4 (quarter = 96) two beats of silence from the first or the third
// beat are one half rest; on the middle beats they stay two, so that the
// bar's middle shows. A whole rest on a staff fills its bar, so a whole
// note's silence in a longer bar (two beats of 4/2, a beat of 2/1) is two
// half rests.
TEST(BarQuantising, TwoBeatsOfSilenceInABarOfFourAreOneRest) {
  const struct {
    ImportTiming timing;
    std::vector<Node> in;
    std::vector<Node> out;
  } cases[] = {
      {k44at96, {{E, 0, 192}, {N, 67, 192}}, {{E, 0, 192}, {N, 67, 192}}},
      {k44at96, {{N, 67, 192}, {E, 0, 192}}, {{N, 67, 192}, {E, 0, 192}}},
      {k44at96, {{N, 67, 96}, {E, 0, 192}, {N, 69, 96}}, {{N, 67, 96}, {E, 0, 96}, {E, 0, 96}, {N, 69, 96}}},
      {k44at96, {{N, 67, 96}, {E, 0, 288}}, {{N, 67, 96}, {E, 0, 96}, {E, 0, 192}}},
      {k44at96, {{E, 0, 288}, {N, 67, 96}}, {{E, 0, 192}, {E, 0, 96}, {N, 67, 96}}},
      {k44at96, {{N, 67, 48}, {E, 0, 336}}, {{N, 67, 48}, {E, 0, 48}, {E, 0, 96}, {E, 0, 192}}},
      {k44at96, {{E, 0, 384}}, {{E, 0, 192}, {E, 0, 192}}},
      {k44at96, {{E, 0, 384}, {E, 0, 384}}, {{E, 0, 192}, {E, 0, 192}, {E, 0, 192}, {E, 0, 192}}},
      {MakeImportTiming(96, 4, 2), {{E, 0, 384}, {N, 67, 384}}, {{E, 0, 192}, {E, 0, 192}, {N, 67, 384}}},
      {MakeImportTiming(96, 4, 2), {{E, 0, 768}}, {{E, 0, 192}, {E, 0, 192}, {E, 0, 192}, {E, 0, 192}}},
      {MakeImportTiming(96, 2, 1), {{N, 67, 384}, {E, 0, 384}}, {{N, 67, 384}, {E, 0, 192}, {E, 0, 192}}},
      {MakeImportTiming(96, 2, 2), {{E, 0, 384}}, {{E, 0, 192}, {E, 0, 192}}},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    MidiEventRing ring = Ring(cases[i].in);
    SplitLongRests(ring, cases[i].timing);
    EXPECT_EQ(Nodes(ring), cases[i].out) << "case " << i;
  }
}

TEST(BarQuantising, BarLinesFollowTheNodesThatEndABar) {
  MidiEventRing ring = Ring({{N, 60, 0}, {N, 62, 240}, {N, 64, 120}, {N, 65, 360}, {N, 67, 240}, {N, 69, 120}});
  MarkBarlineEvents(ring, MakeImportTiming(120, 3, 4));
  EXPECT_EQ(Marks(ring, &MidiEventNode::BarAfter), (std::vector<std::uint8_t>{1, 0, 1, 1, 0, 1}));
}

TEST(BarQuantising, ShortNotesThatFillABeatFromItsStartAreGrouped) {
  MidiEventRing onBeat = Ring({{N, 60, 24}, {N, 62, 24}, {N, 64, 24}, {N, 65, 24}, {N, 67, 96}});
  MarkBeatGroups(onBeat, k44at96);
  EXPECT_EQ(Marks(onBeat, &MidiEventNode::Group),
            (std::vector<std::uint8_t>{kGroupFirst, kGroupInside, kGroupInside, kGroupLast, kGroupNone}));

  MidiEventRing offBeat = Ring({{E, 0, 24}, {N, 62, 24}, {N, 64, 24}, {N, 65, 24}, {N, 67, 96}});
  MarkBeatGroups(offBeat, k44at96);
  for (const std::uint8_t mark : Marks(offBeat, &MidiEventNode::Group)) EXPECT_EQ(mark, kGroupNone);

  // A rest that ends the beat is no member of its group: the last note
  // closes it, and one note alone is no group.
  const std::uint8_t F = kGroupFirst, I = kGroupInside, L = kGroupLast, X = kGroupNone;
  const struct {
    std::vector<Node> in;
    std::vector<std::uint8_t> groups;
  } restEnded[] = {
      {{{N, 60, 24}, {N, 62, 24}, {N, 64, 24}, {E, 0, 24}, {N, 65, 96}}, {F, I, L, X, X}},
      {{{N, 60, 48}, {E, 0, 48}, {N, 65, 96}}, {X, X, X}},
      {{{N, 60, 24}, {N, 62, 24}, {E, 0, 48}, {N, 64, 24}, {N, 65, 24}, {N, 67, 48}}, {F, L, X, F, I, L}},
  };
  for (std::size_t i = 0; i < std::size(restEnded); ++i) {
    MidiEventRing ring = Ring(restEnded[i].in);
    MarkBeatGroups(ring, k44at96);
    EXPECT_EQ(Marks(ring, &MidiEventNode::Group), restEnded[i].groups) << "case " << i;
  }
}

// A beat that a note held across its end or a rest leaves unfilled beams
// the short untied notes it opens with, two at least (12/8, eighth = 48).
TEST(BarQuantising, TheShortNotesABeatOpensWithAreGroupedThoughTheyDoNotFillIt) {
  const ImportTiming k128 = MakeImportTiming(96, 12, 8);
  const std::uint8_t F = kGroupFirst, I = kGroupInside, L = kGroupLast, X = kGroupNone;
  const struct {
    std::vector<Node> in;
    std::vector<std::uint8_t> groups;
  } cases[] = {
      // sixteenth, sixteenth, eighth, then a dotted quarter across the beat
      {{{N, 71, 24}, {N, 72, 24}, {N, 73, 48}, {N, 74, 144}}, {F, I, L, X}},
      // four sixteenths, then a rest across the beat's end
      {{{N, 65, 24}, {N, 67, 24}, {N, 69, 24}, {N, 71, 24}, {E, 0, 96}}, {F, I, I, L, X}},
      // a chord of two tones opens the group
      {{{N, 60, 0}, {N, 64, 48}, {N, 65, 48}, {N, 67, 144}}, {F, F, L, X}},
      // one eighth alone is no group; a quarter across the beat's end ends the run
      {{{N, 64, 48}, {N, 65, 144}}, {X, X}},
      {{{N, 64, 24}, {N, 65, 24}, {N, 66, 24}, {N, 67, 96}}, {F, I, L, X}},
      // a rest before the notes: the beat opens with no note
      {{{E, 0, 48}, {N, 65, 24}, {N, 67, 24}, {N, 69, 144}}, {X, X, X, X}},
      // a rest at the beat's end: the beam ends on the note before it
      {{{N, 67, 48}, {N, 69, 48}, {E, 0, 48}}, {F, L, X}},
      {{{N, 67, 24}, {N, 69, 24}, {N, 71, 48}, {E, 0, 48}}, {F, I, L, X}},
      {{{N, 60, 0}, {N, 64, 48}, {N, 67, 48}, {E, 0, 24}, {E, 0, 24}}, {F, F, L, X, X}},
      {{{N, 67, 48}, {E, 0, 48}, {N, 69, 24}, {N, 71, 24}}, {F, I, I, L}},
      // one note before the rests is no group, a chord neither
      {{{N, 67, 48}, {E, 0, 48}, {E, 0, 48}}, {X, X, X}},
      {{{N, 60, 0}, {N, 64, 48}, {E, 0, 96}}, {X, X, X}},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    MidiEventRing ring = Ring(cases[i].in);
    MarkBeatGroups(ring, k128);
    MarkBeatOpenings(ring, k128);
    EXPECT_EQ(Marks(ring, &MidiEventNode::Group), cases[i].groups) << "case " << i;
  }
  // A tied note ends the run; a beat the notes fill keeps its group.
  MidiEventRing tied = Ring({{N, 64, 24}, {N, 65, 24}, {N, 67, 48}, {N, 69, 144}});
  tied.Head().Next->Next->TiePart = kTieFirst;
  MarkBeatOpenings(tied, k128);
  EXPECT_EQ(Marks(tied, &MidiEventNode::Group), (std::vector<std::uint8_t>{X, X, X, X}));
  MidiEventRing full = Ring({{N, 64, 48}, {N, 65, 48}, {N, 67, 48}});
  MarkBeatGroups(full, k128);
  MarkBeatOpenings(full, k128);
  EXPECT_EQ(Marks(full, &MidiEventNode::Group), (std::vector<std::uint8_t>{F, I, L}));
}

// The beat grouping as it first stood, scanning on from every node that
// starts a beat: the marks it sets are the ones the grouping must keep.
void MarkBeatGroupsByScanning(MidiEventRing& track, const ImportTiming& timing) {
  const std::int64_t beat = timing.BeatTicks;
  std::int64_t start = 0, pos = 0, total = 0;
  bool open = false;
  for (MidiEventNode* c = track.Head().Next; !c->IsHead(); c = c->Next) {
    pos += c->Ticks;
    total += c->Ticks;
    const bool untied = c->TiePart == kTieNone;
    if (untied && start == 0 && pos < beat) {
      std::int64_t s = pos;
      for (const MidiEventNode* v = c->Next; !v->IsHead(); v = v->Next) {
        s += v->Ticks;
        if (s == beat) {
          if (c->Kind == kMidiNote) {
            c->Group = kGroupFirst;
            open = true;
          }
          break;
        }
        if (s > beat) break;
      }
    }
    if (untied && start != 0 && pos < beat && open) c->Group = kGroupInside;
    if (untied && start != 0 && pos == beat) {
      if (open) c->Group = kGroupLast;
      open = false;
    }
    if (total % beat == 0) pos = 0;
    start = pos;
  }
}

TEST(BarQuantising, ChordTonesAtOneTickAreGroupedAsWhenEachScannedOn) {
  // Chords (tones of no length before the last), ties, rests and lengths
  // that do and do not fill a beat, in random lines.
  std::mt19937 rng(40);
  const std::int32_t lengths[] = {0, 0, 0, 0, 12, 24, 24, 48, 72, 96, 150};
  const std::uint8_t ties[] = {kTieNone, kTieNone, kTieNone, kTieFirst, kTieMiddle, kTieLast};
  for (int line = 0; line < 400; ++line) {
    MidiEventRing grouped, scanned;
    MidiEventNode* a = &grouped.Head();
    MidiEventNode* b = &scanned.Head();
    const int count = 1 + static_cast<int>(rng() % 60);
    for (int i = 0; i < count; ++i) {
      const std::uint8_t kind = rng() % 4 == 0 ? E : N;
      const std::int32_t ticks = lengths[rng() % std::size(lengths)];
      const std::uint8_t tie = ties[rng() % std::size(ties)];
      for (MidiEventNode** at : {&a, &b}) {
        MidiEventNode& n = (at == &a ? grouped : scanned).InsertAfter(**at);
        n.Kind = kind;
        n.Ticks = ticks;
        n.TiePart = tie;
        n.Flag = 1;
        *at = &n;
      }
    }
    MarkBeatGroups(grouped, k44at96);
    MarkBeatGroupsByScanning(scanned, k44at96);
    EndBeatGroupsOnANote(scanned);
    ASSERT_EQ(Marks(grouped, &MidiEventNode::Group), Marks(scanned, &MidiEventNode::Group)) << "line " << line;
  }

  // A chord of eight tones on the beat, then eighths: every tone opens the group.
  MidiEventRing chord;
  MidiEventNode* at = &chord.Head();
  for (int i = 0; i < 9; ++i) {
    MidiEventNode& n = chord.InsertAfter(*at);
    n.Kind = N;
    n.Ticks = i < 7 ? 0 : 48;
    n.Flag = 1;
    at = &n;
  }
  MarkBeatGroups(chord, k44at96);
  EXPECT_EQ(Marks(chord, &MidiEventNode::Group),
            (std::vector<std::uint8_t>{kGroupFirst, kGroupFirst, kGroupFirst, kGroupFirst, kGroupFirst, kGroupFirst,
                                       kGroupFirst, kGroupFirst, kGroupLast}));
}

TEST(ImportLengths, ValuesAndDotsOfTheStandardLengths) {
  const struct {
    std::int64_t ticks;
    int value, dots;
  } cases[] = {{384, 3, 0}, {288, 6, 1}, {192, 6, 0}, {144, 12, 1}, {96, 12, 0}, {72, 24, 1},
               {48, 24, 0}, {24, 48, 0}, {12, 96, 0}, {5, 192, 0},  {576, 3, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(TicksToValueCode(96, c.ticks), c.value) << c.ticks;
    EXPECT_EQ(TicksToDotCount(96, c.ticks), c.dots) << c.ticks;
  }
}

// Events of one voice: values in sixteenths, bars of `barSixteenths`,
// with a bar line after each bar; `signed` marks the notes written with a
// sign (by their index).
std::vector<StaffLayoutEvent> Voice(const std::vector<double>& values, double barSixteenths,
                                    const std::vector<int>& signedNotes = {}) {
  constexpr int kSteps = 12;
  std::vector<StaffLayoutEvent> events;
  std::int64_t position = 0;
  double inBar = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    StaffLayoutEvent note{position};
    note.Signed = std::find(signedNotes.begin(), signedNotes.end(), static_cast<int>(i)) != signedNotes.end();
    events.push_back(note);
    position += static_cast<std::int64_t>(values[i] * kSteps);
    inBar += values[i];
    if (inBar >= barSixteenths) {
      events.push_back({position, true});
      position += kSteps;
      inBar = 0;
    }
  }
  return events;
}

StaffLayoutRoom A4Room() {
  StaffLayoutRoom room;
  room.PositionsPerSixteenth = 12;
  room.BeatPositions = 48;
  room.LastColumn = 53;  // the standard grid: note columns 3..56
  return room;
}

// Bars a line of the layout holds, and the columns of its stops.
std::vector<std::vector<ImportColumnStop>> Lines(const std::vector<ImportColumnStop>& stops) {
  std::vector<std::vector<ImportColumnStop>> lines;
  for (const ImportColumnStop& stop : stops) {
    if (lines.size() <= static_cast<std::size_t>(stop.Line)) lines.resize(static_cast<std::size_t>(stop.Line) + 1);
    lines[static_cast<std::size_t>(stop.Line)].push_back(stop);
  }
  return lines;
}

// Whole bars fill every line but the last: as many as fit, the line's last
// bar line in the row's last note column; at least two 4/4 bars of
// sixteenths and four of a quarter-and-eighth melody a line.
TEST(StaffImportLayout, WholeBarsFillEachLineToItsEnd) {
  const std::vector<double> sixteenths(16 * 8, 1);
  std::vector<double> quartersAndEighths;
  for (int bar = 0; bar < 12; ++bar)
    for (const double v : {4.0, 4.0, 2.0, 2.0, 4.0}) quartersAndEighths.push_back(v);
  const struct {
    const char* what;
    std::vector<StaffLayoutEvent> events;
    int barsALine;
  } cases[] = {
      {"sixteenths in 4/4", Voice(sixteenths, 16), 2},
      {"quarters and eighths in 4/4", Voice(quartersAndEighths, 16), 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto lines = Lines(LayOutStaffImport(c.events, A4Room()));
    ASSERT_GT(lines.size(), 1u);
    for (std::size_t n = 0; n + 1 < lines.size(); ++n) {
      const auto& line = lines[n];
      int bars = 0;
      for (std::size_t k = 0; k < line.size(); ++k) {
        if (k > 0) {
          EXPECT_GT(line[k].Column, line[k - 1].Column) << "line " << n;
        }
        const bool bar = std::any_of(c.events.begin(), c.events.end(),
                                     [&](const StaffLayoutEvent& e) { return e.Bar && e.Position == line[k].Position; });
        bars += bar ? 1 : 0;
      }
      EXPECT_GE(bars, c.barsALine) << "line " << n;
      EXPECT_EQ(line.back().Column, 53) << "line " << n << " ends at the row's end";
    }
  }
}

// A bar longer than a line (16/1, 8/1, 16/4 of short notes) is shared over
// the lines it needs as evenly as its beats let it, on rows of natural room
// and on rows the page spaces: a line that ends inside a bar ends before a
// beat, no line of the bars holds a beat's notes more than another, and
// every note keeps a column of its own.
TEST(StaffImportLayout, ABarLongerThanALineBreaksBeforeItsBeatsEvenly) {
  const struct {
    const char* what;
    double value;  // sixteenths
    int barSixteenths, beatSixteenths;
  } cases[] = {
      {"16/1 in sixteenths", 1, 256, 16},
      {"16/1 in eighths", 2, 256, 16},
      {"8/1 in eighths", 2, 128, 16},
      {"16/4 in thirty-seconds", 0.5, 64, 4},
  };
  constexpr int kSteps = 12, kBars = 3;
  for (const auto& c : cases)
    for (const bool spacedOnPage : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (spacedOnPage ? ", spaced on the page" : ", natural room"));
      const std::vector<double> notes(static_cast<std::size_t>(kBars * c.barSixteenths / c.value), c.value);
      const std::vector<StaffLayoutEvent> events = Voice(notes, c.barSixteenths);
      StaffLayoutRoom room = A4Room();
      room.PositionsPerSixteenth = kSteps;
      room.BeatPositions = c.beatSixteenths * kSteps;
      room.SpacedOnPage = spacedOnPage;
      const std::vector<ImportColumnStop> stops = LayOutStaffImport(events, room);
      ASSERT_EQ(stops.size(), events.size());
      const auto lines = Lines(stops);
      ASSERT_GT(lines.size(), static_cast<std::size_t>(kBars));
      const std::int64_t barPositions = (c.barSixteenths + 1) * kSteps;  // the bar and its bar line
      const std::size_t notesABeat = static_cast<std::size_t>(c.beatSixteenths / c.value);
      std::size_t fewest = events.size(), most = 0;
      for (std::size_t n = 0; n < lines.size(); ++n) {
        const auto& line = lines[n];
        for (std::size_t k = 1; k < line.size(); ++k) EXPECT_GT(line[k].Column, line[k - 1].Column) << "line " << n;
        const std::int64_t inBar = line.front().Position % barPositions;
        EXPECT_EQ(inBar % room.BeatPositions, 0)
            << "line " << n << " begins " << inBar / kSteps << " sixteenths into its bar";
        // The notes of the line, its bar line aside.
        const bool barLine = line.back().Position % barPositions == c.barSixteenths * kSteps;
        const std::size_t held = line.size() - (barLine ? 1 : 0);
        fewest = std::min(fewest, held);
        most = std::max(most, held);
      }
      EXPECT_LE(most - fewest, notesABeat) << "from " << fewest << " to " << most << " notes a line";
    }
}

// Heads of one value stand as far apart throughout a bar: what whole
// columns cannot share evenly goes beside the bar lines, and the notes of
// a beat alternate rather than crowd at its end.
TEST(StaffImportLayout, NotesOfOneValueShareTheirRoomEvenly) {
  const std::vector<double> eighths(8 * 6, 2);
  const auto lines = Lines(LayOutStaffImport(Voice(eighths, 16), A4Room()));
  ASSERT_GT(lines.size(), 1u);
  const auto& line = lines.front();
  std::vector<int> gaps;
  for (std::size_t k = 1; k < line.size(); ++k) gaps.push_back(line[k].Column - line[k - 1].Column);
  // Eighth to eighth within the bars: one width.
  std::vector<int> inside;
  for (std::size_t k = 0; k + 1 < gaps.size(); ++k)
    if (k % 9 != 7 && k % 9 != 8) inside.push_back(gaps[k]);
  ASSERT_FALSE(inside.empty());
  EXPECT_EQ(*std::min_element(inside.begin(), inside.end()), *std::max_element(inside.begin(), inside.end()));
}

// A note with a sign stands at least three columns after the note, rest or
// bar line before it, also among sixteenths; the row's first note with a
// sign a column after the row's start.
TEST(StaffImportLayout, ANoteWithASignStandsClearOfWhatComesBefore) {
  const std::vector<double> sixteenths(16 * 4, 1);
  std::vector<int> signedNotes;
  for (int i = 0; i < 64; i += 3) signedNotes.push_back(i);
  const std::vector<StaffLayoutEvent> events = Voice(sixteenths, 16, signedNotes);
  const std::vector<ImportColumnStop> stops = LayOutStaffImport(events, A4Room());
  ASSERT_EQ(stops.size(), events.size());
  for (std::size_t k = 0; k < stops.size(); ++k) {
    if (!events[k].Signed) continue;
    if (k == 0 || stops[k - 1].Line != stops[k].Line) {
      EXPECT_GE(stops[k].Column, 1) << k;
    } else {
      EXPECT_GE(stops[k].Column - stops[k - 1].Column, 3) << k;
    }
  }
}

// A sign asks for three columns, not for more: the spare columns of a
// spread line go to the values, so a note with a sign stands no farther
// from the note before it than three columns or the widest gap of the
// line's plain notes.
TEST(StaffImportLayout, ANoteWithASignTakesNoMoreRoomThanItNeeds) {
  std::vector<double> melody;
  for (int bar = 0; bar < 8; ++bar)
    for (const double v : {4.0, 4.0, 2.0, 1.0, 1.0, 4.0}) melody.push_back(v);
  std::vector<int> signedNotes;
  for (int i = 4; i < static_cast<int>(melody.size()); i += 6) signedNotes.push_back(i);
  const std::vector<StaffLayoutEvent> events = Voice(melody, 16, signedNotes);
  const std::vector<ImportColumnStop> stops = LayOutStaffImport(events, A4Room());
  ASSERT_EQ(stops.size(), events.size());
  int widestPlain = 0;
  for (std::size_t k = 1; k < stops.size(); ++k)
    if (stops[k].Line == stops[k - 1].Line && !events[k].Signed)
      widestPlain = std::max(widestPlain, stops[k].Column - stops[k - 1].Column);
  for (std::size_t k = 1; k < stops.size(); ++k) {
    if (events[k].Signed && stops[k].Line == stops[k - 1].Line) {
      EXPECT_LE(stops[k].Column - stops[k - 1].Column, std::max(3, widestPlain)) << k;
    }
  }
}

// Beside a chord with two notes a step apart its neighbours stand two
// columns away, three on the side where a head is set beside the stem.
TEST(StaffImportLayout, AChordWithASecondKeepsItsNeighboursClear) {
  std::vector<StaffLayoutEvent> events = Voice(std::vector<double>(16 * 4, 1), 16);
  events[5].Second = 1;   // a head right of an up stem
  events[10].Second = -1;  // a head left of a down stem
  const std::vector<ImportColumnStop> stops = LayOutStaffImport(events, A4Room());
  ASSERT_EQ(stops.size(), events.size());
  ASSERT_EQ(stops[4].Line, stops[6].Line);
  ASSERT_EQ(stops[9].Line, stops[11].Line);
  EXPECT_GE(stops[5].Column - stops[4].Column, 2);
  EXPECT_GE(stops[6].Column - stops[5].Column, 3);
  EXPECT_GE(stops[10].Column - stops[9].Column, 3);
  EXPECT_GE(stops[11].Column - stops[10].Column, 2);
}

// The instructions an event of the column choice takes, for four voices
// of sixteenths, eighths, quarters and halves, some with signs, grace notes
// and seconds, of `sixteenths` sixteenths in bars of `barSixteenths`.
std::uint64_t LayoutInstructions(int sixteenths, double barSixteenths) {
  std::vector<StaffLayoutEvent> events;
  for (const double value : {1.0, 2.0, 4.0, 8.0}) {
    std::vector<int> signedNotes;
    const int notes = static_cast<int>(sixteenths / value);
    for (int i = 0; i < notes; i += 5) signedNotes.push_back(i);
    std::vector<StaffLayoutEvent> voice =
        Voice(std::vector<double>(static_cast<std::size_t>(notes), value), barSixteenths, signedNotes);
    for (std::size_t k = 0; k < voice.size(); k += 13) {
      voice[k].Graces = voice[k].Bar ? 0 : 1;
      voice[k].Second = k % 2 == 0 ? 1 : -1;
    }
    events.insert(events.end(), voice.begin(), voice.end());
  }
  std::vector<ImportColumnStop> stops;
  const std::uint64_t instructions = test::InstructionsOf([&] { stops = LayOutStaffImport(events, A4Room()); });
  EXPECT_FALSE(stops.empty());
  return instructions / static_cast<std::uint64_t>(events.size());
}

// The column choice looks at each event a few times: eight times the bars
// take about the instructions an event that the bars do, where a choice
// that searched the events before each event, or a line's every column for
// each of its events, takes many times more. Bars of 4/1 and 16/1 are
// longer than a system and shared over the systems they need.
TEST(StaffImportLayout, EachEventTakesAboutTheSameInstructionsHoweverLongThePiece) {
  LOR_SKIP_UNLESS_COUNTING_INSTRUCTIONS();
  const struct {
    const char* metre;
    double barSixteenths;
  } metres[] = {{"4/4", 16}, {"4/1", 64}, {"16/1", 256}};
  for (const auto& m : metres) {
    SCOPED_TRACE(m.metre);
    const std::uint64_t few = LayoutInstructions(3200, m.barSixteenths), many = LayoutInstructions(8 * 3200, m.barSixteenths);
    EXPECT_LE(many, few + few / 4) << few << " instructions an event for 3200 sixteenths, " << many << " for eight times";
  }
}

// The instructions an event takes to lay out bars of sixteenths, with signs
// on a few, on rows of `lastColumn` columns spaced on the page.
std::uint64_t InstructionsAnEventOnRowsOf(int lastColumn) {
  std::vector<int> signedNotes;
  for (int i = 0; i < 16 * 400; i += 7) signedNotes.push_back(i);
  const std::vector<StaffLayoutEvent> events = Voice(std::vector<double>(16 * 400, 1), 16, signedNotes);
  StaffLayoutRoom room = A4Room();
  room.LastColumn = lastColumn;
  room.SpacedOnPage = true;
  std::vector<ImportColumnStop> stops;
  const std::uint64_t instructions = test::InstructionsOf([&] { stops = LayOutStaffImport(events, room); });
  EXPECT_EQ(stops.size(), events.size());
  return instructions / static_cast<std::uint64_t>(events.size());
}

// The columns a line has to spare go to its gaps in the order of what the
// cut to whole columns took from each, sorted once for the line: a row
// eight times as wide, whose lines hold eight times the gaps and the
// columns to spare, takes about the instructions an event that a narrow
// one takes (the sort of a longer line a little more), where a search of
// the line's every gap for each column to spare takes eight times as many.
TEST(StaffImportLayout, AWideRowTakesAboutTheInstructionsAnEventOfANarrowOne) {
  LOR_SKIP_UNLESS_COUNTING_INSTRUCTIONS();
  const std::uint64_t narrow = InstructionsAnEventOnRowsOf(53), wide = InstructionsAnEventOnRowsOf(8 * 53);
  EXPECT_LE(wide, narrow + narrow / 2) << narrow << " instructions an event on a narrow row, " << wide << " on a wide one";
}

// The column of a position is the same whatever was asked before it.
TEST(ImportLengths, APositionsPlaceDoesNotDependOnWhatWasAskedBefore) {
  InitGlobals();
  ImportTiming timing = MakeImportTiming(96, 4, 4);
  timing.PositionsPerSixteenth = 12;
  const std::vector<StaffLayoutEvent> events = Voice(std::vector<double>(16 * 10, 1), 16);
  timing.Stops = LayOutStaffImport(events, A4Room());
  using Place = std::pair<int, int>;
  const auto place = [&](std::int64_t n) -> Place { return {LineForTime(timing, n, 1), ColumnForTime(timing, n)}; };
  std::vector<Place> rising;
  for (const StaffLayoutEvent& e : events) rising.push_back(place(e.Position));
  EXPECT_NE(rising.back().first, rising.front().first);
  std::vector<std::size_t> shuffled(events.size());
  for (std::size_t k = 0; k < shuffled.size(); ++k) shuffled[k] = k;
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(3));
  for (const std::size_t k : shuffled) EXPECT_EQ(place(events[k].Position), rising[k]) << k;
}


// Numbered rows of generated pieces (metres from 3/8 to 12/8, 2 to 40
// bars, with or without a pickup and room for signs): every line holds
// whole bars within the row, and a last bar never stands alone on its line
// after a line of three bars or more; without room the lines are as few
// as the bars a line holds allow.
TEST(NumberedImportLines, ALastBarNeverStandsAloneAfterAFullerLine) {
  Settings[si::VoiceCount] = 1;
  std::mt19937 random(7);
  const std::pair<int, int> metres[] = {{2, 4}, {3, 4}, {4, 4}, {3, 8}, {6, 8}, {12, 8}, {2, 2}};
  int balanced = 0;
  for (int trial = 0; trial < 300; ++trial) {
    const auto [numerator, denominator] = metres[std::uniform_int_distribution<std::size_t>(0, std::size(metres) - 1)(random)];
    ImportTiming t = MakeImportTiming(96, numerator, denominator);
    const std::int64_t bar = 4 * t.BarTicks / 96 + 1;
    const int bars = std::uniform_int_distribution<int>(2, 40)(random);
    const bool pickup = trial % 3 == 0;
    const std::int64_t first = pickup ? bar - 1 - 4 * t.BeatTicks / 96 : 0;
    const std::int64_t end = bars * bar - 1;
    std::vector<std::int64_t> room;
    if (trial % 2 == 0)
      for (int k = 0; k < bars / 2; ++k) room.push_back(std::uniform_int_distribution<std::int64_t>(first + 1, end)(random));
    std::sort(room.begin(), room.end());
    SCOPED_TRACE(std::to_string(bars) + " bars of " + std::to_string(numerator) + "/" + std::to_string(denominator) +
                 (pickup ? " after a pickup" : "") + (room.empty() ? "" : " with room"));
    FitRoomIntoLines(t, room, first, end);
    // The bars of each line: a bar's first position and its bar line.
    std::vector<int> barsOfLine;
    for (int b = 0; b < bars; ++b) {
      const std::int64_t from = b == 0 ? first : b * bar, line = b * bar + bar - 1;
      const int row = LineForTime(t, from, 0);
      ASSERT_EQ(row, LineForTime(t, line, 0)) << "bar " << b << " runs on into the next line";
      EXPECT_LE(ColumnForTime(t, line), ColumnCount - 1) << "bar " << b << " passes the row's end";
      if (row >= static_cast<int>(barsOfLine.size())) barsOfLine.resize(static_cast<std::size_t>(row) + 1);
      ++barsOfLine[static_cast<std::size_t>(row)];
    }
    for (const int held : barsOfLine) EXPECT_GT(held, 0);
    if (barsOfLine.size() > 1 && barsOfLine[barsOfLine.size() - 2] > 2) {
      EXPECT_GT(barsOfLine.back(), 1) << "a lone last bar";
    }
    const int perLine = static_cast<int>((ColumnCount - FirstNoteColumn) / bar);
    if (room.empty() && !pickup) {
      EXPECT_EQ(static_cast<int>(barsOfLine.size()), (bars + perLine - 1) / perLine);
    }
    if (bars % perLine == 1 && perLine > 2) ++balanced;
  }
  EXPECT_GT(balanced, 5);
}

// Staves of generated pieces spaced on the page (2 to 30 bars of 4/4 of
// sixteenths, eighths, quarters and halves): a last bar never stands
// alone on its line after a line of three bars or more.
TEST(StaffImportLayout, ALastBarNeverStandsAloneAfterAFullerLine) {
  std::mt19937 random(11);
  for (int trial = 0; trial < 200; ++trial) {
    const int bars = std::uniform_int_distribution<int>(2, 30)(random);
    std::vector<double> values;
    for (int b = 0; b < bars; ++b) {
      const double value = std::vector<double>{1, 2, 4, 8}[std::uniform_int_distribution<std::size_t>(0, 3)(random)];
      for (int k = 0; k < 16 / value; ++k) values.push_back(value);
    }
    SCOPED_TRACE(std::to_string(bars) + " bars");
    StaffLayoutRoom room = A4Room();
    room.SpacedOnPage = true;
    const std::vector<StaffLayoutEvent> events = Voice(values, 16);
    const auto lines = Lines(LayOutStaffImport(events, room));
    std::vector<int> barsOfLine;
    for (const auto& line : lines) {
      int held = 0;
      for (const ImportColumnStop& stop : line)
        held += std::any_of(events.begin(), events.end(), [&](const StaffLayoutEvent& e) { return e.Bar && e.Position == stop.Position; });
      barsOfLine.push_back(held);
    }
    if (barsOfLine.size() > 1 && barsOfLine[barsOfLine.size() - 2] > 2) {
      EXPECT_GT(barsOfLine.back(), 1) << "a lone last bar";
    }
  }
}

}  // namespace
}  // namespace lor
