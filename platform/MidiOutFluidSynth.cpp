#include "platform/MidiOutFluidSynth.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <future>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/AlsaHelpers.h"
#include "platform/FluidSynthLibrary.h"
#include "platform/MidiOut.h"
#include "platform/SoundFontGate.h"

namespace fs = std::filesystem;

namespace lor {

namespace {

// FluidSynth reports through a log; keep its last error for the caller and
// print nothing unless asked to. The state is never freed: a SoundFont load
// left running at the program's end may still log while statics go.
struct LogState {
  std::mutex mutex;
  std::string lastError;
};

LogState& Log() {
  static LogState* state = new LogState;
  return *state;
}

void FluidLog(int level, const char* message, void*) {
  if (level <= FLUID_ERR) {
    std::lock_guard lock(Log().mutex);
    Log().lastError = message ? message : "";
  }
  if (MidiDebugEnabled()) std::fprintf(stderr, "fluidsynth: %s\n", message ? message : "");
}

void QuietFluidLog(const FluidSynthCalls& fluid) {
  static std::once_flag once;
  std::call_once(once, [&fluid] {
    Log();
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
      fluid.setLogFunction(level, &FluidLog, nullptr);
  });
  QuietAlsaLibMessages();
}

std::string TakeLastError() {
  std::lock_guard lock(Log().mutex);
  std::string e = std::move(Log().lastError);
  Log().lastError.clear();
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

void PlayOn(fluid_synth_t* synth, const std::uint8_t* bytes, std::size_t n) {
  if (n == 0) return;
  const FluidSynthCalls& fluid = *FluidSynth();  // loaded: the synthesizer exists
  const std::uint8_t status = bytes[0];
  const int channel = status & 0x0F;
  const int d1 = n > 1 ? bytes[1] : 0;
  const int d2 = n > 2 ? bytes[2] : 0;
  switch (status & 0xF0) {
    case 0x80: fluid.noteOff(synth, channel, d1); break;
    case 0x90: fluid.noteOn(synth, channel, d1, d2); break;  // velocity 0 is a note-off
    case 0xA0: fluid.keyPressure(synth, channel, d1, d2); break;
    case 0xB0: fluid.cc(synth, channel, d1, d2); break;
    case 0xC0: fluid.programChange(synth, channel, d1); break;
    case 0xD0: fluid.channelPressure(synth, channel, d1); break;
    case 0xE0: fluid.pitchBend(synth, channel, d1 | (d2 << 7)); break;
    default:
      if (status == 0xFF) fluid.systemReset(synth);  // other system messages mean nothing to a synthesizer
      break;
  }
}

bool IsNoteMessage(std::uint8_t status) {
  const std::uint8_t kind = status & 0xF0;
  return kind == 0x80 || kind == 0x90 || kind == 0xA0;
}

// More messages than a start or a first phrase sends are not kept while
// the SoundFont loads.
constexpr std::size_t kMaxKeptMessages = 4096;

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

// What a start of the engine left: the engine, or its failure.
struct Started {
  std::unique_ptr<FluidSynthEngine> engine;
  int status = MMSYSERR_ERROR;
  std::string error;
};

Started StartWithAudio() {
  Started started;
  started.engine = FluidSynthEngine::Start(true, &started.status, &started.error);
  return started;
}

std::mutex g_engineMutex;
std::shared_ptr<FluidSynthEngine> g_engine;
std::future<Started> g_startedAhead;  // begun by StartBuiltInSynthAhead, not yet taken

}  // namespace

// The state the worker thread shares with its engine. The worker holds it
// too, so it outlives an engine that is destroyed while loading; the
// worker then frees the synthesizer itself.
struct FluidSynthEngine::Loader {
  using Clock = std::chrono::steady_clock;
  struct Kept {
    std::vector<std::uint8_t> bytes;
    Clock::time_point sent;
  };
  std::mutex mutex;
  std::condition_variable finished;  // the load ended, or the engine went
  bool done = false;                 // the load ended, well or not
  bool ok = false;
  bool drained = false;              // done, and every kept message played
  bool workerEnded = false;          // the worker no longer uses the synthesizer
  std::atomic<bool> abandoned{false};
  std::string error;
  std::deque<Kept> kept;
  std::thread thread;

