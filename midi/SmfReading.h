// Reading Standard MIDI File bytes: the header chunk, the track chunks and
// the events of one track with their absolute ticks. Every read is bounded
// by the file and by the track's declared length, so damaged files end in
// a problem code, never in a read past the data. The MIDI-file import
// ("ReadMidiFile", `ReadVarLength`) and the player of MIDI files build on it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace lor {

enum class SmfProblem {
  None,
  NotMidi,           // no "MThd" at the start
  HeaderLength,      // the header chunk is not 6 bytes long, or the file ends inside it
  UnknownFormat,     // a format other than 0, 1 and 2
  SeveralTracksInFormat0,
  ZeroDivision,      // 0 ticks per quarter note
  TimeCodeDivision,  // SMPTE frames instead of ticks per quarter note
  TrackMissing,      // no "MTrk" where the next track should start
  TrackTruncated,    // a track's declared length runs past the end of the file
  LongVarLength,     // a variable-length number of more than 4 bytes
  EventTruncated,    // an event runs past the end of its track
  NoStatus,          // a data byte with no running status to apply
  MisplacedStatus,   // a status byte where a data byte belongs
};

struct SmfHeader {
  int Format = 0;
  int TrackCount = 0;
  int TicksPerQuarter = 0;
};

// Checks and reads the header chunk at the start of the file.
SmfProblem ReadSmfHeader(std::string_view file, SmfHeader& header);

// The data bytes [Begin, End) of one track chunk.
struct SmfChunk {
  std::size_t Begin = 0;
  std::size_t End = 0;
};

// Finds `count` track chunks after the header, in file order. A track's tag
// is looked for where the previous chunk ends and, since some writers
// miscount a length by a byte or two, up to two bytes before or after;
// chunks of other kinds are skipped by their length, as the standard asks.
// On a problem `tracks` holds the chunks found before it.
SmfProblem FindSmfTracks(std::string_view file, int count, std::vector<SmfChunk>& tracks);

// A variable-length number at `pos` (7 bits a byte, most significant first,
// the high bit set on every byte but the last) of at most 4 bytes, read
// before `end`; `pos` moves past it.
SmfProblem ReadVarLength(std::string_view bytes, std::size_t& pos, std::size_t end, std::uint32_t& value);

struct SmfEvent {
  std::uint64_t Tick = 0;    // from the start of the track
  std::uint8_t Status = 0;   // 0x80..0xEF channel message, 0xF0 / 0xF7 system exclusive, 0xFF meta, other 0xFx
  std::uint8_t Data1 = 0;    // channel messages: first data byte
  std::uint8_t Data2 = 0;    // channel messages with two data bytes: the second; else 0
  std::uint8_t MetaType = 0; // meta events
  std::string_view Payload;  // meta and system exclusive data

  int Kind() const { return Status & 0xF0; }
  int Channel() const { return Status & 0x0F; }
  bool IsChannelMessage() const { return Status >= 0x80 && Status < 0xF0; }
  bool IsMeta(std::uint8_t type) const { return Status == 0xFF && MetaType == type; }
};

// The events of one track in order. A delta time stands before every
// event. Running status carries a channel message's status over following
// data bytes; it also survives a meta or system exclusive event in between,
// as some writers expect, although the standard cancels it there.
class SmfTrackReader {
 public:
  SmfTrackReader(std::string_view file, SmfChunk chunk) : bytes_(file), pos_(chunk.Begin), end_(chunk.End) {}

  // The next event; false at the end of the track or on a problem.
  bool Next(SmfEvent& event);
  SmfProblem Problem() const { return problem_; }

 private:
  bool Fail(SmfProblem problem);
  bool DataByte(std::uint8_t& value);

  std::string_view bytes_;
  std::size_t pos_;
  std::size_t end_;
  std::uint64_t tick_ = 0;
  std::uint8_t runningStatus_ = 0;
  SmfProblem problem_ = SmfProblem::None;
};

}  // namespace lor
