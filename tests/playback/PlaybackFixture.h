// A small score built cell by cell, a simulated play clock and a MIDI sink
// that records what the player sends and when, in simulated time.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/MidiPorts.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "core/SettingsSet.h"
#include "platform/MidiOut.h"
#include "playback/PlayClock.h"
#include "playback/PlayerWindow.h"

namespace lor::test {

struct SentMessage {
  std::uint8_t status = 0, data1 = 0, data2 = 0;
  std::uint32_t time = 0;  // simulated ms
  int Channel() const { return status & 0x0F; }
  bool NoteOn() const { return (status & 0xF0) == 0x90 && data2 > 0; }
  bool NoteOff() const { return (status & 0xF0) == 0x90 && data2 == 0; }
  bool ProgramChange() const { return (status & 0xF0) == 0xC0; }
};

// Simulated time: every yield of the player moves it on by one ms and runs
// the action scheduled for that moment, if any.
struct SimulatedTime {
  static inline std::uint32_t Now = 1000;
  static inline std::uint32_t Step = 1;
  static inline std::vector<std::pair<std::uint32_t, std::function<void()>>> Actions;
  static std::uint32_t Read() { return Now; }
  static void Wait(int ms) { Now += static_cast<std::uint32_t>(ms); }
  static void Yield() {
    Now += Step;
    for (auto& [at, action] : Actions)
      if (action && Now >= at) {
        auto run = std::move(action);
        action = nullptr;
        run();
      }
  }
};

class SimulatedSink : public MidiOutSink {
 public:
  void Send(const std::uint8_t* bytes, std::size_t n) override {
    SentMessage m;
    m.status = bytes[0];
    if (n > 1) m.data1 = bytes[1];
    if (n > 2) m.data2 = bytes[2];
    m.time = SimulatedTime::Now;
    messages.push_back(m);
  }
  std::vector<SentMessage> NoteOns() const {
    std::vector<SentMessage> out;
    for (const auto& m : messages)
      if (m.NoteOn()) out.push_back(m);
    return out;
  }
  std::vector<int> NoteOnKeys() const {
    std::vector<int> keys;
    for (const auto& m : NoteOns()) keys.push_back(m.data1);
    return keys;
  }
  // The first note-off of the key on the channel after the time.
  const SentMessage* NoteOffAfter(int channel, int key, std::uint32_t time) const {
    for (const auto& m : messages)
      if (m.NoteOff() && m.Channel() == channel && m.data1 == key && m.time >= time) return &m;
    return nullptr;
  }
  std::vector<SentMessage> messages;
};

// Degrees 1..7 as DegreeBit, 0 = rest.
inline std::uint8_t DegreeBitOf(int degree) { return degree == 0 ? 128 : static_cast<std::uint8_t>(1 << (degree - 1)); }

class PlaybackTest : public ::testing::Test {
 public:
  static constexpr int kFirstNote = 4;

  void SetUp() override { MakeScore(1, 2); }

  void TearDown() override {
    CloseMidiOut();
    SetMidiOutTestSink(nullptr);
    SetPlayTimeSource(nullptr);
    SetPlayYield(nullptr);
    SetPlayWait(nullptr);
    SimulatedTime::Actions.clear();
    PlayerWindow = PlayerWindowHooks{};
  }