  // Plays the messages kept while the SoundFont loaded: the channel set-up
  // before the first note at once, the first note now, and what follows it
  // as far after it as it was sent, so a note and its release sent before
  // the SoundFont was in sound as long as they were meant to, only later.
  // Messages sent meanwhile join the queue, so the order holds until it is
  // empty.
  void PlayKept(fluid_synth_t* synth) {
    std::unique_lock lock(mutex);
    std::optional<Clock::duration> late;  // how long the first note waited
    while (!kept.empty() && !abandoned) {
      Kept next = std::move(kept.front());
      kept.pop_front();
      if (late) {
        finished.wait_until(lock, next.sent + *late, [this] { return abandoned.load(); });
      } else if (IsNoteMessage(next.bytes[0])) {
        late = Clock::now() - next.sent;
      }
      if (abandoned) break;
      lock.unlock();
      PlayOn(synth, next.bytes.data(), next.bytes.size());
      lock.lock();
    }
    kept.clear();
    drained = true;
    finished.notify_all();
  }
};

// FluidSynth built with OpenMP reads a SoundFont's samples on a team of
// threads as large as the machine, whose idle members spin while they wait:
// loading the General MIDI SoundFont that way took 41 ms and 129 ms of
// processor time on a busy machine, on the loading thread alone 17 ms and
// 28 ms. So the calling thread reads them by itself. Without OpenMP in the
// process there is nothing to set.
void LoadSamplesOnThisThreadOnly(const FluidSynthCalls& fluid) {
  if (fluid.setOpenMpThreads) fluid.setOpenMpThreads(1);
}

fs::path FindSoundFont() {
  const char* chosen = std::getenv("LOR_SOUNDFONT");
  if (chosen && IsFile(chosen)) return chosen;
  for (const char* p : {"/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2"})
    if (IsFile(p)) return p;
  return {};
}

bool LooksLikeSoundFont(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  char head[12] = {};
  if (!in.read(head, sizeof head)) return false;
  return std::string(head, 4) == "RIFF" && std::string(head + 8, 4) == "sfbk";
}

std::string BuiltInSynthName() { return "内置软件合成器 (FluidSynth)"; }

FluidSynthEngine::FluidSynthEngine() : loader_(std::make_shared<Loader>()) {}

std::unique_ptr<FluidSynthEngine> FluidSynthEngine::Start(bool withAudio, int* status, std::string* error) {
  auto fail = [&](int code, std::string why) -> std::unique_ptr<FluidSynthEngine> {
    if (status) *status = code;
    if (error) *error = std::move(why);
    return nullptr;
  };
  const fs::path soundFont = FindSoundFont();
  if (soundFont.empty()) return fail(MMSYSERR_NODRIVER, "没有找到 General MIDI 音色库 (SoundFont)");
  if (!LooksLikeSoundFont(soundFont)) return fail(MMSYSERR_NODRIVER, soundFont.string() + ": 不是 SoundFont 音色库");
  const FluidSynthCalls* loaded = FluidSynth();
  if (!loaded) return fail(MMSYSERR_NODRIVER, "无法载入软件合成器的程序库 (libfluidsynth)");
  const FluidSynthCalls& fluid = *loaded;
  QuietFluidLog(fluid);
  TakeLastError();

  std::unique_ptr<FluidSynthEngine> engine(new FluidSynthEngine);
  engine->settings_ = fluid.newSettings();
  if (!engine->settings_) return fail(MMSYSERR_ERROR, "fluidsynth settings");
  fluid.settingsSetNum(engine->settings_, "synth.gain", 0.5);
  engine->synth_ = fluid.newSynth(engine->settings_);
  if (!engine->synth_) return fail(MMSYSERR_ERROR, TakeLastError());

  // The driver first: on a machine without sound output this fails at once.
  if (withAudio) {
    for (const std::string& driver : AudioDrivers()) {
      fluid.settingsSetStr(engine->settings_, "audio.driver", driver.c_str());
      engine->driver_ = fluid.newAudioDriver(engine->settings_, engine->synth_);
      if (engine->driver_) break;
    }
    if (!engine->driver_) return fail(MMSYSERR_NODRIVER, "没有可用的声音输出: " + TakeLastError());
  }

  // The worker holds the loader and the synthesizer's pointers, never the
  // engine, so an engine destroyed while loading can leave it behind.
  std::shared_ptr<Loader> loader = engine->loader_;
  fluid_synth_t* synth = engine->synth_;
  fluid_settings_t* settings = engine->settings_;
  loader->thread = std::thread([loader, synth, settings, soundFont, loaded] {
    const FluidSynthCalls& fluid = *loaded;
    WaitWhileSoundFontLoadsHeld([&] { return loader->abandoned.load(); });
    bool ok = false;
    std::string why;
    if (!loader->abandoned) {
      LoadSamplesOnThisThreadOnly(fluid);
      ok = fluid.sfload(synth, soundFont.c_str(), 1) != FLUID_FAILED;
      why = ok ? std::string() : soundFont.string() + ": " + TakeLastError();
      if (MidiDebugEnabled())
        std::fprintf(stderr, "fluidsynth: SoundFont %s %s\n", soundFont.c_str(), ok ? "loaded" : why.c_str());
    }
    {
      std::lock_guard lock(loader->mutex);
      loader->ok = ok;
      loader->error = why;
      loader->done = true;
    }
    loader->finished.notify_all();
    if (ok) {
      loader->PlayKept(synth);
    } else {
      // A synthesizer without a SoundFont stays silent.
      std::lock_guard lock(loader->mutex);
      loader->kept.clear();
      loader->drained = true;
      loader->finished.notify_all();
    }
    bool abandoned = false;
    {
      std::lock_guard lock(loader->mutex);
      abandoned = loader->abandoned;
      loader->workerEnded = true;
    }
    if (abandoned) {
      fluid.deleteSynth(synth);
      fluid.deleteSettings(settings);
    }
  });
  return engine;
}

std::unique_ptr<FluidSynthEngine> FluidSynthEngine::Create(bool withAudio, int* status, std::string* error) {
  std::unique_ptr<FluidSynthEngine> engine = Start(withAudio, status, error);
  if (!engine) return nullptr;
  std::string why;
  if (!engine->WaitLoaded(&why)) {
    if (status) *status = MMSYSERR_ERROR;
    if (error) *error = std::move(why);
    return nullptr;
  }
  if (status) *status = MMSYSERR_NOERROR;
  return engine;
}

FluidSynthEngine::~FluidSynthEngine() {
  bool running = false;
  if (loader_->thread.joinable()) {
    {
      std::lock_guard lock(loader_->mutex);
      running = !loader_->workerEnded;
      loader_->abandoned = running;
    }
    // A program that ends while the SoundFont waits, loads or its kept
    // messages play does not wait for it: the worker stops as soon as it
    // can and frees the synthesizer then.
    if (running) {
      WakeSoundFontWaiters();
      loader_->finished.notify_all();
      loader_->thread.detach();
    } else {
      loader_->thread.join();
    }
  }
  // An engine exists only once the library is in.
  const FluidSynthCalls& fluid = *FluidSynth();
  if (driver_) fluid.deleteAudioDriver(driver_);
  if (running) return;
  if (synth_) fluid.deleteSynth(synth_);
  if (settings_) fluid.deleteSettings(settings_);
}

bool FluidSynthEngine::WaitLoaded(std::string* error) {
  std::unique_lock lock(loader_->mutex);
  loader_->finished.wait(lock, [this] { return loader_->drained; });
  if (!loader_->ok && error) *error = loader_->error;
  return loader_->ok;
}

bool FluidSynthEngine::Loaded() const {
  std::lock_guard lock(loader_->mutex);
  return loader_->done && loader_->ok;
}

void FluidSynthEngine::Send(const std::uint8_t* bytes, std::size_t n) {
  if (n == 0) return;
  {
    std::lock_guard lock(loader_->mutex);
    if (!loader_->drained) {
      // A reset undoes every message before it.
      if (bytes[0] == 0xFF) loader_->kept.clear();
      if (loader_->kept.size() < kMaxKeptMessages)
        loader_->kept.push_back({std::vector<std::uint8_t>(bytes, bytes + n), Loader::Clock::now()});
      return;
    }
  }
  PlayOn(synth_, bytes, n);
}

void FluidSynthEngine::Reset() {
  const std::uint8_t reset = 0xFF;
  Send(&reset, 1);
}

void StartBuiltInSynthAhead() {
  std::lock_guard lock(g_engineMutex);
  if (g_engine || g_startedAhead.valid()) return;
  g_startedAhead = std::async(std::launch::async, StartWithAudio);
}

std::unique_ptr<MidiOutDevice> OpenBuiltInSynth(int* status) {
  std::lock_guard lock(g_engineMutex);
  if (!g_engine) {
    Started started = g_startedAhead.valid() ? g_startedAhead.get() : StartWithAudio();
    if (!started.engine) {
      if (MidiDebugEnabled()) std::fprintf(stderr, "MIDI output: %s\n", started.error.c_str());
      if (status) *status = started.status;
      return nullptr;
    }
    g_engine = std::move(started.engine);
  }
  if (status) *status = MMSYSERR_NOERROR;
  return std::make_unique<FluidSynthDevice>(g_engine);
}

}  // namespace lor
