#include "midi/GraceNoteLines.h"

#include <cstddef>
#include <cstdlib>
#include <utility>

#include "midi/GraceNotes.h"

namespace lor {

TrackLinePlan PlanTrackLinesAroundGraceNotes(const std::vector<SoundingNote>& notes, std::vector<std::int64_t>& ends,
                                             std::int64_t together, int voices, bool rowsHoldOneRhythm,
                                             std::int64_t trackEnd, const ImportTiming& timing) {
  const std::vector<GraceRun> runs = FindGraceRuns(notes, ends, trackEnd, timing);
  if (runs.empty()) return PlanTrackLines(notes, ends, together, voices, rowsHoldOneRhythm);
  constexpr std::size_t kNone = SIZE_MAX;
  const std::size_t n = notes.size();
  // Per note: the run it is a grace note of, or the run whose note (or a
  // tone of that note's chord) it is.
  std::vector<std::size_t> graceOf(n, kNone), leadOf(n, kNone);
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const GraceRun& run = runs[r];
    for (std::size_t k = 0; k < run.Count; ++k) graceOf[run.Graces[k]] = r;
    const SoundingNote& main = notes[run.Main];
    for (std::size_t j = run.Main; j < n && notes[j].on - main.on <= together; ++j)
      if (graceOf[j] == kNone && std::llabs(ends[j] - ends[run.Main]) <= together) leadOf[j] = r;
  }
  // The notes the lines are planned with, in the order of their starts:
  // a run's note and its chord where the run's first grace note stands.
  std::vector<SoundingNote> planned;
  std::vector<std::int64_t> plannedEnds;
  std::vector<std::size_t> source;
  const auto plan = [&](std::size_t i, std::int64_t on) {
    planned.push_back({notes[i].start, notes[i].end, on, notes[i].off});
    plannedEnds.push_back(ends[i]);
    source.push_back(i);
  };
  std::vector<std::vector<std::size_t>> chordOfRun(runs.size());
  for (std::size_t i = 0; i < n; ++i)
    if (leadOf[i] != kNone) chordOfRun[leadOf[i]].push_back(i);
  for (std::size_t i = 0; i < n; ++i) {
    if (graceOf[i] != kNone) {
      if (runs[graceOf[i]].Graces[0] == i)
        for (const std::size_t j : chordOfRun[graceOf[i]]) plan(j, notes[i].on);
    } else if (leadOf[i] == kNone) {
      plan(i, notes[i].on);
    }
  }
  TrackLinePlan lines = PlanTrackLines(planned, plannedEnds, together, voices, rowsHoldOneRhythm);
  std::vector<std::size_t> lineOf(n, 0);
  for (std::size_t k = 0; k < planned.size(); ++k) {
    lineOf[source[k]] = lines.LineOf[k];
    ends[source[k]] = plannedEnds[k];
  }
  for (const GraceRun& run : runs)
    for (std::size_t k = 0; k < run.Count; ++k) lineOf[run.Graces[k]] = lineOf[run.Main];
  lines.LineOf = std::move(lineOf);
  for (LineMove& m : lines.Moves) m.Note = source[m.Note];
  return lines;
}

}  // namespace lor
