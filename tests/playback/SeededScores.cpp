#include "tests/playback/SeededScores.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>
#include <sstream>
#include <vector>

#include "core/GridGrowth.h"
#include "core/PageGeometry.h"
#include "core/ScoreCell.h"
#include "core/ScoreFile.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "core/SettingsSet.h"
#include "core/ToolState.h"
#include "edit/EditorState.h"
#include "edit/EditorUi.h"
#include "edit/PlaceSymbolAtPoint.h"
#include "marks/KeyPlacement.h"
#include "marks/KeyTables.h"
#include "tests/TempFolder.h"
#include "tests/playback/SeededScore.h"
#include "tests/playback/WrittenOnsets.h"

namespace lor::test {

namespace {

// ---- the page: where each note and bar line goes

struct Place {
  int column = 0;
  int system = 0;
};

struct Layout {
  std::vector<std::vector<std::vector<Place>>> notes;  // bar, voice, note
  std::vector<std::vector<Place>> boundaries;          // a place for each bar line
  std::vector<std::vector<Place>> lineEnds;            // bar, voice: an octave line's end mark
  int systems = 1;
};

bool HasOctaveLine(const std::vector<SeededNote>& notes) {
  return std::any_of(notes.begin(), notes.end(), [](const SeededNote& n) { return n.octaveLine != 0; });
}

// Lays the score out on the rows: two voices keep their bars in the same
// columns, a bar going to the next system where it does not fit; a single
// voice's bar runs on over the row's end between its notes (a triplet
// whole on one row). A tie whose notes land on two systems is dropped.
Layout LayOut(SeededScore& s) {
  Layout l;
  const int last = ColumnCount - 1;
  int column = FirstNoteColumn, system = 0;
  const auto wrap = [&] {
    ++system;
    column = FirstNoteColumn;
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
    std::vector<std::vector<Place>> voices(static_cast<std::size_t>(s.voices));
    std::vector<Place> lineEnds(static_cast<std::size_t>(s.voices));
    if (s.voices > 1) {
      int width = 0;
      for (int v = 0; v < s.voices; ++v) {
        int w = 0;
        for (const SeededNote& n : s.bars[bar][static_cast<std::size_t>(v)]) w += NoteColumns(n, s.Staff(v));
        width = std::max(width, w + (HasOctaveLine(s.bars[bar][static_cast<std::size_t>(v)]) ? 1 : 0));
      }
      if (column + width - 1 > last) wrap();
      for (int v = 0; v < s.voices; ++v) {
        int c = column;
        for (const SeededNote& n : s.bars[bar][static_cast<std::size_t>(v)]) {
          voices[static_cast<std::size_t>(v)].push_back({c, system});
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
        voices[0].push_back({column, system});
        column += NoteColumns(notes[i], s.Staff(0));
      }
      if (HasOctaveLine(notes)) {
        if (column > last) wrap();
        lineEnds[0] = {column++, system};
      }
    }
    l.notes.push_back(voices);
    l.lineEnds.push_back(lineEnds);
    boundary(bar + 1);
  }
  l.systems = system + 1;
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

// ---- writing through the program's entry

class Writer {
 public:
  Writer(const SeededScore& s, const Layout& l, const SeededEntry& e) : s_(s), l_(l), e_(e) {}

  void Write() {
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
  }

 private:
  void Click(Place at, int voice, int slot, int stack = 0) {
    Settings[si::FirstShownRow] = static_cast<float>(at.system * s_.voices);
    e_.click(at.column, slot, at.system * s_.voices + voice, stack);
  }

  // Where the bar-line, ending and octave-line tools are clicked, above the
  // notes' middle (the tools put their marks in their own slots): on a
  // staff inside it, so that the click stays on its staff; above a
  // numbered row's octave dots.
  int MarkSlot(int voice) const { return s_.Staff(voice) ? 22 : 16; }

  // The slot of a tone: a numbered note's line, a staff note's place.
  int Slot(int voice, int step) const { return s_.Staff(voice) ? 29 - step : 23; }

  void Note(const SeededNote& n, int voice, Place at) {
    if (s_.Staff(voice)) {
      constexpr std::array<std::pair<double, int>, 6> kValueKeys{
          {{4, -1}, {2, -2}, {1, -3}, {0.5, -4}, {0.25, -5}, {0.125, -6}}};
      for (const auto& [value, key] : kValueKeys)
        if (value == n.value) e_.key(key);
      CurrentVoiceMode = 0;
      CurrentNoteKind = n.steps.empty() ? 2 : 1;
      if (n.steps.empty()) Click(at, voice, 23);
      for (const int step : n.steps) Click(at, voice, Slot(voice, step));
      CurrentNoteKind = 1;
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

  // Ties, triplets and octave lines of the voice's bar.
  void Marks(std::size_t bar, int v) {
    const std::vector<SeededNote>& notes = s_.bars[bar][static_cast<std::size_t>(v)];
    const std::vector<Place>& at = l_.notes[bar][static_cast<std::size_t>(v)];
    constexpr int kTie = 39, kTuplet = 12, kOctaveUp = 43, kOctaveDown = 44;
    for (std::size_t i = 0; i < notes.size(); ++i) {
      const int slot = Slot(v, notes[i].steps.empty() ? 0 : notes[i].steps[0]);
      if (notes[i].tiedToNext) {
        const Place next = i + 1 < notes.size() ? at[i + 1] : l_.notes[bar + 1][static_cast<std::size_t>(v)][0];
        TwoClicks(kTie, v, at[i], slot, next, slot);
      }
      if (notes[i].triplet == 1)
        TwoClicks(kTuplet, v, at[i], slot, at[i + 2], Slot(v, notes[i + 2].steps.empty() ? 0 : notes[i + 2].steps[0]));
      if (notes[i].octaveLine > 0) {
        e_.key(kOctaveUp);
        Click(at[i], v, MarkSlot(v));
        e_.key(kOctaveDown);
        Click(l_.lineEnds[bar][static_cast<std::size_t>(v)], v, MarkSlot(v));
      }
    }
  }

  void EndingOf(const Ending& ending, int v) {
    const Place start = l_.notes[static_cast<std::size_t>(ending.firstBar)][static_cast<std::size_t>(v)].front();
    // An ending of one note ends at its bar line, and so does one whose
    // last note is a chord (its tones stand where the mark goes) or one of
    // several voices (whose last notes stand in different columns).
    const Place lastNote = l_.notes[static_cast<std::size_t>(ending.lastBar)][static_cast<std::size_t>(v)].back();
    const bool chord = s_.bars[static_cast<std::size_t>(ending.lastBar)][static_cast<std::size_t>(v)].back().steps.size() > 1;
    const bool onBar = ending.endMarkOnBar || chord || s_.voices > 1 ||
                       (lastNote.column == start.column && lastNote.system == start.system);
    const Place end = onBar ? l_.boundaries[static_cast<std::size_t>(ending.lastBar + 1)].front() : lastNote;
    const std::string label = ending.label;
    const auto route = EditorUi.JumpRoute;
    EditorUi.JumpRoute = [label] { return label; };
    TwoClicks(74, v, start, MarkSlot(v), end, MarkSlot(v));
    EditorUi.JumpRoute = route;
  }

  const SeededScore& s_;
  const Layout& l_;
  const SeededEntry& e_;
};

// ---- the page read back

// The notes each voice's rows show, column by column: the keys a musician
// reads (the degree with its octave dots in the score's key, or the staff
// place under the clef and the signature; an octave line's notes an octave
// off) and the written value.
struct PageNote {
  std::vector<int> keys;
  int valueCode = 0;
  bool operator==(const PageNote&) const = default;
};

std::ostream& operator<<(std::ostream& os, const PageNote& n) {
  os << "{";
  for (const int k : n.keys) os << k << " ";
  return os << "value " << n.valueCode << "}";
}

int DegreeOfBit(std::uint8_t bit) {
  for (int d = 1; d <= 7; ++d)
    if (bit == 1 << (d - 1)) return d;
  return 0;
}

int DotOctaves(std::int16_t code) {
  switch (code) {
    case 58: return 3;
    case 59: return 2;
    case 60: return 1;
    case 61: return -1;
    case 62: return -2;
    case 63: return -3;
    default: return 0;
  }
}

std::vector<std::vector<PageNote>> ReadPage(const SeededScore& written) {
  // The key the page shows: the numbered score's at the head of its first
  // row, a staff's at the head of its own.
  SeededScore s = written;
  const ScoreCell* opening = CellAt(FirstColumn, kHeadCellSlot, 0);
  s.keyIndex = opening != nullptr && opening->SymbolCode == kCodeKeySignature ? opening->DegreeBit : 2;
  std::vector<std::vector<PageNote>> voices(static_cast<std::size_t>(s.voices));
  for (int v = 0; v < s.voices; ++v) {
    int line = 0;
    for (int row = v; row <= Settings.Int(si::LastRow); row += s.voices)
      for (int c = FirstNoteColumn; c < ColumnCount; ++c) {
        if (const ScoreCell* head = CellAt(FirstColumn, kHeadCellSlot, row); head != nullptr && s.Staff(v))
          s.sharps = head->AccidentalCode;
        for (const int slot : {16, 30}) {
          const std::int16_t code = CodeAt(c, slot, row);
          if (code == kCodeOctaveLineUp) line = 1;
          if (code == kCodeOctaveLineDown) line = 0;
        }
        PageNote n;
        for (int slot = kSlotFirstMusic; slot <= kSlotLastMusic; ++slot) {
          const ScoreCell* cell = CellAt(c, slot, row);
          if (cell == nullptr) continue;
          if (!s.Staff(v) && cell->SymbolCode == kCodeNumberedNote && DegreeOfBit(cell->DegreeBit) != 0) {
            const int step = DegreeOfBit(cell->DegreeBit) - 1 + 7 * DotOctaves(CodeAt(c, slot - 1, row));
            n.keys.push_back(KeyOfStep(s, v, step, line));
            n.valueCode = cell->ValueCode;
          } else if (s.Staff(v) && cell->SymbolCode == kCodeStaffNote && cell->NoteKind() == 1) {
            n.keys.push_back(KeyOfStep(s, v, 29 - slot, line));
            n.valueCode = cell->ValueCode;
          }
        }
        std::sort(n.keys.begin(), n.keys.end());
        if (!n.keys.empty()) voices[static_cast<std::size_t>(v)].push_back(n);
      }
  }
  return voices;
}

// The notes of the score as written, in the same form.
std::vector<std::vector<PageNote>> WrittenPage(const SeededScore& s) {
  std::vector<std::vector<PageNote>> voices(static_cast<std::size_t>(s.voices));
  for (const auto& bar : s.bars)
    for (int v = 0; v < s.voices; ++v) {
      int line = 0;
      for (const SeededNote& n : bar[static_cast<std::size_t>(v)]) {
        if (n.octaveLine != 0) line = n.octaveLine > 0 ? 1 : 0;
        if (n.steps.empty()) continue;
        PageNote p;
        for (const int step : n.steps) p.keys.push_back(KeyOfStep(s, v, step, line));
        std::sort(p.keys.begin(), p.keys.end());
        p.valueCode = static_cast<int>(std::lround(12 / n.value));
        voices[static_cast<std::size_t>(v)].push_back(p);
      }
    }
  return voices;
}

// The key with the key tool, clicked at the start of the voice's first
// row as the key windows leave their choice: the numbered score's key, a
// staff's treble clef and signature on all its rows. A metre change as the
// voice window's table of bars writes it: a set of the bar's own, the
// start values with another numerator.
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
  SettingsSetEntry& set = SettingsSet[s.changeAt];
  set = SettingsSet[0];
  set.SetActive = 1;
  set.SetMeterNumerator = s.numerators[static_cast<std::size_t>(s.changeAt)];
}

constexpr int kDenominators[] = {1, 2, 4, 8, 16};

}  // namespace

void ExpectSeededScoresPlayedAsWritten(const SeededEntry& entry, std::uint32_t seed) {
  const TempFolder folder("lor_seeded_scores");
  std::vector<std::pair<int, int>> metres;
  for (const int denominator : kDenominators)
    for (int numerator = 1; numerator <= 16; ++numerator) metres.push_back({numerator, denominator});
  for (const auto& metre : {std::pair{18, 16}, std::pair{21, 16}, std::pair{25, 16}, std::pair{40, 8}}) metres.push_back(metre);
  std::uint32_t n = seed;
  for (const auto& [numerator, denominator] : metres) {
    SeededScore score = MakeSeededScore(n++, numerator, denominator, entry.numberedVoices);
    std::ostringstream what;
    what << numerator << "/" << denominator << ", " << score.voices << " voice(s)"
         << (score.staffVoices != 0 && entry.numberedVoices ? ", the lower on a staff" : "") << ", " << score.what
         << " (seed " << n - 1 << "), key index " << score.keyIndex << ", sharps " << score.sharps << Describe(score);
    SCOPED_TRACE(what.str());
    entry.fresh(score.voices, score.staffVoices);
    while (Settings.Int(si::LastRow) < 6 * 16 && GrowScoreBy16Rows()) {
    }
    Settings[si::MeterNumerator] = static_cast<float>(numerator);
    Settings[si::MeterDenominator] = static_cast<float>(denominator);
    SettingsSet[0].SetMeterNumerator = numerator;
    SettingsSet[0].SetMeterDenominator = denominator;
    WriteKeyAndMetreChange(score, entry);
    const Layout layout = LayOut(score);
    Writer(score, layout, entry).Write();
    const std::string path = (folder.path() / ("score" + entry.extension)).string();
    ASSERT_TRUE(SaveScoreFile(path));
    entry.done();
    entry.fresh(1, 0);
    ASSERT_TRUE(LoadScoreFile(path));
    PlayAsTheWindowSetsItUp();
    EXPECT_EQ(ReadPage(score), WrittenPage(score)) << "the page";
    const RoadSound road = RoadSounds(score);
    ExpectPlayedAsWritten(road.notes, road.end);
    entry.done();
  }
}

}  // namespace lor::test
