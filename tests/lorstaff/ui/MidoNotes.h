// The notes of an exported MIDI file as python3-mido reads them, for the
// real-window walks that hold the export to the page.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/RunProgram.h"

namespace lor::test {

// A note of the file: its track, key, start and length in ticks, and its
// velocity.
struct SoundedNote {
  int track, key, start, length, velocity;
};

// The notes of every track, in the order they start within their track.
inline std::vector<SoundedNote> NotesReadByMido(const std::filesystem::path& file, std::string& text) {
  const std::string script =
      "import sys, mido\n"
      "f = mido.MidiFile(sys.argv[1])\n"
      "for n, t in enumerate(f.tracks):\n"
      "    now, held = 0, {}\n"
      "    for m in t:\n"
      "        now += m.time\n"
      "        if m.type == \"note_on\" and m.velocity > 0: held[m.note] = (now, m.velocity)\n"
      "        elif m.type in (\"note_on\", \"note_off\") and m.note in held:\n"
      "            at, velocity = held.pop(m.note)\n"
      "            print(\"%d:%d:%d:%d:%d\" % (n, m.note, at, now - at, velocity))\n";
  const ProgramRun run = RunProgram({LOR_PYTHON3, "-c", script, file.string()});
  text = run.output;
  if (run.exitCode != 0) {
    text += run.errors;
    return {};
  }
  std::vector<SoundedNote> notes;
  SoundedNote n{};
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    if (std::sscanf(text.substr(at, end - at).c_str(), "%d:%d:%d:%d:%d", &n.track, &n.key, &n.start, &n.length,
                    &n.velocity) == 5)
      notes.push_back(n);
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return notes;
}

}  // namespace lor::test
