#pragma once
// Old staff files ("zuz#…") for the import and conversion tests: a header,
// voices, pans and lyrics, then the given six-number cell records.
#include <string>
#include <vector>

#include "platform/ItemFile.h"

namespace lor {

struct Record {
  int column, slot, tuplet, duration, code, row;
};

struct OldFileShape {
  std::string tag = "zuz#2.5";
  int voices = 1;
  int lastRow = 15;
  int drumVoice = -1;  // the voice whose percussion flag is 1; -1: none
  float tempo = 96, denominator = 4;
  float program = 40;  // voice 0's
  float pan = 64;      // the last channel's
  bool cutInHeader = false;
};

// An old staff file of the shape with the given cell records; the lyrics
// are written only under the tag "zuz#2.5".
inline std::string OldFile(const std::vector<Record>& records, const OldFileShape& shape = {}) {
  ItemWriter w;
  w.Str(shape.tag);
  w.EndLine();
  for (const char* t : {"标题", "版权", "附加"}) {
    w.Str(t);
    w.EndLine();
  }
  for (float v : {static_cast<float>(shape.voices), 0.0f, shape.tempo, 0.0f, 3.0f, shape.denominator,
                  static_cast<float>(shape.lastRow)}) {
    w.Num(v);
    w.EndLine();
  }
  if (shape.cutInHeader) return w.Bytes();
  for (const char* t : {"作曲", "作词", "", "旧标题"}) {
    w.Str(t);
    w.EndLine();
  }
  for (int i = 0; i < 16; ++i) {
    w.Int(0);
    w.EndLine();
  }
  for (int v = 0; v <= shape.voices; ++v) {
    w.Num(v == 0 ? shape.program : 100);
    for (int i = 1; i < 5; ++i) w.Int(i == 4 ? (v == shape.drumVoice ? 1 : 0) : 100);
    w.EndLine();
  }
  for (int i = 0; i < 16; ++i) w.Num(i == 15 ? shape.pan : 64);
  w.EndLine();
  if (shape.tag == "zuz#2.5") {
    for (int row = 0; row <= shape.lastRow; ++row) {
      w.Str(row == 0 ? "歌词" : "");
      w.EndLine();
    }
  }
  for (const Record& r : records) {
    for (int v : {r.column, r.slot, r.tuplet, r.duration, r.code, r.row}) w.Int(v);
    w.EndLine();
  }
  return w.Bytes();
}

// Old files whose values the program cannot take, and the reason each
// refusal gives.
struct RefusedOldFile {
  const char* what;
  OldFileShape shape;
  const char* reason;
};
inline const std::vector<RefusedOldFile>& RefusedOldFiles() {
  static const std::vector<RefusedOldFile> files = {
      {"voice program 1E+38", {.program = 1e38f}, "音色超出范围"},
      {"tempo 3E+9", {.tempo = 3e9f}, "速度超出范围"},
      {"metre over 0", {.denominator = 0}, "拍号分母超出范围"},
      {"pan 1E+38", {.pan = -1e38f}, "声像超出范围"},
      {"header cut short", {.cutInHeader = true}, "文件不完整"},
  };
  return files;
}

}  // namespace lor
