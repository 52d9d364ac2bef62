#pragma once
// The desktop's top-level windows through the X server the program shows
// on: listed with their titles, and one brought to the front. On any other
// display (the offscreen platform of the tests) there are none.
#include <cstdint>
#include <string>
#include <vector>

namespace lor {

struct DesktopWindow {
  std::uintptr_t handle = 0;
  bool owned = false;  // a dialog that another window owns
  std::string title;
};

// The managed windows in the window manager's order (the children of the
// root window without one); windows without a title are left out.
std::vector<DesktopWindow> ListDesktopWindows();

// Brings the window to the front, restored from an icon, and gives it the
// focus. False when there is no X server to ask.
bool BringWindowForward(std::uintptr_t handle);

}  // namespace lor
