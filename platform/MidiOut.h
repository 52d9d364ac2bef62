#pragma once
// The MIDI output: the built-in software synthesizer (the default device)
// or an ALSA sequencer port. Every call is safe from any thread and never
// throws; failures come back as a non-zero status.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace lor {

using MidiOutHandle = std::uint32_t;  // 0 = none
constexpr int MIDI_MAPPER = -1;       // the default device: the built-in synthesizer

// Status values of the MIDI calls.
constexpr int MMSYSERR_NOERROR = 0;
constexpr int MMSYSERR_ERROR = 1;         // the device could not be started
constexpr int MMSYSERR_BADDEVICEID = 2;   // no device with that number
constexpr int MMSYSERR_INVALHANDLE = 5;   // not an open handle
constexpr int MMSYSERR_NODRIVER = 6;      // no sound output or no SoundFont on this machine
constexpr int MMSYSERR_INVALPARAM = 11;   // a message that cannot be sent

// 1 (the built-in synthesizer) + the number of ALSA output ports.
int midiOutGetNumDevs();

// -1 and 0: the built-in synthesizer; 1..n: ALSA output ports; else "".
std::string midiOutGetDevName(int deviceId);

// Opens a device into *handle (0 on failure). Returns 0 or an error status.
int midiOutOpen(MidiOutHandle* handle, int deviceId);

// Sends one packed short message: status + data1 * 256 + data2 * 65536.
// Program change and channel pressure send two bytes, the other channel
// messages three; data bytes above 127 are limited to 127. Status bytes
// below 0x80, and 0xF0, 0xF7 and the undefined system statuses, are not sent
// (MMSYSERR_INVALPARAM).
int midiOutShortMsg(MidiOutHandle handle, std::uint32_t msg);

// Closes the device, cutting every sounding note. A closed or unknown handle
// gives MMSYSERR_INVALHANDLE.
int midiOutClose(MidiOutHandle handle);

// All notes off and all sound off on the 16 channels; the device stays open.
void midiOutSilenceAll(MidiOutHandle handle);

// Test seam: while a sink is set, every open of the default device (-1 or 0)
// sends to it instead of the synthesizer.
struct MidiMessage {
  std::vector<std::uint8_t> bytes;
  std::uint64_t timeMs;  // timeGetTime64() when sent
};

class MidiOutSink {
 public:
  virtual ~MidiOutSink() = default;
  virtual void Send(const std::uint8_t* bytes, std::size_t n) = 0;
};

// Keeps every message sent to it, with its time. Thread-safe.
class RecordingMidiSink : public MidiOutSink {
 public:
  void Send(const std::uint8_t* bytes, std::size_t n) override;
  std::vector<MidiMessage> Messages() const;
  std::size_t Count() const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<MidiMessage> messages_;
};

// nullptr = real devices. Once this returns, the previous sink receives
// nothing more, so it may be destroyed.
void SetMidiOutTestSink(MidiOutSink* sink);

}  // namespace lor
