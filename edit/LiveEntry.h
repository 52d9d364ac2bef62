// Live entry: keys played on a MIDI keyboard (or the electronic keyboard
// window) written at the entry cursor. Keys pressed within 150 time units
// of a chord's first key join the chord; each tone shows at once as a
// quarter, and when the chord is released (or a later key comes) its tones
// get the value of the held time and the cursor moves on. Each finished
// chord is one undo step. Times are milliseconds of timeGetTime.
#pragma once

#include <array>
#include <cstdint>

#include "edit/LiveEntryCapture.h"

namespace lor {

// 60 / KeyboardTempo: one quarter note lasts 1000 units.
inline float LiveTimeUnit = 0.6f;

// ValueCode and cursor advance (NoteSpacingMode 0 and 1) of a held time.
struct LiveValueClass {
  int valueCode;
  int advance0;
  int advance1;
};
LiveValueClass ClassOfHeldTime(double ms, double unit);

// One key event: direction +1 press, -1 release; timeMs the event's stamp.
// Staff rows (row 0 drawn as a staff):
void OnMidiKey(std::uint32_t timeMs, int key, int velocity, int direction);
// The keys of a staff chord gathered so far.
extern ChordCapture PendingChord;
// Prepares staff entry: tempo, key, the entry cursor and an empty chord.
void InitMidiKeyboardInput();
// Each program defines this: lornum/edit/LiveEntryStaff.cpp,
// lorstaff/edit/LiveEntryStaff.cpp.
// Writes entries first..last of PendingChord at the entry cursor: at once
// as quarter notes (immediate), or with the value of the time the chord
// was held, moving the cursor on.
void EnterMidiChord(int first, int last, bool immediate, double heldMs);

// Numbered rows:
void OnMidiKeyNumbered(std::uint32_t timeMs, int key, int velocity, int direction);
void InitMidiNumberedInput();
void BuildPitchToDegreeTable();
inline std::array<std::uint8_t, 128> PitchToDegreeTable{};

// The recording conversion window's own numbered entry (转换乐谱初始化,
// 转换乐谱 with 确定上音群): the same rules as OnMidiKeyNumbered on chord
// tables of its own, each tone's value written as the duration line in the
// cell below it (66 a 32nd .. 69 a whole; a quarter clears it).
void InitConversionEntry();
void OnConversionKey(std::uint32_t timeMs, int key, int velocity, int direction);

// Chooses the variant by the notation of row 0.
void OnLiveKey(std::uint32_t timeMs, int key, int velocity, int direction);
void InitLiveEntry();

// A MIDI message as the MIDI input delivers it (on the UI thread): every
// message is echoed to the MIDI output, note-on and note-off go to
// OnLiveKey (a note-on of velocity 0 is a release).
void OnMidiInMessage(std::uint32_t msg, std::uint32_t timeMs);
// Opens MIDI-in port deviceId for live entry; 0 or an MMSYSERR_ status.
int OpenLiveMidiInput(int deviceId);
// Starts the MIDI input of live entry when MIDI-keyboard entry is switched on.
void InstallLiveEntryHooks();

// Keeps the entry cursor inside the grid: a column past the line's end
// goes on at the start of the next system's same voice.
void KeepEntryCursorInGrid();

}  // namespace lor
