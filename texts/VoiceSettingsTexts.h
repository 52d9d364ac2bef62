#pragma once
// The voice settings window's list items: the 128 General MIDI instruments
// (item i = program i) and the 47 percussion keys (item j = key 35 + j).
#include <vector>

namespace lor {

const std::vector<const char*>& InstrumentListItems();
const std::vector<const char*>& PercussionListItems();

}  // namespace lor
