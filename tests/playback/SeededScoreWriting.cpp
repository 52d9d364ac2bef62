#include "tests/playback/SeededScoreWriting.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/PageGeometry.h"
#include "core/Settings.h"
#include "core/SettingsSet.h"
#include "core/ToolState.h"
#include "dialogs/marksdialogs/GraceGroupEdits.h"
#include "edit/EditorState.h"
#include "edit/EditorUi.h"
#include "edit/PlaceSymbolAtPoint.h"
#include "marks/KeyPlacement.h"

namespace lor::test {

namespace {

bool HasOctaveLine(const std::vector<SeededNote>& notes) {
  return std::any_of(notes.begin(), notes.end(), [](const SeededNote& n) { return n.octaveLine != 0; });
}

bool AnyNumberedVoice(const SeededScore& s) {
  for (int v = 0; v < s.voices; ++v)
    if (!s.Staff(v)) return true;
  return false;
}

// Where a voice's note stands: after its grace notes' columns on a staff.
int GraceColumns(const SeededNote& n, bool staff) { return staff ? static_cast<int>(n.graces.size()) : 0; }

}  // namespace

Layout LayOut(SeededScore& s) {
  Layout l;
  const int last = ColumnCount - 1;
  int column = FirstNoteColumn, system = 0;
  bool notesOnSystem = false;
  const auto wrap = [&] {
    ++system;
    column = FirstNoteColumn;
    notesOnSystem = false;
  };
  const auto boundary = [&](std::size_t i) {
    const int count = static_cast<int>(s.boundaries[i].keys.size());
    if (count == 0) {
      l.boundaries.emplace_back();
      return;
    }
    if (column + count - 1 > last) wrap();
    std::vector<Place> places;
    for (int k = 0; k < count; ++k) places.push_back({column++, system});
    l.boundaries.push_back(places);
  };
  boundary(0);
  for (std::size_t bar = 0; bar < s.bars.size(); ++bar) {
    if (static_cast<int>(bar) == s.keyChangeAt) {
      if (notesOnSystem) wrap();
      if (AnyNumberedVoice(s)) l.keyMark = {column++, system};
    }
    std::vector<std::vector<Place>> voices(static_cast<std::size_t>(s.voices));
    std::vector<Place> lineEnds(static_cast<std::size_t>(s.voices));
    if (s.voices > 1) {
      const auto widest = [&] {
        int width = 0;
        for (int v = 0; v < s.voices; ++v) {
          int w = 0;
          for (const SeededNote& n : s.bars[bar][static_cast<std::size_t>(v)]) w += NoteColumns(n, s.Staff(v));
          width = std::max(width, w + (HasOctaveLine(s.bars[bar][static_cast<std::size_t>(v)]) ? 1 : 0));
        }
        return width;
      };
      // The staves' grace notes give way where the bar would not fit a row.
      if (widest() > last - column + 1 && widest() > last - FirstNoteColumn + 1)
        for (auto& voice : s.bars[bar])
          for (SeededNote& n : voice) n.graces.clear();
      const int width = widest();
      if (column + width - 1 > last) wrap();
      for (int v = 0; v < s.voices; ++v) {
        int c = column;
        for (const SeededNote& n : s.bars[bar][static_cast<std::size_t>(v)]) {
          voices[static_cast<std::size_t>(v)].push_back({c + GraceColumns(n, s.Staff(v)), system});
          c += NoteColumns(n, s.Staff(v));
        }
        if (HasOctaveLine(s.bars[bar][static_cast<std::size_t>(v)])) lineEnds[static_cast<std::size_t>(v)] = {c, system};
      }
      column += width;
    } else {
      const std::vector<SeededNote>& notes = s.bars[bar][0];
      for (std::size_t i = 0; i < notes.size(); ++i) {
        int need = NoteColumns(notes[i], s.Staff(0));
        if (notes[i].triplet == 1)
          need += NoteColumns(notes[i + 1], s.Staff(0)) + NoteColumns(notes[i + 2], s.Staff(0));
        if (column + need - 1 > last) wrap();
        voices[0].push_back({column + GraceColumns(notes[i], s.Staff(0)), system});
        column += NoteColumns(notes[i], s.Staff(0));
      }
      if (HasOctaveLine(notes)) {
        if (column > last) wrap();
        lineEnds[0] = {column++, system};
      }
    }
    notesOnSystem = true;
    l.notes.push_back(voices);
    l.lineEnds.push_back(lineEnds);
    boundary(bar + 1);
  }
  l.systems = system + 1;
  // A numbered grace group keeps its digits in slots 20 and 21 of the
  // columns beside its note, its marks in its note's, and the page reads a
  // digit beside it as its own: a group whose cells another group before
  // it on the row takes or reads is left out, and the second grace note of
  // a row's last note, which has no column after it.
  for (int v = 0; v < s.voices; ++v) {
    if (s.Staff(v)) continue;
    Place taken{-1, -1};  // the last column the groups before take
    for (std::size_t bar = 0; bar < s.bars.size(); ++bar) {
      std::vector<SeededNote>& notes = s.bars[bar][static_cast<std::size_t>(v)];
      for (std::size_t i = 0; i < notes.size(); ++i) {
        if (notes[i].graces.empty()) continue;
        const Place at = l.notes[bar][static_cast<std::size_t>(v)][i];
        if (at.system == taken.system && at.column - 1 <= taken.column) {
          notes[i].graces.clear();
          continue;
        }
        if (at.column == last) notes[i].graces.resize(1);
        taken = {at.column + 1, at.system};
      }
    }
  }
  // A tie and an octave line stay on their system.
  for (std::size_t bar = 0; bar < s.bars.size(); ++bar)
    for (int v = 0; v < s.voices; ++v) {
      std::vector<SeededNote>& notes = s.bars[bar][static_cast<std::size_t>(v)];
      for (std::size_t i = 0; i < notes.size(); ++i) {
        const Place at = l.notes[bar][static_cast<std::size_t>(v)][i];
        if (notes[i].tiedToNext) {
          const Place next = i + 1 < notes.size() ? l.notes[bar][static_cast<std::size_t>(v)][i + 1]
                                                  : l.notes[bar + 1][static_cast<std::size_t>(v)][0];
          if (next.system != at.system) notes[i].tiedToNext = false;
        }
        if (notes[i].octaveLine != 0 && l.lineEnds[bar][static_cast<std::size_t>(v)].system != at.system)
          notes[i].octaveLine = 0;
      }
    }
  return l;
}

namespace {

class Writer {
 public:
  Writer(const SeededScore& s, const Layout& l, const SeededEntry& e) : s_(s), l_(l), e_(e) {}