  // An empty numbered score of `voices` voices and `systems` systems, 4/4,
  // tempo 100, 1 = C, every beat accent 120 and every volume 120, pans in
  // the middle.
  void MakeScore(int voices, int systems) {
    Settings = SettingsArray{};
    FirstColumn = 2;
    FirstNoteColumn = kFirstNote;
    ColumnCount = 40;
    Settings[si::VoiceCount] = static_cast<float>(voices);
    Settings[si::LastRow] = static_cast<float>(voices * systems - 1);
    ScoreGrid.Create(FirstColumn - 2, ColumnCount + 2, voices * systems - 1 + 16);
    VoiceNotation.fill(1);
    KeyOffset.fill(0);
    RepeatTable.Clear();
    SettingsSet.Clear();
    SettingsSetEntry& e = SettingsSet[0];
    e.SetActive = 1;
    e.SetMeterNumerator = 4;
    e.SetMeterDenominator = 4;
    e.SetTempo = 100;
    e.SetOctaveBase = 0;
    for (int v = 0; v < SettingsSetEntry::kVoices; ++v) {
      e.SetBeatAccent[v] = 120;
      e.SetVolume[v] = 120;
      e.SetProgram[v] = 0;
    }
    e.SetProgram[20] = 0;  // the octave base travels with the programs
    Settings[si::NormalLengthRatio] = 0.875f;
    Settings[si::StaccatoLengthRatio] = 0.375f;
    Settings[si::NormalLengthEighths] = 7;
    Settings[si::StaccatoLengthEighths] = 3;
    for (int v = 0; v < 16; ++v) Settings[si::ChannelPan + v] = 64;
    Settings[si::FermataFactor] = 1.5f;
    Settings[si::AccentFactor] = 1;
    Settings[si::AccentStrength] = 1.1f;
    Settings[si::CheckpointInterval] = 15;
    PlaySpeed = 4;
    nextColumn_.assign(static_cast<std::size_t>(voices * systems), kFirstNote);
  }

  ScoreCell& Put(int column, int slot, int row, std::int16_t code) {
    if (ScoreGrid.Get(column, slot, row).SymbolCode == 0) ScoreGrid.At(column, kSlotOccupancy, row).SymbolCode += 1;
    ScoreCell& c = ScoreGrid.At(column, slot, row);
    c.SymbolCode = code;
    return c;
  }

  // Writes a line like "|: 1 2 3 4 :| 5" into a row, one column per item,
  // from the row's next free column. Items: degrees 0..7 (quarters), "|"
  // bar, "|:" ":|" ":|:" repeats, "DC" "DS" "FINE" "SEGNO", "-" dot cell.
  void Line(int row, const std::string& items) {
    std::size_t pos = 0;
    while (pos < items.size()) {
      const std::size_t end = std::min(items.find(' ', pos), items.size());
      const std::string item = items.substr(pos, end - pos);
      pos = end + 1;
      if (item.empty()) continue;
      int& col = nextColumn_.at(static_cast<std::size_t>(row));
      if (item.size() == 1 && item[0] >= '0' && item[0] <= '7') Note(col, row, item[0] - '0');
      else if (item == "|") Put(col, kSlotBarLine, row, 4);
      else if (item == "|:") Put(col, kSlotBarLine, row, 241);
      else if (item == ":|") Put(col, kSlotBarLine, row, 242);
      else if (item == ":|:") Put(col, kSlotBarLine, row, 249);
      else if (item == "FINE") Put(col, kSlotBarLine, row, 244);
      else if (item == "DS") Put(col, kSlotBarLine, row, 245);
      else if (item == "DC") Put(col, kSlotBarLine, row, 246);
      else if (item == "SEGNO") Put(col, kSlotBarLine, row, 247);
      else if (item == "-") Put(col, 23, row, 7);
      else ADD_FAILURE() << "unknown item " << item;
      ++col;
    }
  }

  ScoreCell& Note(int column, int row, int degree, std::uint8_t valueCode = 12, int slot = 23) {
    ScoreCell& c = Put(column, slot, row, -1);
    c.DegreeBit = DegreeBitOf(degree);
    c.ValueCode = valueCode;
    return c;
  }

  // Opens the output on the sink and runs the player on simulated time.
  void StartSimulation() {
    SetMidiOutTestSink(&sink_);
    OpenMidiOut();
    SimulatedTime::Now = 1000;
    SimulatedTime::Step = 1;
    SetPlayTimeSource(&SimulatedTime::Read);
    SetPlayYield(&SimulatedTime::Yield);
    SetPlayWait(&SimulatedTime::Wait);
    ResetPlayClock();
  }

  void At(std::uint32_t msFromStart, std::function<void()> action) {
    SimulatedTime::Actions.emplace_back(1000 + msFromStart, std::move(action));
  }

  SimulatedSink sink_;
  std::vector<int> nextColumn_;
};

}  // namespace lor::test
