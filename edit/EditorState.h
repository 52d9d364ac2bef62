// The editor's tool state beyond core/ToolState.h, the tool history and
// the values the entry modes keep while they are on.
#pragma once

#include <cstdint>
#include <string>

namespace lor {

// ValueCode of the next entered note (12 = quarter).
inline std::int32_t CurrentValueCode = 12;
// VoiceMode of the staff-note tools.
inline std::int32_t CurrentVoiceMode = 0;

// The entry cursor of live entry: a column and an index into VisibleRowMap.
struct EntryCursor {
  std::int32_t EntryCursorColumn = 0;
  std::int32_t EntryCursorRow = 0;
};
inline EntryCursor KeyboardCursor;

// 1 while the numbered input method ("简谱专用输入") takes the keys: each
// degree key places a numbered note at the entry cursor. Live entry turns
// it off.
inline std::int32_t NumberedInputOn = 0;

// Step input of MIDI-keyboard entry: the menu items "单步输入(左手键盘右手鼠标)"
// (1) and "缺省输入" (0) set the mode; while it is on, the number keys 1..7
// choose the value of every played chord (1, 2, 3, 4, 8, 16, 32; 0 none yet).
inline std::int32_t StepInputMode = 0;
inline std::int32_t StepInputValue = 0;

// The last armed tool, which one-shot tools hand back.
struct ToolRecord {
  std::string Key;  // "a" & number; empty = no button to press
  std::int32_t Tool = 0;
  std::int32_t Cursor = 0;
  std::int32_t LineMode = 0;
};
inline ToolRecord ToolHistory;

// The palette group (0..4) the input lock closed last; -1 none.
inline std::int32_t RememberedPaletteGroup = 0;

// Cursor glyph and saved cursor id from before drag mode.
struct DragModeSaved {
  std::int32_t Cursor = 0;
  float SavedCursor = 0;
};
inline DragModeSaved InputLockSaved;

// Layout values put aside while lyric entry lines the rows up.
inline float SavedColumnWidthAdjust = 0;
inline std::int32_t SavedFirstLineIndent = 0;

}  // namespace lor
