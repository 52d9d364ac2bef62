// What the player needs from the main window. The window installs these
// at start; an entry left empty is skipped, so the player also runs
// without a window (tests, headless use).
#pragma once

#include <functional>
#include <string>

namespace lor {

enum class PlayState { Idle, Playing, Paused };

struct PlayerWindowHooks {
  // Moves the right end of play-cursor line 0..6 to x (twips); the score
  // picture stops keeping its drawing so the line can move freely.
  std::function<void(int line, double x)> SetCursorLineEnd;
  // Puts the seven cursor lines back at the starts of the shown rows.
  std::function<void()> ResetCursorLines;
  std::function<void()> ShowCursorLines;
  std::function<void()> HideCursorLines;
  // Sets the page scroll bar to the display row and redraws the page from
  // it when that differs from the row shown first.
  std::function<void(int displayRow)> ScrollPageTo;
  // The start box: the 1-based row a fresh play starts from.
  std::function<std::string()> StartRowText;
  // The play buttons, the status text and the window's timer.
  std::function<void(PlayState state)> ShowPlayState;
};

inline PlayerWindowHooks PlayerWindow;

}  // namespace lor
