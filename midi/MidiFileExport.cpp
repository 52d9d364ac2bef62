#include "midi/MidiFileExport.h"

#include <algorithm>
#include <exception>

#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "marks/BarLines.h"
#include "midi/ExportCompiler.h"
#include "midi/ExportScheduler.h"
#include "midi/MidiExportTables.h"
#include "midi/MidiFileHeader.h"
#include "platform/AtomicFile.h"
#include "platform/Rounding.h"
#include "playback/PlayCommands.h"
#include "playback/Player.h"

namespace lor {

namespace {

// The export reads the score; the settings it loads and walks through on
// the way are the program's own again afterwards.
class KeepProgramState {
 public:
  KeepProgramState() : settings_(Settings), keyOffset_(KeyOffset[1]) {}
  ~KeepProgramState() {
    Settings = settings_;
    KeyOffset[1] = keyOffset_;
  }
  KeepProgramState(const KeepProgramState&) = delete;
  KeepProgramState& operator=(const KeepProgramState&) = delete;

 private:
  SettingsArray settings_;
  std::int32_t keyOffset_;
};

}  // namespace

std::string MidiFileBytes() {
  KeepProgramState keep;
  // Bar cells carry the numbers of their settings sets.
  Settings[si::BarCounter] = 0;
  NumberBars();
  ResetMidiMake();
  BuildMidiHeader();
  // The scheduler starts from the start settings, as the player does.
  const SettingsArray start = Settings;
  CompileScoreForExport();
  Settings = start;
  BuildMidiTracks();
  // Every track ends with its own music, the conductor with the longest.
  std::vector<std::string> chunks(1);
  std::uint32_t end = 0;
  for (const ExportVoiceTrack& v : MidiMake.Voices) {
    const auto last = static_cast<std::uint32_t>(std::max(0, RoundHalfEven(v.Position)));
    end = std::max(end, last);
    chunks.push_back(v.Track.Chunk(last));
  }
  chunks.front() = MidiMake.Conductor.Chunk(end);
  return StandardMidiFileBytes(chunks, kExportTicksPerQuarter);
}

bool SaveMidiFile(const std::string& path, std::string* why) {
  // A paused play keeps its compiled score and jump table.
  if (PlayerRunning() || PlaySessionOpen()) {
    if (why) *why = MsgMidiExportWhilePlaying;
    return false;
  }
  std::string bytes;
  try {
    bytes = MidiFileBytes();
  } catch (const std::exception& e) {
    if (why) *why = e.what();
    return false;
  }
  return WriteFileAtomic(path, bytes, why);
}

}  // namespace lor
