// What a MIDI import tells the user: what it left out of the file (changes
// of metre, key and tempo, the drums, the tracks past the sixteenth, the
// notes it could not write) and a first tempo held to what the score can
// hold, in one message; damaged
// files refused with their message and the open score kept.
#include <algorithm>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include "core/Initialisation.h"
#include "core/ScoreGrid.h"
#include "core/PageGeometry.h"
#include "core/ScoreCell.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "midi/MidiFileReader.h"
#include "midi/MidiImportTexts.h"
#include "platform/AtomicFile.h"
#include "platform/Dialogs.h"
#include "render/staff/StaffChord.h"
#include "tests/midi/FileNotes.h"
#include "tests/midi/FixtureFiles.h"
#include "tests/midi/MidiFileImportFixture.h"
#include "tests/midi/SmfBytes.h"

#include <gtest/gtest.h>

namespace lor::midi_file_import {
namespace {

using test::Bytes;
using test::Header;
using test::TrackEvents;

// Lornum tells, as Lorstaff does, what an import left out: the changes of
// metre, key and tempo from their bars of the file and the drums; on
// numbered rows too.
// A metre, key or tempo chosen in the options window holds by choice.
TEST_F(MidiFileImport, WhatTheImportLeavesOutIsToldInOneMessage) {
  const struct {
    ImportOptions chosen;
    std::string told;
  } cases[] = {
      {ImportOptions{}, MsgMidiLeftOut(5, 7, 5, true)},
      {ImportOptions{9, true, 100, 2, 4, 0}, MsgMidiLeftOut(0, 0, 0, true)},
  };
  for (const auto& c : cases) {
    ResetScore();
    dialogs::ClearAsked();
    chosen_ = c.chosen;
    ASSERT_TRUE(ReadMidiFile(test::MidiFixtureFile("pieces/changes_drums.mid")));
    ASSERT_EQ(dialogs::Asked().size(), 1u);
    EXPECT_EQ(dialogs::Asked()[0].text, c.told);
  }
}

// A first tempo the score cannot hold is held to the nearest it can and
// the message after the import says so, after what it left out, unless a
// tempo was chosen; in both notations.
TEST_F(MidiFileImport, ATempoTheScoreCannotHoldIsToldAsChanged) {
  const auto file = [](std::uint32_t micros, bool drums) {
    TrackEvents track;
    track.TimeSignature(0, 4, 2).Tempo(0, micros);
    for (int k = 0; k < 8; ++k) track.Note(0, 0, 60 + k % 5, 96);
    if (drums) track.Note(0, 9, 36, 96);
    return Header(0, 1, 96) + track.End().Chunk();
  };
  const struct {
    const char* what;
    std::string bytes;
    int chosenTempo;
    std::string told;
  } cases[] = {
      {"slow", file(6000000, false), 0, MsgMidiTempoHeld(10, 20)},
      {"fast", file(50000, false), 0, MsgMidiTempoHeld(1200, 600)},
      {"slow, with drums", file(6000000, true), 0,
       MsgMidiLeftOut(0, 0, 0, true) + "\r\n" + MsgMidiTempoHeld(10, 20)},
      {"slow, a tempo chosen", file(6000000, false), 72, ""},
      {"the slowest the score holds", file(3000000, false), 0, ""},
  };
  for (const int notation : {kNumberedNotation, kStaffNotation})
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (notation == kStaffNotation ? " on staves" : " in numbers"));
      ResetScore();
      ResetVoiceNotation(notation);
      dialogs::ClearAsked();
      chosen_ = ImportOptions{};
      chosen_.Tempo = c.chosenTempo;
      ASSERT_TRUE(ReadMidiFile(Write("tempo.mid", c.bytes)));
      const auto asked = dialogs::Asked();
      ASSERT_EQ(asked.size(), c.told.empty() ? 0u : 1u);
      if (!c.told.empty()) {
        EXPECT_EQ(asked[0].text, c.told);
      }
    }
}

