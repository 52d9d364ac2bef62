/*
 * Turns computer-key and piano-key presses into melody notes, sending each message before
 * recording it. A computer key goes through KeyMap to a piano key, then is shifted by octave and
 * tonic into a MIDI note; releases repeat that lookup. Settings and KeyboardForm carry the state
 * between calls, and computer-key notes also reach the live target while the keyboard window is
 * active.
 */
#include "keyboard/KeyboardPlay.h"

#include <array>

#include "core/Settings.h"
#include "keyboard/Accompaniment.h"
#include "keyboard/KeyboardMessages.h"
#include "keyboard/KeyboardRecorder.h"
#include "keyboard/KeyboardState.h"
#include "keyboard/PianoKeys.h"
#include "platform/Clock.h"

namespace lor {

namespace {

int Shift() { return Settings.Int(si::KeyboardOctave) + Settings.Int(si::KeyTonic); }

bool ServingLiveEntry() { return Settings.Int(si::KeyboardWindowActive) == 1; }

// The mask keeps the index within 0..255, so codes that differ by 256 share a flag.
std::int32_t& HeldFlag(int keyCode) {
  return KeyboardForm.HeldPcKeys[static_cast<std::size_t>(keyCode & 0xFF)];
}

// The stamp of the key event being handled; 0 none.
std::uint64_t g_eventStamp = 0;

// When a held key went down: the clock's time and its event's stamp.
struct KeyPress {
  std::uint32_t clockMs = 0;
  std::uint64_t stamp = 0;
};
std::array<KeyPress, 256> g_presses{};

// The time of a release on the clock: its press's time and the held time
// between the two events' stamps, when both have one.
std::uint32_t ReleaseTime(int keyCode) {
  const KeyPress& press = g_presses[static_cast<std::size_t>(keyCode & 0xFF)];
  // A press at clock 5000 with stamp 100, released at stamp 350, gives 5250 however late the
  // release is handled. Without two stamps in order, the present time serves.
  if (g_eventStamp == 0 || press.stamp == 0 || g_eventStamp < press.stamp) return timeGetTime();
  return press.clockMs + static_cast<std::uint32_t>(g_eventStamp - press.stamp);
}

}  // namespace

// The previous stamp is kept and put back, so a nested key event doesn't wipe the outer one's.
KeyEventStamp::KeyEventStamp(std::uint64_t stamp) : outer_(g_eventStamp) { g_eventStamp = stamp; }
KeyEventStamp::~KeyEventStamp() { g_eventStamp = outer_; }

// Moves by whole octaves, so the note keeps its name: 130 becomes 118, -3 becomes 9.
int KeyInMidiRange(int key) {
  while (key < 0) key += 12;
  while (key > 127) key -= 12;
  return key;
}

// Leaves KeyboardCurrentNote 24 below the sounding note, which callers add back. When several
// piano keys share the code, the last one wins; with no match the highlight stays -1 and the note
// is untouched.
void LookUpPcKey() {
  const int code = Settings.Int(si::LastPcKeyCode);
  Settings[si::KeyboardHighlightKey] = -1;
  for (int i = 0; i < kPianoKeyCount; ++i) {
    if (Settings.Int(si::KeyMap + i) != code) continue;
    KeyboardCurrentNote = KeyInMidiRange(NoteOfPianoKey(i) + Shift()) - 24;
    Settings[si::KeyboardHighlightKey] = static_cast<float>(i);
  }
}

PianoKeyLook PcKeyDown(int keyCode, LiveKeyTarget live, const PcKeyPressRules& rules) {
  if (Settings.Int(si::KeyboardReplayOn) == 1) return {};
  KeyboardCurrentNote = 0;
  if (Settings.Int(si::KeyLearnMode) == 1) {
    const int learning = Settings.Int(si::KeyLearnIndex);
    if (learning < 0 || learning >= kPianoKeyCount) return {};
    Settings[si::KeyMap + learning] = static_cast<float>(keyCode);
    return {learning, true};
  }
  Settings[si::KeyboardKeyHeld] = 1;
  Settings[si::LastPcKeyCode] = static_cast<float>(keyCode);
  LookUpPcKey();
  const int key = Settings.Int(si::KeyboardHighlightKey);
  if (key < 0) return {};
  // A repeated key-down while the key is held only returns the look; PcKeyUp clears the flag so
  // that the note can sound again.
  if (HeldFlag(keyCode) == 0) {
    HeldFlag(keyCode) = 1;
    // Zero here is MIDI note 24, before the offset is added back.
    if (rules.silentNoteZero && KeyboardCurrentNote == 0) return {key, true};
    KeyboardCurrentNote += 24;
    const std::uint32_t now = timeGetTime();
    g_presses[static_cast<std::size_t>(keyCode & 0xFF)] = {now, g_eventStamp};
    const std::uint32_t noteOn = KeyboardMessage(kMelodyNoteOn, KeyboardCurrentNote, PlayVelocity());
    SendKeyboardMessage(noteOn);
    RecordKeyEvent(KeyboardCurrentNote, keyCode, now, noteOn);
    RecordMessage(now, noteOn);
    if (ServingLiveEntry() && live) live(now, KeyboardCurrentNote, 0, 1);
  }
  return {key, true};
}

PianoKeyLook PcKeyUp(int keyCode, LiveKeyTarget live) {
  if (Settings.Int(si::KeyboardReplayOn) == 1 || Settings.Int(si::KeyLearnMode) == 1) return {};
  Settings[si::KeyboardKeyHeld] = 1;
  HeldFlag(keyCode) = 0;
  Settings[si::LastPcKeyCode] = static_cast<float>(keyCode);
  LookUpPcKey();
  const int key = Settings.Int(si::KeyboardHighlightKey);
  if (key < 0) return {};
  if (Settings.Int(si::KeyboardSoundMode) == 0) {
    const int sounding = KeyboardCurrentNote + 24;
    const std::uint32_t now = ReleaseTime(keyCode);
    // In MIDI a note-on with velocity 0 counts as a note-off.
    const std::uint32_t noteOff = KeyboardMessage(kMelodyNoteOn, sounding, 0);
    SendKeyboardMessage(noteOff);
    RecordMessage(now, noteOff);
    if (ServingLiveEntry() && live) live(now, sounding, 0, -1);
  }
  return {key, false};
}

void PianoKeyPressed(int key) {
  if (key < 0 || key >= kPianoKeyCount) return;
  if (Settings.Int(si::KeyLearnMode) == 1) {
    // The next PcKeyDown stores its key code for this piano key.
    Settings[si::KeyLearnIndex] = static_cast<float>(key);
    return;
  }
  Settings[si::KeyboardKeyHeld] = 0;
  const std::uint32_t now = timeGetTime();
  int previous = 0;
  // This path has no release of its own, so in sound mode 0 the last recorded key is ended when
  // the next one is pressed.
  if (Settings.Int(si::KeyboardSoundMode) == 0 && LastRecordedKey(previous)) {
    const std::uint32_t noteOff = KeyboardMessage(kMelodyNoteOff, previous, ReleaseVelocity());
    SendKeyboardMessage(noteOff);
    // Keeps a recording from opening with a release.
    if (Settings.Int(si::RecordingMessageCount) > 0) RecordMessage(now, noteOff);
  }
  KeyboardCurrentNote = KeyInMidiRange(NoteOfPianoKey(key) + Shift());
  const std::uint32_t noteOn = KeyboardMessage(kMelodyNoteOn, KeyboardCurrentNote, PlayVelocity());
  SendKeyboardMessage(noteOn);
  // Key code 0 is passed because no computer key was involved.
  RecordKeyEvent(KeyboardCurrentNote, 0, now, noteOn);
  RecordMessage(now, noteOn);
}

}  // namespace lor
