// Pieces generated from a seed and written with the editor's own keys and
// clicks, and edits made to them the same way, each with what it must
// sound afterwards: the notes it did not touch at their old time, later
// bars moved by whole bars where a bar went in or out, and every line
// ending with a bar line in each staff that has music on it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "tests/playback/WrittenOnsets.h"

namespace lor::test {

// How a test reaches the editor: the toolbars' keys, and a click on a
// cell of a display row as the mouse makes it.
struct EditorHands {
  std::function<void(int key)> key;
  std::function<void(int column, int slot, int displayRow)> click;
};

// The page scrolled, as the scroll bar does, so that its first row is the
// first of the system holding the display row, where the row is not shown.
void ScrollToShow(int displayRow);

enum class StaffKind { Numbered, Treble, Bass };

// What kind of piece a seed makes.
struct PieceShape {
  const char* name;
  int numerator = 4;
  int denominator = 4;
  // Each voice of a system, top down.
  std::vector<StaffKind> staves;
  // The first staff holds an upper and a lower melody (the melody keys),
  // now and then in unison.
  bool twoMelodies = false;
  // A voice (or -1) left empty in the first system and now and then later.
  int emptyVoice = -1;
  std::uint32_t seed = 1;
};

struct OracleNote {
  int voice = 0;
  int melody = 0;   // 0 ordinary, 1 lower, 2 upper
  int at = 0;       // eighths from the bar's start, also its column there
  int eighths = 1;  // its value
  int slot = 23;    // staff slot; on a numbered row the degree 1..6
  int key = 60;
  bool tiedOn = false;  // tied to its voice's first note of the next bar
  bool unison = false;  // one note of both melodies
};

struct OracleBar {
  std::vector<OracleNote> notes;
  int width = 0;  // columns, its bar line included
};

// One edit and what the score sounds after it.
struct OracleEdit {
  std::string name;
  std::function<void(const EditorHands&)> make;
  std::vector<Onset> sounds;
};

class GeneratedPiece {
 public:
  explicit GeneratedPiece(const PieceShape& shape);

  // Writes the piece onto the fresh score the fixture made: head cells,
  // every note and tie, every bar line.
  void Write(const EditorHands& hands) const;
  // What the piece as written sounds.
  std::vector<Onset> Sounds() const { return SoundsOf(bars_); }
  // The edits at every kind of place the piece has. `pageStarts` lists
  // the systems that open a printed page after the first.
  std::vector<OracleEdit> Edits(const std::vector<int>& pageStarts) const;

  int Voices() const { return static_cast<int>(shape_.staves.size()); }
  int Systems() const { return static_cast<int>(systemBars_.size()); }
  const std::string& Description() const { return description_; }

 private:
  // Keys of the toolbars, and the melodies of a staff.
  static constexpr int kBarLineKey = 13, kTieKey = 39, kEraserKey = 29;
  static constexpr int kInsertEveryVoiceKey = 27, kDeleteEveryVoiceKey = 51, kInsertModeKey = 57;
  static constexpr int kOrdinaryKey = -13, kLowerKey = -14, kUpperKey = -15;
  static constexpr int kLower = 1, kUpper = 2;
  // The degree keys do .. la, and their keys in C major.
  static constexpr int kDegreeKeyBase = 30;
  static constexpr int kDegreeKeys[] = {0, 60, 62, 64, 65, 67, 69};

  struct Place {
    int bar;
    std::string what;
  };
  void Generate();
  std::vector<OracleNote> Melody(int voice, int melody, std::uint64_t& random) const;
  void WriteNote(const EditorHands& hands, const OracleNote& note, int column, int system) const;
  std::vector<Onset> SoundsOf(const std::vector<OracleBar>& bars) const;
  int Key(int voice, int slot) const;
  // Where bar `bar` starts: its system and its first column.
  int SystemOf(int bar) const;
  int FirstColumnOf(int bar) const;
  int Eighths() const;
  std::vector<Place> Places(const std::vector<int>& pageStarts) const;
  OracleEdit InsertRoom(const Place& at, int clicks, int voice, bool midBar) const;
  // A bar of the metre's beats on the first voice, written into room made
  // before the bar: room made first, or in insert mode.
  OracleBar NewBar() const;
  OracleEdit InsertBar(const Place& before, int voice, bool oneClick) const;
  OracleEdit InsertModeBar(const Place& before, int voice) const;
  OracleEdit DeleteBar(const Place& bar, bool oneClick) const;
  OracleEdit EraseNote(const Place& bar) const;
  OracleEdit EnterNoteInEmptyBar() const;

  PieceShape shape_;
  std::vector<OracleBar> bars_;
  std::vector<int> systemBars_;  // bars per system
  std::string description_;
};

// The score as it stands, to write the piece once and make every edit on
// the same score.
class ScoreSnapshot {
 public:
  void Take();
  void Restore() const;

 private:
  CellGrid grid_;
  SettingsArray settings_;
};

// Every system's staves that hold music end it with a bar line: no bar is
// split over two lines.
void ExpectWholeBarsOnEveryLine();

// The piece written once, then each edit made on it afresh, its sound in
// the exported file and from the player and its lines checked.
// `pagesOpened` gives the systems that open a printed page after the
// first, as the written piece is printed.
void ExpectEachEditKeepsTheMusic(const GeneratedPiece& piece, const EditorHands& hands,
                                 const std::function<std::vector<int>()>& pagesOpened);

}  // namespace lor::test