  void Write() {
    KeyChange();
    for (std::size_t bar = 0; bar < s_.bars.size(); ++bar)
      for (int v = 0; v < s_.voices; ++v) {
        const std::vector<SeededNote>& notes = s_.bars[bar][static_cast<std::size_t>(v)];
        for (std::size_t i = 0; i < notes.size(); ++i) Note(notes[i], v, l_.notes[bar][static_cast<std::size_t>(v)][i]);
      }
    for (std::size_t i = 0; i < s_.boundaries.size(); ++i)
      for (std::size_t k = 0; k < s_.boundaries[i].keys.size(); ++k) {
        e_.key(s_.boundaries[i].keys[k]);
        Click(l_.boundaries[i][k], 0, MarkSlot(0));
      }
    for (std::size_t bar = 0; bar < s_.bars.size(); ++bar)
      for (int v = 0; v < s_.voices; ++v) Marks(bar, v);
    // An ending's marks go into every row of its system.
    for (const Ending& ending : s_.endings) EndingOf(ending, 0);
    for (std::size_t bar = 0; bar < s_.bars.size(); ++bar)
      for (int v = 0; v < s_.voices; ++v)
        if (!s_.Staff(v)) NumberedGraces(bar, v);
  }

 private:
  void Click(Place at, int voice, int slot, int stack = 0) {
    Settings[si::FirstShownRow] = static_cast<float>(at.system * s_.voices);
    e_.click(at.column, slot, at.system * s_.voices + voice, stack);
  }

