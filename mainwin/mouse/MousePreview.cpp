/*
 * Turns the cell under the pointer into short MIDI messages for the output port.
 * PreviewCellUnderPointer asks MousePreviewKey for the key, then takes a percussion or a pitched
 * path; only the pitched path leaves a note-off in MousePreviewNoteOff, which
 * SendMousePreviewNoteOff sends later.
 */
#include "mainwin/mouse/MousePreview.h"

#include <algorithm>
#include <cstdint>

#include "core/MidiPorts.h"
#include "core/Settings.h"
#include "mainwin/mouse/MouseState.h"
#include "mainwin/mouse/ScorePointer.h"
#include "playback/PerformanceSettings.h"

namespace lor {

namespace {

constexpr std::uint32_t kNoteOn = 0x90, kNoteOff = 0x80;
constexpr std::uint32_t kDrumChannel = 9;
constexpr std::uint32_t kPreviewVelocity = 119;

// Packs the status into the low byte, the key into the second and the velocity into the third:
// 0x90, key 60 and velocity 119 give 0x773C90.
std::uint32_t ShortMessage(std::uint32_t status, std::uint32_t key, std::uint32_t velocity) {
  return status + key * 256u + velocity * 65536u;
}

void Send(std::uint32_t message) { midiOutShortMsg(hMidiOut, message); }

}  // namespace

bool PreviewBlockedByMode() {
  for (int mode : {si::CopyMode, si::PasteMode, si::EditScopeModes, si::EditScopeModes + 2,
                   si::EditScopeModes + 4, si::EditScopeModes + 6, si::ManualGroupMode, si::TupletMode,
                   si::SlurMode, si::VoltaMode, si::HairpinMode, si::TieMode})
    if (Settings.Int(mode) != 0) return true;
  return false;
}

void SendMousePreviewNoteOff() {
  // The message is kept after sending, so a second call sends the same note-off again.
  if (MousePreviewNoteOff != 0) Send(MousePreviewNoteOff);
}

void PreviewCellUnderPointer(int column, int slot, int row) {
  const bool sounding = SlidePreviewActive != 0;
  const int voice = VoiceOfScoreRow(row);
  const std::optional<int> previewKey = MousePreviewKey(column, slot, row, voice);
  if (!previewKey) return;
  const auto key = static_cast<std::uint32_t>(*previewKey);
  // Program changes go out only with a sounding preview: a plain press
  // sends nothing.
  const auto channel = static_cast<std::uint32_t>(sounding ? SendProgramChanges(voice) : VoiceChannel(voice));
  // With audition off the note-on still goes out, but at velocity 0, which MIDI treats as a
  // note-off.
  const std::uint32_t velocity = Settings.Int(si::AuditionOff) == 0 ? kPreviewVelocity : 0;
  if (Settings.Int(si::VoiceIsDrum + voice) == 1) {
    // Clamped so that a stored pitch outside 0..127 cannot spill into the neighbouring bytes of
    // the message.
    const auto previous = static_cast<std::uint32_t>(std::clamp(Settings.Int(si::AuditionPitch), 0, 127));
    if (sounding) Send(ShortMessage(kNoteOn + kDrumChannel, previous, 0));
    Settings[si::AuditionPitch] = static_cast<float>(key);
    if (sounding) Send(ShortMessage(kNoteOn + kDrumChannel, key, velocity));
    Settings[si::AuditionBusy] = 0;
    return;
  }
  if (Settings.Int(si::AuditionBusy) == 0) {
    // Has to precede the assignment below, which overwrites the note-off of the previous key.
    if (sounding) SendMousePreviewNoteOff();
    Settings[si::AuditionBusy] = 1;
  }
  MousePreviewNoteOff = ShortMessage(kNoteOff + channel, key, kPreviewVelocity);
  if (sounding) Send(ShortMessage(kNoteOn + channel, key, velocity));
}

}  // namespace lor
