/*
 * Generates small scores from a seed, writes them through the editor's own keys and clicks, and
 * works out what must sound after each of many edits. Each edit pairs a closure that performs it
 * with the expected sounds, which are computed from a changed copy of the generated bars and never
 * read from the grid. ExpectEachEditKeepsTheMusic runs the whole: write, check, take a snapshot,
 * then restore, edit and compare for each edit in turn. Positions inside a bar are counted in
 * eighths, sounds in quarters, and bars are numbered through the whole piece.
 */
#include "tests/edit/EditOracle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>

#include "core/GridGrowth.h"
#include "core/PageGeometry.h"
#include "render/Coordinates.h"
#include "render/VisibleRows.h"

namespace lor::test {

namespace {

// The staff value key of a value in eighths, and the duration-line key a
// numbered note of it is written with (0: none, a quarter).
int StaffValueKey(int eighths) { return eighths == 8 ? -1 : eighths == 4 ? -2 : eighths == 2 ? -3 : -4; }
// WriteNote presses this key before the note and once more after it, so 0 means that no key is
// pressed at all. Lengths other than 8, 4 and 2 fall to the last case, which is meant for a single
// eighth.
int LineKey(int eighths) { return eighths == 8 ? 68 : eighths == 4 ? 82 : eighths == 2 ? 0 : 21; }

// A slot's key on a staff whose C stands at `cSlot` with the key `cKey`.
int KeyOfSlot(int slot, int cSlot, int cKey) {
  // Semitones above C of the seven steps of the major scale.
  static const int kScale[] = {0, 2, 4, 5, 7, 9, 11};
  const int steps = cSlot - slot;
  // Slots count downwards, so a slot below C gives negative steps, and the division has to round
  // down. One step below C: steps = -1, octave = -((6 + 1) / 7) = -1, scale index -1 + 7 = 6, key
  // cKey - 12 + 11 = cKey - 1. Plain division would give octave 0 and index -1.
  const int octave = steps >= 0 ? steps / 7 : -((6 - steps) / 7);
  return cKey + 12 * octave + kScale[steps - 7 * octave];
}

// A small generator that gives the same numbers on every machine.
std::uint64_t Next(std::uint64_t& state) {
  // Unsigned 64-bit arithmetic wraps the same way everywhere, whereas the standard library's
  // distributions may differ between implementations. The state advances with each call, so the
  // order of the calls decides which numbers a piece gets.
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
// Both ends are included: Pick(state, 0, 3) gives 0 to 3. `to` must not be less than `from`; at
// from - 1 the modulus would be zero.
int Pick(std::uint64_t& state, int from, int to) {
  return from + static_cast<int>(Next(state) % static_cast<std::uint64_t>(to - from + 1));
}
// Uses up one number whatever the outcome, so adding or dropping a call changes everything drawn
// after it.
bool Chance(std::uint64_t& state, int percent) { return Pick(state, 1, 100) <= percent; }

int LineColumns() { return ColumnCount - FirstNoteColumn; }

}  // namespace

// Scrolls only when the row is out of view, and then to the first row of its system so that all
// its voices start together: with 3 voices, row 7 gives 7 - 7 % 3 = 6. The lower bound of 1 on the
// voices keeps the remainder defined.
void ScrollToShow(int displayRow) {
  const int first = Settings.Int(si::FirstShownRow);
  if (displayRow >= first && displayRow < first + VisibleRowCount()) return;
  const int voices = std::max(1, Settings.Int(si::VoiceCount));
  Settings[si::FirstShownRow] = static_cast<float>(displayRow - displayRow % voices);
}

GeneratedPiece::GeneratedPiece(const PieceShape& shape) : shape_(shape) { Generate(); }

// 3/4 and 6/8 both give 6. The division has to come out whole, since every position in a bar is an
// integer count of eighths.
int GeneratedPiece::Eighths() const { return shape_.numerator * 8 / shape_.denominator; }

// On a numbered staff the slot is a scale degree looked up in kDegreeKeys; on the others it is a
// height, measured from a C at slot 22 (key 72) or slot 24 (key 48).
int GeneratedPiece::Key(int voice, int slot) const {
  switch (shape_.staves[static_cast<std::size_t>(voice)]) {
    case StaffKind::Numbered: return kDegreeKeys[slot];
    case StaffKind::Treble: return KeyOfSlot(slot, 22, 72);
    case StaffKind::Bass: return KeyOfSlot(slot, 24, 48);
  }
  return 0;
}

// Fills one bar of one voice from start to end without rests, so some note always ends exactly at
// the bar line. The ties made in Generate depend on that.
std::vector<OracleNote> GeneratedPiece::Melody(int voice, int melody, std::uint64_t& random) const {
  const StaffKind kind = shape_.staves[static_cast<std::size_t>(voice)];
  int low = 1, high = 6;
  if (kind == StaffKind::Bass) {
    low = 19, high = 25;
  } else if (kind == StaffKind::Treble) {
    // The upper melody stays in slots 17 to 21 and the lower in 24 to 29, so the two meet on one
    // slot only where Generate makes a unison. A single melody gets six slots starting at 22 +
    // voice.
    low = melody == kUpper ? 17 : melody == kLower ? 24 : 22 + voice;
    high = melody == kUpper ? 21 : low + 5;
  }
  std::vector<OracleNote> notes;
  const int eighths = Eighths();
  for (int at = 0; at < eighths;) {
    int value = 1;
    for (int tries = 0; tries < 8; ++tries) {
      const int candidate = 1 << Pick(random, 0, 3);
      // A value must fit the rest of the bar and start on a multiple of itself, though 8 eighths
      // may also start on a multiple of 4. In 6/8 at position 2 only 1 and 2 pass: 4 would fit,
      // but 2 % 4 is not 0. After eight failed tries the single eighth stands, which always fits,
      // so the loop ends.
      if (candidate <= eighths - at && at % std::min(candidate, 4) == 0) {
        value = candidate;
        break;
      }
    }
    OracleNote note;
    note.voice = voice;
    note.melody = melody;
    note.at = at;
    note.eighths = value;
    note.slot = Pick(random, low, high);
    note.key = Key(voice, note.slot);
    notes.push_back(note);
    at += value;
  }
  return notes;
}

// The seed and the order of the draws fix the whole piece. Inserting, removing or moving a single
// draw gives other pieces for the same seeds.
void GeneratedPiece::Generate() {
  std::uint64_t random = shape_.seed;
  const int eighths = Eighths();
  // Lines of every kind: full ones, short ones, and one holding a single
  // bar spaced wide after a full one, so that a bar the full line passes on
  // cannot stand beside it.
  enum class Line { Full, Short, Wide };
  // A braced list is evaluated from left to right, so the two draws come in a fixed order.
  const Line lines[] = {Chance(random, 50) ? Line::Full : Line::Short, Line::Full, Line::Wide, Line::Short,
                        Chance(random, 50) ? Line::Full : Line::Short};
  for (const Line kind : lines) {
    const int s = static_cast<int>(systemBars_.size());
    int room = LineColumns();
    int count = 0;
    // 1000 means no limit: a full line ends when the next bar does not fit. An ordinary bar takes
    // a column for each eighth, up to two spare ones and one for the bar line, so eighths + 3 is
    // the widest. A short line stays at least one such bar below what fits: in 4/4 with 55
    // columns, at most 55 / 11 - 1 = 4 bars.
    const int wanted = kind == Line::Full    ? 1000
                       : kind == Line::Short ? Pick(random, 1, std::max(1, room / (eighths + 3) - 1))
                                             : 1;
    for (;;) {
      OracleBar bar;
      // The wide bar keeps room for two columns more.
      bar.width = kind == Line::Wide ? room - 2 - Pick(random, 0, 2) : eighths + Pick(random, 0, 2) + 1;
      // The width has been drawn before this test, so the bar that ends a line has already used up
      // its number.
      if (bar.width > room || count == wanted) break;
      room -= bar.width;
      ++count;
      const bool firstSystem = s == 0;
      for (int v = 0; v < Voices(); ++v) {
        // The empty voice is silent throughout the first system and in about one bar in five later
        // on. The first system makes no draw for it, because || stops at the first true operand.
        if (v == shape_.emptyVoice && (firstSystem || Chance(random, 20))) continue;
        // Voices other than 0 drop out of a bar now and then, so edits also meet lines with gaps.
        if (v != 0 && Chance(random, 8)) continue;
        if (v == 0 && shape_.twoMelodies) {
          std::vector<OracleNote> lower = Melody(v, kLower, random);
          std::vector<OracleNote> upper = Melody(v, kUpper, random);
          for (OracleNote& u : upper) {
            for (OracleNote& l : lower) {
              // Only two notes with the same start and length can become a unison. Chance stands
              // last, so pairs that do not match use up no number.
              if (l.at != u.at || l.eighths != u.eighths || !Chance(random, 30)) continue;
              u.slot = l.slot;
              u.key = l.key;
              u.unison = l.unison = true;
            }
          }
          bar.notes.insert(bar.notes.end(), lower.begin(), lower.end());
          bar.notes.insert(bar.notes.end(), upper.begin(), upper.end());
        } else {
          const std::vector<OracleNote> melody = Melody(v, 0, random);
          bar.notes.insert(bar.notes.end(), melody.begin(), melody.end());
        }
      }
      bars_.push_back(bar);
    }
    systemBars_.push_back(count);
  }
  // Every voice sounds to the piece's end.
  OracleBar& lastBar = bars_.back();
  // This includes the empty voice, which gets a melody here if the last bar has none for it.
  for (int v = 0; v < Voices(); ++v) {
    if (std::any_of(lastBar.notes.begin(), lastBar.notes.end(), [v](const OracleNote& n) { return n.voice == v; }))
      continue;
    const std::vector<OracleNote> melody = Melody(v, 0, random);
    lastBar.notes.insert(lastBar.notes.end(), melody.begin(), melody.end());
  }
  // Ties over bar lines: one over a system's end, one inside a system.
  const int firstTiedVoice = shape_.twoMelodies ? 1 : 0;
  int lastOfSystem = systemBars_[0] - 1;
  // With 4 bars in the first system and 5 in the second, the ties leave bar 3, across the system's
  // end, and bar 0, inside it. -1 stands for no bar and is skipped below.
  std::vector<int> tieBars = {lastOfSystem, systemBars_[0] + systemBars_[1] >= 2 ? 0 : -1};
  for (int bar : tieBars) {
    if (bar < 0 || bar + 1 >= static_cast<int>(bars_.size())) continue;
    for (int v = firstTiedVoice; v < Voices(); ++v) {
      OracleNote* last = nullptr;
      OracleNote* next = nullptr;
      for (OracleNote& n : bars_[static_cast<std::size_t>(bar)].notes)
        if (n.voice == v && n.at + n.eighths == eighths) last = &n;
      for (OracleNote& n : bars_[static_cast<std::size_t>(bar) + 1].notes)
        if (n.voice == v && n.at == 0) next = &n;
      // A voice can be tied only if it has a note up to the bar's end and another at the start of
      // the next bar. The first voice that has both gets the tie, and the break below stops the
      // search there.
      if (last == nullptr || next == nullptr || last->tiedOn) continue;
      last->tiedOn = true;
      // The second note takes the pitch of the first, since SoundsOf joins tied notes only when
      // their keys are equal.
      next->slot = last->slot;
      next->key = last->key;
      break;
    }
  }
  // Carries what is needed to find a failing piece again: shape, metre, seed and the number of
  // bars in each line.
  description_ = std::string(shape_.name) + " in " + std::to_string(shape_.numerator) + "/" +
                 std::to_string(shape_.denominator) + ", seed " + std::to_string(shape_.seed) + ", bars a line:";
  for (int count : systemBars_) description_ += " " + std::to_string(count);
}

// With 3 and 5 bars in the first systems, bars 0 to 2 give 0 and bars 3 to 7 give 1. A bar number
// past the end gives the last system.
int GeneratedPiece::SystemOf(int bar) const {
  for (int s = 0, first = 0; s < Systems(); first += systemBars_[static_cast<std::size_t>(s)], ++s)
    if (bar < first + systemBars_[static_cast<std::size_t>(s)]) return s;
  return Systems() - 1;
}

// Adds up the widths of the bars before this one in its system; a width includes the bar line's
// column. The result holds for the piece as generated, not for a score that an edit has already
// moved about.
int GeneratedPiece::FirstColumnOf(int bar) const {
  int first = 0;
  for (int s = 0; s < SystemOf(bar); ++s) first += systemBars_[static_cast<std::size_t>(s)];
  int column = FirstNoteColumn;
  for (int b = first; b < bar; ++b) column += bars_[static_cast<std::size_t>(b)].width;
  return column;
}

void GeneratedPiece::WriteNote(const EditorHands& hands, const OracleNote& note, int column, int system) const {
  const int displayRow = system * Voices() + note.voice;
  // On a numbered staff the degree key carries the pitch and the click always goes to slot 23; on
  // the others the clicked slot is the pitch. The duration-line key is pressed again at the end so
  // that the next note starts without it.
  if (shape_.staves[static_cast<std::size_t>(note.voice)] == StaffKind::Numbered) {
    const int line = LineKey(note.eighths);
    if (line != 0) hands.key(line);
    hands.key(kDegreeKeyBase + note.slot);
    hands.click(column, 23, displayRow);
    if (line != 0) hands.key(line);
    return;
  }
  hands.key(StaffValueKey(note.eighths));
  hands.click(column, note.slot, displayRow);
}

void GeneratedPiece::Write(const EditorHands& hands) const {
  const int voices = Voices();
  // Leaves room for one system more than the piece has: 5 systems of 2 voices need row (5 + 1) * 2
  // - 1 = 11.
  const int lastRow = (Systems() + 1) * voices - 1;
  if (lastRow > Settings.Int(si::LastRow)) GrowScoreToRow(static_cast<float>(lastRow));
  // Clicks name display rows, so the map has to cover the new rows before the first click.
  RebuildVisibleRowMap();
  for (int bar = 0; bar < static_cast<int>(bars_.size()); ++bar) {
    const OracleBar& b = bars_[static_cast<std::size_t>(bar)];
    const int system = SystemOf(bar), first = FirstColumnOf(bar);
    // Melody 0 comes first, which in a two-melody piece holds the notes of the other voices. Each
    // pass starts from the ordinary key and then chooses its melody, and the ordinary key is
    // pressed once more before the bar line.
    for (const int melody : {0, kLower, kUpper}) {
      if (shape_.twoMelodies) {
        hands.key(kOrdinaryKey);
        if (melody != 0) hands.key(melody == kLower ? kLowerKey : kUpperKey);
      }
      for (const OracleNote& n : b.notes)
        if (n.melody == melody) WriteNote(hands, n, first + n.at, system);
    }
    if (shape_.twoMelodies) hands.key(kOrdinaryKey);
    hands.key(kBarLineKey);
    // One click on the system's first voice, in the bar's last column. ExpectWholeBarsOnEveryLine
    // then looks for the bar line in the other voices too.
    hands.click(first + b.width - 1, 30, system * voices);
  }
  // Ties come in a second pass, because a tie is clicked from one written note to another and the
  // second lies in the next bar.
  for (int bar = 0; bar + 1 < static_cast<int>(bars_.size()); ++bar) {
    for (const OracleNote& n : bars_[static_cast<std::size_t>(bar)].notes) {
      if (!n.tiedOn) continue;
      const bool numbered = shape_.staves[static_cast<std::size_t>(n.voice)] == StaffKind::Numbered;
      hands.key(kTieKey);
      hands.click(FirstColumnOf(bar) + n.at, numbered ? 23 : n.slot, SystemOf(bar) * voices + n.voice);
      hands.click(FirstColumnOf(bar + 1), numbered ? 23 : n.slot, SystemOf(bar + 1) * voices + n.voice);
    }
  }
}

// Works out onsets from bar numbers and positions alone. Widths and systems play no part, which is
// why inserted empty columns must leave the result unchanged.
std::vector<Onset> GeneratedPiece::SoundsOf(const std::vector<OracleBar>& bars) const {
  // 6/8 gives 3 quarters, so a note at eighth 3 of bar 2 starts at 2 * 3 + 1.5 = 7.5.
  const double barQuarters = shape_.numerator * 4.0 / shape_.denominator;
  std::vector<Onset> sounds;
  // The tied note of each voice and melody: its line's next note joins it
  // where that has its pitch, its tail or, the tail taken away, the note
  // that now follows it.
  std::map<std::pair<int, int>, std::size_t> tied;
  for (std::size_t bar = 0; bar < bars.size(); ++bar) {
    for (const OracleNote& n : bars[bar].notes) {
      // A unison sounds once.
      if (n.unison && n.melody == kUpper) continue;
      const std::pair<int, int> line{n.voice, n.unison ? kLower : n.melody};
      const auto from = tied.find(line);
      std::size_t index = sounds.size();
      // A tied note adds to the earlier onset instead of making its own: a half tied to a quarter
      // becomes one sound of 2 + 1 = 3 quarters. With another pitch the tie has no effect and the
      // note sounds by itself.
      if (from != tied.end() && sounds[from->second].key == n.key) {
        index = from->second;
        sounds[index].length += n.eighths / 2.0;
      } else {
        sounds.push_back({bar * barQuarters + n.at / 2.0, n.eighths / 2.0, n.key});
      }
      // A tie reaches only the next note of its line, so the entry goes before a new one is made.
      // `index` still names the first sound, which lets a chain of ties grow as one.
      if (from != tied.end()) tied.erase(from);
      if (n.tiedOn) tied[line] = index;
    }
  }
  return sounds;
}

// Lists the bars where edits are most likely to go wrong: at the edges of the piece, of systems
// and of pages, and at ties. One bar may appear several times under different names.
std::vector<GeneratedPiece::Place> GeneratedPiece::Places(const std::vector<int>& pageStarts) const {
  std::vector<Place> places = {{0, "the piece's first bar"}};
  int first = 0;
  for (int s = 0; s < Systems(); ++s) {
    const int count = systemBars_[static_cast<std::size_t>(s)];
    int room = LineColumns();
    for (int b = first; b < first + count; ++b) room -= bars_[static_cast<std::size_t>(b)].width;
    // A system counts as full when a bar without spare columns no longer fits, in 4/4 when fewer
    // than 9 columns are free.
    const std::string system = " of system " + std::to_string(s) + (room < Eighths() + 1 ? " (full)" : " (short)");
    if (s > 0) places.push_back({first, "the first bar" + system});
    if (count > 1) places.push_back({first + count - 1, "the last bar" + system});
    // pageStarts holds system numbers. System 0 must not be among them, since its first bar has no
    // bar before it to end the previous page.
    for (const int page : pageStarts) {
      if (page != s) continue;
      places.push_back({first, "the first bar of a page"});
      places.push_back({first - 1, "the last bar of a page"});
    }
    first += count;
  }
  places.push_back({static_cast<int>(bars_.size()) - 1, "the piece's last bar"});
  for (int b = 0; b < static_cast<int>(bars_.size()); ++b)
    for (const OracleNote& n : bars_[static_cast<std::size_t>(b)].notes)
      if (n.tiedOn) places.push_back({b, "a bar tied over its bar line"});
  return places;
}

OracleEdit GeneratedPiece::InsertRoom(const Place& at, int clicks, int voice, bool midBar) const {
  const OracleBar& bar = bars_[static_cast<std::size_t>(at.bar)];
  const int column = FirstColumnOf(at.bar) + (midBar ? bar.notes.empty() ? 1 : bar.notes.back().at : 0);
  const int displayRow = SystemOf(at.bar) * Voices() + voice;
  OracleEdit edit;
  edit.name = std::to_string(clicks) + " column(s) inserted in every voice " +
              (midBar ? "in the middle of " : "before ") + at.what + ", clicked on voice " + std::to_string(voice);
  edit.make = [column, displayRow, clicks, midBar](const EditorHands& hands) {
    // In the middle of a bar, one click inserts all the columns at once; before a bar, each click
    // inserts a single column. Both ways of making room are tried like this.
    Settings[si::InsertDeleteCount] = midBar ? static_cast<float>(clicks) : 1.0f;
    hands.key(kInsertEveryVoiceKey);
    for (int i = 0; i < (midBar ? 1 : clicks); ++i) hands.click(column, 23, displayRow);
  };
  edit.sounds = Sounds();
  return edit;
}

// Holds one note for each beat, numerator * step eighths in all: in 3/4 that is 3 * 2 = 6, a full
// bar. The pitches change from note to note, so a lost or swapped note shows in the sounds.
OracleBar GeneratedPiece::NewBar() const {
  const int step = shape_.denominator == 8 ? 1 : shape_.denominator == 4 ? 2 : 4;
  OracleBar added;
  added.width = Eighths() + 1;
  for (int i = 0; i < shape_.numerator; ++i) {
    OracleNote n;
    n.at = i * step;
    n.eighths = step;
    n.slot = shape_.staves[0] == StaffKind::Numbered ? 1 + i % 6 : 22 + i % 3;
    n.key = Key(0, n.slot);
    added.notes.push_back(n);
  }
  return added;
}

OracleEdit GeneratedPiece::InsertBar(const Place& before, int voice, bool oneClick) const {
  const int eighths = Eighths();
  const OracleBar added = NewBar();
  const int width = added.width;
  const int column = FirstColumnOf(before.bar);
  const int displayRow = SystemOf(before.bar) * Voices() + voice;
  OracleEdit edit;
  edit.name = "a bar inserted before " + before.what + (oneClick ? " with one click" : " a column a click") +
              " on voice " + std::to_string(voice);
  const bool twoMelodies = shape_.twoMelodies;
  const int voices = Voices();
  // The locals are copied, but WriteNote is called through `this`, so the piece has to outlive the
  // edit.
  edit.make = [=, this](const EditorHands& hands) {
    hands.key(kInsertEveryVoiceKey);
    Settings[si::InsertDeleteCount] = oneClick ? static_cast<float>(width) : 1.0f;
    // The room may end up on another system than the one clicked, so each click goes where the
    // last one's room was reported. In 4/4 this is one click for 9 columns or nine clicks for one.
    int roomColumn = column, roomRow = displayRow;
    for (int i = 0; i < (oneClick ? 1 : width); ++i) {
      hands.click(roomColumn, 23, roomRow);
      // Where the room went, the bar it was made in with it.
      roomColumn = Settings.Int(si::PasteTarget);
      roomRow = DisplayRowOfGridRow(Settings.Int(si::PasteTarget + 3));
    }
    // Keeps only the system. The new notes go into voice 0 whichever voice was clicked to make
    // room.
    const int system = GridRowOfDisplayRow(roomRow) / voices;
    if (twoMelodies) hands.key(kOrdinaryKey);
    for (const OracleNote& n : added.notes) WriteNote(hands, n, roomColumn + n.at, system);
    hands.key(kBarLineKey);
    hands.click(roomColumn + eighths, 30, system * voices);
  };
  std::vector<OracleBar> bars = bars_;
  // The added bar takes the number of the bar it stands before; all later bars move up one, and
  // SoundsOf shifts their onsets with them.
  bars.insert(bars.begin() + before.bar, added);
  edit.sounds = SoundsOf(bars);
  return edit;
}

OracleEdit GeneratedPiece::InsertModeBar(const Place& before, int voice) const {
  const OracleBar added = NewBar();
  const int column = FirstColumnOf(before.bar);
  const int displayRow = SystemOf(before.bar) * Voices() + voice;
  OracleEdit edit;
  edit.name = "a bar written in insert mode before " + before.what + ", voice 0";
  const bool twoMelodies = shape_.twoMelodies;
  const int voices = Voices();
  edit.make = [=, this](const EditorHands& hands) {
    Settings[si::InsertDeleteCount] = 1;
    // Switches insert mode on; the same key at the end switches it off again.
    hands.key(kInsertModeKey);
    if (twoMelodies) hands.key(kOrdinaryKey);
    // Each click makes a column of room where it is clicked, in every voice,
    // and writes there; the next goes after what it wrote.
    int at = column, row = displayRow - voice;
    for (const OracleNote& n : added.notes) {
      WriteNote(hands, n, at, GridRowOfDisplayRow(row) / voices);
      // Notes land in neighbouring columns here and not a column for each eighth as in InsertBar.
      // In 3/4 the bar takes three note columns and a bar line, and must sound the same.
      at = Settings.Int(si::PasteTarget) + 1;
      row = DisplayRowOfGridRow(Settings.Int(si::PasteTarget + 3));
    }
    hands.key(kBarLineKey);
    hands.click(at, 30, row);
    hands.key(kInsertModeKey);
  };
  std::vector<OracleBar> bars = bars_;
  bars.insert(bars.begin() + before.bar, added);
  edit.sounds = SoundsOf(bars);
  return edit;
}

OracleEdit GeneratedPiece::DeleteBar(const Place& bar, bool oneClick) const {
  // The width takes in the bar line's column, so notes and bar line go together.
  const int width = bars_[static_cast<std::size_t>(bar.bar)].width;
  const int column = FirstColumnOf(bar.bar);
  const int displayRow = SystemOf(bar.bar) * Voices();
  OracleEdit edit;
  edit.name = "deleted in every voice, " + std::string(oneClick ? "at one click: " : "a column a click: ") + bar.what;
  edit.make = [=](const EditorHands& hands) {
    hands.key(kDeleteEveryVoiceKey);
    Settings[si::InsertDeleteCount] = oneClick ? static_cast<float>(width) : 1.0f;
    // The clicks stay on one column, because the columns behind a deleted one move up into it.
    for (int i = 0; i < (oneClick ? 1 : width); ++i) hands.click(column, 23, displayRow);
  };
  std::vector<OracleBar> bars = bars_;
  bars.erase(bars.begin() + bar.bar);
  edit.sounds = SoundsOf(bars);
  return edit;
}

// Takes the last note of the bar that may be erased. If there is none, `make` stays empty, and the
// caller has to test it before use.
OracleEdit GeneratedPiece::EraseNote(const Place& bar) const {
  OracleEdit edit;
  std::vector<OracleBar> bars = bars_;
  std::vector<OracleNote>& notes = bars[static_cast<std::size_t>(bar.bar)].notes;
  const std::vector<OracleNote>* before = bar.bar > 0 ? &bars_[static_cast<std::size_t>(bar.bar) - 1].notes : nullptr;
  for (auto n = notes.rbegin(); n != notes.rend(); ++n) {
    const bool tail = before != nullptr && n->at == 0 &&
                      std::any_of(before->begin(), before->end(),
                                  [&](const OracleNote& b) { return b.tiedOn && b.voice == n->voice; });
    // A unison after it would come apart as the melody closes up.
    const bool unisonAfter = std::any_of(notes.begin(), notes.end(), [&](const OracleNote& later) {
      return later.unison && later.voice == n->voice && later.melody == n->melody && later.at > n->at;
    });
    // Left out are notes at either end of a tie, unisons, and notes with a unison later in their
    // melody, because erasing them would change more than one sound.
    if (n->tiedOn || n->unison || tail || unisonAfter) continue;
    // A copy, because erasing from the vector below destroys or overwrites the note that n refers
    // to.
    const OracleNote erased = *n;
    const int column = FirstColumnOf(bar.bar) + erased.at;
    const int displayRow = SystemOf(bar.bar) * Voices() + erased.voice;
    const int slot = shape_.staves[static_cast<std::size_t>(erased.voice)] == StaffKind::Numbered ? 23 : erased.slot;
    edit.name = "a note erased from " + bar.what + ", voice " + std::to_string(erased.voice);
    edit.make = [=](const EditorHands& hands) {
      hands.key(kEraserKey);
      hands.click(column, slot, displayRow);
    };
    // base() of a reverse iterator points one past its element, so the next one's base is the
    // element itself. With a quarter erased at 2, notes of that melody at 4 and 6 move to 2 and 4.
    // The break afterwards is needed, as the erase has made the iterators invalid.
    notes.erase(std::next(n).base());
    // The notes after it in its melody close up; the bar ends in silence.
    for (OracleNote& later : notes)
      if (later.voice == erased.voice && later.melody == erased.melody && later.at > erased.at)
        later.at -= erased.eighths;
    break;
  }
  edit.sounds = SoundsOf(bars);
  return edit;
}

OracleEdit GeneratedPiece::EnterNoteInEmptyBar() const {
  OracleEdit edit;
  const int voice = shape_.emptyVoice;
  // Stops at the first bar in which the voice has no note. A negative voice means that the shape
  // has no empty voice, and the edit comes back without `make`.
  for (int b = 0; voice >= 0 && b < static_cast<int>(bars_.size()) && !edit.make; ++b) {
    const std::vector<OracleNote>& notes = bars_[static_cast<std::size_t>(b)].notes;
    if (std::any_of(notes.begin(), notes.end(), [&](const OracleNote& n) { return n.voice == voice; })) continue;
    OracleNote n;
    n.voice = voice;
    n.eighths = 2;
    n.slot = shape_.staves[static_cast<std::size_t>(voice)] == StaffKind::Numbered ? 3 : 23;
    n.key = Key(voice, n.slot);
    const int column = FirstColumnOf(b), system = SystemOf(b);
    edit.name = "a note entered into an empty bar of voice " + std::to_string(voice);
    edit.make = [=, this](const EditorHands& hands) { WriteNote(hands, n, column, system); };
    std::vector<OracleBar> bars = bars_;
    bars[static_cast<std::size_t>(b)].notes.push_back(n);
    edit.sounds = SoundsOf(bars);
  }
  return edit;
}

std::vector<OracleEdit> GeneratedPiece::Edits(const std::vector<int>& pageStarts) const {
  std::vector<OracleEdit> edits;
  const std::vector<Place> places = Places(pageStarts);
  // These counts, the voice and the kinds of edit all change with `turn`, so the variants are
  // spread over the places instead of trying each one everywhere.
  const int clickCounts[] = {7, 1, 3};
  int turn = 0;
  for (const Place& place : places) {
    // Every third place is clicked on the empty voice if there is one, since a row without notes
    // takes a different path through the edits.
    const int voice = shape_.emptyVoice >= 0 && turn % 3 == 0 ? shape_.emptyVoice : turn % Voices();
    edits.push_back(InsertRoom(place, clickCounts[turn % 3], voice, false));
    if (turn % 2 == 0) edits.push_back(InsertRoom(place, 2, voice, true));
    const bool tieTail =
        place.bar > 0 && std::any_of(bars_[static_cast<std::size_t>(place.bar) - 1].notes.begin(),
                                     bars_[static_cast<std::size_t>(place.bar) - 1].notes.end(),
                                     [](const OracleNote& n) { return n.tiedOn; });
    // A bar inserted before the end of a tie would part the two tied notes, so such places are
    // left out.
    if (!tieTail) edits.push_back(InsertBar(place, voice, turn % 2 == 1));
    // Written note by note in insert mode, the new notes and the bar after
    // them are one bar until its bar line is written: a bar too wide to
    // share a line with them runs on over the line's end meanwhile.
    const bool roomBeside = bars_[static_cast<std::size_t>(place.bar)].width + NewBar().width <= LineColumns();
    if (!tieTail && roomBeside && turn % 3 == 1) edits.push_back(InsertModeBar(place, voice));
    edits.push_back(DeleteBar(place, turn % 2 == 0));
    // A first bar left short in every line would be played as a pickup.
    std::vector<std::pair<int, int>> lines;
    for (const OracleNote& n : bars_[static_cast<std::size_t>(place.bar)].notes)
      if (std::find(lines.begin(), lines.end(), std::pair{n.voice, n.melody}) == lines.end())
        lines.emplace_back(n.voice, n.melody);
    OracleEdit erase = EraseNote(place);
    // In bar 0 a note is erased only if two or more lines have notes there, so that another line
    // still fills the bar.
    if (erase.make && (place.bar > 0 || lines.size() > 1)) edits.push_back(erase);
    ++turn;
  }
  OracleEdit enter = EnterNoteInEmptyBar();
  if (enter.make) edits.push_back(enter);
  return edits;
}

void ScoreSnapshot::Take() {
  grid_ = ScoreGrid;
  settings_ = Settings;
}

// Puts back the grid and the settings and rebuilds the row map from them. Other global state that
// an edit changes stays as it is.
void ScoreSnapshot::Restore() const {
  ScoreGrid = grid_;
  Settings = settings_;
  RebuildVisibleRowMap();
}

// In each row the last occupied column must hold a bar line, so no line may break off within a
// bar. Rows with nothing in them pass.
void ExpectWholeBarsOnEveryLine() {
  const int voices = std::max(1, Settings.Int(si::VoiceCount));
  for (int row = 0; row <= Settings.Int(si::LastRow); ++row) {
    int lastUsed = -1;
    for (int c = FirstNoteColumn; c <= ColumnCount - 1; ++c)
      if (ScoreGrid.Get(c, kSlotOccupancy, row).SymbolCode != 0) lastUsed = c;
    if (lastUsed < 0) continue;
    EXPECT_NE(ScoreGrid.Get(lastUsed, kSlotBarLine, row).SymbolCode, 0)
        << "system " << row / voices << ", voice " << row % voices << " ends in a bar at column " << lastUsed;
  }
}

void ExpectEachEditKeepsTheMusic(const GeneratedPiece& piece, const EditorHands& hands,
                                 const std::function<std::vector<int>()>& pagesOpened) {
  SCOPED_TRACE(piece.Description());
  // The piece is checked as written before any edit, which tells a fault in entering it from a
  // fault in an edit.
  piece.Write(hands);
  {
    SCOPED_TRACE("as written");
    ExpectWholeBarsOnEveryLine();
    ExpectPlayedAsWritten(piece.Sounds());
  }
  ScoreSnapshot written;
  written.Take();
  // pagesOpened is called only now, because where pages begin depends on the score just written.
  for (const OracleEdit& edit : piece.Edits(pagesOpened())) {
    SCOPED_TRACE(edit.name);
    // Each edit starts from the written piece, because its columns and expected sounds were worked
    // out for that and not for the result of the edit before.
    written.Restore();
    edit.make(hands);
    ExpectWholeBarsOnEveryLine();
    ExpectPlayedAsWritten(edit.sounds);
  }
  written.Restore();
}

}  // namespace lor::test