  // Where the bar-line, ending and octave-line tools are clicked, above the
  // notes' middle (the tools put their marks in their own slots): on a
  // staff inside it, so that the click stays on its staff; above a
  // numbered row's octave dots. A line down is clicked below the middle.
  int MarkSlot(int voice) const { return s_.Staff(voice) ? 22 : 16; }
  static int LineSlot(int line) { return line > 0 ? 16 : 24; }

  // The slot of a tone: a numbered note's line, a staff note's place.
  int Slot(int voice, int step) const { return s_.Staff(voice) ? 29 - step : 23; }

  // The new key: the key tool clicked at the head of each staff of the
  // system where it starts, as the staff-key window leaves its choice (on
  // this row and the later ones), and before the first note of the
  // numbered rows.
  void KeyChange() {
    if (s_.keyChangeAt < 0) return;
    constexpr int kKeyTool = 42, kTrebleClef = 10;
    const int system = l_.notes[static_cast<std::size_t>(s_.keyChangeAt)][0].front().system;
    for (int v = 0; v < s_.voices; ++v) {
      if (!s_.Staff(v)) continue;
      e_.key(kKeyTool);
      KeyDialogClef = kTrebleClef;
      KeyDialogSharps = s_.newSharps;
      KeyDialogScope = 0;
      Click({FirstNoteColumn, system}, v, 23);
    }
    KeyDialogClef = 0;
    KeyDialogSharps = 0;
    for (int v = 0; v < s_.voices; ++v) {
      if (s_.Staff(v)) continue;
      e_.key(kKeyTool);
      CurrentDegree = static_cast<std::int16_t>(s_.newKeyIndex);
      Click(l_.keyMark, v, MarkSlot(v));
      break;  // the mark goes into every numbered row of the system
    }
  }

  void StaffNote(const std::vector<int>& steps, double value, int voice, Place at, int voiceMode) {
    constexpr std::array<std::pair<double, int>, 6> kValueKeys{
        {{4, -1}, {2, -2}, {1, -3}, {0.5, -4}, {0.25, -5}, {0.125, -6}}};
    for (const auto& [v, key] : kValueKeys)
      if (v == value) e_.key(key);
    CurrentVoiceMode = voiceMode;
    CurrentNoteKind = steps.empty() ? 2 : 1;
    if (steps.empty()) Click(at, voice, 23);
    for (const int step : steps) Click(at, voice, Slot(voice, step));
    CurrentNoteKind = 1;
    CurrentVoiceMode = 0;
  }

  void Note(const SeededNote& n, int voice, Place at) {
    if (s_.Staff(voice)) {
      // Grace notes of an eighth, in the columns before the note.
      constexpr int kGraceMode = 3;
      const int graces = static_cast<int>(n.graces.size());
      for (int k = 0; k < graces; ++k)
        StaffNote({n.graces[static_cast<std::size_t>(k)]}, 0.5, voice, {at.column - graces + k, at.system}, kGraceMode);
      StaffNote(n.steps, n.value, voice, at, 0);
    } else {
      constexpr std::array<std::pair<double, int>, 6> kLineKeys{
          {{4, 68}, {2, 82}, {1, 0}, {0.5, 21}, {0.25, 22}, {0.125, 23}}};
      int lineKey = 0;
      for (const auto& [value, key] : kLineKeys)
        if (value == n.value) lineKey = key;
      if (lineKey != 0) e_.key(lineKey);
      if (n.steps.empty()) {
        e_.key(37);
        Click(at, voice, 23);
      } else {
        for (std::size_t k = 0; k < n.steps.size(); ++k) {
          const int octave = OctaveOfStep(n.steps[k]);
          constexpr int kOctaveKeys[] = {10, 9, 0, 7, 8};  // two down .. two up
          const int octaveKey = kOctaveKeys[std::clamp(octave, -2, 2) + 2];
          if (octaveKey != 0) e_.key(octaveKey);
          const int degree = DegreeOfStep(n.steps[k]);
          e_.key(degree == 7 ? 30 : 30 + degree);
          if (k == 0)
            Click(at, voice, 23);
          else
            Click(at, voice, 30, 1);
          if (octaveKey != 0) e_.key(octaveKey);
        }
      }
      if (lineKey != 0) e_.key(lineKey);
    }
    if (n.dotted) {
      e_.key(15);
      Click({at.column + 1, at.system}, voice, Slot(voice, n.steps.empty() ? 0 : n.steps[0]));
    }
  }

