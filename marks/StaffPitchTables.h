// The pitch of a staff slot and the slot of a pitch under a clef and key,
// with the tables they leave behind.
#pragma once

#include <cstdint>
#include <optional>

#include "marks/PitchSpelling.h"

namespace lor {

// MIDI pitch of a staff slot under the clef, key and OctaveBase
// (Settings 380), plus offset; rebuilds both tables.
std::int32_t StaffSlotToPitch(int clef, int keySharps, double slot, int offset);
// Staff slot of a pitch (a music slot -1..44); a pitch without a slot of
// its own takes the slot of the pitch a semitone higher and `flat` -1.
std::int32_t StaffPitchToSlot(int clef, int keySharps, int pitch, int& flat);
// Where a staff writes a pitch so that it sounds that pitch: on the slot
// of the letter the key spells it with (marks/PitchSpelling.h: `lean` from
// the notes around it, `minor` for the minor key of the signature), with
// no sign where the slot sounds that pitch under the key, else with a
// sharp, a natural or a flat. Nothing when the
// staff's slots -1..44 do not reach that letter.
struct StaffSpelling {
  std::int32_t slot = 0;
  std::int16_t accidental = 0;  // 0, kNoteSharp, kNoteNatural or kNoteFlat
};
std::optional<StaffSpelling> StaffSpellingOfPitch(int clef, int keySharps, int pitch,
                                                  SpellingLean lean = SpellingLean::None, bool minor = false);
// True when the tables of the last call give the pitch a slot of its own.
bool StaffPitchHasSlot(long long pitch);

}  // namespace lor
