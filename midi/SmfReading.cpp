/*
 * Decodes the header chunk, locates the track chunks and steps through one track's events, all on
 * a view of bytes the caller keeps. The track count read from the header tells FindSmfTracks how
 * many chunks to collect, and each chunk bounds one SmfTrackReader. The reader only moves forward
 * and stops for good at its first problem. Next returns false both then and at a proper end, so
 * the caller has to ask Problem() afterwards.
 */
#include "midi/SmfReading.h"

namespace lor {

namespace {

constexpr std::size_t kHeaderSize = 14;
constexpr std::size_t kChunkHeadSize = 8;

// The caller makes sure that `n` bytes exist at `pos`. The cast keeps bytes above 0x7F from being
// sign-extended into the higher bits: 01 E0 gives 1 * 256 + 224 = 480.
std::uint32_t BigEndian(std::string_view bytes, std::size_t pos, int n) {
  std::uint32_t value = 0;
  for (int i = 0; i < n; ++i) value = value << 8 | static_cast<std::uint8_t>(bytes[pos + static_cast<std::size_t>(i)]);
  return value;
}

// `pos` may lie past the end of the file; testing that first keeps the unsigned subtraction from
// wrapping.
bool TagAt(std::string_view file, std::size_t pos, std::string_view tag) {
  return pos <= file.size() && file.size() - pos >= tag.size() && file.substr(pos, tag.size()) == tag;
}

// A chunk of another kind: four printable characters and a length that
// fits in the file.
bool AlienChunkAt(std::string_view file, std::size_t pos, std::size_t& next) {
  // Needs `pos` within the file, which FindSmfTracks has checked, or the difference would wrap.
  if (file.size() - pos < kChunkHeadSize) return false;
  for (std::size_t i = 0; i < 4; ++i) {
    const char c = file[pos + i];
    if (c < 0x20 || c > 0x7E) return false;
  }
  const std::size_t length = BigEndian(file, pos + 4, 4);
  // Compared with the bytes left rather than by adding to `pos`, so a huge length cannot overflow
  // the sum.
  if (length > file.size() - pos - kChunkHeadSize) return false;
  next = pos + kChunkHeadSize + length;
  return true;
}

// Bytes of data after a channel status.
int DataBytesOf(std::uint8_t status) {
  const int kind = status & 0xF0;
  return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}

}  // namespace

SmfProblem ReadSmfHeader(std::string_view file, SmfHeader& header) {
  if (!TagAt(file, 0, "MThd")) return SmfProblem::NotMidi;
  // The length must be exactly 6 because the search for tracks starts at the fixed offset 14,
  // which is 8 bytes of chunk head and 6 of data.
  if (file.size() < kHeaderSize || BigEndian(file, 4, 4) != 6) return SmfProblem::HeaderLength;
  header.Format = static_cast<int>(BigEndian(file, 8, 2));
  header.TrackCount = static_cast<int>(BigEndian(file, 10, 2));
  const std::uint32_t division = BigEndian(file, 12, 2);
  header.TicksPerQuarter = static_cast<int>(division & 0x7FFF);
  if (header.Format > 2) return SmfProblem::UnknownFormat;
  if (header.Format == 0 && header.TrackCount > 1) return SmfProblem::SeveralTracksInFormat0;
  if (division & 0x8000) return SmfProblem::TimeCodeDivision;
  if (division == 0) return SmfProblem::ZeroDivision;
  return SmfProblem::None;
}

SmfProblem FindSmfTracks(std::string_view file, int count, std::vector<SmfChunk>& tracks) {
  tracks.clear();
  std::size_t expected = kHeaderSize;
  while (static_cast<int>(tracks.size()) < count) {
    if (expected >= file.size()) return SmfProblem::TrackMissing;
    std::size_t found = file.size();
    // The exact place comes first, so a correct length is never overruled by a tag nearby. With
    // the previous chunk ending at 100, the order is 100, 99, 98, 101, 102.
    static constexpr int kOffsets[] = {0, -1, -2, 1, 2};
    for (const int offset : kOffsets) {
      if (offset < 0 && expected < static_cast<std::size_t>(-offset)) continue;
      const std::size_t at = expected + static_cast<std::size_t>(static_cast<std::ptrdiff_t>(offset));
      if (at < kHeaderSize || !TagAt(file, at, "MTrk")) continue;
      found = at;
      break;
    }
    // The file size stands for "no tag found"; a real match lies before it, since the tag itself
    // takes four bytes.
    if (found == file.size()) {
      std::size_t next = 0;
      // Another kind of chunk is accepted only at the exact place. Skipping it moves `expected` on
      // by at least its 8-byte head, so the loop comes to an end.
      if (!AlienChunkAt(file, expected, next)) return SmfProblem::TrackMissing;
      expected = next;
      continue;
    }
    if (file.size() - found < kChunkHeadSize) return SmfProblem::TrackTruncated;
    const std::size_t length = BigEndian(file, found + 4, 4);
    const std::size_t begin = found + kChunkHeadSize;
    if (length > file.size() - begin) return SmfProblem::TrackTruncated;
    tracks.push_back(SmfChunk{begin, begin + length});
    expected = begin + length;
  }
  return SmfProblem::None;
}

SmfProblem ReadVarLength(std::string_view bytes, std::size_t& pos, std::size_t end, std::uint32_t& value) {
  value = 0;
  // Four bytes of 7 bits hold at most 0x0FFFFFFF, so `value` cannot overflow. For example, 81 48
  // gives 1 * 128 + 72 = 200.
  for (int i = 0; i < 4; ++i) {
    if (pos >= end) return SmfProblem::EventTruncated;
    const std::uint8_t c = static_cast<std::uint8_t>(bytes[pos++]);
    value = value << 7 | (c & 0x7Fu);
    if ((c & 0x80) == 0) return SmfProblem::None;
  }
  return SmfProblem::LongVarLength;
}

bool SmfTrackReader::Fail(SmfProblem problem) {
  problem_ = problem;
  // Nothing after the damage is read, since event boundaries can no longer be told.
  pos_ = end_;
  return false;
}

bool SmfTrackReader::DataByte(std::uint8_t& value) {
  if (pos_ >= end_) return Fail(SmfProblem::EventTruncated);
  value = static_cast<std::uint8_t>(bytes_[pos_]);
  if (value & 0x80) return Fail(SmfProblem::MisplacedStatus);
  ++pos_;
  return true;
}

bool SmfTrackReader::Next(SmfEvent& event) {
  if (problem_ != SmfProblem::None || pos_ >= end_) return false;
  std::uint32_t delta = 0;
  if (const SmfProblem p = ReadVarLength(bytes_, pos_, end_, delta); p != SmfProblem::None) return Fail(p);
  tick_ += delta;
  if (pos_ >= end_) return Fail(SmfProblem::EventTruncated);
  // Clears what the previous event left, so Data2 stays 0 for one-byte messages and no old payload
  // remains.
  event = SmfEvent{};
  event.Tick = tick_;
  std::uint8_t status = static_cast<std::uint8_t>(bytes_[pos_]);
  if (status & 0x80) {
    ++pos_;
  } else {
    // 0 means that no channel message has come yet. Otherwise `pos_` stays on this byte, which
    // DataByte then reads as the first data byte.
    if (runningStatus_ == 0) return Fail(SmfProblem::NoStatus);
    status = runningStatus_;
  }
  event.Status = status;
  if (status < 0xF0) {
    runningStatus_ = status;
    if (!DataByte(event.Data1)) return false;
    if (DataBytesOf(status) == 2 && !DataByte(event.Data2)) return false;
    return true;
  }
  if (status == 0xFF) {
    if (pos_ >= end_) return Fail(SmfProblem::EventTruncated);
    event.MetaType = static_cast<std::uint8_t>(bytes_[pos_++]);
  } else if (status != 0xF0 && status != 0xF7) {
    return true;  // a system message that carries no length: nothing follows
  }
  std::uint32_t length = 0;
  if (const SmfProblem p = ReadVarLength(bytes_, pos_, end_, length); p != SmfProblem::None) return Fail(p);
  if (length > end_ - pos_) return Fail(SmfProblem::EventTruncated);
  // The payload is a view into the file's bytes and is valid only as long as they are.
  event.Payload = bytes_.substr(pos_, length);
  pos_ += length;
  return true;
}

}  // namespace lor
