// `BuildMidiHeader`, `ResetMidiMake` and `ExportProgramMap` of the Standard
// MIDI File writer.
#include "midi/MidiFileHeader.h"

#include <algorithm>
#include <cmath>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "marks/KeyTables.h"
#include "midi/MidiExportTables.h"
#include "platform/TextCodec.h"
#include "playback/PerformanceSettings.h"

namespace lor {

namespace {

constexpr std::uint8_t kMeta = 0xFF;
constexpr std::uint8_t kMetaText = 0x01;
constexpr std::uint8_t kMetaCopyright = 0x02;
constexpr std::uint8_t kMetaTrackName = 0x03;
constexpr std::uint8_t kMetaKeySignature = 0x59;
constexpr std::uint8_t kPanController = 10;
// The most that the three data bytes of a tempo event hold, about 3.6 quarters a minute.
constexpr std::uint32_t kLongestQuarter = 0xFFFFFF;
constexpr double kDefaultTempo = 120;

int ExportVoiceCount() { return std::clamp(Settings.Int(si::VoiceCount), 0, kMaxVoiceCount); }

}  // namespace

void ResetMidiMake() { MidiMake = MidiExportTables{}; }

// Voices only grows here, so tracks that already hold events keep them when the map is filled
// again. A channel that no voice uses, or one outside 0..15, gives program 0.
int ExportProgramMap(int channel) {
  const std::array<int, 16> channels = VoiceChannelTable();
  MidiMake.ChannelProgram.fill(0);
  const int voices = ExportVoiceCount();
  if (static_cast<int>(MidiMake.Voices.size()) < voices) MidiMake.Voices.resize(static_cast<std::size_t>(voices));
  for (int i = 0; i < voices; ++i) {
    MidiMake.Voices[static_cast<std::size_t>(i)].Channel = channels[static_cast<std::size_t>(i)];
    MidiMake.ChannelProgram[static_cast<std::size_t>(channels[static_cast<std::size_t>(i)])] =
        std::clamp(RoundHalfEven(Settings[si::VoiceProgram + i]), 0, 127);
  }
  return channel >= 0 && channel < 16 ? MidiMake.ChannelProgram[static_cast<std::size_t>(channel)] : 0;
}

std::uint32_t TempoMicros(double tempo) {
  if (!std::isfinite(tempo) || tempo <= 0) tempo = kDefaultTempo;
  // Capped while still a double, since a tempo near 0 gives a quotient too large for an int. Tempo
  // 120 gives 500000; tempo 3 would give 20000000 and is held to the cap.
  const double micros = std::min(60'000'000.0 / tempo, static_cast<double>(kLongestQuarter));
  return static_cast<std::uint32_t>(std::clamp(RoundHalfEven(micros), 1, static_cast<int>(kLongestQuarter)));
}

// Writes the high byte first: 500000 becomes 07 A1 20. Bits above the lowest 24 would be lost,
// which the cap in TempoMicros rules out.
std::string TempoEvent(std::uint32_t micros) {
  return MetaEvent(0x51, std::string{static_cast<char>(micros >> 16), static_cast<char>(micros >> 8),
                                     static_cast<char>(micros)});
}

std::optional<std::string> TimeSignatureEvent(int numerator, int denominator) {
  if (numerator < 1 || numerator > 255 || denominator < 1 || denominator > 64) return std::nullopt;
  // A power of two has a single bit set, so this is 0 for 8 (8 & 7) but 4 for 6 (6 & 5), which is
  // refused.
  if ((denominator & (denominator - 1)) != 0) return std::nullopt;
  std::uint8_t power = 0;
  while ((1 << power) < denominator) ++power;
  // MIDI clocks (24 a quarter) in one beat of the denominator.
  const int clocks = std::max(1, 96 / denominator);
  // The denominator is stored as its exponent, so 6/8 is written 06 03 0C 08. The last byte is the
  // number of 32nd notes in a quarter.
  return MetaEvent(0x58, std::string{static_cast<char>(numerator), static_cast<char>(power),
                                     static_cast<char>(clocks), 0x08});
}

int StartKeySharps() {
  if (!ScoreGrid.InRange(FirstColumn, kHeadCellSlot, 0)) return 0;
  const ScoreCell& head = ScoreGrid.Get(FirstColumn, kHeadCellSlot, 0);
  if (head.SymbolCode != kCodeKeySignature) return 0;
  // A staff row keeps the signed count of sharps in the cell itself, while a numbered row keeps a
  // tonic that has to be converted; a tonic without a signature counts as 0.
  if (IsStaffLine(0) != 0) return std::clamp<int>(head.AccidentalCode, -7, 7);
  return KeySharpsFromTonic(head.DegreeBit).value_or(0);
}

// The start settings must be loaded first, since the metre, key, tempo, programs and pans below
// are read after them.
void BuildMidiHeader() {
  LoadInitialSettings(true);
  SmfTrackWriter& c = MidiMake.Conductor;
  c.Add(0, MetaEvent(kMetaTrackName, Utf8ToGbk(MidiExportInfo[1])));
  c.Add(0, MetaEvent(kMetaCopyright, Utf8ToGbk(MidiExportInfo[0])));
  c.Add(0, MetaEvent(kMetaText, Utf8ToGbk(MidiExportInfo[2])));
  if (auto metre = TimeSignatureEvent(Settings.Int(si::MeterNumerator), Settings.Int(si::MeterDenominator)))
    c.Add(0, *metre);
  // Three flats, -3, become the byte FD.
  const auto sharps = static_cast<std::uint8_t>(StartKeySharps());  // two's complement for flats
  c.Add(0, {kMeta, kMetaKeySignature, 0x02, sharps, 0x00});
  MidiMake.TempoMicros = TempoMicros(Settings[si::Tempo]);
  c.Add(0, TempoEvent(MidiMake.TempoMicros));

  // Called for what it fills, not for its result: the loop below needs the voices it creates and
  // their channels.
  ExportProgramMap(0);
  for (std::size_t i = 0; i < MidiMake.Voices.size(); ++i) {
    ExportVoiceTrack& v = MidiMake.Voices[i];
    const auto channel = static_cast<std::uint8_t>(v.Channel);
    // Looked up by channel, so two voices sharing one both write the later voice's program and
    // neither track undoes the other's.
    v.Program = MidiMake.ChannelProgram[static_cast<std::size_t>(v.Channel)];
    v.ProgramChannel = v.Channel;
    const int pan = std::clamp(RoundHalfEven(Settings[si::ChannelPan + static_cast<int>(i)]), 0, 127);
    v.Track.Add(0, {static_cast<std::uint8_t>(0xC0 | channel), static_cast<std::uint8_t>(v.Program)});
    v.Track.Add(0, {static_cast<std::uint8_t>(0xB0 | channel), kPanController, static_cast<std::uint8_t>(pan)});
  }
}

}  // namespace lor
