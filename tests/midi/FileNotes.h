// The notes a MIDI file sounds and the notes an imported score plays, for
// the tests that compare the two.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace lor::test {

// A note the music sounds: when, in twelfths of a quarter, and its key.
using Sounding = std::pair<int, int>;

// The melodic notes of a file (channel 10 aside), in quarters from its
// start shifted by `startQuarters`.
std::multiset<Sounding> NotesOfFile(const std::string& bytes, double startQuarters);

// The notes the current score plays, compiled and captured on a simulated clock.
std::multiset<Sounding> NotesOfScore();

// Reports the notes only one side plays.
void ExpectSameNotes(const std::multiset<Sounding>& played, const std::multiset<Sounding>& file);

// A note of a file or of a score's performance with its length: its voice,
// key, start and length in quarters.
struct TimedNote {
  int voice = 0;
  int key = 0;
  double start = 0;
  double length = 0;
};
std::string Describe(const TimedNote& note);

// The notes of the file's tracks that the import makes voices of, in
// order: those with notes, none of them on the drums' channel (the
// channels of a format-0 file stand for its tracks), each note-on paired
// with the next note-off of its channel and key.
std::vector<TimedNote> TimedNotesOfFile(const std::string& bytes);

// The notes the current score plays, a voice a channel, each sounding for
// its whole written length.
std::vector<TimedNote> TimedNotesPlayed();

// A score may play one track of the file in several voices: the file
// voice of each voice of the score, the one whose notes (keys and starts)
// it shares the most of; -1 for a voice that shares none.
std::map<int, int> FileVoices(const std::vector<TimedNote>& played, const std::vector<TimedNote>& file);

// The file notes no played note stands for, and the played notes that
// stand for none, a file note and a played one matching when `same` says so.
struct UnmatchedNotes {
  std::vector<TimedNote> missing, extra;
};
UnmatchedNotes MatchNotes(const std::vector<TimedNote>& file, std::vector<TimedNote> played,
                          bool (*same)(const TimedNote& file, const TimedNote& played));

// The notes of a file as a score writes them: a rolled chord, whose tones
// of one voice start one after another, each within a thirty-second of
// the one before while the chord sounds, and end within a thirty-second of
// its first tone, each held longer than twice the time the roll took to
// reach it (a trill's notes are none), struck with its first tone and held
// to each tone's end.
std::vector<TimedNote> RolledChordsStruck(std::vector<TimedNote> notes);

// A file that opens with grace notes before the first beat plays the
// whole piece that much later, and the score starts on that beat: the
// file's notes counted from there, where the first note longer than a
// sixteenth that the score plays starts before the file's by less than a
// quarter.
void CountFromTheMusicsFirstBeat(std::vector<TimedNote>& file, const std::vector<TimedNote>& played);

// "" when the export (`exported`, the bytes of a file whose notes sound
// their whole written length) plays each expected note with its key,
// starting within a sixty-fourth of its start and as long within a
// sixty-fourth, and nothing else; else what it misses and adds.
std::string ExportedNotesReport(const std::vector<TimedNote>& expected, const std::string& exported);

// "" when every file note is played and nothing else; else how many are
// missing and extra, with the first few of each.
std::string UnmatchedReport(const std::vector<TimedNote>& missing, const std::vector<TimedNote>& extra);

}  // namespace lor::test
