// The melody lines of a staff bar: which staff notes sound, in which line
// and when, the one rule the performance compiler, the player and the
// MIDI-file export all follow. A staff may carry two melodies, the upper
// (VoiceMode 2, "上旋律") and the lower (1, "下旋律"), besides free notes
// (0). Every line that holds notes of its own in a bar sounds, timed on its
// own from the bar's start, as the bar check counts it. A note shared by
// both melodies (5) belongs to every line the bar holds and sounds once; in
// a bar holding none, the shared notes make the free line. A grace note (3)
// sounds in no line.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace lor {

struct ScoreCell;

inline constexpr int kMelodyLines = 3;  // 0 free, 1 lower, 2 upper: the VoiceMode of a note of the line
using MelodyLineSet = std::uint8_t;     // bit m: line m
inline constexpr MelodyLineSet kFreeLine = 1;

// The lines a note can belong to by its VoiceMode: its own, every line for
// a shared note, none for a grace note.
MelodyLineSet OwnLinesOf(const ScoreCell& note);

// A bar of a staff row: the columns between its bar lines (codes 4 and
// 241..252), and the lines it holds.
struct StaffBarLines {
  int Row = 0;
  int First = 0;
  int Last = -1;
  MelodyLineSet Held = 0;

  bool Covers(int column, int row) const { return row == Row && column >= First && column <= Last; }
  // The lines of the bar a note of it sounds in; 0 for a note that does not.
  MelodyLineSet LinesOf(const ScoreCell& note) const;
  // The first line of the set, by number.
  static int FirstLine(MelodyLineSet lines);
};

// The bar of the row around `column`. `isNote` tells the codes of the
// notes and rests the caller times.
StaffBarLines StaffBarAround(int column, int row, bool (*isNote)(int code));

// The one-note marks (accent, staccato, full length, fermata) act on the
// note they are written at, above it or below it: the nearest note of the
// mark's column (the one above when both are as near), and with it the
// chord of that note's line. A mark in a column without notes acts on the
// next note.
bool IsNoteMark(int code);

// The note in the column that a one-note mark at `slot` belongs to. -100
// when the column holds none.
inline constexpr int kNoNote = -100;
int MarkOwnerSlot(int column, int slot, int row, bool (*isNote)(int code));

// The lines whose chords in the column carry each one-note mark. A
// staccato and a full-length mark undo each other: of a line's two, the
// one written lower stands, as it is met later.
struct NoteMarkLines {
  MelodyLineSet Accent = 0, Staccato = 0, FullLength = 0, Fermata = 0;
};
NoteMarkLines NoteMarkLinesAt(int column, const StaffBarLines& bar, bool (*isNote)(int code));

// When the notes of a staff bar sound. Each line's chords follow each other
// from the bar's start, every chord lasting as long as its first note that
// has a length of its own; a shared note sounds with the line that comes to
// it first. The bar lasts as long as its longest line.
class StaffBarTimeline {
 public:
  // The time a compiled note takes by itself, in the caller's unit: a note
  // of a tie counts its own value, not the tie's.
  using OwnLength = std::function<double(int column, int slot, int row)>;

  struct Note {
    int Slot = 0;
    double Onset = 0;  // from the bar's start
    int LeadSlot = 0;  // the first note of its line's chord, whose sound it takes but in a tie (SoundSlotOf)
  };

  // Times the bar of the staff row around the column.
  void Build(int column, int row, bool (*isNote)(int code), const OwnLength& ownLength);
  bool Covers(int column, int row) const { return built_ && bar_.Covers(column, row); }
  // The timeline is read afresh (a new compile).
  void Forget() { built_ = false; }

  // The column's sounding notes, from the top of the staff down.
  std::span<const Note> NotesAt(int column) const;
  // When the column starts: at its earliest note, or at a later column's
  // where a line comes back to an earlier time, so that starts never go
  // back.
  double ColumnStart(int column) const;
  // When the next column with notes starts, or the bar's end.
  double NextStart(int column) const;
  double Length() const { return length_; }

 private:
  struct Column {
    int Index = 0;
    std::size_t From = 0, To = 0;
    double Start = 0;
  };
  const Column* Find(int column) const;

  bool built_ = false;
  StaffBarLines bar_;
  std::vector<Note> notes_;
  std::vector<Column> columns_;
  double length_ = 0;
};

// The note whose sound a note of a staff bar takes: its lead's, but its
// own where it or the lead is part of a tie (its compiled length differs
// from `compiledOwn`, its own value's, in the compiled cells' unit), so
// that a note held on, tied, in a chord of its line's other notes sounds
// for the whole tie and they for their own value.
int SoundSlotOf(const StaffBarTimeline::Note& note, int column, int row, const StaffBarTimeline::OwnLength& compiledOwn);

}  // namespace lor
