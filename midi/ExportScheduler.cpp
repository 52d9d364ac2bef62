#include "midi/ExportScheduler.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "midi/ExportTiming.h"
#include "midi/MidiExportTables.h"
#include "midi/MidiFileHeader.h"
#include "playback/BarSilences.h"
#include "playback/ChordBase.h"
#include "playback/MelodyLines.h"
#include "playback/PerformanceSettings.h"

namespace lor {

namespace {

// Visits of one column a voice may make before the walk is taken for
// endless: far more than any set of repeats and jumps can bring.
constexpr double kMaxVisitsPerColumn = 4096;

// The keys and velocities of the column being written, kept to spare an
// allocation per column.
std::vector<std::pair<std::uint8_t, std::uint8_t>> SoundingKeys;

bool IsSoundingNoteCode(int code) {
  switch (code) {
    case -1: case -2: case -3: case -5: case -6: case 5: case 20:
      return true;
    default:
      return false;
  }
}

std::uint32_t Tick(double position) { return static_cast<std::uint32_t>(std::max(0, RoundHalfEven(position))); }

std::uint8_t DataByte(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 127)); }

void AddEvent(ExportVoiceTrack& t, std::uint32_t tick, ExportChannelEvent::Order place,
              std::initializer_list<std::uint8_t> bytes) {
  ExportChannelEvent e;
  e.Tick = tick;
  e.Place = place;
  std::copy(bytes.begin(), bytes.end(), e.Bytes.begin());
  e.Size = static_cast<std::uint8_t>(bytes.size());
  t.Events.push_back(e);
}

// A note from tick `on` to tick `off`.
void AddNote(ExportVoiceTrack& t, std::uint32_t on, std::uint32_t off, std::uint8_t key, std::uint8_t velocity) {
  const auto channel = static_cast<std::uint8_t>(t.Channel);
  AddEvent(t, on, ExportChannelEvent::kStarts, {static_cast<std::uint8_t>(0x90 | channel), key, velocity});
  AddEvent(t, off, off == on ? ExportChannelEvent::kEndsAtOnce : ExportChannelEvent::kEndsEarlier,
           {static_cast<std::uint8_t>(0x80 | channel), key, 0});
}

void WriteEvent(ExportVoiceTrack& t, std::uint32_t tick, const std::uint8_t* bytes, std::size_t size) {
  t.Track.Add(tick, std::string_view(reinterpret_cast<const char*>(bytes), size));
}

// The track's messages in the order of their ticks. A key struck while it
// sounds on its channel (the two melodies of a staff on one key) sounds on
// until the last of its notes ends, as the player sounds it: struck at the
// same tick it is one sound, later it is struck again, the sounding note
// ended first.
void WriteEvents(ExportVoiceTrack& t) {
  std::stable_sort(t.Events.begin(), t.Events.end(), [](const ExportChannelEvent& a, const ExportChannelEvent& b) {
    return a.Tick != b.Tick ? a.Tick < b.Tick : a.Place < b.Place;
  });
  struct KeySound {
    int notes = 0;
    std::uint32_t struck = 0;
  };
  std::vector<KeySound> sounds(16 * 128);
  for (const ExportChannelEvent& e : t.Events) {
    const std::uint8_t status = e.Bytes[0] & 0xF0;
    const bool note = e.Size == 3 && (status == 0x80 || status == 0x90);
    if (!note) {
      WriteEvent(t, e.Tick, e.Bytes.data(), e.Size);
      continue;
    }
    KeySound& sound = sounds[static_cast<std::size_t>((e.Bytes[0] & 0x0F) * 128 + (e.Bytes[1] & 0x7F))];
    if (status == 0x90 && e.Bytes[2] > 0) {
      if (sound.notes > 0 && sound.struck == e.Tick) {
        ++sound.notes;
        continue;
      }
      if (sound.notes > 0) {
        const std::uint8_t off[] = {static_cast<std::uint8_t>(0x80 | (e.Bytes[0] & 0x0F)), e.Bytes[1], 0};
        WriteEvent(t, e.Tick, off, sizeof off);
      }
      ++sound.notes;
      sound.struck = e.Tick;
    } else if (sound.notes > 1) {
      --sound.notes;
      continue;
    } else {
      sound.notes = 0;
    }
    WriteEvent(t, e.Tick, e.Bytes.data(), e.Size);
  }
  t.Events.clear();
}

