/*
 * Derives the proposed MIDI file name from the score's path; a bare score extension counts as
 * untitled.
 */
#include "mainwin/export/MidiExportName.h"

namespace lor {

std::string MidiExportDefaultName(const std::string& currentFileName) {
  const std::string& name = currentFileName;
  if (name.empty() || name == ".mus" || name == ".mjp" || name == ".mjw") return "Example.mid";
  const std::size_t fileStart = name.find_last_of("/\\") == std::string::npos ? 0 : name.find_last_of("/\\") + 1;
  const std::size_t dot = name.find_last_of('.');
  // In "a.b/song" the dot lies before the name's start, giving "a.b/song.mid".
  if (dot == std::string::npos || dot <= fileStart) return name + ".mid";
  return name.substr(0, dot) + ".mid";
}

}  // namespace lor
