// MIDI import: grace notes. A file plays an ornament before a note as one
// to four very short notes, each a thirty-second or shorter, right before
// the note (LilyPond plays them before the beat, taking their time from the
// note or rest before; abc2midi on the beat, taking it from the note). Such
// notes would snap to no length and become tones of the note's chord; they
// are taken out of the track instead and kept on the note they ornament,
// which the placement writes as grace notes ("倚音") before it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "midi/MidiEventRing.h"
#include "midi/MidiImportState.h"
#include "midi/SoundingNotes.h"

namespace lor {

// The most grace notes one note takes (MidiEventNode::Graces).
inline constexpr std::size_t kMostGraces = 4;

// Grace notes before one note, as indices of a track's notes: the grace
// notes in the order played and the note they lead to; played on the
// beat, that note took their time, else they took it from what sounded
// before them.
struct GraceRun {
  std::array<std::size_t, kMostGraces> Graces{};
  std::size_t Count = 0;
  std::size_t Main = 0;
  bool OnBeat = false;
};

// `FindGraceRuns`: the grace notes among a track's notes (in the order of
// their starts, each ending at `ends`; the track ends at `trackEnd`), as
// TakeOutGraceNotes takes them out. Also where the track holds other
// notes beside them: a note that starts with a grace note and is held
// past it, or that still sounds from before, is another line's.
std::vector<GraceRun> FindGraceRuns(const std::vector<SoundingNote>& notes, const std::vector<std::int64_t>& ends,
                                   std::int64_t trackEnd, const ImportTiming& timing);

// `TakeOutGraceNotes`: finds the grace notes of a track of note starts and
// ends (before `MergeToStandardLengths`), keeps their keys on the note they
// lead to (MidiEventNode::Graces), and gives their time to the node before
// them (played before the beat) or to that note (played on the beat). A
// short note is taken for a grace note only where its time, added there,
// turns a length no single note value shows into one that does, and only
// alone: real thirty-seconds keep their place, also two or more of them
// sliding into a note, or ending a run of them.
void TakeOutGraceNotes(MidiEventRing& track, const ImportTiming& timing);

// `TakeOutCrowdedNotes`: a note that starts so close before the next that
// no note value the import writes (midi/ImportLengths.h) can stand between
// them, where both would land on the same point of the finest grid, is a
// grace note of the next note (as in a run of nineteen notes within a
// beat), so that no note is merged into another's chord or length. A chord
// keeps its place, and so do notes on different thirds of the shortest
// triplet the metre's bars are searched for (ShortestTripletSpan: a
// thirty-second triplet on numbered rows). Runs after the cleaning passes,
// before the bars are cut.
void TakeOutCrowdedNotes(MidiEventRing& track, const ImportTiming& timing);

// LilyPond plays grace notes before a piece's first beat by starting every
// part later by their time, so that the whole piece stands off the beats
// by a time no note value makes. Such leading grace notes are taken out
// and kept on the note they lead to, and every track starts that much
// earlier; returns the ticks taken away, 0 when the file does not start so.
std::int64_t TakeOutLeadingGraceNotes(std::vector<ImportTrack>& tracks, const ImportTiming& timing);

// Where the music of the tracks begins after such leading grace notes, in
// ticks of the file; 0 when the file does not start so. Only looks.
std::int64_t LeadingGraceShift(std::vector<ImportTrack>& tracks, const ImportTiming& timing);

}  // namespace lor