// A bar line whose settings set is in use: the voice's program when it
// changes, and from the first voice the tempo when it changes.
void BarSettings(int voice, ExportVoiceTrack& t, int column, int row) {
  if (ApplySettingsSet(column, kSlotBarLine, row, 1) != 1) return;
  const std::uint32_t tick = Tick(t.Position);
  // The set may also make a voice percussion, which moves it and the
  // voices around it to other channels, as playback does.
  ExportProgramMap(0);
  const int program = MidiMake.ChannelProgram[static_cast<std::size_t>(t.Channel)];
  if (program != t.Program || t.Channel != t.ProgramChannel) {
    AddEvent(t, tick, ExportChannelEvent::kProgram,
             {static_cast<std::uint8_t>(0xC0 | t.Channel), static_cast<std::uint8_t>(program)});
    t.Program = program;
    t.ProgramChannel = t.Channel;
  }
  if (voice != 1) return;
  const std::uint32_t micros = TempoMicros(Settings[si::Tempo]);
  if (micros == MidiMake.TempoMicros) return;
  MidiMake.Conductor.Add(tick, TempoEvent(micros));
  MidiMake.TempoMicros = micros;
}

// Ticks a compiled note takes by itself (ExportOwnLength).
double OwnTicks(int column, int slot, int row) {
  return kExportTicksPerQuarter * ExportColumnBeats(column, slot, row) * ExportOwnLength(column, slot, row) / 1000.0;
}

// The notes of a column of a staff row, each starting and sounding in its
// melody line's own time from the bar's start (playback/MelodyLines.h).
// A bar is timed where the voice enters it; entered again by a repeat or a
// jump, it starts afresh.
void AddStaffColumnEvents(int voice, ExportVoiceTrack& t, int c, int r) {
  if (!t.Bar.Covers(c, r)) {
    t.Bar.Build(c, r, IsSoundingNoteCode, OwnTicks);
    t.BarColumn = -1;
  }
  if (t.Bar.NotesAt(c).empty()) return;
  if (t.BarColumn < 0 || c <= t.BarColumn) t.BarStart = t.Position - t.Bar.ColumnStart(c);
  t.BarColumn = c;
  const bool fullSound = Settings.Int(si::VoiceDrumKey + voice - 1) == 1;
  for (const StaffBarTimeline::Note& note : t.Bar.NotesAt(c)) {
    const ScoreCell& cell = ScoreGrid.Get(c, note.Slot, r);
    // A rest, a silent note or the continuation of a tie adds time only.
    if (cell.Velocity == 0 || cell.PlayLength == 0) continue;
    const int from = SoundSlotOf(note, c, r, ExportOwnLength);
    const ScoreCell& lead = ScoreGrid.Get(c, from, r);
    const double length = kExportTicksPerQuarter * ExportColumnBeats(c, from, r) * lead.PlayLength / 1000.0;
    const double sound = fullSound ? 1.0 : std::clamp(lead.SoundLength / 8.0, 0.0, 1.0);
    const double on = t.BarStart + note.Onset;
    AddNote(t, Tick(on), Tick(on + std::max(0.0, length) * sound), DataByte(cell.MidiKey), DataByte(cell.Velocity));
  }
  t.Position = std::max(t.Position, t.BarStart + t.Bar.NextStart(c));
}

