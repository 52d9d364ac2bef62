// Moving the voice window's values between Settings, DrumMap and one entry
// of the per-bar settings table.
#pragma once

#include "core/SettingsSet.h"

namespace lor {

// Marks the entry used and writes the metre, tempo, octave base and the six
// per-voice tables (voices 0..20) from Settings, rounded half to even; with
// withDrumMap also the drum keys of every voice and slot from DrumMap.
void StoreSettingsSet(SettingsSetEntry& entry, bool withDrumMap);

// Copies the metre, tempo, octave base and five per-voice tables (the
// grouping table stays as it is) into Settings; with withDrumMap also the
// drum keys into DrumMap, unless the entry holds no drum key at all. The program table's last element lands on the
// octave base, so it decides that value.
void LoadSettingsSet(const SettingsSetEntry& entry, bool withDrumMap);

}  // namespace lor
