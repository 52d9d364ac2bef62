// A small Standard MIDI File reader for the tests: chunks, delta times and
// events, refusing running status so a writer that relies on it is caught.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace lor::test {

// Reads a whole Standard MIDI File into a ReadFile, one list of events per track, and throws
// std::runtime_error at the first thing it does not accept. Parse takes the header and then as
// many tracks as the header announces. All reading goes through Byte, which moves one shared
// position forward, so the order of the calls is the order of the file and a parser object serves
// for one Parse.
struct ReadEvent {
  std::uint32_t Tick = 0;  // absolute
  std::vector<std::uint8_t> Bytes;  // status byte first; metas as FF type data (no length)
  bool Meta(std::uint8_t type) const { return Bytes.size() >= 2 && Bytes[0] == 0xFF && Bytes[1] == type; }
  // Skips the 0xFF and the type byte, so the event must hold at least those two, as a parsed meta
  // event does.
  std::string MetaText() const { return std::string(Bytes.begin() + 2, Bytes.end()); }
  // Meaningful for channel events; a meta event gives 0xF0 here.
  int Kind() const { return Bytes[0] & 0xF0; }
  int Channel() const { return Bytes[0] & 0x0F; }
};

struct ReadFile {
  int Format = -1;
  int Division = 0;
  std::vector<std::vector<ReadEvent>> Tracks;
};

class SmfParser {
 public:
  explicit SmfParser(const std::string& bytes) : b_(bytes) {}

  ReadFile Parse() {
    ReadFile f;
    Expect("MThd");
    if (Be(4) != 6) throw std::runtime_error("header length");
    f.Format = static_cast<int>(Be(2));
    const std::uint32_t count = Be(2);
    f.Division = static_cast<int>(Be(2));
    for (std::uint32_t t = 0; t < count; ++t) f.Tracks.push_back(Track());
    // The tracks must use up the file exactly, so a header that counts too few tracks is caught
    // here.
    if (pos_ != b_.size()) throw std::runtime_error("bytes after the last track");
    return f;
  }

 private:
  std::uint8_t Byte() {
    // The one bounds check for all reads: a length that points past the end of the file ends in
    // this exception.
    if (pos_ >= b_.size()) throw std::runtime_error("file ends early");
    return static_cast<std::uint8_t>(b_[pos_++]);
  }
  std::uint32_t Be(int n) {
    std::uint32_t v = 0;
    // Most significant byte first: 0x01 0xE0 gives 480.
    for (int i = 0; i < n; ++i) v = v << 8 | Byte();
    return v;
  }
  std::uint32_t Vlq() {
    std::uint32_t v = 0;
    // Four bytes carry at most 28 bits; if the fourth still has its top bit set, the number is
    // refused.
    for (int i = 0; i < 4; ++i) {
      const std::uint8_t c = Byte();
      v = v << 7 | (c & 0x7F);
      if (!(c & 0x80)) return v;
    }
    throw std::runtime_error("variable-length quantity too long");
  }
  void Expect(const char* tag) {
    for (int i = 0; i < 4; ++i)
      if (Byte() != static_cast<std::uint8_t>(tag[i])) throw std::runtime_error(std::string("missing ") + tag);
  }
  std::vector<ReadEvent> Track() {
    Expect("MTrk");
    const std::size_t length = Be(4);
    const std::size_t stop = pos_ + length;
    std::vector<ReadEvent> events;
    std::uint32_t tick = 0;
    bool ended = false;
    while (pos_ < stop) {
      if (ended) throw std::runtime_error("events after end of track");
      // Delta times add up, so each event holds its distance from the start of the track.
      tick += Vlq();
      ReadEvent e;
      e.Tick = tick;
      const std::uint8_t status = Byte();
      // A byte below 0x80 is data standing where a status byte is required.
      if (status < 0x80) throw std::runtime_error("running status");
      e.Bytes.push_back(status);
      if (status == 0xFF) {
        e.Bytes.push_back(Byte());
        const std::uint32_t n = Vlq();
        for (std::uint32_t i = 0; i < n; ++i) e.Bytes.push_back(Byte());
        // Only the end-of-track meta sets this; any event found after it inside the chunk is then
        // refused.
        ended = e.Bytes[1] == 0x2F;
      } else if (status >= 0xF0) {
        throw std::runtime_error("system message in a track");
      } else {
        const int kind = status & 0xF0;
        // Program change and channel pressure carry one data byte, the other channel messages two.
        const int data = kind == 0xC0 || kind == 0xD0 ? 1 : 2;
        for (int i = 0; i < data; ++i) e.Bytes.push_back(Byte());
      }
      events.push_back(std::move(e));
    }
    // The last event may have read beyond the announced length, which the loop condition alone
    // would let pass.
    if (pos_ != stop) throw std::runtime_error("track length wrong");
    if (!ended) throw std::runtime_error("no end of track");
    return events;
  }

  // Held by reference: the string must outlive the parser.
  const std::string& b_;
  std::size_t pos_ = 0;
};

}  // namespace lor::test
