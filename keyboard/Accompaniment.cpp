/*
 * Keeps the beat of the drum accompaniment and derives note velocities from it. AccompanimentTick
 * moves a counter and leaves the current and the previous beat in Settings; PlayVelocity and
 * ReleaseVelocity read those two, look up the accent and multiply it by the volume factor.
 */
#include "keyboard/Accompaniment.h"

#include <cmath>

#include "core/ProgramState.h"
#include "core/Settings.h"
#include "keyboard/KeyboardMessages.h"
#include "platform/Clock.h"
#include "platform/Rounding.h"

namespace lor {

namespace {

// A note-off for the last recorded key event once it is this old.
constexpr std::uint32_t kLateNoteOffMs = 3000;

int BeatInMetre(int beat) {
  const int metre = Settings.Int(si::AccompMeter);
  return beat >= 1 && beat <= metre ? beat : 1;
}

int ScaledAccent(int beat) {
  const float accent = AccentOf(Settings.Int(si::AccompMeter), BeatInMetre(beat));
  return Fix(accent * Settings[si::KeyboardVelocityFactor]);
}

}  // namespace

// Each metre has a row of four slots: metre 1 starts at 889 and metre 4 ends at 904, just below
// the editor's metre in 905.
int AccentSlot(int metre, int beat) { return 884 + 4 * metre + beat; }

float AccentOf(int metre, int beat) {
  if (metre < 1 || metre > 4 || beat < 1 || beat > 4) return 0;
  return Settings[AccentSlot(metre, beat)];
}

void SetDefaultAccents() {
  Settings.Clear(si::AccentTable, si::AccentTable + 19);
  static constexpr float kAccents[4][4] = {{127, 0, 0, 0}, {127, 107, 0, 0}, {127, 117, 107, 0}, {127, 107, 117, 97}};
  for (int m = 1; m <= 4; ++m)
    for (int b = 1; b <= m; ++b) Settings[AccentSlot(m, b)] = kAccents[m - 1][b - 1];
}

int AccompanimentIntervalMs() {
  const bool entry = Settings.Int(si::KeyboardWindowActive) == 1 || Settings.Int(si::MidiKeyboardEntry) == 1;
  const float tempo = entry ? Settings[si::Tempo] : Settings[si::KeyboardTempo];
  // Guards the division against a tempo of zero; one beat a minute is the slowest. Tempo 120 gives
  // 500 ms.
  if (tempo < 1) return 60000;
  return RoundHalfEven(60000.0 / tempo);
}

int PlayVelocity() { return ScaledAccent(Settings.Int(si::AccompCurrentBeat)); }

int ReleaseVelocity() { return ScaledAccent(Settings.Int(si::AccompPreviousBeat)); }

void AccompanimentTick() {
  const int drum = Settings.Int(si::AccompDrumNote);
  // A note-on with velocity 0 is a note-off in MIDI. It comes before the metronome check, so a
  // drum note still sounding is ended even when the metronome has just been turned off.
  SendKeyboardMessage(KeyboardMessage(kDrumNoteOn, drum, 0));
  if (Settings.Int(si::MetronomeOff) == 1) return;

  Settings[si::AccompBeat] += 1;
  const int metre = Settings.Int(si::AccompMeter);
  const int beat = Settings.Int(si::AccompBeat);
  Settings[si::AccompPreviousBeat] = static_cast<float>(beat - 1);
  Settings[si::AccompCurrentBeat] = static_cast<float>(beat);
  // In metre 3 the current beat runs 1, 2, 3 and the previous one 3, 1, 2; without this line beat
  // 1 would follow beat 0.
  if (beat == 1) Settings[si::AccompPreviousBeat] = static_cast<float>(metre);
  if (beat >= 1 && beat <= metre) {
    SendKeyboardMessage(KeyboardMessage(kDrumNoteOn, drum, RoundHalfEven(AccentOf(metre, beat))));
  }
  if (beat == metre) Settings[si::AccompBeat] = 0;
  // Comes after the drum note, which keeps its own accent; only played and released notes are held
  // to beat 1.
  if (Settings.Int(si::AccompAccentsOff) == 1) {
    Settings[si::AccompPreviousBeat] = 1;
    Settings[si::AccompCurrentBeat] = 1;
  }

  const int count = Settings.Int(si::RecordingEventCount);
  if (count < 1 || count > RecordedKeys.Last() || Settings.Int(si::KeyboardSoundMode) != 0) return;
  const KeyboardRecord& last = RecordedKeys[count];
  // The unsigned subtraction stays right when the 32-bit millisecond clock wraps round.
  if (timeGetTime() - static_cast<std::uint32_t>(last.TimeMs) > kLateNoteOffMs)
    SendKeyboardMessage(KeyboardMessage(kMelodyNoteOff, last.Key, ReleaseVelocity()));
}

}  // namespace lor
