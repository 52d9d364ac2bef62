// The recording of the electronic keyboard: every key event (which key,
// which computer key, when) in RecordedKeys and every sent melody message in
// RecordedMessages, both counted from 1; a time of 0 ends a list. Each list
// holds 3000 + 1000 x its block count records and grows by 1000 when full.
#pragma once

#include <cstdint>

namespace lor {

inline constexpr int kRecordingBaseCapacity = 3000;
inline constexpr int kRecordingBlock = 1000;

// "重 新 记 录": both lists new and empty, both block counts 0.
void NewKeyboardRecording();

void RecordKeyEvent(int key, int pcKeyCode, std::uint32_t timeMs, std::uint32_t message);
void RecordMessage(std::uint32_t timeMs, std::uint32_t message);

// The key of the last recorded key event; false when there is none.
bool LastRecordedKey(int& key);

}  // namespace lor
