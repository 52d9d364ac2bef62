#include "platform/MidiOut.h"

#include <memory>
#include <unordered_map>

#include "platform/Clock.h"
#include "platform/MidiOutDevice.h"
#include "platform/MidiOutDevices.h"

namespace lor {

namespace {

// The test sink is looked up at every send, under this lock, so that
// unsetting it guarantees no send is still on its way into it.
std::mutex g_sinkMutex;
MidiOutSink* g_sink = nullptr;

class SinkDevice : public MidiOutDevice {
 public:
  int Send(const std::uint8_t* bytes, std::size_t n) override {
    std::lock_guard lock(g_sinkMutex);
    if (g_sink) g_sink->Send(bytes, n);
    return MMSYSERR_NOERROR;
  }
};

bool SinkIsSet() {
  std::lock_guard lock(g_sinkMutex);
  return g_sink != nullptr;
}

// An open handle. Its mutex makes the sends of two threads (MIDI thru from
// the input thread, the UI thread's own messages) and a close that races
// with them take turns.
struct OpenOutput {
  std::mutex mutex;
  std::unique_ptr<MidiOutDevice> device;
};

struct HandleTable {
  std::mutex mutex;
  std::unordered_map<MidiOutHandle, std::shared_ptr<OpenOutput>> open;
  MidiOutHandle last = 0;
};

HandleTable& Table() {
  static HandleTable table;
  return table;
}

std::shared_ptr<OpenOutput> Find(MidiOutHandle handle) {
  HandleTable& t = Table();
  std::lock_guard lock(t.mutex);
  auto it = t.open.find(handle);
  return it == t.open.end() ? nullptr : it->second;
}

std::uint8_t DataByte(std::uint32_t msg, int shift) {
  std::uint32_t v = (msg >> shift) & 0xFF;
  return static_cast<std::uint8_t>(v > 127 ? 127 : v);
}

// The bytes of a packed short message; 0 when it is not to be sent.
std::size_t Unpack(std::uint32_t msg, std::uint8_t out[3]) {
  const std::uint8_t status = msg & 0xFF;
  out[0] = status;
  out[1] = DataByte(msg, 8);
  out[2] = DataByte(msg, 16);
  if (status < 0x80) return 0;
  if (status < 0xF0) return (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 2 : 3;
  switch (status) {
    case 0xF1:  // time-code quarter frame
    case 0xF3:  // song select
      return 2;
    case 0xF2:  // song position
      return 3;
    case 0xF6:  // tune request
    case 0xF8: case 0xFA: case 0xFB: case 0xFC: case 0xFE: case 0xFF:  // real time
      return 1;
    default:  // 0xF0 and 0xF7 frame System Exclusive; the rest are undefined
      return 0;
  }
}

int SendLocked(OpenOutput& out, const std::uint8_t* bytes, std::size_t n) {
  return out.device ? out.device->Send(bytes, n) : MMSYSERR_INVALHANDLE;
}

}  // namespace

void RecordingMidiSink::Send(const std::uint8_t* bytes, std::size_t n) {
  MidiMessage m{std::vector<std::uint8_t>(bytes, bytes + n), timeGetTime64()};
  std::lock_guard lock(mutex_);
  messages_.push_back(std::move(m));
}

std::vector<MidiMessage> RecordingMidiSink::Messages() const {
  std::lock_guard lock(mutex_);
  return messages_;
}

std::size_t RecordingMidiSink::Count() const {
  std::lock_guard lock(mutex_);
  return messages_.size();
}

void RecordingMidiSink::Clear() {
  std::lock_guard lock(mutex_);
  messages_.clear();
}

void SetMidiOutTestSink(MidiOutSink* sink) {
  std::lock_guard lock(g_sinkMutex);
  g_sink = sink;
}

int midiOutGetNumDevs() { return SystemMidiOutCount(); }

std::string midiOutGetDevName(int deviceId) { return SystemMidiOutName(deviceId); }

int midiOutOpen(MidiOutHandle* handle, int deviceId) {
  if (!handle) return MMSYSERR_INVALPARAM;
  *handle = 0;
  std::unique_ptr<MidiOutDevice> device;
  int status = MMSYSERR_NOERROR;
  if ((deviceId == MIDI_MAPPER || deviceId == 0) && SinkIsSet()) {
    device = std::make_unique<SinkDevice>();
  } else {
    device = OpenSystemMidiOut(deviceId, &status);
  }
  if (!device) return status == MMSYSERR_NOERROR ? MMSYSERR_ERROR : status;

  auto out = std::make_shared<OpenOutput>();
  out->device = std::move(device);
  HandleTable& t = Table();
  std::lock_guard lock(t.mutex);
  do {
    ++t.last;
  } while (t.last == 0 || t.open.count(t.last));
  t.open.emplace(t.last, std::move(out));
  *handle = t.last;
  return MMSYSERR_NOERROR;
}

int midiOutShortMsg(MidiOutHandle handle, std::uint32_t msg) {
  std::shared_ptr<OpenOutput> out = Find(handle);
  if (!out) return MMSYSERR_INVALHANDLE;
  std::uint8_t bytes[3];
  std::size_t n = Unpack(msg, bytes);
  if (n == 0) return MMSYSERR_INVALPARAM;
  std::lock_guard lock(out->mutex);
  return SendLocked(*out, bytes, n);
}

int midiOutClose(MidiOutHandle handle) {
  std::shared_ptr<OpenOutput> out;
  {
    HandleTable& t = Table();
    std::lock_guard lock(t.mutex);
    auto it = t.open.find(handle);
    if (it == t.open.end()) return MMSYSERR_INVALHANDLE;
    out = std::move(it->second);
    t.open.erase(it);
  }
  // A send that found the handle just before it left the table finishes
  // first, or finds the device gone.
  std::lock_guard lock(out->mutex);
  out->device.reset();
  return MMSYSERR_NOERROR;
}

void midiOutSilenceAll(MidiOutHandle handle) {
  std::shared_ptr<OpenOutput> out = Find(handle);
  if (!out) return;
  std::lock_guard lock(out->mutex);
  for (std::uint8_t channel = 0; channel < 16; ++channel) {
    const std::uint8_t allNotesOff[3] = {static_cast<std::uint8_t>(0xB0 | channel), 123, 0};
    const std::uint8_t allSoundOff[3] = {static_cast<std::uint8_t>(0xB0 | channel), 120, 0};
    SendLocked(*out, allNotesOff, 3);
    SendLocked(*out, allSoundOff, 3);
  }
}

}  // namespace lor
