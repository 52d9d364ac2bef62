#include "platform/MidiOutFluidSynth.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <vector>

#include "platform/AlsaHelpers.h"
#include "platform/MidiOut.h"

namespace fs = std::filesystem;

namespace lor {

namespace {

// FluidSynth reports through a log; keep its last error for the caller and
// print nothing unless asked to.
std::mutex g_logMutex;
std::string g_lastError;

void FluidLog(int level, const char* message, void*) {
  if (level <= FLUID_ERR) {
    std::lock_guard lock(g_logMutex);
    g_lastError = message ? message : "";
  }
  if (MidiDebugEnabled()) std::fprintf(stderr, "fluidsynth: %s\n", message ? message : "");
}

void QuietFluidLog() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
      fluid_set_log_function(level, &FluidLog, nullptr);
  });
  QuietAlsaLibMessages();
}

std::string TakeLastError() {
  std::lock_guard lock(g_logMutex);
  std::string e = std::move(g_lastError);
  g_lastError.clear();
  return e;
}

bool IsFile(const fs::path& p) {
  std::error_code ec;
  return !p.empty() && fs::is_regular_file(p, ec);
}

std::vector<std::string> AudioDrivers() {
  const char* chosen = std::getenv("LOR_AUDIO_DRIVER");
  if (chosen && *chosen) return {chosen};
  return {"pulseaudio", "alsa"};
}

class FluidSynthDevice : public MidiOutDevice {
 public:
  explicit FluidSynthDevice(std::shared_ptr<FluidSynthEngine> engine) : engine_(std::move(engine)) {}
  ~FluidSynthDevice() override { engine_->Reset(); }
  int Send(const std::uint8_t* bytes, std::size_t n) override {
    engine_->Send(bytes, n);
    return MMSYSERR_NOERROR;
  }

 private:
  std::shared_ptr<FluidSynthEngine> engine_;
};

std::mutex g_engineMutex;
std::shared_ptr<FluidSynthEngine> g_engine;

}  // namespace

fs::path FindSoundFont() {
  const char* chosen = std::getenv("LOR_SOUNDFONT");
  if (chosen && IsFile(chosen)) return chosen;
  for (const char* p : {"/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2"})
    if (IsFile(p)) return p;
  return {};
}

std::string BuiltInSynthName() { return "内置软件合成器 (FluidSynth)"; }

std::unique_ptr<FluidSynthEngine> FluidSynthEngine::Create(bool withAudio, int* status, std::string* error) {
  QuietFluidLog();
  TakeLastError();
  auto fail = [&](int code, std::string why) -> std::unique_ptr<FluidSynthEngine> {
    if (status) *status = code;
    if (error) *error = std::move(why);
    return nullptr;
  };
  const fs::path soundFont = FindSoundFont();
  if (soundFont.empty()) return fail(MMSYSERR_NODRIVER, "没有找到 General MIDI 音色库 (SoundFont)");

  std::unique_ptr<FluidSynthEngine> engine(new FluidSynthEngine);
  engine->settings_ = new_fluid_settings();
  if (!engine->settings_) return fail(MMSYSERR_ERROR, "fluidsynth settings");
  fluid_settings_setnum(engine->settings_, "synth.gain", 0.5);
  engine->synth_ = new_fluid_synth(engine->settings_);
  if (!engine->synth_) return fail(MMSYSERR_ERROR, TakeLastError());

  // The driver first: on a machine without sound output this fails at once,
  // before a large SoundFont is read for nothing.
  if (withAudio) {
    for (const std::string& driver : AudioDrivers()) {
      fluid_settings_setstr(engine->settings_, "audio.driver", driver.c_str());
      engine->driver_ = new_fluid_audio_driver(engine->settings_, engine->synth_);
      if (engine->driver_) break;
    }
    if (!engine->driver_) return fail(MMSYSERR_NODRIVER, "没有可用的声音输出: " + TakeLastError());
  }
  if (fluid_synth_sfload(engine->synth_, soundFont.c_str(), 1) == FLUID_FAILED)
    return fail(MMSYSERR_ERROR, soundFont.string() + ": " + TakeLastError());
  if (MidiDebugEnabled()) std::fprintf(stderr, "fluidsynth: SoundFont %s\n", soundFont.c_str());
  return engine;
}

FluidSynthEngine::~FluidSynthEngine() {
  if (driver_) delete_fluid_audio_driver(driver_);
  if (synth_) delete_fluid_synth(synth_);
  if (settings_) delete_fluid_settings(settings_);
}

void FluidSynthEngine::Send(const std::uint8_t* bytes, std::size_t n) {
  if (n == 0) return;
  const std::uint8_t status = bytes[0];
  const int channel = status & 0x0F;
  const int d1 = n > 1 ? bytes[1] : 0;
  const int d2 = n > 2 ? bytes[2] : 0;
  switch (status & 0xF0) {
    case 0x80: fluid_synth_noteoff(synth_, channel, d1); break;
    case 0x90: fluid_synth_noteon(synth_, channel, d1, d2); break;  // velocity 0 is a note-off
    case 0xA0: fluid_synth_key_pressure(synth_, channel, d1, d2); break;
    case 0xB0: fluid_synth_cc(synth_, channel, d1, d2); break;
    case 0xC0: fluid_synth_program_change(synth_, channel, d1); break;
    case 0xD0: fluid_synth_channel_pressure(synth_, channel, d1); break;
    case 0xE0: fluid_synth_pitch_bend(synth_, channel, d1 | (d2 << 7)); break;
    default:
      if (status == 0xFF) Reset();  // other system messages mean nothing to a synthesizer
      break;
  }
}

void FluidSynthEngine::Reset() { fluid_synth_system_reset(synth_); }

std::unique_ptr<MidiOutDevice> OpenBuiltInSynth(int* status) {
  std::lock_guard lock(g_engineMutex);
  if (!g_engine) {
    std::string error;
    int code = MMSYSERR_ERROR;
    std::unique_ptr<FluidSynthEngine> engine = FluidSynthEngine::Create(true, &code, &error);
    if (!engine) {
      if (MidiDebugEnabled()) std::fprintf(stderr, "MIDI output: %s\n", error.c_str());
      if (status) *status = code;
      return nullptr;
    }
    g_engine = std::move(engine);
  }
  if (status) *status = MMSYSERR_NOERROR;
  return std::make_unique<FluidSynthDevice>(g_engine);
}

}  // namespace lor
