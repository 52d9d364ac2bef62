// What the two programs' bar-duration checks (`CheckBarDuration`,
// `CheckBarDurationNumbered`) have in common: the beat of the metre, the
// running sum that finds completed beats, the value of a note in whole
// notes and the verdict shown in the status bar.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "marks/BarDurationCheck.h"

namespace lor {

// False when the metre (Settings 412 / 413) has no numerator or denominator.
bool HasMetre();
// The beat in whole notes: one denominator note; in a compound metre (a
// numerator of 3, 6, 9 ... over 8 or more) three of them.
double BeatLength();
// The beat numbered notes are grouped by: a digit alone is a quarter, so
// in a simple metre of longer beats (2/2, 3/2) a quarter.
double NumberedBeatLength();
// The bar in whole notes: numerator / denominator.
float BarLength();

// A staff note or rest in whole notes, dots included. A whole rest stands
// for a whole bar of silence, so it counts one bar in any metre.
double StaffNoteWholeNotes(int column, int slot, int row);

// The sums of one voice mode over a bar of staff notes.
struct StaffBarSums {
  std::array<float, 6> total{};  // voice modes 0..5: the first note of each column
  std::array<bool, 6> held{};    // the mode has a note or rest in the bar
};

// Walks the bar around the column once per voice mode 0..5, counting the
// first staff note of the mode in each column. Among the notes wholly
// inside each beat (a note that runs past a beat's end belongs to none),
// each run of two or more eighths or shorter notes between its rests and
// longer notes is written to GroupRange (Settings 1013..1018) and handed to
// groupBeat with its voice mode. `lead` whole notes of the bar go before
// its first note: the beats a pickup leaves out, so that its notes are
// beamed by the beats they fall on.
StaffBarSums CountStaffBar(int column, int slot, int row, const std::function<void(int voiceMode)>& groupBeat,
                           double lead = 0);

// The numbered notes of a bar, at slot 23 of its columns.
struct NumberedBarRule {
  std::function<bool(std::int16_t code)> counts;        // which codes are notes and rests
  std::function<double(int column, int row)> beatsOf;  // quarter = 1, before the dot
};
// Walks the bar around the column, counting the numbered notes the rule
// names (a dot cell after a note makes it 1.5 times as long); completed
// beats go to GroupRange and groupBeat as for staff notes. Returns the
// bar's total in whole notes.
float CountNumberedBar(int column, int slot, int row, const NumberedBarRule& rule,
                       const std::function<void()>& groupBeat);

// The verdict of a total against the bar, not shown.
BarVerdict CompareWithBar(float total);
// The verdict of a total against the bar; shown in panel 1 of the status
// bar (with a beep for a full or an over-full bar) unless AutoBarCheckOff
// (Settings 1600) is set.
BarVerdict JudgeBarTotal(float total);
// Shows a verdict reached otherwise, as JudgeBarTotal does.
BarVerdict ShowBarVerdict(BarVerdict verdict);

}  // namespace lor
