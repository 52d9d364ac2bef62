// Scores written with the editor's own clicks (note keys, duration lines,
// stacking into chords, the dot, tie, tuplet, fermata, accent, staccato,
// full-length and bar-line tools, the staff-note tool on a voice shown as a
// staff) sound as the page shows them: the exported file and the player
// both start and hold every note where it is written, and every mark acts
// on its own note.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/GridGrowth.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "edit/EditorState.h"
#include "edit/UndoCommands.h"
#include "marks/MarksTexts.h"
#include "render/VisibleRows.h"
#include "tests/edit/PlaceFixture.h"
#include "tests/edit/StaffEntryFixture.h"
#include "tests/playback/LongBars.h"
#include "tests/playback/NoteMarkEffects.h"
#include "tests/playback/SeededScores.h"
#include "tests/playback/StoredFirstEndings.h"
#include "tests/playback/TiedChordTones.h"
#include "tests/playback/WrittenOnsets.h"

namespace lor {
namespace {

using test::Onset;
using test::WrittenCase;

constexpr int kDo = 31, kRe = 32, kMi = 33, kFa = 34, kSol = 35;
constexpr int kOneUnderline = 21, kOneDash = 82, kDot = 15, kTie = 39, kTuplet = 12, kBarLine = 13;
constexpr int C4 = 60, D4 = 62, E4 = 64, F4 = 65, G4 = 67;

class PlayedAsWrittenTest : public PlaceTest {
 protected:
  void SetUp() override {
    PlaceTest::SetUp();
    Settings[si::AutoLineTypeCheck] = 0;
    Settings[si::TieProcessPasses] = 0;
    test::PlayAsTheWindowSetsItUp();
  }
  static void Voices(int count) {
    Settings[si::VoiceCount] = static_cast<float>(count);
    RebuildVisibleRowMap();
  }
  // A note of the degree key at the column, with the duration line key
  // held down for it (0: none).
  static void Note(int degreeKey, int column, int lineKey = 0, int displayRow = 0) {
    if (lineKey != 0) Key(lineKey);
    Key(degreeKey);
    Click(column, 23, displayRow);
    if (lineKey != 0) Key(lineKey);
  }
  // A chord tone stacked onto the column's note with the quarter tool.
  static void Stack(int degreeKey, int column) {
    Key(degreeKey);
    Click(column, 30, 0, 1);
  }
  static void TwoClicks(int toolKey, int fromColumn, int toColumn, int displayRow = 0) {
    Key(toolKey);
    Click(fromColumn, 23, displayRow);
    Click(toColumn, 23, displayRow);
  }
  static void BarLine(int column, int displayRow = 0) {
    Key(kBarLine);
    Click(column, 30, displayRow);
  }
};

TEST_F(PlayedAsWrittenTest, ChordsTupletsAndEmptyBarsSoundAsWritten) {
  const WrittenCase cases[] = {
      {"a chord stacked on a note with a dash",
       [] {
         Note(kDo, 3, kOneDash);
         Stack(kMi, 3);
         Stack(kSol, 3);
         Note(kRe, 5);
         Note(kMi, 6);
         BarLine(7);
         Note(kFa, 8);
       },
       {{0, 2, C4}, {0, 2, E4}, {0, 2, G4}, {2, 1, D4}, {3, 1, E4}, {4, 1, F4}}},
      {"a chord stacked on a dotted note",
       [] {
         Note(kDo, 3);
         Key(kDot);
         Click(4, 23);
         Stack(kMi, 3);
         Stack(kSol, 3);
         Note(kRe, 5, kOneUnderline);
         Note(kMi, 6, kOneDash);
         BarLine(8);
         Note(kFa, 9);
       },
       {{0, 1.5, C4}, {0, 1.5, E4}, {0, 1.5, G4}, {1.5, 0.5, D4}, {2, 2, E4}, {4, 1, F4}}},
      {"a chord stacked on tied notes",
       [] {
         Note(kDo, 3);
         Note(kDo, 4);
         TwoClicks(kTie, 3, 4);
         for (int column : {3, 4}) {
           Stack(kMi, column);
           Stack(kSol, column);
         }
         Note(kRe, 5);
         Note(kMi, 6);
         BarLine(7);
         Note(kFa, 8);
       },
       {{0, 2, C4}, {0, 2, E4}, {0, 2, G4}, {2, 1, D4}, {3, 1, E4}, {4, 1, F4}}},
      {"a chord tied with the tie tool over the bar line into the same chord",
       [] {
         Note(kMi, 3);
         Note(kRe, 4);
         Note(kDo, 5, kOneDash);
         Stack(kMi, 5);
         Stack(kSol, 5);
         BarLine(7);
         Note(kDo, 8);
         Stack(kMi, 8);
         Stack(kSol, 8);
         TwoClicks(kTie, 5, 8);
         Note(kRe, 9);
         Note(kMi, 10, kOneDash);
         BarLine(12);
       },
       {{0, 1, E4}, {1, 1, D4}, {2, 3, C4}, {2, 3, E4}, {2, 3, G4}, {5, 1, D4}, {6, 2, E4}}},
      {"a chord on a dotted note tied with the tie tool into the chord after it",
       [] {
         Note(kDo, 3);
         Key(kDot);
         Click(4, 23);
         Stack(kMi, 3);
         Note(kDo, 5, kOneUnderline);
         Stack(kMi, 5);
         TwoClicks(kTie, 3, 5);
         Note(kRe, 6, kOneDash);
         BarLine(8);
       },
       {{0, 2, C4}, {0, 2, E4}, {2, 2, D4}}},
      {"an eighth triplet",
       [] {
         for (int column : {3, 4, 5}) Note(kDo + column - 3, column, kOneUnderline);
         TwoClicks(kTuplet, 3, 5);
         Note(kFa, 6);
         Note(kSol, 7, kOneDash);
         BarLine(9);
         Note(kFa, 10);
       },
       {{0, 1.0 / 3, C4}, {1.0 / 3, 1.0 / 3, D4}, {2.0 / 3, 1.0 / 3, E4}, {1, 1, F4}, {2, 2, G4}, {4, 1, F4}}},
      {"an empty bar of the lower voice between two of its bars",
       [] {
         Voices(2);
         for (int bar = 0; bar < 3; ++bar) {
           Note(kMi, 3 + 3 * bar, kOneDash, 0);
           Note(kMi, 4 + 3 * bar, kOneDash, 0);
           BarLine(5 + 3 * bar);
         }
         Note(kDo, 3, kOneDash, 1);
         Note(kDo, 4, kOneDash, 1);
         Note(kRe, 9, kOneDash, 1);
         Note(kRe, 10, kOneDash, 1);
         // Bars that no voice fills end the score without a sound.
         BarLine(14);
         BarLine(17);
       },
       {{0, 2, E4}, {0, 2, C4}, {2, 2, E4}, {2, 2, C4}, {4, 2, E4}, {6, 2, E4}, {8, 2, E4}, {8, 2, D4}, {10, 2, E4},
        {10, 2, D4}}},
  };
  test::ExpectEachPlayedAsWritten(cases, [this] { SetUp(); }, [this] { TearDown(); });
}

// A note erased from the upper voice's bar leaves its time: the bar is
// silent for the rest, and both voices start the next bar together.
TEST_F(PlayedAsWrittenTest, ANoteErasedFromABarLeavesItsTime) {
  constexpr int kEraser = 29;
  const WrittenCase cases[] = {
      {"two voices, a note erased from the upper one",
       [] {
         Voices(2);
         for (int bar = 0; bar < 2; ++bar) {
           for (int i = 0; i < 4; ++i) Note(kDo + i, 3 + 5 * bar + i, 0, 0);
           Note(kSol, 3 + 5 * bar, kOneDash, 1);
           Note(kSol, 5 + 5 * bar, kOneDash, 1);
           BarLine(7 + 5 * bar);
         }
         Key(kEraser);
         Click(4, 23);
       },
       {{0, 1, C4}, {0, 2, G4}, {1, 1, E4}, {2, 1, F4}, {2, 2, G4}, {4, 1, C4}, {4, 2, G4}, {5, 1, D4}, {6, 1, E4},
        {6, 2, G4}, {7, 1, F4}}},
  };
  test::ExpectEachPlayedAsWritten(cases, [this] { SetUp(); }, [this] { TearDown(); });
}

// A mark written above a digit or under it acts on that digit's note: an
// accent, a staccato or a full-length mark changes that note alone, and a
// fermata holds it, the notes after it following later.
TEST_F(PlayedAsWrittenTest, EachMarkActsOnItsOwnDigitAboveOrBelow) {
  constexpr int kFermata = 14, kAbove = 20, kBelow = 26;
  const auto write = [] {
    Note(kDo, 3);
    Note(kRe, 4);
    Note(kMi, 5);
    Note(kFa, 6);
    BarLine(7);
    Note(kSol, 8);
  };
  for (const test::NoteMarkTool& tool : test::kNoteMarkTools) {
    for (int slot : {kAbove, kBelow}) {
      SCOPED_TRACE(std::string(tool.name) + (slot == kAbove ? " above" : " under") + " the digit");
      const auto mark = [&tool, slot] {
        Key(tool.key);
        Click(4, slot);
        ASSERT_EQ(At(4, slot).SymbolCode, tool.code) << "the mark is written where clicked";
      };
      test::ExpectTheMarkActsOnItsNoteAlone(tool, write, mark, 1, D4, [this] { SetUp(); }, [this] { TearDown(); });
    }
  }
  const std::vector<Onset> held = {{0, 1, C4}, {1, 1.5, D4}, {2.5, 1, E4}, {3.5, 1, F4}, {4.5, 1, G4}};
  const WrittenCase fermatas[] = {
      {"a fermata above the digit",
       [&write] {
         write();
         Key(kFermata);
         Click(4, kAbove);
       },
       held},
      {"a fermata under the digit",
       [&write] {
         write();
         Key(kFermata);
         Click(4, kBelow);
       },
       held},
  };
  test::ExpectEachPlayedAsWritten(fermatas, [this] { SetUp(); }, [this] { TearDown(); });
}

// A fermata holds the moment for every voice: where the held note ends,
// the other voice's note sounding then is held with it, so its next note
// does not start early and the voices go on and end together.
TEST_F(PlayedAsWrittenTest, AFermataHoldsTheMomentForEveryVoice) {
  constexpr int kFermata = 14, kAbove = 20, kBelow = 26;
  const auto fermata = [](int column, int slot, int displayRow) {
    Key(kFermata);
    Click(column, slot, displayRow);
  };
  const WrittenCase cases[] = {
      {"the lower voice's fermata, the upper voice without one",
       [&fermata] {
         Voices(2);
         for (int i = 0; i < 4; ++i) Note(kDo + i, 3 + i, 0, 0);
         Note(kMi, 3, kOneDash, 1);
         Note(kSol, 4, kOneDash, 1);
         fermata(4, kBelow, 1);
         BarLine(7);
         Note(kSol, 8, 0, 0);
         Note(kRe, 8, 0, 1);
       },
       {{0, 1, C4}, {1, 1, D4}, {2, 1, E4}, {3, 2, F4}, {5, 1, G4}, {0, 2, E4}, {2, 3, G4}, {5, 1, D4}}},
      {"the upper voice's fermata over quarters in the lower one",
       [&fermata] {
         Voices(2);
         Note(kDo, 3, kOneDash, 0);
         Note(kMi, 4, kOneDash, 0);
         fermata(4, kAbove, 0);
         for (int i = 0; i < 4; ++i) Note(std::array{kSol, kFa, kRe, kDo}[i], 3 + i, 0, 1);
         BarLine(7);
         Note(kSol, 8, 0, 0);
         Note(kMi, 8, 0, 1);
       },
       {{0, 2, C4}, {2, 3, E4}, {5, 1, G4}, {0, 1, G4}, {1, 1, F4}, {2, 1, D4}, {3, 2, C4}, {5, 1, E4}}},
  };
  test::ExpectEachPlayedAsWritten(cases, [this] { SetUp(); }, [this] { TearDown(); });
}

// A metre of whole notes (2/1, 3/1, 4/1): a bar lasts its two, three or
// four whole notes, one left short is silent for the rest, and the
// duration check finds the full bars right.
TEST_F(PlayedAsWrittenTest, BarsOfAWholeNoteMetreLastTheirWholeNotes) {
  struct Case {
    const char* name;
    int numerator;
    std::vector<Onset> sounds;  // halves filling the first bar, four quarters the second, a note after
  };
  auto halves = [](int count) {
    std::vector<Onset> sounds;
    for (int i = 0; i < count; ++i) sounds.push_back({2.0 * i, 2, C4 + (i % 2) * 2});
    return sounds;
  };
  for (const Case& c : {Case{"2/1", 2, halves(4)}, Case{"3/1", 3, halves(6)}, Case{"4/1", 4, halves(8)}}) {
    SCOPED_TRACE(c.name);
    SetUp();
    Settings[si::MeterNumerator] = static_cast<float>(c.numerator);
    Settings[si::MeterDenominator] = 1;
    SettingsSet[0].SetMeterNumerator = c.numerator;
    SettingsSet[0].SetMeterDenominator = 1;
    const int halfNotes = 2 * c.numerator;
    for (int i = 0; i < halfNotes; ++i) Note(i % 2 == 0 ? kDo : kRe, 3 + i, kOneDash);
    BarLine(3 + halfNotes);
    for (int i = 0; i < 4; ++i) Note(kMi, 4 + halfNotes + i);
    BarLine(8 + halfNotes);
    Note(kFa, 9 + halfNotes);
    const double bar = 4.0 * c.numerator;
    std::vector<Onset> sounds = c.sounds;
    for (int i = 0; i < 4; ++i) sounds.push_back({bar + i, 1, E4});
    sounds.push_back({2 * bar, 1, F4});
    test::ExpectPlayedAsWritten(sounds);
    EXPECT_EQ(PressDurationCheck(), "");
    EXPECT_NE(At(3 + halfNotes, kSlotBarLine, 0).Velocity, 1) << "the full bar's line is not red";
    PressDurationCheck();
    TearDown();
  }
}

// Bars longer than the beat accents' seventeen beats (18/16 to 25/16, 40/8,
// as a file or an import brings them) sound every note they hold, the
// last ones too, and the next bar starts on time.
TEST_F(PlayedAsWrittenTest, EveryNoteOfABarLongerThanSeventeenBeatsSounds) {
  constexpr int kTwoUnderlines = 22;
  test::LongBarEntry entry;
  entry.fresh = [this] { SetUp(); };
  entry.done = [this] { TearDown(); };
  entry.note = [](int i, int column, int denominator) {
    Note(kDo + i % 5, column, denominator == 16 ? kTwoUnderlines : kOneUnderline);
  };
  entry.barLine = [](int column) { BarLine(column); };
  entry.quarter = [](int column) { Note(kSol, column); };
  test::ExpectEveryNoteOfLongBarsToSound(entry);
}

// With the duration check shown (✓), a first bar short of its metre in
// every voice is said to be played as a pickup; a voice whose first bar
// holds less than another voice's has its bar line shown in red, and the
// status bar says so.
TEST_F(PlayedAsWrittenTest, TheDurationCheckTellsOfAShortFirstBar) {
  struct Case {
    const char* name;
    int upperNotes, lowerNotes;  // quarters in the first bar of 4/4
    const char* said;
    bool upperRed, lowerRed;
  };
  const Case cases[] = {
      {"both voices whole", 4, 4, "", false, false},
      {"the upper voice a note short", 3, 4, MsgFirstBarShortInAVoice, true, false},
      {"both voices a note short", 3, 3, MsgFirstBarTakenAsPickup, false, false},
      {"both short, the lower one more", 3, 2, MsgFirstBarTakenAsPickup, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Voices(2);
    for (int i = 0; i < c.upperNotes; ++i) Note(kDo + i, 3 + i, 0, 0);
    for (int i = 0; i < c.lowerNotes; ++i) Note(kMi, 3 + i, 0, 1);
    BarLine(7);
    Note(kSol, 8, 0, 0);
    Note(kMi, 8, 0, 1);
    EXPECT_EQ(PressDurationCheck(), c.said);
    ASSERT_EQ(Settings.Int(si::ShowDurationCheck), 1);
    EXPECT_EQ(At(7, kSlotBarLine, 0).Velocity == 1, c.upperRed);
    EXPECT_EQ(At(7, kSlotBarLine, 1).Velocity == 1, c.lowerRed);
    PressDurationCheck();
    TearDown();
  }
}

// A bar longer than what is left of its row runs on into the voice's next
// row, with no bar line at the row's end (in metres of many whole notes
// even a whole bar is wider than a row): it plays as one bar, with no
// silence where the row ends, whichever bar it is (the first one too, and
// a pickup), over a system or a page break, in one voice and beside a
// voice whose bar lines stand in the same columns.
TEST_F(PlayedAsWrittenTest, ABarRunningOnIntoTheNextRowPlaysAsOneBar) {
  struct Case {
    const char* name;
    int numerator, denominator, voices;
    std::vector<int> bars;  // quarters a bar, written one a column
    int firstColumn;
  };
  const Case cases[] = {
      {"8/1, bars over every row's end and a page's", 8, 1, 1, std::vector<int>(14, 32), 3},
      {"16/1, the first bar over two rows", 16, 1, 1, {64, 64}, 3},
      {"16/1, a pickup over two rows", 16, 1, 1, {60, 64, 4}, 3},
      {"4/1, the first bar written from the row's end", 4, 1, 1, {16, 16, 16}, 40},
      {"16/2, two voices, bars over rows and a page's end", 16, 2, 2, std::vector<int>(9, 32), 3},
      {"4/1, two voices, the first bar written from the row's end", 4, 1, 2, {16, 16, 16}, 40},
      {"16/1, two voices, a pickup over two rows", 16, 1, 2, {60, 64, 4}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Voices(c.voices);
    // Scrolled on past the score's end, the window adds rows to it.
    ASSERT_TRUE(GrowScoreBy16Rows());
    Settings[si::RowsPerPage] = kDefaultRowsPerPage;
    Settings[si::MeterNumerator] = static_cast<float>(c.numerator);
    Settings[si::MeterDenominator] = static_cast<float>(c.denominator);
    SettingsSet[0].SetMeterNumerator = c.numerator;
    SettingsSet[0].SetMeterDenominator = c.denominator;
    std::vector<Onset> sounds;
    for (int voice = 0; voice < c.voices; ++voice) {
      Settings[si::FirstShownRow] = 0;
      // The upper voice in quarters, the lower one in halves where its
      // dash stays on the row.
      int column = c.firstColumn, system = 0;
      double at = 0;
      const auto next = [&](int columns) {
        column += columns;
        if (column >= ColumnCount) {
          column = FirstNoteColumn;
          ++system;
          // Scrolled on to the system's rows.
          Settings[si::FirstShownRow] = static_cast<float>(system * c.voices);
        }
      };
      for (const int quarters : c.bars) {
        for (int q = 0; q < quarters;) {
          const int displayRow = system * c.voices + voice;
          const bool half = voice == 1 && q + 1 < quarters && column + 1 < ColumnCount;
          Note(voice == 1 ? kDo : kMi + q % 3, column, half ? kOneDash : 0, displayRow);
          sounds.push_back({at, half ? 2.0 : 1.0, voice == 1 ? C4 : std::array{E4, F4, G4}[q % 3]});
          at += half ? 2 : 1;
          q += half ? 2 : 1;
          next(half ? 2 : 1);
        }
        BarLine(column, system * c.voices + voice);
        next(1);
      }
    }
    test::ExpectPlayedAsWritten(sounds);
    TearDown();
  }
}

// The metre keys ("3/4节奏", "4/4节奏") on a score of two voices with empty
// rows below them, the lower voice set to play the drums from the bar after
// its music: the empty rows take the metre's bar lines, and every voice
// still sounds its own notes, in the exported file as from the player (the
// bars the upper voice passes there set nothing for the lower one's
// notes); one undo gives back the metre and the empty rows as they were.
TEST_F(PlayedAsWrittenTest, TheMetreKeysLeaveEveryVoiceSoundingAsWritten) {
  constexpr int kThreeFour = 48, kFourFour = 72, kLa = 36;
  constexpr int A4 = 69;
  // The bar codes of every row.
  const auto barCells = [] {
    std::vector<int> codes;
    for (int row = 0; row <= Settings.Int(si::LastRow); ++row)
      for (int column = FirstNoteColumn; column < ColumnCount; ++column)
        codes.push_back(At(column, kSlotBarLine, row).SymbolCode);
    return codes;
  };
  for (const int metreKey : {kThreeFour, kFourFour}) {
    SCOPED_TRACE(metreKey == kThreeFour ? "3/4" : "4/4");
    SetUp();
    Voices(2);
    const int beats = metreKey == kThreeFour ? 3 : 4;
    std::vector<Onset> sounds;
    for (int bar = 0; bar < 2; ++bar)
      for (int i = 0; i < beats; ++i) {
        const int column = 3 + (beats + 1) * bar + i, at = beats * bar + i;
        Note(kMi, column, 0, 0);
        Note(std::array{kSol, kRe, kSol, kDo}[i], column, 0, 1);
        sounds.push_back({static_cast<double>(at), 1, E4});
        sounds.push_back({static_cast<double>(at), 1, std::array{G4, D4, G4, C4}[i]});
      }
    for (int bar = 0; bar < 2; ++bar) BarLine(3 + (beats + 1) * bar + beats);
    Note(kFa, 3 + 2 * (beats + 1), 0, 0);
    Note(kLa, 3 + 2 * (beats + 1), 0, 1);
    sounds.push_back({2.0 * beats, 1, F4});
    sounds.push_back({2.0 * beats, 1, A4});
    SettingsSetEntry& drums = SettingsSet[3];
    drums = SettingsSet[0];
    drums.SetActive = 1;
    drums.SetIsDrum[1] = 1;
    const std::vector<int> before = barCells();
    Key(metreKey);
    ASSERT_EQ(Settings.Int(si::MeterNumerator), beats);
    int barCellsBelow = 0;
    for (int column = FirstNoteColumn; column < ColumnCount; ++column)
      barCellsBelow += At(column, kSlotBarLine, 2).SymbolCode == kCodeBarLine ? 1 : 0;
    EXPECT_GT(barCellsBelow, 0) << "the empty rows take the metre's bar lines";
    test::ExpectPlayedAsWritten(sounds);
    Undo();
    EXPECT_EQ(barCells(), before) << "undo gives back the empty rows";
    EXPECT_EQ(Settings.Int(si::MeterNumerator), 4);
    TearDown();
  }
}

// Scores generated from a seed in every metre, written with the program's
// tools, saved and opened again: the page, the exported file and the
// player sound the notes a musician reads, on the road through their
// repeats, endings and jumps.
TEST_F(PlayedAsWrittenTest, SeededScoresSoundAsThePageReads) {
  test::SeededEntry entry;
  entry.key = [](int key) { Key(key); };
  entry.click = [](int column, int slot, int displayRow, int stack) { Click(column, slot, displayRow, stack); };
  entry.fresh = [this](int voices, unsigned staffVoices) {
    SetUp();
    for (int v = 0; v < voices; ++v)
      if ((staffVoices >> v & 1u) != 0) VoiceNotation[static_cast<std::size_t>(v)] = 2;
    if (staffVoices != 0) MarkStaffHeadCells(0);
    Voices(voices);
  };
  entry.done = [this] {
    TearDown();
    VoiceNotation.fill(1);
  };
  entry.numberedVoices = true;
  entry.extension = ".mjp";
  test::ExpectSeededScoresPlayedAsWritten(entry, 20261217);
}

// A voice of the numbered score shown as a staff, with its two melodies
// written with the staff-note tool.
class StaffVoicePlayedAsWrittenTest : public PlayedAsWrittenTest {
 protected:
  void SetUp() override {
    VoiceNotation.fill(2);
    PlayedAsWrittenTest::SetUp();
    MakeStaffScore();
  }
  void TearDown() override {
    PlayedAsWrittenTest::TearDown();
    VoiceNotation.fill(1);
  }
  // Staff notes of one value and voice mode, from the column on.
  static void StaffNotes(int voiceMode, int valueKey, int column, std::initializer_list<int> slots) {
    CurrentVoiceMode = voiceMode;
    Key(valueKey);
    for (int slot : slots) Click(column++, slot);
  }
};

// Both melodies of a staff voice sound, each in its own time from the
// bar's start, and a fermata below the lower melody's note holds that note
// as the one above the upper melody's holds its own.
TEST_F(StaffVoicePlayedAsWrittenTest, BothMelodiesSoundAndEachFermataHoldsItsOwnNote) {
  constexpr int kQuarter = -3, kHalf = -2, kFermata = 14, kUpper = 2, kLower = 1;
  constexpr int kC5 = 22, kB4 = 23, kA4 = 24, kG4 = 25, kF4 = 26, kE4 = 27, kD4 = 28;
  constexpr int C5 = 72, B4 = 71, A4 = 69;
  StaffNotes(kUpper, kQuarter, 3, {kC5, kB4});
  StaffNotes(kUpper, kHalf, 5, {kA4});
  StaffNotes(kLower, kHalf, 3, {kE4});
  StaffNotes(kLower, kHalf, 5, {kF4});
  Key(kFermata);
  Click(5, 16);
  Click(5, 32);
  BarLine(7);
  StaffNotes(kUpper, kQuarter, 8, {kG4});
  StaffNotes(kLower, kQuarter, 8, {kD4});
  test::ExpectPlayedAsWritten({{0, 1, C5}, {1, 1, B4}, {2, 3, A4}, {5, 1, G4}, {0, 2, E4}, {2, 3, F4}, {5, 1, D4}});
}

// A unison of the staff voice's two melodies, in F major: the same value
// makes one note of both, another value puts the second note beside the
// first; each melody keeps every note in its time, and the key sounds
// until the longer note ends.
TEST_F(StaffVoicePlayedAsWrittenTest, AUnisonOfTheTwoMelodiesKeepsEveryNote) {
  constexpr int kQuarter = -3, kHalf = -2, kUpper = 2, kLower = 1;
  constexpr int kC5 = 22, kB4 = 23, kA4 = 24, kG4 = 25;
  constexpr int C5 = 72, Bb4 = 70, A4 = 69, G4 = 67;
  const WrittenCase cases[] = {
      {"the upper melody's half, then the lower melody's half on it",
       [] {
         SetHeadCell(0, 0, -1);
         StaffNotes(kUpper, kHalf, 3, {kB4, kC5});
         StaffNotes(kLower, kHalf, 3, {kB4, kA4});
         BarLine(7);
       },
       {{0, 2, Bb4}, {2, 2, C5}, {2, 2, A4}}},
      {"the upper melody's half, the lower melody's quarter on it",
       [] {
         SetHeadCell(0, 0, -1);
         StaffNotes(kUpper, kHalf, 3, {kB4});
         StaffNotes(kUpper, kHalf, 5, {kC5});
         StaffNotes(kLower, kQuarter, 3, {kB4});
         StaffNotes(kLower, kQuarter, 5, {kA4});
         StaffNotes(kLower, kHalf, 6, {kG4});
         BarLine(7);
       },
       {{0, 2, Bb4}, {1, 1, A4}, {2, 2, C5}, {2, 2, G4}}},
  };
  test::ExpectEachPlayedAsWritten(cases, [this] { SetUp(); }, [this] { TearDown(); });
}

// On a staff voice a tone of a chord of ordinary notes tied into a later
// note of its pitch sounds for the whole tie, the chord's other tones for
// their own value, wherever the tone stands in its chord. A note of a
// staff voice holds one arc mark, so a tone held through three chords is
// tied from the first to the last.
TEST_F(StaffVoicePlayedAsWrittenTest, AToneTiedOutOfAChordSoundsForTheWholeTie) {
  const test::StaffClicks staff{[](int key) { Key(key); },
                                [](int column, int slot, int system) {
                                  CurrentVoiceMode = 0;
                                  Click(column, slot, system);
                                },
                                false};
  test::ExpectEachTiedChordToneHeldAlone(staff, [this] { SetUp(); }, [this] { TearDown(); });
}

// On a staff voice an accent, a staccato or a full-length mark acts on the
// note it is written at, above it or below it, in that note's melody.
TEST_F(StaffVoicePlayedAsWrittenTest, EachMarkActsOnItsOwnNoteAboveOrBelow) {
  constexpr int kQuarter = -3;
  const test::TwoMelodyStaff staff{
      [](int melody, int column, std::initializer_list<int> slots) { StaffNotes(melody, kQuarter, column, slots); },
      [](int key, int column, int slot) {
        Key(key);
        Click(column, slot);
      }};
  test::ExpectEachMarkOnItsOwnMelodyNote(staff, [this] { SetUp(); }, [this] { TearDown(); });
}

// A numbered score whose second voice is shown as a staff, as Lornum
// starts when its first voice is numbered.
class MixedScorePlayedAsWrittenTest : public PlayedAsWrittenTest {
 protected:
  void SetUp() override {
    PlayedAsWrittenTest::SetUp();
    VoiceNotation[1] = 2;
    MarkStaffHeadCells(0);
    InstallGroupingHooks();
    CurrentNoteKind = 0;
    Voices(2);
  }
  void TearDown() override {
    PlayedAsWrittenTest::TearDown();
    VoiceNotation.fill(1);
  }
};

// The staff voice of a mixed score, written with the staff values under an
// empty numbered voice, holds a tone tied out of its chord for the whole
// tie and the chord's other tones for their own value.
TEST_F(MixedScorePlayedAsWrittenTest, AToneTiedOutOfAStaffChordSoundsForTheWholeTie) {
  constexpr int kStaffVoice = 1;
  const test::StaffClicks staff{[](int key) { Key(key); },
                                [](int column, int slot, int system) {
                                  CurrentVoiceMode = 0;
                                  Click(column, slot, 2 * system + kStaffVoice);
                                },
                                false};
  test::ExpectEachTiedChordToneHeldAlone(staff, [this] { SetUp(); }, [this] { TearDown(); });
}

// A score stored with a repeat and a first ending plays what its page
// shows wherever the ending's end mark stands: on the repeat's bar line, on
// the ending's last note, or on the note where the music goes on, as scores
// were once written. The first ending sounds once, and the notes after it
// follow on the second pass.
TEST_F(PlayedAsWrittenTest, AStoredFirstEndingPlaysWhereverItsEndMarkStands) {
  test::ExpectEachStoredFirstEndingPlayedAsWritten("tests/lornum/playback/fixtures", ".mjp", [this] { SetUp(); }, [this] { TearDown(); });
}

// Whatever bar closes a first ending (a repeat, a D.S., a D.C., a Fine),
// with or without a repeat inside it, and before a second ending, and
// wherever its end mark stands, the stored score plays as written.
TEST_F(PlayedAsWrittenTest, EveryStoredFirstEndingPlaysAsWrittenWhateverBarClosesIt) {
  test::ExpectEveryStoredEndingPlayedAsWritten("tests/lornum/playback/fixtures", ".mjp", [this] { SetUp(); },
                                               [this] { TearDown(); });
}

}  // namespace
}  // namespace lor