// The first sixteen tracks of notes become voices; the message names the
// file's other tracks of notes as left out, beside the drums, and neither
// the drum track among the first nor a track without notes among the rest.
TEST_F(MidiFileImport, TheFirstSixteenNoteTracksOfManyBecomeVoicesAndTheRestAreNamed) {
  // 150 tracks, each with its own program and a note: the tables hold them
  // all. The fourth plays drums, the hundred-and-first no note.
  constexpr int kTracks = 150, kDrums = 3, kSilent = 100;
  std::string bytes = Header(1, kTracks, 96);
  for (int t = 0; t < kTracks; ++t) {
    TrackEvents track;
    const int channel = t == kDrums ? 9 : t % 9;
    track.At(0, Bytes({0xC0 | channel, t % 128}));
    if (t != kSilent) track.Note(0, channel, 60 + t % 12, 96);
    bytes += track.End().Chunk();
  }
  dialogs::ClearAsked();
  ASSERT_TRUE(ReadMidiFile(Write("many.mid", bytes)));
  ASSERT_EQ(Settings.Int(si::VoiceCount), 16);
  for (int v = 0; v < 16; ++v) EXPECT_EQ(Settings.Int(si::VoiceProgram + v), v < kDrums ? v : v + 1) << v;
  std::vector<int> beyond;
  for (int t = 17; t < kTracks; ++t)
    if (t != kSilent) beyond.push_back(t + 1);
  ASSERT_EQ(dialogs::Asked().size(), 1u);
  EXPECT_EQ(dialogs::Asked()[0].text, MsgMidiLeftOut(0, 0, 0, true, beyond, 16));
  EXPECT_NE(dialogs::Asked()[0].text.find("第18至100、102至150音轨"), std::string::npos) << dialogs::Asked()[0].text;
}

// The grace notes the score holds, which are written but not played:
// staves' grace cells, numbered rows' grace digits.
int GraceNotesWritten() {
  int graces = 0;
  for (int row = 0; row <= Settings.Int(si::LastRow); ++row)
    for (int column = FirstNoteColumn; column <= ColumnCount; ++column)
      for (int slot = kSlotFirstMusic; slot <= kSlotLastMusic; ++slot) {
        const ScoreCell& cell = ScoreGrid.Get(column, slot, row);
        graces += (cell.SymbolCode == kCodeStaffNote && cell.VoiceMode == voice_mode::kGrace) ||
                  (cell.SymbolCode == kCodeNumberedNote && (slot == 19 || slot == 21));
      }
  return graces;
}

// The items of the message after an import that left notes out: the
// bar each counts from, how many notes, and why.
struct LeftOutItem {
  int bar = 0, notes = 0;
  std::string why;
};
std::vector<LeftOutItem> LeftOutItems(const std::string& text) {
  static const std::regex item("从第(\\d+)小节起的(\\d+)个音符（(.*?)）");
  std::vector<LeftOutItem> items;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), item); it != std::sregex_iterator(); ++it)
    items.push_back({std::stoi((*it)[1]), std::stoi((*it)[2]), (*it)[3]});
  return items;
}

