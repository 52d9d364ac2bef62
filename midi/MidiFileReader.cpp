#include "midi/MidiFileReader.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "core/Helpers.h"
#include "core/Startup.h"
#include "marks/KeyTables.h"
#include "midi/FileMetres.h"
#include "midi/MidiImport.h"
#include "midi/MidiImportState.h"
#include "midi/MidiImportTexts.h"
#include "midi/SmfProblemText.h"
#include "midi/SmfReading.h"
#include "platform/AtomicFile.h"
#include "platform/Dialogs.h"
#include "platform/Rounding.h"

namespace lor {

namespace {

constexpr int kPercussionChannel = 9;  // channel 10 as musicians count
// Tempos outside the range the voice dialog offers are held to it.
constexpr int kSlowestTempo = 20;
constexpr int kFastestTempo = 600;

// The event ring of one track while it is read: CurrentNode and the tick
// of the last event appended.
struct TrackBuilder {
  ImportTrack* track = nullptr;
  MidiEventNode* current = nullptr;
  std::uint64_t lastTick = 0;
  // The first note that begins at lastTick; null when none does.
  MidiEventNode* firstStartNow = nullptr;
  // Per channel and key: the notes sounding, and how many of them began
  // at lastTick (the keys that did, to clear them when the time moves on).
  std::vector<std::uint32_t> sounding = std::vector<std::uint32_t>(16 * 128);
  std::vector<std::uint32_t> begunNow = std::vector<std::uint32_t>(16 * 128);
  std::vector<std::size_t> begunKeys;

  explicit TrackBuilder(ImportTrack& t) : track(&t), current(&t.Events.Head()) {}

  // `StoreChannelEvent` / `StoreNoteOnEvent`: a node after CurrentNode, which
  // it becomes; the node before it gets the ticks up to this event. A note
  // that ends at the tick another begins has ended when that one begins,
  // whichever the file writes first: its end goes before the starts of
  // its tick, so that no later pass takes it for a note still sounding.
  void Append(std::uint64_t tick, std::uint8_t kind, std::uint8_t command, std::uint8_t key, std::uint8_t velocity,
              std::uint8_t channel = 0) {
    if (tick != lastTick) {
      firstStartNow = nullptr;
      for (const std::size_t k : begunKeys) begunNow[k] = 0;
      begunKeys.clear();
    }
    const std::size_t note = (channel & 0x0Fu) * 128u + (key & 0x7Fu);
    if (kind == kMidiEnd && sounding[note] > 0) {
      --sounding[note];
      if (sounding[note] >= begunNow[note] && firstStartNow != nullptr) {
        // Between the events of its tick: no time before or after it.
        Link(*firstStartNow->Prev, kind, command, key, velocity, channel).Ticks = 0;
        return;
      }
      if (begunNow[note] > sounding[note]) --begunNow[note];
    }
    current->Ticks = static_cast<std::int32_t>(tick - lastTick);
    current = &Link(*current, kind, command, key, velocity, channel);
    lastTick = tick;
    if (kind != kMidiNote) return;
    ++sounding[note];
    if (begunNow[note]++ == 0) begunKeys.push_back(note);
    if (firstStartNow == nullptr) firstStartNow = current;
  }

 private:
  MidiEventNode& Link(MidiEventNode& after, std::uint8_t kind, std::uint8_t command, std::uint8_t key,
                      std::uint8_t velocity, std::uint8_t channel) {
    MidiEventNode& node = track->Events.InsertAfter(after);
    node.Kind = kind;
    node.Command = command;
    node.Key = key;
    node.Channel = channel;
    node.Velocity = static_cast<std::uint8_t>(velocity + 100);
    node.Flag = 1;
    return node;
  }
};

// Keeps the earliest tick at which the file changes a setting.
void NoteChange(std::int64_t& first, std::uint64_t tick) {
  const auto at = static_cast<std::int64_t>(tick);
  if (first < 0 || at < first) first = at;
}

class FileReader {
 public:
  explicit FileReader(std::string_view bytes) : bytes_(bytes) {}

  bool Read(std::string& why);

 private:
  bool ReadTrack(const SmfChunk& chunk, std::size_t index, std::string& why);
  void StoreEvent(const SmfEvent& e, TrackBuilder& builder);
  void ReadMetaEvent(const SmfEvent& e);

