#pragma once
// The file name the MIDI export proposes for the open score.
#include <string>

namespace lor {

// The score's path with its file's own extension replaced by ".mid" (a
// file without one gets ".mid" added); "Example.mid" for an untitled score.
// Both '\' and '/' separate folders, so a dot in a folder name is kept.
std::string MidiExportDefaultName(const std::string& currentFileName);

}  // namespace lor
