// The bar passes of the automatic re-layout against the steps they stand
// for, on a table of scores: widening bars to twice the bar width
// (ReflowWidenBars) and narrowing them back to it (ReflowNarrowBars), each
// bar compared with the bar record before it in a table of bar records,
// columns inserted or deleted in all voices at once across line ends (the
// EditCopy moves Yidongn and Yidongna). The steps are written out here on
// a plain model of the voices' lines; the program's passes must leave the
// same bar lines and notes in every voice.
#include <map>
#include <string>
#include <vector>

#include "MarksFixture.h"
#include "core/ProgramState.h"
#include "marks/BarLines.h"
#include "marks/Reflow.h"

namespace lor {
namespace {

// A voice read as one line of note columns, system after system: each
// column's bar flag and its note codes by slot.
struct ModelColumn {
  bool bar = false;
  std::map<int, std::int16_t> notes;
  bool operator==(const ModelColumn&) const = default;
};
using VoiceModel = std::vector<ModelColumn>;

int LineWidth() { return ColumnCount - FirstNoteColumn; }

std::vector<VoiceModel> ReadModel() {
  const int voices = Settings.Int(si::VoiceCount);
  std::vector<VoiceModel> model(static_cast<std::size_t>(voices));
  for (int v = 0; v < voices; ++v) {
    VoiceModel& line = model[static_cast<std::size_t>(v)];
    for (int row = v; row <= Settings.Int(si::LastRow); row += voices)
      for (int c = FirstNoteColumn; c < ColumnCount; ++c) {
        ModelColumn column;
        column.bar = ScoreGrid.Get(c, kSlotBarLine, row).SymbolCode != 0;
        for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s)
          if (const std::int16_t code = ScoreGrid.Get(c, s, row).SymbolCode; code != 0) column.notes[s] = code;
        line.push_back(column);
      }
    while (!line.empty() && line.back() == ModelColumn{}) line.pop_back();
  }
  return model;
}

// A bar record: the bar's line position (-1 the start of voice 0's first
// row) and its voice; a record of another voice is never compared.
struct BarRecord {
  int pos;
  int voice;
};

// Yidongn: n empty columns at pos in every voice, the rest moving on.
void InsertAll(std::vector<VoiceModel>& model, int pos, int n) {
  for (VoiceModel& line : model)
    if (static_cast<int>(line.size()) > pos)
      line.insert(line.begin() + pos, static_cast<std::size_t>(n), ModelColumn{});
}

// Yidongna: the n columns before pos go in every voice, the rest moving back.
void DeleteAll(std::vector<VoiceModel>& model, int pos, int n) {
  for (VoiceModel& line : model) {
    const int from = std::min(pos - n, static_cast<int>(line.size()));
    const int to = std::min(pos, static_cast<int>(line.size()));
    if (from < to) line.erase(line.begin() + from, line.begin() + to);
  }
}

// Both passes walk the voices in turn and each voice's bars in order; the
// bar records go on from one voice to the next, starting from the start
// record of voice 0. A bar is compared with the record before it when
// that stands in the same row or at the end of the same voice's row of the
// system before; the distance counts the columns between them, across the
// line end.
template <typename Adjust>
void WalkBars(std::vector<VoiceModel>& model, Adjust adjust) {
  BarRecord previous{-1, 0};
  for (int v = 0; v < static_cast<int>(model.size()); ++v) {
    for (int pos = 0; pos < static_cast<int>(model[static_cast<std::size_t>(v)].size()); ++pos) {
      if (!model[static_cast<std::size_t>(v)][static_cast<std::size_t>(pos)].bar) continue;
      const int system = pos / LineWidth();
      const int previousSystem = previous.pos < 0 ? 0 : previous.pos / LineWidth();
      if (previous.voice == v && system - previousSystem <= 1) pos += adjust(pos, pos - previous.pos);
      previous = {pos, v};
    }
  }
}

void WidenBarsStepByStep(std::vector<VoiceModel>& model) {
  WalkBars(model, [&](int pos, int distance) {
    const int n = 2 * BarColumnStep - distance;
    if (n <= 0) return 0;
    InsertAll(model, pos, n);
    return n;
  });
}

void NarrowBarsStepByStep(std::vector<VoiceModel>& model) {
  WalkBars(model, [&](int pos, int distance) {
    const int n = distance - BarColumnStep;
    if (n <= 0) return 0;
    DeleteAll(model, pos, n);
    return -n;
  });
}

// The model as text, a voice a line: "|" for a bar, "n" for a column
// with notes, "B" for both, "." for an empty one.
std::string Text(const std::vector<VoiceModel>& model) {
  std::string text;
  for (const VoiceModel& line : model) {
    for (const ModelColumn& c : line) text += c.bar ? (c.notes.empty() ? '|' : 'B') : (c.notes.empty() ? '.' : 'n');
    text += '\n';
  }
  return text;
}

class ReflowBarStepsTest : public MarksTest {};

TEST_F(ReflowBarStepsTest, TheBarPassesLeaveWhatTheStepsLeave) {
  struct Bar {
    int column, row;
  };
  struct Note {
    int column, row;
  };
  struct Case {
    const char* what;
    int voices;
    int barWidth;
    std::vector<Bar> bars;  // in every voice of the bar's system
    std::vector<Note> notes;
  };
  // Each bar holds no more music than the bar width, as after the notes
  // are spaced; a bar fuller than that keeps its notes and stays wider
  // (ReflowTest.CrowdedBarsAreNotNarrowedOntoTheirNotes).
  const Case cases[] = {
      {"narrow and wide bars on one row",
       1,
       8,
       {{6, 0}, {10, 0}, {40, 0}, {44, 0}},
       {{4, 0}, {8, 0}, {12, 0}, {42, 0}}},
      {"a bar that closes a row and the next row's first bar",
       1,
       8,
       {{50, 0}, {5, 1}, {30, 1}},
       {{52, 0}, {3, 1}, {10, 1}}},
      {"two voices with bars in both", 2, 6, {{10, 0}, {13, 0}, {30, 0}, {8, 2}}, {{5, 0}, {11, 1}, {15, 1}, {9, 2}}},
      {"bars of exactly the width stay", 1, 10, {{12, 0}, {22, 0}, {42, 0}}, {{15, 0}, {30, 0}}},
      {"a row without bar lines between two bars", 1, 8, {{40, 0}, {20, 2}}, {{42, 0}, {22, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetScore();
    Settings[si::VoiceCount] = static_cast<float>(c.voices);
    BarColumnStep = c.barWidth;
    for (const Bar& b : c.bars)
      for (int v = 0; v < c.voices; ++v) Put(b.column, kSlotBarLine, b.row - b.row % c.voices + v, kCodeBarLine);
    for (const Note& n : c.notes) MarksTest::Note(n.column, n.row);

    std::vector<VoiceModel> expected = ReadModel();
    WidenBarsStepByStep(expected);
    ReflowPrepareGrid();
    ASSERT_EQ(Text(ReadModel()), Text(expected)) << "widening";
    ASSERT_TRUE(ReadModel() == expected) << "the same notes in the same slots";

    NarrowBarsStepByStep(expected);
    ReflowMoveBars();
    EXPECT_EQ(Text(ReadModel()), Text(expected)) << "narrowing";
    EXPECT_TRUE(ReadModel() == expected) << "the same notes in the same slots";
  }
}

}  // namespace
}  // namespace lor
