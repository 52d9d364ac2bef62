// The button table as the program finds it at start, before anything has
// reset it: a test program of its own so no other test touches it first.
#include <gtest/gtest.h>

#include "edit/ToolbarButtons.h"

namespace lor {
namespace {

TEST(ToolbarButtonsAtStart, AllButUndoRedoPauseAndResumeStartEnabledAndUp) {
  for (int key = -19; key <= 340; ++key) {
    if (!ToolbarKeyHasButton(key)) continue;
    const bool waiting = key == 5 || key == 6 || key == 53 || key == 54;
    EXPECT_EQ(ToolbarButtonEnabled(key), !waiting) << "a" << key;
    EXPECT_FALSE(ToolbarButtonPressed(key)) << "a" << key;
  }
}

}  // namespace
}  // namespace lor
