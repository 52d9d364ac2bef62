// Marks entered with two clicks of the placement routine (ties, slurs,
// tuplets, voltas, hairpins, manual groups): the texts of the warnings
// they may show.
#pragma once

namespace lor {

inline constexpr const char* kSamePitchSlurText =
    "系统检测到所连线音符是相同音高，目前的效果为圆滑线，如果想表示音的延长请用延音线（供参考）。"
    "延音线连相同音高的音表示音的时值的累加（延长），圆滑线表示音的平滑演奏。取消请按UNDO按钮";
inline constexpr const char* kDifferentPitchTieText =
    "系统检测到所连线音符是不同音高，您可能误用了延音线，请使用圆滑线重新连（供参考）。"
    "延音线表示音的延长，圆滑线表示音的平滑演奏。";

}  // namespace lor
