// Loading score columns into the voices' queues and sending what is due.
#pragma once

namespace lor {

// Loads the voice's current column into the queue slot after the last
// loaded one, and the silence of an empty bar that starts there into the
// slot after it. Columns holding nothing playable are skipped.
void LoadVoiceEvents(int voice);

// Serves CurrentVoice: sends its note-ons and note-offs that are due and,
// once every voice has its next column ready, starts the next column of
// every voice that is due. Sets AllVoicesEnded at the end.
void SendDueEvents();

// A new compile is played: the bars loaded before are read afresh.
void ForgetLoadedBars();

}  // namespace lor
