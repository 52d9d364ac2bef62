// The melody lines of the staff bar a compiler walks. The performance
// compiler and the MIDI-file export compiler walk a row column by column
// with the lines' notes mixed; their work fields (the beat position, the
// bar's quarters, the chord being timed, the open tuplet and slur) stand
// for the line of the note they time, and the book keeps the other lines'
// places meanwhile.
#pragma once

#include <array>
#include <cstdint>

#include "playback/MelodyLines.h"

namespace lor {

// What a line keeps of a compiler's work fields.
struct MelodyLinePlace {
  float BeatPosition = 0;
  float BeatsInBar = 0;
  float NoteDenominator = 0;
  double BarQuarters = 0;
  std::int32_t InTuplet = 0;
  std::int32_t TupletNumber = 0;
  std::int32_t InSlur = 0;
  std::int32_t ChordColumn = 0;
  std::int32_t ChordRow = 0;
  float ChordBeat = 0;
  double ChordQuarters = 0;
};

class MelodyLineBook {
 public:
  // The compiler's work fields read into a place, and set from one.
  using Save = void (*)(MelodyLinePlace&);
  using Load = void (*)(const MelodyLinePlace&);
  // isNote: the codes of the notes and rests the compiler times.
  MelodyLineBook(Save save, Load load, bool (*isNote)(int code)) : save_(save), load_(load), isNote_(isNote) {}

  // A compile starts: no bar is known, the free line is the current one.
  void Forget();

  // The bar of the row around the column, searched once per bar.
  const StaffBarLines& BarAround(int column, int row);
  // The lines whose chords in the column carry each one-note mark,
  // searched once per column.
  const NoteMarkLines& NoteMarksAt(int column, int row);

  // The work fields stand for `line` from now on.
  void Enter(int line);
  // Every line takes the work fields' place in the bar (beat position,
  // beats and quarters held): a bar line, where all lines start together.
  void SpreadBarPosition();
  // Every line takes the work fields' open tuplet and slur: marks in
  // cells of their own, which no line owns.
  void SpreadGroupMarks();
  // Every line takes the work fields as they stand: a voice or a row pass
  // starts.
  void SpreadAll();

  // Every line's place, the current one's as the work fields hold it.
  const std::array<MelodyLinePlace, kMelodyLines>& Places();
  // Of the lines, the one whose place in the bar comes first for a note
  // at the column (a line that has timed a chord there stands at that
  // chord's start).
  int FirstToCome(MelodyLineSet lines, int column, int row);
  // The line that has held the most music in the bar.
  int Longest();

 private:
  Save save_;
  Load load_;
  bool (*isNote_)(int code);
  std::array<MelodyLinePlace, kMelodyLines> places_{};
  int current_ = 0;
  StaffBarLines bar_;
  bool barKnown_ = false;
  int marksColumn_ = -1;
  int marksRow_ = 0;
  NoteMarkLines marks_;
};

}  // namespace lor
