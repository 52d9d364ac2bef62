// The ink of numbered notes on a staff row (an old staff file read as
// numbered notes): the digit, its octave dots above or below and its
// duration underlines. The staff page draws the dots and underlines at
// these depths, and the marks that stand over or under a column's notes
// (octave lines) keep clear of the ink they give.
#pragma once

#include <cstdint>
#include <vector>

namespace lor {

// Below a digit's centre, in digit half-heights: the depths of its low
// octave dots (a mark on the digit's underline slot moves them below the
// underlines); the heights of its high dots; the depth of its k-th
// underline (k from 0).
std::vector<double> LowOctaveDotDepths(int octaves, std::int16_t underlines);
double HighOctaveDotHeight(int k);
double UnderlineDepth(int k);

// The top and bottom in twips of the ink of the numbered notes of a column
// of the grid row drawn on the display row, how far it reaches left and
// right of the column's x, and whether its highest or lowest ink is an
// octave dot; top above bottom only when the column holds one.
struct VerticalInk {
  double top = 1e9;
  double bottom = -1e9;
  double halfWidth = 0;
  bool dotOnTop = false;
  bool dotAtBottom = false;
};

// Each program defines this: lornum/render/ColumnNumberedInk.cpp, lorstaff/render/ColumnNumberedInk.cpp.
// Each draws its numbered notes its own way: Lornum's octave dots make room
// for the underlines of the note's value and its chord stacks spread apart,
// Lorstaff's dots make room for underline cells of their own.
VerticalInk ColumnNumberedInk(int column, int row, int displayRow);

}  // namespace lor