  void TwoClicks(int key, int voice, Place from, int fromSlot, Place to, int toSlot) {
    e_.key(key);
    Click(from, voice, fromSlot);
    Click(to, voice, toSlot);
  }

  const std::vector<SeededNote>& NotesOf(std::size_t bar, int v) const { return s_.bars[bar][static_cast<std::size_t>(v)]; }

  // The note a tie from (bar, i) leads into: the next, or the next bar's
  // first.
  void Next(std::size_t& bar, int v, std::size_t& i) const {
    if (++i < NotesOf(bar, v).size()) return;
    ++bar;
    i = 0;
  }

  // A numbered tone held over several notes is tied at once from its first
  // note to its last, or note by note, as the score says; a staff's note by
  // note.
  void Tie(std::size_t bar, int v, std::size_t i) {
    constexpr int kTie = 39;
    const int slot = Slot(v, NotesOf(bar, v)[i].steps[0]);
    const Place from = l_.notes[bar][static_cast<std::size_t>(v)][i];
    const bool atOnce = !s_.Staff(v) && s_.numberedTiesAtOnce;
    const bool tiedInto = i > 0 ? NotesOf(bar, v)[i - 1].tiedToNext
                                : bar > 0 && !NotesOf(bar - 1, v).empty() && NotesOf(bar - 1, v).back().tiedToNext;
    if (atOnce && tiedInto) return;
    std::size_t b = bar, k = i;
    do {
      Next(b, v, k);
    } while (atOnce && NotesOf(b, v)[k].tiedToNext);
    TwoClicks(kTie, v, from, slot, l_.notes[b][static_cast<std::size_t>(v)][k], slot);
  }

  // Ties, triplets and octave lines of the voice's bar.
  void Marks(std::size_t bar, int v) {
    const std::vector<SeededNote>& notes = NotesOf(bar, v);
    const std::vector<Place>& at = l_.notes[bar][static_cast<std::size_t>(v)];
    constexpr int kTuplet = 12, kOctaveUp = 43, kOctaveDown = 44;
    for (std::size_t i = 0; i < notes.size(); ++i) {
      if (notes[i].tiedToNext) Tie(bar, v, i);
      if (notes[i].triplet == 1)
        TwoClicks(kTuplet, v, at[i], Slot(v, notes[i].steps.empty() ? 0 : notes[i].steps[0]), at[i + 2],
                  Slot(v, notes[i + 2].steps.empty() ? 0 : notes[i + 2].steps[0]));
      if (const int line = notes[i].octaveLine; line != 0) {
        e_.key(line > 0 ? kOctaveUp : kOctaveDown);
        Click(at[i], v, LineSlot(line));
        e_.key(line > 0 ? kOctaveDown : kOctaveUp);
        Click(l_.lineEnds[bar][static_cast<std::size_t>(v)], v, LineSlot(line));
      }
    }
  }

  void EndingOf(const Ending& ending, int v) {
    // It starts at its bar's first column, a staff's grace note before the
    // first note too, in whichever voice.
    Place start = l_.notes[static_cast<std::size_t>(ending.firstBar)][static_cast<std::size_t>(v)].front();
    for (int other = 0; other < s_.voices; ++other) {
      const std::size_t b = static_cast<std::size_t>(ending.firstBar);
      const Place first = l_.notes[b][static_cast<std::size_t>(other)].front();
      start.column = std::min(start.column, first.column - GraceColumns(NotesOf(b, other).front(), s_.Staff(other)));
    }
    // An ending of one note ends at its bar line, and so does one whose
    // last note is a chord (its tones stand where the mark goes) or one of
    // several voices (whose last notes stand in different columns).
    const Place lastNote = l_.notes[static_cast<std::size_t>(ending.lastBar)][static_cast<std::size_t>(v)].back();
    const bool chord = NotesOf(static_cast<std::size_t>(ending.lastBar), v).back().steps.size() > 1;
    const bool onBar = ending.endMarkOnBar || chord || s_.voices > 1 ||
                       (lastNote.column == start.column && lastNote.system == start.system);
    const Place end = onBar ? l_.boundaries[static_cast<std::size_t>(ending.lastBar + 1)].front() : lastNote;
    const std::string label = ending.label;
    const auto route = EditorUi.JumpRoute;
    EditorUi.JumpRoute = [label] { return label; };
    TwoClicks(74, v, start, MarkSlot(v), end, MarkSlot(v));
    EditorUi.JumpRoute = route;
  }

