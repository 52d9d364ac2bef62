// The texts the notation-mark procedures show.
#pragma once

namespace lor {

// Bar-duration verdicts (status bar panel 1).
inline constexpr const char* MsgBarShort = "本小节时值还不够标准";
inline constexpr const char* MsgBarFull = "本小节时值已经标准";
inline constexpr const char* MsgBarOver = "本小节的时值可能超标,UNDO消除";
// The duration check shown (✓) when the first bar is short of its metre in
// every staff and is therefore played as a pickup.
inline constexpr const char* MsgFirstBarTakenAsPickup = "首小节不满，按弱起演奏";
// The duration check shown when the first bar of a staff holds less than
// another staff's first bar; its bar line is shown in red.
inline constexpr const char* MsgFirstBarShortInAVoice = "首小节有声部不满，已标红";

// Changing the voice count without converting.
inline constexpr const char* MsgVoiceCountChange =
    "所选声部数目与原曲不同 \r如此设置将删除一切小节线类符号，\r若要改变声部的数目请使用耐心转换功能\r"
    "您是否确实需要此功能？";
inline constexpr const char* MsgVoiceCountTitle = "设置警报";

// Converting to fewer voices when the dropped voices hold notes.
inline constexpr const char* MsgDropVoices =
    "转换后的声部数目少于原曲，多余声部中的音符和歌词将被删除，\r此转换不能撤消。您是否继续？";

// A conversion whose rows would run past the score's row tables.
inline constexpr const char* MsgScoreTooLongToConvert = "乐曲太长，不能转换到这么多声部。";

// A row shift would push symbols off the edge of the row.
inline constexpr const char* MsgShiftLosesEdge = "移动后，行边缘的符号将被移出乐谱而丢失。您是否继续？";

// An insert within the bar refused: it would push notes over the bar line.
inline constexpr const char* MsgInsertPushesPastBarLine =
    "在小节内插入这么多空格，会把小节末尾的音符挤过小节线而丢失，所以没有插入。"
    "请减少插入的格数，或选用“方式二作用超过小节”。";

// An insert, a note in insert mode or a paste refused: the music it moves
// on would need more rows than a score can have.
inline constexpr const char* MsgScoreFull =
    "乐谱已经达到最大行数，后面的音乐无法再向后移动，本次操作没有进行。";

// A numbered key clicked where a note or another symbol stands, in its row
// or in another numbered row of the system.
inline constexpr const char* MsgKeyOnASymbol =
    "这个位置已有音符或其他符号，调号不能写在这里。请点击音符上方的空白处。";

// Every arc pair number is in use.
inline constexpr const char* MsgArcPairsUsedUp = "连线编号已经用完(最多9999对)，不能再添加连线。";

}  // namespace lor
