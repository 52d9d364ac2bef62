// The export takes the road through repeats, endings, voltas, jumps and
// line changes that playback takes, and holds tied notes as playback does:
// the same notes at the same times.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/MidiPorts.h"
#include "playback/PlayCommands.h"
#include "tests/midi/ExportFixture.h"

namespace lor::test {
namespace {

class ExportRouteTest : public MidiExportFixture {
 public:
  struct Played {
    std::vector<int> keys;
    std::vector<double> startsMs;  // from the first note
  };

  Played Play() {
    sink_.messages.clear();
    StartSimulation();
    PlayOrStop();
    CloseMidiOut();
    Played p;
    const auto ons = sink_.NoteOns();
    for (const SentMessage& m : ons) {
      p.keys.push_back(m.data1);
      p.startsMs.push_back(static_cast<double>(m.time - ons.front().time));
    }
    return p;
  }
};

TEST_F(ExportRouteTest, RepeatsJumpsAndVoltasAsPlaybackTakesThem) {
  struct Case {
    const char* name;
    std::function<void(ExportRouteTest&)> write;
    std::vector<int> keys;
  };
  const std::vector<Case> cases = {
      {"repeat", [](ExportRouteTest& t) { t.Line(0, "|: 1 2 :| 3 |"); }, {60, 62, 60, 62, 64}},
      {"repeat end and start in one line", [](ExportRouteTest& t) { t.Line(0, "|: 1 :|: 2 :| 3 |"); },
       {60, 60, 62, 62, 64}},
      {"repeat end without a start", [](ExportRouteTest& t) { t.Line(0, "1 :| 2 |"); }, {60, 60, 62}},
      {"D.C. al Fine", [](ExportRouteTest& t) { t.Line(0, "1 2 FINE 3 DC"); }, {60, 62, 64, 60, 62}},
      {"D.S.", [](ExportRouteTest& t) { t.Line(0, "1 SEGNO 2 DS 3 |"); }, {60, 62, 62, 64}},
      {"volta: the first ending is skipped on the second pass",
       [](ExportRouteTest& t) {
         t.Line(0, "|: 1 2 | 3 :| 4 |");
         t.Volta(0, 8, 9, "1.");
       },
       {60, 62, 64, 60, 62, 65}},
      {"volta whose repeat goes back to the start of the piece",
       [](ExportRouteTest& t) {
         t.Line(0, "1 2 | 3 :| 4 |");
         t.Volta(0, 7, 8, "1.");
       },
       {60, 62, 64, 60, 62, 65}},
      // |: 1 2 | 3 4 :| 5 | with the columns |: 4, 1 5, 2 6, | 7, 3 8, 4 9, :| 10.
      {"first ending that ends on its last note, second that starts on the repeat's bar line",
       [](ExportRouteTest& t) {
         t.Line(0, "|: 1 2 | 3 4 :| 5 |");
         t.Volta(0, 8, 9, "1.");
         t.Volta(0, 10, 12, "2.");
       },
       {60, 62, 64, 65, 60, 62, 67}},
      // An end mark on the note where the music goes on after the ending,
      // as scores were once written: the repeat's bar line still ends it.
      {"first ending whose end mark stands on the note after the repeat",
       [](ExportRouteTest& t) {
         t.Line(0, "|: 1 2 | 3 :| 4 |");
         t.Volta(0, 8, 10, "1.");
       },
       {60, 62, 64, 60, 62, 65}},
      {"one-bar first ending whose end mark stands on the note after the repeat",
       [](ExportRouteTest& t) {
         t.Line(0, "|: 1 | 2 :| 3 |");
         t.Volta(0, 7, 9, "1.");
       },
       {60, 62, 60, 64}},
      {"first ending over a line change, its end mark on the note after the repeat",
       [](ExportRouteTest& t) {
         t.Line(0, "|: 1 2 | 3");
         t.Line(1, "4 :| 5 |");
         t.Put(8, kSlotJumpMark, 0, kCodeJumpMark).CellText = "1.";
         t.Put(6, kSlotJumpMark, 1, kCodeJumpTarget).CellText = "1.";
       },
       {60, 62, 64, 65, 60, 62, 67}},
      {"three endings, each on the pass its label names",
       [](ExportRouteTest& t) {
         t.Line(0, "|: 1 | 2 :| 3 :| 4 |");
         t.Volta(0, 7, 8, "1.");
         t.Volta(0, 9, 10, "2.");
         t.Volta(0, 11, 12, "3.");
       },
       {60, 62, 60, 64, 60, 65}},
      {"after the D.C. the last ending",
       [](ExportRouteTest& t) {
         t.Line(0, "|: 1 | 2 :| 3 FINE 4 DC");
         t.Volta(0, 7, 8, "1.");
         t.Volta(0, 9, 10, "2.");
       },
       {60, 62, 60, 64, 65, 60, 64}},
      {"repeat over a line change",
       [](ExportRouteTest& t) {
         t.Line(0, "|: 1 2");
         t.Line(1, "3 :| 4 |");
       },
       {60, 62, 64, 60, 62, 64, 65}},
      {"repeat-previous-bar sign",
       [](ExportRouteTest& t) {
         t.Line(0, "1 | 2 |");
         t.Put(8, kSlotRepeatSign, 0, kCodeRepeatPreviousBar);
         t.nextColumn_[0] = 9;
         t.Line(0, "| 3 |");
       },
       {60, 62, 62, 64}},
      {"ending mark goes back once", [](ExportRouteTest& t) {
         t.Line(0, "1");
         t.Put(5, kSlotBarLine, 0, kCodeEnding);
         t.nextColumn_[0] = 6;
         t.Line(0, "2 |");
       },
       {60, 60, 62}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeScore(1, 2);
    c.write(*this);
    const Played played = Play();
    EXPECT_EQ(played.keys, c.keys) << "playback";
    const std::vector<Sounded> exported = Notes(Export().Tracks.at(1));
    ASSERT_EQ(exported.size(), played.keys.size());
    for (std::size_t i = 0; i < exported.size(); ++i) {
      EXPECT_EQ(exported[i].key, played.keys[i]) << "note " << i;
      // Tempo 100: a 96-tick quarter lasts 600 ms.
      EXPECT_NEAR(exported[i].on * 600.0 / 96.0, played.startsMs[i], 3.0) << "note " << i;
    }
  }
}

// Seeded scores with a first ending that a repeat, a D.S., a D.C. or a
// Fine closes, of one or two bars, with or without a repeat inside it, a
// D.S. or D.C. with or without a repeat's end right after it:
// wherever its end mark stands (on the closing bar, on the ending's last
// note, on the note where the music goes on), the export and the player
// sound the same notes, and every written note at least once.
TEST_F(ExportRouteTest, AFirstEndingSoundsAlikeWhereverItsEndMarkStands) {
  std::mt19937 random(20261216), repeatAfter(20261217);
  const auto degree = [&random] { return std::to_string(1 + random() % 7); };
  const char* closers[] = {":|", "DS", "DC", "FINE"};
  for (int score = 0; score < 40; ++score) {
    const std::string closer = closers[random() % 4];
    const bool inside = random() % 2 == 1, twoBars = random() % 2 == 1;
    const bool andRepeat = (closer == "DS" || closer == "DC") && repeatAfter() % 2 == 1;
    std::vector<std::string> tokens;
    const auto add = [&tokens](std::initializer_list<std::string> items) { tokens.insert(tokens.end(), items); };
    if (andRepeat) add({"|:"});
    if (closer == ":|") add({"|:", degree(), degree(), "|"});
    else if (closer == "DS") add({degree(), degree(), "SEGNO", degree(), degree(), "|"});
    else add({degree(), degree(), "|"});
    const std::size_t start = tokens.size();
    add({degree(), degree()});
    if (inside) add({"|:", degree(), degree(), ":|", degree(), degree()});
    if (twoBars) add({"|", degree(), degree()});
    if (andRepeat) add({closer});
    const std::size_t closing = tokens.size();
    add({andRepeat ? ":|" : closer, degree(), degree(), closer == "FINE" ? "DC" : "|"});
    std::string line;
    int notes = 0;
    for (const std::string& t : tokens) {
      line += t + " ";
      notes += std::isdigit(static_cast<unsigned char>(t[0])) ? 1 : 0;
    }
    SCOPED_TRACE(line);
    std::vector<std::vector<int>> heard;
    for (const int endMark : {0, -1, 1}) {
      MakeScore(1, 2);
      const int first = nextColumn_[0];
      Line(0, line);
      Volta(0, first + static_cast<int>(start), first + static_cast<int>(closing) + endMark, "1.");
      const Played played = Play();
      std::vector<int> exported;
      for (const Sounded& n : Notes(Export().Tracks.at(1))) exported.push_back(n.key);
      EXPECT_EQ(exported, played.keys) << "end mark " << endMark;
      heard.push_back(exported);
    }
    EXPECT_EQ(heard[1], heard[0]) << "on the last note as on the closing bar";
    EXPECT_EQ(heard[2], heard[0]) << "on the note where the music goes on as on the closing bar";
    EXPECT_GE(static_cast<int>(heard[0].size()), notes);
  }
}

// A voice of more repeats than a byte counts (and than any table of a
// fixed size holds), a row full of them after another: each repeat is taken once, however
// late in the voice it stands, a repeat's end and start in one bar line
// too, and one with a first ending; the export and the player alike.
TEST_F(ExportRouteTest, EveryRepeatIsTakenHoweverManyAVoiceHas) {
  constexpr int kRepeats = 300;
  constexpr int kKeys[] = {60, 62, 64, 65, 67, 69, 71};
  const struct {
    const char* name;
    const char* open;  // before the first repeat
    const char* each;  // a repeat, the degree written as "d"
    int columns;       // that a repeat takes
    const char* last;  // closing the last
    int heard;         // times each degree sounds
    bool ending;       // the repeat's second note a first ending
  } cases[] = {
      {"a repeat start and end each", "", "|: d :|", 3, "", 2, false},
      {"repeat ends and starts in one bar line", "|:", "d :|:", 2, "1 :|", 2, false},
      {"a first ending in each", "", "|: d d :|", 4, "", 3, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int perRow = 32 / c.columns;
    MakeScore(1, kRepeats / perRow + 2);
    std::vector<int> expected;
    Line(0, c.open);
    for (int k = 0; k < kRepeats; ++k) {
      const int row = k / perRow;
      const std::string degree = std::to_string(1 + k % 7);
      std::string items = c.each;
      for (std::size_t at; (at = items.find('d')) != std::string::npos;) items.replace(at, 1, degree);
      const int first = nextColumn_[static_cast<std::size_t>(row)];
      Line(row, items);
      const int key = kKeys[k % 7];
      if (c.ending) {
        // |: d d :| with the second d a first ending: d d d.
        Volta(row, first + 2, first + 3, "1.");
        expected.insert(expected.end(), {key, key, key});
      } else {
        expected.insert(expected.end(), {key, key});
      }
    }
    const int lastRow = (kRepeats - 1) / perRow;
    Line(lastRow, c.last);
    if (std::string(c.last) == "1 :|") expected.insert(expected.end(), {60, 60});
    Line(lastRow, "| 2 |");
    expected.push_back(62);
    const Played played = Play();
    EXPECT_EQ(played.keys, expected) << "playback";
    EXPECT_EQ(Keys(Export().Tracks.at(1)), expected) << "export";
  }
}

// Ties sound alike in both: one note for the whole chain, held as long,
// and the notes after it at the same times.
TEST_F(ExportRouteTest, TiesSoundAsInPlayback) {
  constexpr int c = kFirstNote;
  const std::string head1 = "~延音头~0001~U~-0.00~0.00~-0.00~0.00";
  const std::string tail1 = "~延音尾~0001~U~-0.00~0.00~-0.00~0.00";
  const std::string tail1head2 = tail1 + "~延音头~0002~U~-0.00~0.00~-0.00~0.00";
  const std::string tail2 = "~延音尾~0002~U~-0.00~0.00~-0.00~0.00";
  struct Case {
    const char* name;
    std::function<void(ExportRouteTest&)> write;
    std::size_t notes;
  };
  const std::vector<Case> cases = {
      {"numbered tie over a bar line",
       [](ExportRouteTest& t) {
         t.Note(c, 0, 1).CellText = "延音头";
         t.Put(c + 1, kSlotBarLine, 0, kCodeBarLine);
         t.Note(c + 2, 0, 1, 6).CellText = "延音尾";
         t.Note(c + 3, 0, 2);
       },
       2},
      {"numbered dotted head tied to an eighth",
       [](ExportRouteTest& t) {
         t.Note(c, 0, 1).CellText = "延音头";
         t.Put(c + 1, 23, 0, kCodeDot);
         t.Note(c + 2, 0, 1, 24).CellText = "延音尾";
         t.Note(c + 3, 0, 2);
       },
       2},
      {"numbered chord tied in both its notes",
       [](ExportRouteTest& t) {
         t.Note(c, 0, 1).CellText = "延音头";
         t.Note(c, 0, 3, 12, 17).CellText = "延音头";
         t.Note(c + 1, 0, 1).CellText = "延音尾";
         t.Note(c + 1, 0, 3, 12, 17).CellText = "延音尾";
         t.Note(c + 2, 0, 2);
       },
       3},
      {"numbered tie into a dotted note",
       [](ExportRouteTest& t) {
         t.Note(c, 0, 1, 24).CellText = "延音头";
         t.Note(c + 1, 0, 1).CellText = "延音尾";
         t.Put(c + 2, 23, 0, kCodeDot);
         t.Note(c + 3, 0, 2);
       },
       2},
      {"staff chain of three ties",
       [&](ExportRouteTest& t) {
         t.MakeStaffVoice(0);
         t.StaffNote(c, 23, 0, 12, head1);
         t.StaffNote(c + 1, 23, 0, 12, tail1head2);
         t.StaffNote(c + 2, 23, 0, 12, tail2);
         t.StaffNote(c + 3, 22, 0, 12);
       },
       2},
      {"staff tie on slot 0",
       [&](ExportRouteTest& t) {
         t.MakeStaffVoice(0);
         t.StaffNote(c, 0, 0, 12, head1);
         t.StaffNote(c + 1, 0, 0, 12, tail1);
         t.StaffNote(c + 2, 1, 0, 12);
       },
       2},
      {"a tie without its tail binds the next note only",
       [](ExportRouteTest& t) {
         t.Note(c, 0, 1).CellText = "延音头";
         t.Note(c + 1, 0, 1);
         t.Note(c + 2, 0, 1);
       },
       2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    MakeScore(1, 1);
    k.write(*this);
    Play();
    // Tempo 100: a 96-tick quarter lasts 600 ms.
    std::vector<Sounded> played;
    std::uint32_t start = 0;
    for (const SentMessage& m : sink_.messages) {
      if (!m.NoteOn() && !m.NoteOff()) continue;
      if (played.empty()) start = m.time;
      const auto ms = m.time - start;
      if (m.NoteOn()) played.push_back({ms, 0, m.data1});
      else
        for (Sounded& n : played)
          if (n.key == m.data1 && n.off == 0) n.off = ms;
    }
    const std::vector<Sounded> exported = Notes(Export().Tracks.at(1));
    EXPECT_EQ(played.size(), k.notes) << testing::PrintToString(played);
    EXPECT_EQ(exported.size(), k.notes) << testing::PrintToString(exported);
    for (std::size_t i = 0; i < std::min({k.notes, played.size(), exported.size()}); ++i) {
      EXPECT_EQ(exported[i].key, played[i].key) << "note " << i;
      EXPECT_NEAR(exported[i].on * 600.0 / 96.0, played[i].on, 3.0) << "note " << i;
      EXPECT_NEAR(exported[i].off * 600.0 / 96.0, played[i].off, 3.0) << "note " << i;
    }
  }
}

TEST_F(ExportRouteTest, EveryVoiceFollowsItsOwnRoad) {
  MakeScore(2, 1);
  Line(0, "|: 1 2 :| 3 |");
  Line(1, "5 5 | 6 DC");
  const ReadFile f = Export();
  EXPECT_EQ(Keys(f.Tracks.at(1)), (std::vector<int>{60, 62, 60, 62, 64}));
  EXPECT_EQ(Keys(f.Tracks.at(2)), (std::vector<int>{67, 67, 69, 67, 67, 69}));
  // Both tracks place their notes by their own lengths only.
  EXPECT_EQ(Notes(f.Tracks.at(2)).back().on, 5u * 96);
}

}  // namespace
}  // namespace lor::test