// The events of the column: the bar line's settings, or its notes.
void AddColumnEvents(int voice, ExportVoiceTrack& t, int c, int r) {
  if (!ScoreGrid.InRange(c, kSlotOccupancy, r) || ScoreGrid.Get(c, kSlotOccupancy, r).SymbolCode == 0) return;
  if (ScoreGrid.Get(c, kSlotBarLine, r).SymbolCode != 0) {
    BarSettings(voice, t, c, r);
    return;
  }
  if (IsStaffLine(r) != 0) {
    AddStaffColumnEvents(voice, t, c, r);
    return;
  }

  const int drumKeyMode = Settings.Int(si::VoiceDrumKey + voice - 1);
  bool haveLength = false;
  double length = 0, soundFactor = 1;
  auto& keys = SoundingKeys;
  keys.clear();
  if (t.SlotsRow != r) {
    t.Slots.clear();
    for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s)
      if (ScoreGrid.LineStored(s, r)) t.Slots.push_back(s);
    t.SlotsRow = r;
  }
  // The note that fixes the column: ticks of its written value times
  // PlayLength per mille, sounding SoundLength eighths of it.
  auto takeLength = [&](int s, const ScoreCell& cell) {
    haveLength = true;
    length = kExportTicksPerQuarter * ExportColumnBeats(c, s, r) * cell.PlayLength / 1000.0;
    soundFactor = drumKeyMode == 1 ? 1.0 : std::clamp(cell.SoundLength / 8.0, 0.0, 1.0);
  };
  // A chord on a numbered row lasts as its base note; held over by a tie,
  // it sounds nothing and takes no time. Otherwise the first note does.
  if (HasChordBase(c, r, IsSoundingNoteCode)) {
    const ScoreCell& base = ScoreGrid.Get(c, kChordBaseSlot, r);
    if (base.PlayLength == 0) return;
    takeLength(kChordBaseSlot, base);
  }
  for (const int s : t.Slots) {
    const ScoreCell& cell = ScoreGrid.Get(c, s, r);
    if (!IsSoundingNoteCode(cell.SymbolCode) || cell.PlayLength == 0) continue;
    if (!haveLength) takeLength(s, cell);
    // A rest, a silent note or the continuation of a tie adds time only.
    if (cell.Velocity == 0) continue;
    keys.emplace_back(DataByte(SoundingKey(voice, r, t.Channel, cell.MidiKey)), DataByte(cell.Velocity));
  }
  if (!haveLength) return;
  const std::uint32_t on = Tick(t.Position);
  const std::uint32_t off = Tick(t.Position + std::max(0.0, length) * soundFactor);
  for (const auto& [key, velocity] : keys) AddNote(t, on, off, key, velocity);
  t.Position += std::max(0.0, length);
}

}  // namespace

void BuildVoiceEvents(int voice) {
  ExportVoiceTrack& t = MidiMake.Voices.at(static_cast<std::size_t>(voice - 1));
  const int c = t.Route.VoiceColumn;
  const int r = t.Route.VoiceRow;
  // The short bar whose bar line the step reached ends in silence, also
  // when a repeat or jump there leads elsewhere; an empty bar that starts
  // where the voice stands lasts after the column. None after the voice's
  // end.
  const VoiceRoutePosition& at = t.Route;
  const bool on = at.Ended == 0;
  const bool jumped = at.VoiceColumn != at.ReachedColumn || at.VoiceRow != at.ReachedRow;
  if (on) t.Position += kExportTicksPerQuarter * SilenceClosingAt(at.ReachedColumn, at.ReachedRow, jumped).Quarters;
  AddColumnEvents(voice, t, c, r);
  if (on) t.Position += kExportTicksPerQuarter * SilenceOpeningAt(c, r).Quarters;
}

void BuildMidiTracks() {
  ExportProgramMap(0);
  const int voices = static_cast<int>(MidiMake.Voices.size());
  for (ExportVoiceTrack& t : MidiMake.Voices) {
    t.Route = VoiceRoutePosition{};
    t.Route.VoiceColumn = FirstColumn - 1;
    t.Bar.Forget();
    t.BarColumn = -1;
  }
  const double columns = std::max(1, ColumnCount - FirstColumn + 1);
  const double rows = std::max(1, Settings.Int(si::LastRow) + 1);
  const double maxSteps = columns * rows * kMaxVisitsPerColumn;
  double steps = 0;
  std::vector<bool> finished(static_cast<std::size_t>(voices), false);
  for (int left = voices; left > 0;) {
    for (int v = 1; v <= voices; ++v) {
      if (finished[static_cast<std::size_t>(v - 1)]) continue;
      ExportVoiceTrack& t = MidiMake.Voices[static_cast<std::size_t>(v - 1)];
      StepVoiceRoute(v, t.Route);
      BuildVoiceEvents(v);
      if (t.Route.Ended != 0) {
        finished[static_cast<std::size_t>(v - 1)] = true;
        --left;
      }
      if (++steps > maxSteps) throw std::runtime_error("the repeats and jumps of the score never come to an end");
    }
  }
  for (ExportVoiceTrack& t : MidiMake.Voices) WriteEvents(t);
}

}  // namespace lor
