// The MIDI input control that the hidden MIDI control window hosts
// (MIDIInput1): one input device, its messages kept in a queue of waiting
// messages with a current one, system messages of chosen statuses dropped,
// and the event that a message has arrived. A device that cannot be opened
// is told by Open's result; an open device reports no errors.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/MidiIn.h"

namespace lor {

// How the control opens an input device and has its messages delivered:
// the sequencer's MIDI input by default; tests put a device of their own
// here (an empty function restores the default).
using MidiInputOpener = std::function<int(int device, MidiInCallback deliver)>;
void SetMidiInputOpener(MidiInputOpener opener);

class MidiInputControl {
 public:
  enum class State { Closed = 0, Open = 1, Receiving = 2 };

  MidiInputControl() = default;
  ~MidiInputControl();  // closes the device
  MidiInputControl(const MidiInputControl&) = delete;
  MidiInputControl& operator=(const MidiInputControl&) = delete;

  // Opens input device `device` (closing one that is open); 0, or the
  // device's error status.
  int Open(int device);
  // Closes the device; waiting messages are dropped.
  void Close();
  // Messages that arrive while open are queued; the arrival event fires
  // only while receiving.
  void StartReceiving();
  void StopReceiving();
  State CurrentState() const { return state_; }

  // True drops every system message of that status (0xF0..0xFF) on arrival.
  void SetSystemMessageDropped(int status, bool dropped);

  // Messages waiting, the current one first.
  int Waiting() const { return static_cast<int>(queue_.size()); }
  // The current message's status and data bytes (0 without one), and its
  // bytes as text, one character per byte, when it is a System Exclusive
  // message (empty otherwise).
  int Status() const;
  int Data1() const;
  int Data2() const;
  std::string SysExText() const;
  // The current message is done: the next waiting one becomes current.
  void Next();

  // One complete message as the device delivers it.
  void Receive(const std::vector<std::uint8_t>& bytes);

  std::function<void()> OnMessage;

 private:
  int Byte(std::size_t i) const;

  State state_ = State::Closed;
  bool ownsDevice_ = false;
  std::deque<std::vector<std::uint8_t>> queue_;
  std::array<bool, 16> dropped_{};
};

}  // namespace lor
