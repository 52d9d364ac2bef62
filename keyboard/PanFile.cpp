/*
 * Turns the keyboard recording in memory into the text of a recording file and back. Saving runs
 * from the two record lists and their counts in Settings through FormatPanFile into one atomic
 * write. Loading goes through a separate PanRecording: the bytes are parsed completely first, and
 * InstallPanRecording then replaces the lists and the counts together. Records count from 1 in the
 * lists but from 0 in the vectors, so each copy shifts the index by one.
 */
#include "keyboard/PanFile.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

#include "core/Settings.h"
#include "keyboard/KeyboardRecorder.h"
#include "platform/AtomicFile.h"
#include "platform/ItemFile.h"

namespace lor {

namespace {

constexpr int kHeaderItems = 12;

// The key events from 1 on, up to the first whose time is 0: in the file a
// time of 0 ends the key events, so none after it could be read back.
template <typename Write>
void EachRecordedKey(Write write) {
  // Limited to the list's last index, so a count larger than the list cannot lead past its end.
  const int count = std::min(Settings.Int(si::RecordingEventCount), RecordedKeys.Last());
  for (int i = 1; i <= count; ++i) {
    if (RecordedKeys[i].TimeMs == 0) return;
    write(RecordedKeys[i]);
  }
}

// Every recorded message, a time of 0 among them too: the messages run to
// the end of the file.
template <typename Write>
void EachRecordedMessage(Write write) {
  const int count = std::min(Settings.Int(si::RecordingMessageCount), RecordedMessages.Last());
  for (int i = 1; i <= count; ++i) write(RecordedMessages[i]);
}

// The comma-separated whole numbers of one line, blanks around them allowed.
bool SplitNumbers(std::string_view line, std::vector<std::int64_t>& out) {
  // The loop returns true only straight after a number, so an empty line and a trailing comma as
  // in "1,2," are both refused. On false, `out` may hold the numbers read so far.
  out.clear();
  std::size_t p = 0;
  for (;;) {
    while (p < line.size() && (line[p] == ' ' || line[p] == '\t')) ++p;
    std::int64_t value = 0;
    const char* begin = line.data() + p;
    const char* end = line.data() + line.size();
    // from_chars accepts a minus sign but no plus, so a plus is stepped over by hand.
    if (begin < end && *begin == '+') ++begin;
    const auto [next, ec] = std::from_chars(begin, end, value);
    // A number too large for 64 bits fails here too.
    if (ec != std::errc() || next == begin) return false;
    out.push_back(value);
    p = static_cast<std::size_t>(next - line.data());
    while (p < line.size() && (line[p] == ' ' || line[p] == '\t')) ++p;
    if (p == line.size()) return true;
    if (line[p] != ',') return false;
    ++p;
  }
}

// Tested on the 64-bit value before it is narrowed; otherwise 40000 would quietly turn into
// -25536.
bool Fits16(std::int64_t v) { return v >= std::numeric_limits<std::int16_t>::min() && v <= std::numeric_limits<std::int16_t>::max(); }
bool Fits32(std::int64_t v) { return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max(); }

std::string AtLine(std::size_t line, const std::string& what) { return "第 " + std::to_string(line) + " 行" + what; }

}  // namespace

std::string FormatPanFile() {
  ItemWriter w;
  w.Int(Settings.Int(si::RecordedKeyBlocks));
  w.Int(Settings.Int(si::RecordedMessageBlocks));
  for (int i = 2; i < kHeaderItems; ++i) w.Int(0);
  w.EndLine();
  EachRecordedKey([&w](const KeyboardRecord& r) {
    w.Int(r.Key);
    w.Int(r.PcKeyCode);
    w.Int(r.TimeMs);
    w.EndLine();
  });
  // Written even when there are no key events. Without this line the parser would take the first
  // message for a key event and refuse it for having two numbers instead of three.
  w.Int(0);
  w.Int(0);
  w.Int(0);
  w.EndLine();
  EachRecordedMessage([&w](const KeyboardRecord& r) {
    w.Int(r.TimeMs);
    w.Int(r.Message);
    w.EndLine();
  });
  return w.TakeBytes();
}

bool ParsePanFile(std::string_view bytes, PanRecording& out, std::string& why) {
  // Starts from an empty recording. After a failure it may be partly filled, so callers must use
  // it only when the result is true.
  out = PanRecording{};
  std::vector<std::string_view> lines;
  for (std::size_t start = 0; start < bytes.size();) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(start, end - start);
    // Lines ending in CR LF and in LF alone both read the same.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  while (!lines.empty() && lines.back().find_first_not_of(" \t") == std::string_view::npos) lines.pop_back();
  if (lines.empty()) {
    why = "文件是空的";
    return false;
  }

  std::vector<std::int64_t> items;
  // The ten items after the counts must be numbers, but their values are not looked at.
  if (!SplitNumbers(lines[0], items) || items.size() != kHeaderItems) {
    why = AtLine(1, "不是录音文件的文件头");
    return false;
  }
  // The counts are checked against a bound of their own, not against the
  // file's size: a file read in is written back shorter (without blanks and
  // leading zeros), and must read again with the same counts.
  for (int i = 0; i < 2; ++i) {
    if (items[static_cast<std::size_t>(i)] < 0 || items[static_cast<std::size_t>(i)] > kMaxPanBlocks) {
      why = AtLine(1, "的记录块数与文件大小不符");
      return false;
    }
  }
  out.keyBlocks = static_cast<int>(items[0]);
  out.messageBlocks = static_cast<int>(items[1]);
  // InstallPanRecording sizes the lists by the same formula, so whatever passes these limits fits.
  // The two must change together.
  const std::size_t keyRoom = static_cast<std::size_t>(kRecordingBaseCapacity + kRecordingBlock * out.keyBlocks);
  const std::size_t messageRoom = static_cast<std::size_t>(kRecordingBaseCapacity + kRecordingBlock * out.messageBlocks);

  std::size_t n = 1;
  for (; n < lines.size(); ++n) {
    if (!SplitNumbers(lines[n], items) || items.size() != 3) {
      why = AtLine(n + 1, "不是“音,键,时间”三个数");
      return false;
    }
    // The time alone marks the end, before any range check on the other two numbers. Stepping past
    // the line lets the message loop begin at the right place; if no such line comes, the whole
    // rest is key events and there are no messages.
    if (items[2] == 0) {
      ++n;
      break;
    }
    if (!Fits16(items[0]) || !Fits16(items[1]) || !Fits32(items[2])) {
      why = AtLine(n + 1, "的数值超出范围");
      return false;
    }
    // Checked before adding: with room for N records, the Nth is still taken and the next refused.
    if (out.keys.size() == keyRoom) {
      why = AtLine(n + 1, "超出了文件头所说的按键记录容量");
      return false;
    }
    // The file has key, key code, time, but the record has the time second: "40,65,1200" becomes
    // key 40, time 1200, key code 65. The message field stays 0.
    out.keys.push_back({static_cast<std::int16_t>(items[0]), static_cast<std::int32_t>(items[2]),
                        static_cast<std::int16_t>(items[1]), 0});
  }
  for (; n < lines.size(); ++n) {
    if (!SplitNumbers(lines[n], items) || items.size() != 2) {
      why = AtLine(n + 1, "不是“时间,消息”两个数");
      return false;
    }
    if (!Fits32(items[0]) || !Fits32(items[1])) {
      why = AtLine(n + 1, "的数值超出范围");
      return false;
    }
    if (out.messages.size() == messageRoom) {
      why = AtLine(n + 1, "超出了文件头所说的消息记录容量");
      return false;
    }
    out.messages.push_back({0, static_cast<std::int32_t>(items[0]), 0, static_cast<std::int32_t>(items[1])});
  }
  return true;
}

// Expects a recording that ParsePanFile accepted, since the records are copied without another
// check of the room. The lists are created at full size before being filled.
void InstallPanRecording(const PanRecording& recording) {
  RecordedKeys.Create(kRecordingBaseCapacity + kRecordingBlock * recording.keyBlocks);
  RecordedMessages.Create(kRecordingBaseCapacity + kRecordingBlock * recording.messageBlocks);
  for (std::size_t i = 0; i < recording.keys.size(); ++i) RecordedKeys[static_cast<int>(i) + 1] = recording.keys[i];
  for (std::size_t i = 0; i < recording.messages.size(); ++i)
    RecordedMessages[static_cast<int>(i) + 1] = recording.messages[i];
  Settings[si::RecordedKeyBlocks] = static_cast<float>(recording.keyBlocks);
  Settings[si::RecordedMessageBlocks] = static_cast<float>(recording.messageBlocks);
  Settings[si::RecordingEventCount] = static_cast<float>(recording.keys.size());
  Settings[si::RecordingMessageCount] = static_cast<float>(recording.messages.size());
}

bool SavePiano(const std::filesystem::path& path, std::string& why) {
  // The whole text is built before the file is touched.
  return WriteFileAtomic(path, FormatPanFile(), &why);
}

bool LoadPiano(const std::filesystem::path& path, std::string& why) {
  std::string bytes;
  bool tooLarge = false;
  if (!ReadWholeFileUpTo(path, kMaxPanFileBytes, bytes, tooLarge, &why)) {
    // Other read failures keep the reason already in `why`. The shift by 20 turns bytes into
    // megabytes, 67108864 into 64.
    if (tooLarge) why = "文件大于 " + std::to_string(kMaxPanFileBytes >> 20) + " MB，不是本程序的录音文件（可能已损坏）";
    return false;
  }
  PanRecording recording;
  if (!ParsePanFile(bytes, recording, why)) return false;
  InstallPanRecording(recording);
  return true;
}

}  // namespace lor
