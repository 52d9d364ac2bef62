// The player's per-voice state: position in the score, the queue of
// loaded columns and the time the sounding column started.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "core/Settings.h"
#include "playback/VoiceRoute.h"

namespace lor {

// A column has 49 cells (slots -3..45), so a slot holds every one of them.
inline constexpr int kQueueNotes = 49;              // entries 1..49 of a queue slot
// Slot 0 sounds, the others wait: a step loads a column, with the silence
// of the bar it closes before it and of an empty bar after it.
inline constexpr int kQueueSlots = 7;
inline constexpr int kPlayerVoices = 21;            // records 0..20, voices 1..16 used
inline constexpr std::int64_t kSettingsMarker = 1;  // a queue entry that applies a bar's settings

// The voices the player plays: the score's, 16 at most.
inline int VoicesInPlay() { return std::clamp(Settings.Int(si::VoiceCount), 0, 16); }

// One loaded column of one voice. A note starts and ends at its own time
// after the column's start: the melody lines of a staff keep their own
// time, and a note may sound on after the next column has started.
struct QueueSlot {
  std::int32_t NoteCount = 0;
  std::array<std::int64_t, kQueueNotes + 1> NoteOn{};   // packed note-on, index 1..49
  std::array<std::int64_t, kQueueNotes + 1> NoteOff{};  // the same key with velocity 0
  std::array<double, kQueueNotes + 1> OnDelay{};        // ms after the column's start the note starts
  std::array<double, kQueueNotes + 1> OffAt{};          // and ends
  double PlayLength = 0;                                // ms to the next column
  std::int32_t SoundLength = 0;                         // ms until the last of its notes stops
  std::int32_t SlotColumn = 0;
  std::int32_t SlotRow = 0;
};

// A message of a voice's started columns still to be sent: a note-on not
// yet due, or the note-off of a sounding note.
struct PendingMessage {
  double At = 0;  // play-clock ms
  std::int64_t Message = 0;
  // A note-on that sounds: the ms from it to its note-off, and that
  // note-off; -1 for any other message.
  double OffAfter = -1;
  std::int64_t Off = 0;
  double StruckAt = 0;  // a note-off: when its note was struck
};

// Where the voice stands (VoiceRoutePosition), and its queue.
struct PlayerVoiceState : VoiceRoutePosition {
  std::int32_t QueueDepth = 0;
  double StartTime = 0;  // play-clock ms at which slot 0 started
  std::array<QueueSlot, kQueueSlots> Queue{};
  std::vector<PendingMessage> Pending;
};

// The earliest time a pending message of the voice is due; infinity when
// none is.
double NextPendingTime(const PlayerVoiceState& p);
// The voice's times move by `ms` (a pause, a replay from a checkpoint).
void ShiftPlayTimes(PlayerVoiceState& p, double ms);

inline std::array<PlayerVoiceState, kPlayerVoices> PlayerVoices{};

// The voice the loop serves now (1-based).
inline std::int32_t CurrentVoice = 0;
// The play clock as the last dispatch call read it.
inline double LastClock = 0;
inline std::int32_t AllVoicesEnded = 0;
// Voices advanced in the last step, in voice order.
inline std::array<std::int32_t, kPlayerVoices> AdvancingVoices{};
inline std::int32_t AdvancingCount = 0;
// The play clock at the latest pass of the loop.
inline double PlayClockAtRound = 0;

}  // namespace lor
