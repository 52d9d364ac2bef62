/*
 * Packs a status and two data bytes into one 32-bit MIDI short message and sends it to the
 * program's output; the melody's program number is read from Settings at each send.
 */
#include "keyboard/KeyboardMessages.h"

#include <algorithm>

#include "core/MidiPorts.h"
#include "core/Settings.h"
#include "platform/MidiOut.h"

namespace lor {

std::uint32_t KeyboardMessage(int status, int first, int second) {
  const auto data = [](int v) { return static_cast<std::uint32_t>(std::clamp(v, 0, 127)); };
  // Unclamped data would spill into the next byte; 0x91, 60, 100 packs to 0x643C91.
  return static_cast<std::uint32_t>(status & 0xFF) + data(first) * 256u + data(second) * 65536u;
}

void SendKeyboardMessage(std::uint32_t message) { midiOutShortMsg(hMidiOut, message); }

void SendMelodyProgram() { SendKeyboardMessage(KeyboardMessage(kMelodyProgram, Settings.Int(si::KeyboardProgram))); }

void SendPanToAllChannels(int pan) {
  for (int channel = 0; channel <= 15; ++channel) SendKeyboardMessage(KeyboardMessage(0xB0 + channel, kPanController, pan));
}

}  // namespace lor