  std::string_view bytes_;
  MidiImportInfo& info_ = MidiImport.Info;
  std::uint64_t maxTicks_ = 0;
  bool keySeen_ = false;
  // The first key signature as the file writes it, and the later ones
  // that write another key, to find where the key changes.
  int firstKeySharps_ = 0;
  std::vector<std::int64_t> otherKeyTicks_;
  // Where the file's first note starts; -1 before one is read.
  std::int64_t firstNoteTick_ = -1;
  // Format 0: the events without a channel go to track 0, those of
  // channel c to track c + 1.
  bool splitByChannel_ = false;
  std::vector<ImportTrack> tracks_;
  std::vector<TrackBuilder> builders_;
};

bool FileReader::Read(std::string& why) {
  SmfHeader header;
  if (const SmfProblem p = ReadSmfHeader(bytes_, header); p != SmfProblem::None) {
    why = SmfProblemText(p, 0);
    return false;
  }
  MidiImport.Timing.TicksPerQuarter = header.TicksPerQuarter;
  maxTicks_ = static_cast<std::uint64_t>(kMaxImportQuarters) * static_cast<std::uint64_t>(header.TicksPerQuarter);
  std::vector<SmfChunk> chunks;
  if (const SmfProblem p = FindSmfTracks(bytes_, header.TrackCount, chunks); p != SmfProblem::None) {
    why = SmfProblemText(p, static_cast<int>(chunks.size()) + 1);
    return false;
  }
  splitByChannel_ = header.Format == 0;
  tracks_.resize(splitByChannel_ ? 17 : chunks.size());
  builders_.reserve(tracks_.size());
  for (ImportTrack& t : tracks_) builders_.emplace_back(t);
  for (std::size_t i = 0; i < chunks.size(); ++i)
    if (!ReadTrack(chunks[i], i, why)) return false;
  // Staves break a bar longer than a system over systems, numbered rows run
  // a bar longer than a row on from row to row.
  SettleFileMetres(info_, header.TicksPerQuarter);
  // Each part may begin with a key signature of its own (a trumpet in B
  // flat beside a horn in F): only a key written after the music has begun
  // changes the key.
  const std::int64_t started = std::max<std::int64_t>(0, firstNoteTick_) + header.TicksPerQuarter / 8;
  for (const std::int64_t tick : otherKeyTicks_)
    if (tick > started) NoteChange(info_.KeyChangeTick, static_cast<std::uint64_t>(tick));
  for (std::size_t i = 0; i < tracks_.size(); ++i) tracks_[i].FileTrack = splitByChannel_ ? 1 : static_cast<int>(i) + 1;
  for (std::size_t i = 0; i < tracks_.size(); ++i)
    if (!splitByChannel_ || i == 0 || !tracks_[i].Events.Empty()) MidiImport.Tracks.push_back(std::move(tracks_[i]));
  return true;
}

bool FileReader::ReadTrack(const SmfChunk& chunk, std::size_t index, std::string& why) {
  SmfTrackReader reader(bytes_, chunk);
  SmfEvent e;
  std::uint64_t endTick = 0;
  while (reader.Next(e)) {
    if (e.Tick > maxTicks_) {
      why = MsgMidiTooLong;
      return false;
    }
    std::size_t target = index;
    if (splitByChannel_) target = e.IsChannelMessage() ? static_cast<std::size_t>(e.Channel()) + 1 : 0;
    StoreEvent(e, builders_[target]);
    endTick = e.Tick;
  }
  if (reader.Problem() != SmfProblem::None) {
    why = SmfProblemText(reader.Problem(), static_cast<int>(index) + 1);
    return false;
  }
  // A track split by channel lasts as long as the file's track: the rest
  // after its last note is part of the music.
  if (splitByChannel_)
    for (TrackBuilder& b : builders_)
      if (b.current != &b.track->Events.Head()) b.current->Ticks = static_cast<std::int32_t>(endTick - b.lastTick);
  return true;
}

void FileReader::StoreEvent(const SmfEvent& e, TrackBuilder& builder) {
  ImportTrack& track = *builder.track;
  if (!e.IsChannelMessage()) {
    if (e.Status == 0xFF) ReadMetaEvent(e);
    builder.Append(e.Tick, kMidiOther, kCommandSystem, 0, 0);
    return;
  }
  switch (e.Kind()) {
    case 0x80: builder.Append(e.Tick, kMidiEnd, kCommandNoteOff, e.Data1, e.Data2, e.Channel()); break;
    case 0x90:
      // Any note-on on channel 10, even one that ends a note, marks a percussion track.
      if (e.Channel() == kPercussionChannel) track.Percussion = true;
      if (e.Data2 > 0 && (firstNoteTick_ < 0 || static_cast<std::int64_t>(e.Tick) < firstNoteTick_))
        firstNoteTick_ = static_cast<std::int64_t>(e.Tick);
      builder.Append(e.Tick, e.Data2 > 0 ? kMidiNote : kMidiEnd, kCommandNoteOn, e.Data1, e.Data2, e.Channel());
      break;
    case 0xA0: builder.Append(e.Tick, kMidiOther, kCommandOther, e.Data1, e.Data2); break;
    case 0xB0: builder.Append(e.Tick, kMidiOther, kCommandControl, e.Data1, e.Data2); break;
    case 0xC0:
      track.Program = e.Data1;
      builder.Append(e.Tick, kMidiOther, kCommandProgram, e.Data1, 0);
      break;
    case 0xD0: builder.Append(e.Tick, kMidiOther, kCommandPressure, e.Data1, 0); break;
    default: builder.Append(e.Tick, kMidiOther, kCommandPitchBend, e.Data1, e.Data2); break;
  }
}

// Tempo, time and key signatures; the first tempo and key stand for the
// whole import, the time signatures are weighed once the file is read
// (midi/FileMetres.h), and where the music changes what the import keeps
// is noted, for the user to be told. Other meta events carry nothing the
// import uses.
void FileReader::ReadMetaEvent(const SmfEvent& e) {
  const std::string_view p = e.Payload;
  auto byte = [p](std::size_t i) { return static_cast<std::uint8_t>(p[i]); };
  if (e.MetaType == 0x51 && p.size() >= 3) {
    const std::uint32_t micros = static_cast<std::uint32_t>(byte(0)) << 16 | byte(1) << 8 | byte(2);
    if (micros == 0) return;  // no quotient: the event says nothing
    const int asGiven = RoundHalfEven(60000000.0 / micros);
    const int tempo = std::clamp(asGiven, kSlowestTempo, kFastestTempo);
    if (info_.FirstTempo == 0 && tempo != asGiven) info_.FirstTempoOutOfRange = asGiven;
    if (info_.FirstTempo == 0) info_.FirstTempo = tempo;
    else if (tempo != info_.FirstTempo) NoteChange(info_.TempoChangeTick, e.Tick);
    info_.LastTempo = tempo;
  } else if (e.MetaType == 0x58 && p.size() >= 2) {
    // No metre the import keeps has a denominator past a 256th note.
    const int power = std::min<int>(byte(1), 8);
    info_.Metres.push_back({static_cast<std::int64_t>(e.Tick), byte(0), 1 << power});
  } else if (e.MetaType == 0x59 && !p.empty() && keySeen_) {
    if (static_cast<std::int8_t>(byte(0)) != firstKeySharps_) otherKeyTicks_.push_back(static_cast<std::int64_t>(e.Tick));
  } else if (e.MetaType == 0x59 && !p.empty()) {
    keySeen_ = true;
    const int sharps = static_cast<std::int8_t>(byte(0));
    firstKeySharps_ = sharps;
    // C major (or A minor) is what many writers put when they know no key:
    // it leaves the key to the import's guess, where it wins a tie. A minor
    // key is kept as the major key of the same signature; that it is minor
    // only changes how notes outside it are spelled.
    const std::optional<int> tonic = TonicFromKeySharps(sharps);
    info_.KeyOfCStated = sharps == 0;
    info_.KeyIsMinor = p.size() > 1 && byte(1) == 1;
    if (sharps == 0 || !tonic) return;
    info_.KeyIndex = *tonic + 2;
    info_.KeyFromFile = true;
    info_.KeySharps = sharps;
  }
}

// Reads the file and imports it in `notation`, or unset in the first
// voice's.
bool ReadAndImport(const std::string& path, std::optional<int> notation) {
  ResetMidiTables();
  std::string bytes;
  std::string why;
  if (ReadMidiFileBytes(path, bytes, why)) ReadMidiTracks(bytes, why);
  if (!why.empty()) {
    MsgBox(MsgMidiRefused(path, why), vbOKOnly | vbExclamation);
    return false;
  }
  MidiImport.Notation = notation;
  const bool imported = ImportMidiToScore();
  ResetMidiTables();
  return imported;
}

}  // namespace

void ResetMidiTables() { MidiImport = MidiImportState{}; }

bool ReadMidiTracks(std::string_view bytes, std::string& why) {
  FileReader reader(bytes);
  if (reader.Read(why)) return true;
  ResetMidiTables();
  return false;
}

bool ReadMidiFileBytes(const std::filesystem::path& path, std::string& bytes, std::string& why) {
  bool tooLarge = false;
  if (ReadWholeFileUpTo(path, kMaxMidiFileBytes, bytes, tooLarge)) return true;
  const std::string reason = tooLarge ? std::string() : UnreadableReason(path);
  why = tooLarge ? MsgMidiTooBig : reason.empty() ? MsgMidiUnreadable : MsgMidiUnreadableBecause(reason);
  return false;
}

bool ReadMidiFileAs(const std::string& path, int notation) { return ReadAndImport(path, notation); }

bool ReadMidiFile(const std::string& path) { return ReadAndImport(path, std::nullopt); }

}  // namespace lor