// Every note of the file the score neither plays nor holds as a grace note
// is counted in the message after the import, from the first bar where one
// was left out, with why: notes of a bar crowded past its row's columns
// (and those merged before into a crowded run), a chord past the four
// tones of a numbered column, keys beyond what the notation writes. A file
// whose notes all fit is told nothing of the kind.
TEST_F(MidiFileImport, TheNotesAnImportLeavesOutAreCountedInItsMessage) {
  // Eight quarters, then a bar of `perBeat` notes a beat, then a whole note.
  const auto crowded = [](int perBeat) {
    TrackEvents track;
    track.TimeSignature(0, 4, 2);
    for (int k = 0; k < 8; ++k) track.Note(0, 0, 60 + k % 5, 96);
    for (int k = 0; k < 4 * perBeat; ++k) track.Note(0, 0, 60 + k % 12, 96 / perBeat);
    return Header(0, 1, 96) + track.Note(0, 0, 67, 384).End().Chunk();
  };
  // One bar of 16/1 of `notes` notes a tick apart, 960 ticks a quarter.
  const auto longBar = [](int notes) {
    TrackEvents track;
    track.TimeSignature(0, 16, 0);
    for (int k = 0; k < notes; ++k) track.Note(0, 0, 55 + k % 24, 1);
    return Header(0, 1, 960) + track.End().Chunk();
  };
  // A bar of quarters, then a bar of chords of `keys` keys a third apart
  // from `low`, then a bar of quarters.
  const auto chords = [](int keys, int low) {
    TrackEvents track;
    track.TimeSignature(0, 4, 2);
    for (int k = 0; k < 4; ++k) track.Note(0, 0, 60 + k, 96);
    for (int beat = 0; beat < 4; ++beat) {
      for (int k = 0; k < keys; ++k) track.At(0, Bytes({0x90, low + 4 * k, 80}));
      for (int k = 0; k < keys; ++k) track.At(k == 0 ? 96 : 0, Bytes({0x80, low + 4 * k, 0}));
    }
    for (int k = 0; k < 4; ++k) track.Note(0, 0, 60 + k, 96);
    return Header(0, 1, 96) + track.End().Chunk();
  };
  const struct {
    const char* what;
    std::string bytes;
    const char *numbered, *staff;  // why notes are left out in each notation; null: none are
    int bar;                       // the first bar with a note left out
  } cases[] = {
      // Staves write 48 a beat as sixty-fourths and grace notes.
      {"a bar of 48 notes a beat", crowded(48), MsgMidiNotesCrowded, nullptr, 3},
      {"a bar of 16/1 of 50,000 notes", longBar(50000), MsgMidiNotesMerged, MsgMidiNotesMerged, 1},
      // Numbered rows part chords of more than four tones over rows.
      {"chords of six keys", chords(6, 48), nullptr, nullptr, 0},
      {"chords of four keys", chords(4, 55), nullptr, nullptr, 0},
      // Staves reach the lowest keys under octave marks.
      {"chords of keys below the piano", chords(3, 0), MsgMidiNotesOutOfRange, nullptr, 2},
  };
  for (const int notation : {kNumberedNotation, kStaffNotation})
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (notation == kStaffNotation ? " on staves" : " in numbers"));
      ResetScore();
      ResetVoiceNotation(notation);
      dialogs::ClearAsked();
      ASSERT_TRUE(ReadMidiFile(Write("left-out.mid", c.bytes)));
      const int inFile = static_cast<int>(test::TimedNotesOfFile(c.bytes).size());
      const int missing = inFile - static_cast<int>(test::TimedNotesPlayed().size()) - GraceNotesWritten();
      const char* why = notation == kStaffNotation ? c.staff : c.numbered;
      const auto asked = dialogs::Asked();
      if (why == nullptr) {
        EXPECT_EQ(missing, 0);
        EXPECT_TRUE(asked.empty()) << asked[0].text;
        continue;
      }
      ASSERT_EQ(asked.size(), 1u) << missing << " notes missing";
      const std::vector<LeftOutItem> items = LeftOutItems(asked[0].text);
      int told = 0, first = std::numeric_limits<int>::max();
      for (const LeftOutItem& item : items) {
        told += item.notes;
        first = std::min(first, item.bar);
      }
      EXPECT_GT(missing, 0);
      EXPECT_EQ(told, missing) << asked[0].text;
      EXPECT_EQ(first, c.bar) << asked[0].text;
      EXPECT_TRUE(std::any_of(items.begin(), items.end(), [&](const LeftOutItem& item) { return item.why == why; }))
          << asked[0].text;
    }
}

TEST_F(MidiFileImport, DamagedFilesAreRefusedAndTheOpenScoreStays) {
  const std::string minuet = FixtureBytes("minuet.mid");
  std::string longLength = minuet;
  longLength[14 + 7] = static_cast<char>(longLength[14 + 7] + 10);  // the first track's length
  std::string longNumber = Header(1, 1, 96) + test::Track(Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0x90, 60, 90}));
  std::string emptyTracks = Header(1, 10000, 96);
  for (int t = 0; t < 10000; ++t) emptyTracks += TrackEvents().End().Chunk();
  const struct {
    const char* what;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"truncated", minuet.substr(0, minuet.size() / 2), MsgMidiTrackTruncated},
      {"bad chunk length", longLength, MsgMidiTrackMissing},
      {"5-byte number", longNumber, MsgMidiLongNumber},
      {"zero division", Header(1, 1, 0) + TrackEvents().Note(0, 0, 60, 96).End().Chunk(), MsgMidiZeroDivision},
      {"time code", Header(1, 1, 0xE728) + TrackEvents().Note(0, 0, 60, 96).End().Chunk(), MsgMidiTimeCode},
      {"not MIDI", "RIFF0000WAVE", MsgMidiNotMidi},
      {"10000 empty tracks", emptyTracks, MsgMidiUnsupported},
      {"no notes", Header(1, 1, 96) + TrackEvents().Tempo(0, 500000).End().Chunk(), MsgMidiUnsupported},
      {"drums only", Header(0, 1, 96) + TrackEvents().Note(0, 9, 36, 96).End().Chunk(), MsgMidiUnsupported},
      {"too long", Header(1, 1, 1) + TrackEvents().Note(0, 0, 60, 96).End(50000).Chunk(), MsgMidiTooLong},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    OpenScoreToKeep();
    dialogs::ClearAsked();
    EXPECT_FALSE(ReadMidiFile(Write("damaged.mid", c.bytes)));
    ExpectScoreKept();
    const auto asked = dialogs::Asked();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NE(asked[0].text.find(c.message), std::string::npos) << asked[0].text;
  }
}

}  // namespace
}  // namespace lor::midi_file_import
