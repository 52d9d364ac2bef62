// A page drawn with its lyrics and again with every syllable blanked: the
// ink the lyrics add, their verse lines, and the ink of the rest of the
// page under the syllables, for the tests that hold lyrics clear of every
// mark in both programs, and the verse those tests set under their notes.
// `dark` says which pixels are ink.
#pragma once

#include <QImage>
#include <string>
#include <utility>
#include <vector>

#include "core/PageGeometry.h"

namespace lor::test {

using IsDarkPixel = bool (*)(const QImage& image, int x, int y);

// A verse of one syllable under each of the columns (ascending).
inline std::string VerseUnder(const std::vector<int>& columns) {
  static const char* kSyllables[] = {"春", "风", "吹", "过", "田", "野", "花", "开", "山", "水"};
  std::string verse;
  int column = FirstNoteColumn, k = 0;
  for (int c : columns) {
    for (; column < c; ++column) verse += "  ";
    verse += kSyllables[k++ % 10];
    ++column;
  }
  return verse;
}

// `verse` with every syllable blanked: a Chinese syllable (three bytes)
// becomes the two blanks of its column, so the layout stays the same.
inline std::string BlankedVerse(const std::string& verse) {
  std::string blank;
  for (std::size_t i = 0; i < verse.size(); ++i)
    if (verse[i] == ' ') {
      blank += ' ';
    } else {
      blank += "  ";
      i += 2;
    }
  return blank;
}

// Black where `page` is dark and `rest` is not, white elsewhere.
inline QImage LyricInk(const QImage& page, const QImage& rest, IsDarkPixel dark) {
  QImage lyrics(page.size(), QImage::Format_Grayscale8);
  lyrics.fill(255);
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x)
      if (dark(page, x, y) && !dark(rest, x, y)) lyrics.setPixel(x, y, qRgb(0, 0, 0));
  return lyrics;
}

// The pixel rows that hold lyric ink, in runs: one run a verse line.
inline std::vector<std::pair<int, int>> LyricLines(const QImage& lyrics, IsDarkPixel dark) {
  std::vector<std::pair<int, int>> lines;
  for (int y = 0; y < lyrics.height(); ++y) {
    bool ink = false;
    for (int x = 0; x < lyrics.width() && !ink; ++x) ink = dark(lyrics, x, y);
    if (!ink) continue;
    if (!lines.empty() && y - lines.back().second <= 3)
      lines.back().second = y;
    else
      lines.emplace_back(y, y);
  }
  return lines;
}

// The dark pixels of `rest` over the verse line from `top` to `bottom` and
// the width of its syllables, two pixels round.
inline int InkUnderSyllables(const QImage& lyrics, const QImage& rest, int top, int bottom, IsDarkPixel dark) {
  int touched = 0;
  for (int x = 2; x < lyrics.width() - 2; ++x) {
    bool syllable = false;
    for (int y = top; y <= bottom && !syllable; ++y)
      for (int dx = -2; dx <= 2 && !syllable; ++dx) syllable = dark(lyrics, x + dx, y);
    if (!syllable) continue;
    for (int y = top - 2; y <= bottom + 2; ++y) touched += dark(rest, x, y) ? 1 : 0;
  }
  return touched;
}

}  // namespace lor::test
