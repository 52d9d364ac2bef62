// The texts shown while arcs, endings, octave lines and key signatures are
// placed.
#pragma once

namespace lor {

// The second end of an arc shares neither voice nor system with the first.
inline constexpr const char* MsgArcEndsApart = "输入错误";

// A slur joins two notes of one pitch.
inline constexpr const char* MsgSlurSamePitch =
    "系统检测到所连线音符是相同音高，目前的效果为圆滑线，如果想表示音的延长请用延音线（供参考）。"
    "延音线连相同音高的音表示音的时值的累加（延长），圆滑线表示音的平滑演奏。取消请按UNDO按钮";

// An ending's marks and an octave line's mark above the notes take the
// same cell of a column: one would wipe out the other, so neither is
// written there.
inline constexpr const char* MsgEndingOnOctaveLine =
    "这一列已有八度记号，跳房子的记号不能写在这里，否则八度记号会被覆盖。请点击相邻的一列。";
inline constexpr const char* MsgOctaveLineOnEnding =
    "这一列已有跳房子的记号，八度记号不能写在音符上方，否则跳房子的记号会被覆盖。请写在音符下方或相邻的一列。";

// A percussion clef was placed.
inline constexpr const char* MsgDrumVoiceQuestion =
    "需要将当前声部所有行转换为打击乐音色吗？\r\r选择“否”请到随心设置的几声部设置中手动设置音色。";
inline constexpr const char* MsgDrumVoiceTitle = "打击乐器音色设置";

}  // namespace lor