  // The grace-note tool clicked on each note that has grace notes, the
  // window entering them as its buttons do: the digit, the octave and one
  // underline, then "输入第一音", "输入第二音".
  void NumberedGraces(std::size_t bar, int v) {
    constexpr int kGraceTool = 77;
    const std::vector<SeededNote>& notes = NotesOf(bar, v);
    for (std::size_t i = 0; i < notes.size(); ++i) {
      if (notes[i].graces.empty()) continue;
      const std::vector<int> graces = notes[i].graces;
      const auto window = PlaceUi.ShowGraceWindow;
      PlaceUi.ShowGraceWindow = [graces] {
        constexpr int kOctaveModes[] = {4, 3, 0, 1, 2};  // two down .. two up
        for (std::size_t k = 0; k < graces.size(); ++k) {
          GraceChoices.GraceDegree = 1 << (DegreeOfStep(graces[k]) - 1);
          GraceChoices.GraceOctave = kOctaveModes[std::clamp(OctaveOfStep(graces[k]), -2, 2) + 2];
          GraceChoices.GraceLines = 1;
          EnterGraceNote(static_cast<int>(k) + 1);
        }
        DropGroupWithoutFirstNote();
      };
      e_.key(kGraceTool);
      Click(l_.notes[bar][static_cast<std::size_t>(v)][i], v, 23);
      PlaceUi.ShowGraceWindow = window;
    }
  }

  const SeededScore& s_;
  const Layout& l_;
  const SeededEntry& e_;
};

// The key with the key tool, clicked at the start of the voice's first
// row as the key windows leave their choice: the numbered score's key, a
// staff's treble clef and signature on all its rows. A metre change as the
// voice window's table of bars writes it: a set of the bar's own, the
// start values with another numerator, for the bar line before the bar
// (the bar lines are numbered one by one in reading order).
void WriteKeyAndMetreChange(const SeededScore& s, const SeededEntry& entry) {
  constexpr int kKeyTool = 42, kTrebleClef = 10;
  // The main window hands the key tool's click to the key's placement.
  PlaceUi.ConvertVoiceToPercussion = [](int column, int slot, int row) { PlaceKeySignature(column, slot, row); };
  for (int v = 0; v < s.voices; ++v) {
    if (!s.Staff(v) && v > 0) continue;
    entry.key(kKeyTool);
    CurrentDegree = static_cast<std::int16_t>(s.keyIndex);
    KeyDialogClef = s.Staff(v) ? kTrebleClef : 0;
    KeyDialogSharps = s.sharps;
    KeyDialogScope = 0;
    Settings[si::FirstShownRow] = 0;
    entry.click(FirstNoteColumn, 23, v, 0);
  }
  KeyDialogClef = 0;
  KeyDialogSharps = 0;
  if (s.changeAt < 0) return;
  int barLine = 0;
  for (int b = 0; b <= s.changeAt; ++b) barLine += static_cast<int>(s.boundaries[static_cast<std::size_t>(b)].keys.size());
  SettingsSetEntry& set = SettingsSet[barLine];
  set = SettingsSet[0];
  set.SetActive = 1;
  set.SetMeterNumerator = s.numerators[static_cast<std::size_t>(s.changeAt)];
}

}  // namespace

void WriteSeededScore(const SeededScore& s, const Layout& l, const SeededEntry& entry) {
  WriteKeyAndMetreChange(s, entry);
  Writer(s, l, entry).Write();
}

}  // namespace lor::test
