// The placement routine: a point on the score picture becomes an edit of
// ScoreGrid with the armed tool, the region modes or a two-click mark.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/ProgramState.h"

namespace lor {

// The point of the last left release on the score picture, in twips; the
// callers store it before calling PlaceSymbolAtPoint.
struct PicturePoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
};
inline PicturePoint PlacementPoint;

// Each program defines this: lornum/edit/PlaceSymbolAtPoint.cpp, lorstaff/edit/PlaceSymbolAtPoint.cpp.
// Places at PlacementPoint. stackChords 0: a note replaces slot 23 of the
// column; non-zero: a note stacks into the column's chord.
void PlaceSymbolAtPoint(int stackChords);

// What the text window gives back: the typed text and its font.
struct TextObjectInput {
  std::string text;
  std::string face;
  bool bold = false;
  bool italic = false;
  double size = 12;
};

// The window side of the placement; entries left empty are skipped.
struct PlaceUiHooks {
  // Height of the score picture in twips (clicks in its bottom 300 twips
  // are ignored).
  std::function<double()> PictureHeight;
  // Puts a text into the text window's box (an existing text object that
  // the text tool clicks again).
  std::function<void(const std::string& text)> SetTextBoxText;
  // Shows the text window modally beside the cell; returns what it holds
  // when it closes (an empty text when it was closed without one).
  std::function<TextObjectInput(int column, int slot, int row)> AskTextObject;
  // The grace-note window, shown modally for GraceTargetCell.
  std::function<void()> ShowGraceWindow;
  // The conversion window took a picked cell (ConvertPick): bring the
  // conversion window back.
  std::function<void()> ReturnToConvertWindow;
  // Stamps glyph `glyph` of the atlas centred at (px, py) pixels on the
  // score picture, on screen and in its retained image, after putting the
  // background under the tool-cursor sprite back.
  std::function<void(double px, double py, int glyph)> StampToolGlyph;
  // The key tool's whole action at the clicked cell (the key routine of the
  // notation marks, which opens its own undo step and redraws).
  std::function<void(int column, int slot, int row)> ConvertVoiceToPercussion;
};
inline PlaceUiHooks PlaceUi;

// The stored form of a text object: text~face~bold~italic~size~. A "~" in
// the typed text becomes a full-width "～" so that the fields stay apart.
std::string TextObjectRecord(const TextObjectInput& input);

}  // namespace lor
