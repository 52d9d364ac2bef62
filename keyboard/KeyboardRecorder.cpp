/*
 * Keeps two growing lists, key events and sent messages, whose fill counts and block counts live
 * in Settings and not in the lists. Both record functions go through Append, which raises the
 * count first, so the first record used is number 1. NewKeyboardRecording resets list sizes and
 * counts together, because Append works out the next size from the block count alone.
 */
#include "keyboard/KeyboardRecorder.h"

#include "core/ProgramState.h"
#include "core/Settings.h"

namespace lor {

namespace {

// Raises the count and returns the record to fill, enlarging the list by a
// block when the count passes its end.
KeyboardRecord& Append(KeyboardRecording& list, int countSlot, int blockSlot) {
  const int count = Settings.Int(countSlot) + 1;
  Settings[countSlot] = static_cast<float>(count);
  // With Last() at 3000, event 3001 raises the block count to 1 and the list to 3000 + 1000 x 1 =
  // 4000.
  if (count > list.Last()) {
    const int blocks = Settings.Int(blockSlot) + 1;
    Settings[blockSlot] = static_cast<float>(blocks);
    list.Resize(kRecordingBaseCapacity + kRecordingBlock * blocks);
  }
  return list[count];
}

}  // namespace

void NewKeyboardRecording() {
  RecordedKeys.Create(kRecordingBaseCapacity);
  RecordedMessages.Create(kRecordingBaseCapacity);
  Settings[si::RecordedKeyBlocks] = 0;
  Settings[si::RecordedMessageBlocks] = 0;
  Settings[si::RecordingEventCount] = 0;
  Settings[si::RecordingMessageCount] = 0;
}

void RecordKeyEvent(int key, int pcKeyCode, std::uint32_t timeMs, std::uint32_t message) {
  KeyboardRecord& r = Append(RecordedKeys, si::RecordingEventCount, si::RecordedKeyBlocks);
  r.Key = static_cast<std::int16_t>(key);
  r.PcKeyCode = static_cast<std::int16_t>(pcKeyCode);
  r.TimeMs = static_cast<std::int32_t>(timeMs);
  r.Message = static_cast<std::int32_t>(message);
}

void RecordMessage(std::uint32_t timeMs, std::uint32_t message) {
  KeyboardRecord& r = Append(RecordedMessages, si::RecordingMessageCount, si::RecordedMessageBlocks);
  r.TimeMs = static_cast<std::int32_t>(timeMs);
  r.Message = static_cast<std::int32_t>(message);
}

bool LastRecordedKey(int& key) {
  const int count = Settings.Int(si::RecordingEventCount);
  // On false, key keeps the caller's value.
  if (count < 1 || count > RecordedKeys.Last()) return false;
  key = RecordedKeys[count].Key;
  return true;
}

}  // namespace lor
