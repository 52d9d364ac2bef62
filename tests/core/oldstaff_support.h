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
  for (float v : {static_cast<float>(shape.voices), 0.0f, 96.0f, 0.0f, 3.0f, 4.0f, static_cast<float>(shape.lastRow)}) {
    w.Num(v);
    w.EndLine();
  }
  for (const char* t : {"作曲", "作词", "", "旧标题"}) {
    w.Str(t);
    w.EndLine();
  }
  for (int i = 0; i < 16; ++i) {
    w.Int(0);
    w.EndLine();
  }
  for (int v = 0; v <= shape.voices; ++v) {
    for (int i = 0; i < 5; ++i) w.Int(i == 4 ? (v == shape.drumVoice ? 1 : 0) : (v == 0 && i == 0 ? 40 : 100));
    w.EndLine();
  }
  for (int i = 0; i < 16; ++i) w.Int(64);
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

}  // namespace lor
