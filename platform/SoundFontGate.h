#pragma once
// The built-in synthesizer reads its SoundFont on a worker thread. While a
// program starts, it holds that read back so that its first window does
// not wait behind it (reading a SoundFont takes more processor time than
// showing the window), and releases it once the window shows. A synthesizer
// opened meanwhile keeps what it is sent, notes included, and plays it once
// the SoundFont is in.
#include <functional>

namespace lor {

// Reads of SoundFonts started from now on wait for the release.
void HoldSoundFontLoads();
// Lets every waiting read go on; later reads start at once.
void ReleaseSoundFontLoads();
bool SoundFontLoadsHeld();
// How many reads wait for the release now.
int SoundFontLoadsWaiting();

// For the synthesizer's worker: blocks while reads are held, until the
// release or until `stop` answers true when woken by WakeSoundFontWaiters.
void WaitWhileSoundFontLoadsHeld(const std::function<bool()>& stop);
void WakeSoundFontWaiters();

}  // namespace lor
