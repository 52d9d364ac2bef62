// A small score built cell by cell (the playback fixture) and its export,
// read back with the strict reader of SmfReader.h.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "midi/MidiFileExport.h"
#include "tests/midi/SmfReader.h"
#include "tests/playback/PlaybackFixture.h"

namespace lor::test {

// Bytes of an exported file or of one of its chunks, as the tests compare them.
using ByteVector = std::vector<std::uint8_t>;

struct Sounded {
  std::uint32_t on, off;
  int key;
  bool operator==(const Sounded&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Sounded& n) {
  return os << "{" << n.on << ".." << n.off << " key " << n.key << "}";
}

inline ByteVector ToBytes(const std::string& s) { return ByteVector(s.begin(), s.end()); }

class MidiExportFixture : public PlaybackTest {
 public:
  void SetUp() override {
    PlaybackTest::SetUp();
    MidiExportInfo = {"", "", ""};
  }

  static std::string ExportBytes() { return MidiFileBytes(); }
  static ReadFile Export() {
    const std::string bytes = ExportBytes();
    return SmfParser(bytes).Parse();
  }

  // Notes of a track, paired on and off, in the order they start.
  static std::vector<Sounded> Notes(const std::vector<ReadEvent>& track) {
    std::vector<Sounded> notes;
    for (const ReadEvent& e : track) {
      if (e.Kind() == 0x90 && e.Bytes[2] > 0) notes.push_back({e.Tick, 0, e.Bytes[1]});
      const bool off = e.Kind() == 0x80 || (e.Kind() == 0x90 && e.Bytes[2] == 0);
      if (!off) continue;
      auto open = std::find_if(notes.begin(), notes.end(), [&](const Sounded& n) { return n.key == e.Bytes[1] && n.off == 0; });
      if (open != notes.end()) open->off = e.Tick;
      else ADD_FAILURE() << "note-off without note-on at " << e.Tick;
    }
    return notes;
  }

  static std::vector<int> Keys(const std::vector<ReadEvent>& track) {
    std::vector<int> keys;
    for (const Sounded& n : Notes(track)) keys.push_back(n.key);
    return keys;
  }

  static const ReadEvent* FindMeta(const std::vector<ReadEvent>& track, std::uint8_t type) {
    for (const ReadEvent& e : track)
      if (e.Meta(type)) return &e;
    return nullptr;
  }

  // The chunk of track `index` (0 = the conductor) as written, tag and
  // length included.
  static ByteVector Chunk(const std::string& file, int index) {
    std::size_t pos = 14;
    for (int i = 0;; ++i) {
      const auto at = [&](std::size_t k) { return static_cast<std::uint8_t>(file.at(pos + k)); };
      const std::size_t length = (std::size_t{at(4)} << 24) | (std::size_t{at(5)} << 16) | (at(6) << 8) | at(7);
      if (i == index) return ToBytes(file.substr(pos, 8 + length));
      pos += 8 + length;
    }
  }

  // A staff row: the voice drawn as a staff, treble clef, the key given.
  void MakeStaffVoice(int voice, int sharps = 0) {
    VoiceNotation[static_cast<std::size_t>(voice)] = 0;
    const int voices = Settings.Int(si::VoiceCount);
    for (int row = voice; row <= Settings.Int(si::LastRow); row += voices) {
      ScoreCell& head = Put(FirstColumn, 5, row, 19);
      head.DegreeBit = 0;
      head.AccidentalCode = static_cast<std::int16_t>(sharps);
    }
  }

  ScoreCell& StaffNote(int column, int slot, int row, std::uint8_t valueCode = 12, const std::string& text = "") {
    ScoreCell& c = Put(column, slot, row, kCodeStaffNote);
    c.ValueCode = valueCode;
    c.CellText = text;
    return c;
  }

  // An ending with its route: its bracket from column `from` to column `to`,
  // the last it covers.
  void Volta(int row, int from, int to, const std::string& route) {
    Put(from, kSlotJumpMark, row, kCodeJumpMark).CellText = route;
    Put(to, kSlotJumpMark, row, kCodeJumpTarget).CellText = route;
  }
};

}  // namespace lor::test
