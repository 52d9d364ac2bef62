// The jukebox's MIDI-file player: the sequencer that 快乐点歌台 (Form2) plays
// its songs on. It opens a Standard MIDI File and its own MIDI output, and
// sends the file's channel messages (notes, program changes, controllers,
// pitch bends …) when they fall due on the program's clock. It has no
// thread: whoever drives it calls Pump often enough, and Pump says when it
// wants to be called again.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "midi/SmfSchedule.h"
#include "platform/Clock.h"
#include "platform/MidiOut.h"

namespace lor {

// What the player is doing, as the jukebox asks for it.
enum class JukeboxMode {
  NothingOpen,  // no song is open
  NotReady,     // a song is open but its output device has gone
  Stopped,      // a song is open and not playing (stopped, or at its end)
  Playing,
};

// The jukebox's texts of a player failure.
inline constexpr const char* MsgJukeboxNoOutput = "MIDI输出设备被占用或者不存在，无法播放乐曲。";
// "无法播放乐曲 <path>：" + the reason.
inline std::string MsgJukeboxCannotPlay(const std::string& path, const std::string& reason) {
  return "无法播放乐曲 " + path + "：\r\n" + reason;
}

class JukeboxPlayer {
 public:
  // The clock in milliseconds; tests pass one of their own.
  using Clock = double (*)();
  explicit JukeboxPlayer(Clock clock = &timeGetTimePrecise);
  ~JukeboxPlayer();
  JukeboxPlayer(const JukeboxPlayer&) = delete;
  JukeboxPlayer& operator=(const JukeboxPlayer&) = delete;

  // Closes what is open, reads the file and opens the output (the device
  // the program plays on). True with the song stopped at its start; false,
  // with the reason for the user in `why`, when the file is damaged or the
  // output cannot be opened; nothing is open then.
  bool Open(const std::filesystem::path& file, std::string& why);
  // Plays on from where the song stands, from its start once it has come
  // to its end. False when no song is open or its output has gone.
  bool Play();
  // Stops where the song stands and silences every sounding note.
  void Stop();
  // Back to the start of the song; a playing song plays on from there.
  void Rewind();
  // Stops, silences and closes the song and its output.
  void Close();

  JukeboxMode Mode() const { return mode_; }
  const std::filesystem::path& File() const { return file_; }
  double LengthMs() const { return schedule_.LengthMs; }

  // Sends every message that is due and notices the end of the song.
  // Returns the whole milliseconds that may pass before it wants to be
  // called again (0: as soon as the caller can, the next message is due
  // within a millisecond or two), or -1 when the song is not playing.
  int Pump();

 private:
  double Elapsed() const;
  void SilenceAll();
  void OutputLost();

  Clock clock_;
  std::filesystem::path file_;
  SmfSchedule schedule_;
  MidiOutHandle output_ = 0;
  JukeboxMode mode_ = JukeboxMode::NothingOpen;
  std::size_t next_ = 0;   // the first message not yet sent
  double positionMs_ = 0;  // where a stopped song stands
  double startedAt_ = 0;   // the clock's reading at the song's start while playing
};

}  // namespace lor
