#include "midi/TrackLinePlan.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <numeric>

#include "midi/LineAssignment.h"
#include "midi/MidiImportState.h"
#include "midi/PianoHands.h"
#include "midi/RestingLines.h"
#include "midi/TrackAnalysis.h"
#include "render/staff/StaffChord.h"

namespace lor {

namespace {

// On numbered rows, where every line takes a row, the hands are told
// apart by the track's streams: lines as many as its notes fall into, up
// to this many, a note more than an octave from every free stream starting
// one of its own, so that each keeps one register and one row.
constexpr std::size_t kMostStreams = 8;
constexpr int kStreamLeap = 12;
// A staff carries an upper and a lower melody at most.
constexpr std::size_t kLinesAStaff = 2;
// A hand takes two rows of digits, and more only where two would cut or
// lengthen a note: as many at most as the parts of a choir; a track whose
// notes keep to one staff (an organ's manual of five to seven parts) as
// many as two hands.
constexpr std::size_t kRowsAHand = 2;
constexpr std::size_t kMostRowsAHand = 4;
constexpr std::size_t kMostRowsATrack = 2 * kMostRowsAHand;
// A track needs two staves when a tenth of its notes would stand three
// ledger lines or more from the treble staff and a tenth from the bass
// staff.
constexpr int kFarLedgerLines = 3;
constexpr double kShareFar = 0.1;
// Streams lying above middle C are the upper hand's.
constexpr double kMiddleC = 60;
// A second row whose notes sound less than this share of the time its
// hand plays holds almost only rests.
constexpr double kAlmostOnlyRests = 0.25;

bool LiesFarFromEitherStaff(const std::vector<SoundingNote>& notes) {
  std::size_t farFromTreble = 0, farFromBass = 0;
  for (const SoundingNote& n : notes) {
    if (LedgerLinesOnStaff(n.start->Key, kImportTrebleClef) >= kFarLedgerLines) ++farFromTreble;
    if (LedgerLinesOnStaff(n.start->Key, kImportBassClef) >= kFarLedgerLines) ++farFromBass;
  }
  const double least = std::max(1.0, kShareFar * static_cast<double>(notes.size()));
  return static_cast<double>(farFromTreble) >= least && static_cast<double>(farFromBass) >= least;
}

// The mean key of each line's notes.
std::vector<double> MeanKeys(const std::vector<SoundingNote>& notes, const std::vector<std::size_t>& lineOf,
                             std::size_t lines) {
  std::vector<double> sum(lines, 0), count(lines, 0);
  for (std::size_t i = 0; i < notes.size(); ++i) {
    sum[lineOf[i]] += notes[i].start->Key;
    count[lineOf[i]] += 1;
  }
  for (std::size_t l = 0; l < lines; ++l) sum[l] /= std::max(1.0, count[l]);
  return sum;
}

// The hand of each note on numbered rows, 0 the upper: a stream goes to
// the upper hand when it lies above middle C, or, where all lie on one
// side of it, above the widest gap between their registers. Empty for one.
std::vector<int> HandsOfStreams(const std::vector<SoundingNote>& notes, const std::vector<std::int64_t>& ends,
                                std::int64_t together) {
  std::vector<std::int64_t> streamEnds = ends;
  const std::vector<std::size_t> streamOf = AssignLines(notes, streamEnds, {kMostStreams, together, kStreamLeap});
  const std::size_t streams = *std::max_element(streamOf.begin(), streamOf.end()) + 1;
  if (streams < 2) return {};
  const std::vector<double> mean = MeanKeys(notes, streamOf, streams);
  double split = kMiddleC;
  const bool above = std::any_of(mean.begin(), mean.end(), [&](double m) { return m >= split; });
  const bool below = std::any_of(mean.begin(), mean.end(), [&](double m) { return m < split; });
  if (!above || !below) {
    std::vector<double> sorted = mean;
    std::sort(sorted.begin(), sorted.end());
    double widest = -1;
    for (std::size_t k = 1; k < sorted.size(); ++k)
      if (sorted[k] - sorted[k - 1] > widest) {
        widest = sorted[k] - sorted[k - 1];
        split = (sorted[k] + sorted[k - 1]) / 2;
      }
  }
  std::vector<int> staffOf(notes.size());
  for (std::size_t i = 0; i < notes.size(); ++i) staffOf[i] = mean[streamOf[i]] >= split ? 0 : 1;
  return staffOf;
}

// Some line but the one sounding longest sounds for less than a quarter
// of the time the hand plays.
bool SomeLineAlmostOnlyRests(const std::vector<SoundingNote>& notes, const std::vector<std::int64_t>& ends,
                             const std::vector<std::size_t>& lineOf, std::size_t lines) {
  std::vector<std::vector<std::pair<std::int64_t, std::int64_t>>> spans(lines + 1);
  for (std::size_t i = 0; i < notes.size(); ++i) {
    spans[lineOf[i]].push_back({notes[i].on, ends[i]});
    spans[lines].push_back({notes[i].on, ends[i]});
  }
  const double hand = static_cast<double>(SoundingTicks(spans[lines]));
  std::vector<std::int64_t> sounding(lines);
  for (std::size_t l = 0; l < lines; ++l) sounding[l] = SoundingTicks(spans[l]);
  const std::int64_t longest = *std::max_element(sounding.begin(), sounding.end());
  for (std::size_t l = 0; l < lines; ++l)
    if (sounding[l] != longest && static_cast<double>(sounding[l]) < kAlmostOnlyRests * hand) return true;
  return false;
}

// How many notes a plan cuts short or lengthens: their ends in `tried`
// against those of the file, `own`.
std::size_t NotesMoved(const std::vector<std::int64_t>& tried, const std::vector<std::int64_t>& own) {
  std::size_t moved = 0;
  for (std::size_t k = 0; k < tried.size(); ++k) moved += tried[k] != own[k] ? 1 : 0;
  return moved;
}

// Each note starts once those before it have ended, or with a chord it
// ends with.
bool FollowOneAnother(const std::vector<SoundingNote>& notes, const std::vector<std::int64_t>& ends) {
  std::int64_t reached = INT64_MIN;  // the latest end of the chords before
  for (std::size_t i = 0; i < notes.size(); ++i) {
    if (i > 0 && notes[i].on == notes[i - 1].on) {
      if (ends[i] != ends[i - 1]) return false;
      continue;
    }
    if (notes[i].on < reached) return false;
    reached = ends[i];
  }
  return true;
}

// No more than `most` of the notes start at one time.
bool ChordsHoldAtMost(const std::vector<SoundingNote>& notes, std::size_t most) {
  std::size_t together = 0;
  for (std::size_t i = 0; i < notes.size(); ++i) {
    together = i > 0 && notes[i].on == notes[i - 1].on ? together + 1 : 1;
    if (together > most) return false;
  }
  return true;
}

}  // namespace

std::vector<int> HandOfEachNote(const std::vector<SoundingNote>& notes, const std::vector<std::int64_t>& ends,
                              std::int64_t together, bool rowsHoldOneRhythm) {
  if (!LiesFarFromEitherStaff(notes)) return {};
  const std::vector<int> streams = HandsOfStreams(notes, ends, together);
  if (streams.empty() || rowsHoldOneRhythm) return streams;
  std::vector<int> staffOf = HandsOfNotes(notes, ends, streams, together);
  if (std::adjacent_find(staffOf.begin(), staffOf.end(), std::not_equal_to<>()) == staffOf.end()) return {};
  return staffOf;
}

TrackLinePlan PlanTrackLines(const std::vector<SoundingNote>& notes, std::vector<std::int64_t>& ends,
                             std::int64_t together, int voices, bool rowsHoldOneRhythm) {
  TrackLinePlan plan;
  plan.LineOf.assign(notes.size(), 0);
  // Most tracks, their legato taken out, are one line: no choice to make.
  if (FollowOneAnother(notes, ends) && (!rowsHoldOneRhythm || ChordsHoldAtMost(notes, kNumberedChordTones))) {
    plan.Lines.emplace_back();
    return plan;
  }
  const std::vector<int> staffOf = voices >= 2 ? HandOfEachNote(notes, ends, together, rowsHoldOneRhythm) : std::vector<int>{};
  const int staves = staffOf.empty() ? 1 : 2;
  int voicesLeft = voices;
  for (int staff = 0; staff < staves; ++staff) {
    std::vector<std::size_t> members;
    for (std::size_t i = 0; i < notes.size(); ++i)
      if (staffOf.empty() || staffOf[i] == staff) members.push_back(i);
    if (members.empty()) continue;
    std::vector<SoundingNote> own;
    std::vector<std::int64_t> ownEnds;
    for (const std::size_t i : members) {
      own.push_back(notes[i]);
      ownEnds.push_back(ends[i]);
    }
    // A staff's two melodies tie over where the hand plays more at once;
    // rows of digits, whose chords last as their lowest digit, cannot.
    LineLimits limits{kLinesAStaff, together};
    limits.TieOver = !rowsHoldOneRhythm;
    const std::size_t most = staves == 1 ? kMostRowsATrack : kMostRowsAHand;
    const std::size_t room =
        static_cast<std::size_t>(std::clamp(voicesLeft - (staves - staff - 1), 1, static_cast<int>(most)));
    if (rowsHoldOneRhythm) {
      limits.MostLines = std::min(room, kRowsAHand);
      limits.MostChordTones = kNumberedChordTones;
    }
    std::vector<std::int64_t> tried = ownEnds;
    LineTieOvers ties;
    std::vector<std::size_t> lineOf = AssignLines(own, tried, limits, &ties);
    // Rows are added while they keep notes at their length: the fewest
    // that keep them all, else those that keep the most.
    std::size_t moved = NotesMoved(tried, ownEnds);
    for (std::size_t more = limits.MostLines + 1; rowsHoldOneRhythm && moved > 0 && more <= room; ++more) {
      std::vector<std::int64_t> moreEnds = ownEnds;
      LineLimits wider = limits;
      wider.MostLines = more;
      std::vector<std::size_t> moreLines = AssignLines(own, moreEnds, wider);
      const std::size_t moreMoved = NotesMoved(moreEnds, ownEnds);
      if (moreMoved >= moved) continue;
      moved = moreMoved;
      tried = std::move(moreEnds);
      lineOf = std::move(moreLines);
    }
    std::size_t lines = *std::max_element(lineOf.begin(), lineOf.end()) + 1;
    if (rowsHoldOneRhythm && lines > 1 && SomeLineAlmostOnlyRests(own, tried, lineOf, lines)) {
      // One row, unless it would cut a note or lengthen it, or stack more
      // tones than a chord of digits holds.
      std::vector<std::int64_t> oneEnds = ownEnds;
      LineLimits one = limits;
      one.MostLines = 1;
      std::vector<std::size_t> oneLine = AssignLines(own, oneEnds, one);
      if (oneEnds == ownEnds && ChordsHoldAtMost(own, kNumberedChordTones)) {
        tried = std::move(oneEnds);
        lineOf = std::move(oneLine);
        lines = 1;
      }
    }
    for (std::size_t k = 0; k < members.size(); ++k) ends[members[k]] = tried[k];
    // The higher line first: the upper melody.
    const std::vector<double> mean = MeanKeys(own, lineOf, lines);
    std::vector<std::size_t> byPitch(lines);
    std::iota(byPitch.begin(), byPitch.end(), std::size_t{0});
    std::stable_sort(byPitch.begin(), byPitch.end(), [&](std::size_t a, std::size_t b) { return mean[a] > mean[b]; });
    std::vector<std::size_t> rank(lines);
    for (std::size_t r = 0; r < lines; ++r) rank[byPitch[r]] = r;
    const std::size_t first = plan.Lines.size();
    const int firstVoice = voices - voicesLeft;
    for (std::size_t r = 0; r < lines; ++r) {
      TrackLinePlan::Line line;
      line.Staff = staff;
      if (rowsHoldOneRhythm) {
        line.Voice = firstVoice + static_cast<int>(r);
      } else {
        line.Voice = firstVoice;
        if (lines == kLinesAStaff)
          line.Melody = static_cast<std::uint8_t>(r == 0 ? voice_mode::kUpper : voice_mode::kLower);
      }
      plan.Lines.push_back(line);
    }
    for (std::size_t k = 0; k < members.size(); ++k) plan.LineOf[members[k]] = first + rank[lineOf[k]];
    plan.TiedOver = plan.TiedOver || ties.Any;
    for (const LineMove& m : ties.Moves) plan.Moves.push_back({members[m.Note], m.At, first + rank[m.Line]});
    voicesLeft -= rowsHoldOneRhythm ? static_cast<int>(lines) : 1;
  }
  if (rowsHoldOneRhythm) FoldLinesOfRests(notes, ends, together, plan);
  return plan;
}

}  // namespace lor
