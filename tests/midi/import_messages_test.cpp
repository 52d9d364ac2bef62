// What a MIDI import tells the user: what it left out of the file (changes
// of metre, key and tempo, the drums, the tracks past the sixteenth) and a
// first tempo held to what the score can hold, in one message; damaged
// files refused with their message and the open score kept.
#include <string>
#include <vector>

#include "core/Initialisation.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "midi/MidiFileReader.h"
#include "midi/MidiImportTexts.h"
#include "platform/AtomicFile.h"
#include "platform/Dialogs.h"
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
