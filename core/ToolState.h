// The editor's tool state, read and written by editing, drawing and the
// main window.
#pragma once

#include <array>
#include <cstdint>

namespace lor {

// Tools (CurrentTool) that several places test for.
inline constexpr std::int32_t kNoteTool = 1;       // numbered digit
inline constexpr std::int32_t kStaffNoteTool = 5;  // staff note
inline constexpr std::int32_t kEraserTool = 53;    // the eraser ("空白记号")
inline constexpr std::int32_t kOctaveLineDownTool = 327;  // "降低后面八度"
inline constexpr std::int32_t kOctaveLineUpTool = 329;    // "增加后面八度"
// The cursor glyph of a tool that has none of its own.
inline constexpr std::int32_t kGenericCursor = 120;

inline std::int32_t CurrentTool = 0;      // the armed tool
inline std::int32_t CursorId = 0;         // glyph of the tool cursor; also the glyph register of drawing
inline std::int32_t CurrentNoteKind = 0;  // NoteKind of the next staff note
inline std::int16_t CurrentDegree = 0;    // DegreeBit of the armed note tool (128 rest)

}  // namespace lor
