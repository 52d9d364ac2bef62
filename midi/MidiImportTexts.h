// The texts the MIDI-file import shows.
#pragma once

#include <string>
#include <vector>

namespace lor {

// No track of the file holds notes to import.
inline constexpr const char* MsgMidiUnsupported = "不支持的格式";
inline constexpr const char* MsgMidiErrorTitle = "出错";

// A file refused before the score is touched: the reason between these.
inline std::string MsgMidiRefused(const std::string& path, const std::string& reason) {
  return "调入MIDI文件失败：" + path + "\r\n" + reason + "\r\n当前乐曲没有改动。";
}

inline constexpr const char* MsgMidiUnreadable = "无法读取这个文件。";
// A path that names no plain file (a folder, a device, a pipe), or none at
// all: the system's reason.
inline std::string MsgMidiUnreadableBecause(const std::string& reason) { return "无法读取这个文件：" + reason + "。"; }
inline constexpr const char* MsgMidiTooBig = "文件太大，不是一般的乐曲MIDI文件。";
inline constexpr const char* MsgMidiNotMidi = "这不是标准MIDI文件。";
inline constexpr const char* MsgMidiBadHeader = "MIDI文件头已损坏。";
inline constexpr const char* MsgMidiUnknownFormat = "不认识这种MIDI文件格式。";
inline constexpr const char* MsgMidiFormat0Tracks = "MIDI文件头已损坏：格式0的文件只能有一个音轨。";
inline constexpr const char* MsgMidiZeroDivision = "MIDI文件头已损坏：每个四分音符的时间单位数为0。";
inline constexpr const char* MsgMidiTimeCode = "不支持按SMPTE时间码计时的MIDI文件。";
inline constexpr const char* MsgMidiTooLong = "乐曲太长，不能调入。";
// "文件不完整或已损坏：第3音轨" + the problem.
inline std::string MsgMidiDamagedTrack(int track, const std::string& problem) {
  return "文件不完整或已损坏：第" + std::to_string(track) + "音轨" + problem;
}
inline constexpr const char* MsgMidiTrackMissing = "找不到。";
inline constexpr const char* MsgMidiTrackTruncated = "在文件结尾前中断了。";
inline constexpr const char* MsgMidiLongNumber = "中有超过4个字节的长度数值。";
inline constexpr const char* MsgMidiEventTruncated = "的事件超出了音轨的长度。";
inline constexpr const char* MsgMidiBadData = "中有无法识别的数据。";

// Numbers in rising order as a message names them: "2", "1、3", "1至16";
// three or more in a row as a span.
inline std::string NumberListText(const std::vector<int>& numbers) {
  std::string text;
  for (std::size_t i = 0; i < numbers.size();) {
    std::size_t j = i;
    while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) ++j;
    if (!text.empty()) text += "、";
    text += std::to_string(numbers[i]);
    if (j >= i + 2) text += "至" + std::to_string(numbers[j]);
    else if (j == i + 1) text += "、" + std::to_string(numbers[j]);
    i = j + 1;
  }
  return text;
}

// The voices (counted from 1) a message names: "声部2", "声部1、3",
// "声部1至16".
inline std::string VoiceListText(const std::vector<int>& voices) { return "声部" + NumberListText(voices); }

// After an import of a piece whose metre, key or tempo changes, that has
// percussion tracks, or more tracks of notes than the score has voices:
// what the score leaves out, with the bar of the score where each change
// begins (0: no such change) and the file's tracks (counted from 1) beyond
// the voices.
// A metre named in `longMetre` ("17/1") has bars longer than the score
// holds, and the piece is written in another.
inline std::string MsgMidiLeftOut(int metreBar, int keyBar, int tempoBar, bool percussion,
                                  const std::vector<int>& tracksBeyondVoices = {}, int mostVoices = 16,
                                  const std::string& longMetre = {}) {
  std::string items;
  auto add = [&items](const std::string& item) { items += (items.empty() ? "" : "，") + item; };
  auto from = [](int bar) { return "从第" + std::to_string(bar) + "小节起"; };
  if (!longMetre.empty()) add(longMetre + "拍号（小节太长）");
  if (metreBar > 0) add(from(metreBar) + "的拍号变化");
  if (keyBar > 0) add(from(keyBar) + "的调号变化");
  if (tempoBar > 0) add(from(tempoBar) + "的速度变化");
  if (percussion) add("打击乐声部");
  if (!tracksBeyondVoices.empty())
    add("第" + NumberListText(tracksBeyondVoices) + "音轨（乐谱最多" + std::to_string(mostVoices) + "个声部）");
  std::string text = "这首乐曲的以下内容没有调入：" + items + "。";
  if (metreBar > 0 || keyBar > 0 || tempoBar > 0) text += "\r\n乐谱全曲沿用开头的拍号、调号和速度。";
  return text;
}

// After an import whose file's first tempo (quarters a minute) lies
// outside what the score holds: the tempo the score took instead.
inline std::string MsgMidiTempoHeld(int fileTempo, int scoreTempo) {
  return "文件的速度为每分钟" + std::to_string(fileTempo) + "拍，乐谱的速度只能在20至600之间，已按" +
         std::to_string(scoreTempo) + "拍调入。";
}

// More music than the score's rows can hold: the voices whose notes from
// that bar of the file on were not written, and how many notes they were.
inline std::string MsgMidiScoreFull(const std::vector<int>& voices, int bar, int notes) {
  return "乐谱已经达到最大行数，" + VoiceListText(voices) + "从第" + std::to_string(bar) + "小节起的" +
         (notes > 0 ? std::to_string(notes) + "个" : std::string()) + "音符没有调入。";
}

// Notes of the file the score could not write, for one reason: how many,
// from which bar of the file.
struct NotesLeftOutText {
  int notes = 0;
  int bar = 0;
};

// Why notes were left out, as that message names it.
inline constexpr const char* MsgMidiNotesCrowded = "小节中的音符太密，排不下";
inline constexpr const char* MsgMidiNotesNoRoom = "同一位置容不下更多的音";
inline constexpr const char* MsgMidiNotesOutOfRange = "音太高或太低，记不下";
inline constexpr const char* MsgMidiNotesMerged = "与别的音符重叠或挤在一起";

// After an import that left notes out of bars it wrote: those of bars too
// crowded for their row's columns, of chords past what a column holds, of
// keys the notation cannot write, and those merged away before (a key
// struck again while it sounds, a run too fast for its grace notes).
inline std::string MsgMidiNotesLeftOut(NotesLeftOutText crowded, NotesLeftOutText noRoom, NotesLeftOutText outOfRange,
                                       NotesLeftOutText merged = {}) {
  std::string items;
  auto add = [&items](NotesLeftOutText left, const char* why) {
    if (left.notes <= 0) return;
    items += (items.empty() ? "" : "，") + ("从第" + std::to_string(left.bar) + "小节起的" + std::to_string(left.notes) +
                                            "个音符（" + why + "）");
  };
  add(crowded, MsgMidiNotesCrowded);
  add(noRoom, MsgMidiNotesNoRoom);
  add(outOfRange, MsgMidiNotesOutOfRange);
  add(merged, MsgMidiNotesMerged);
  return "以下音符没有调入：" + items + "。";
}

}  // namespace lor
