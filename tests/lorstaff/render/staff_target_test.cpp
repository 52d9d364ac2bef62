// Where Lorstaff's staff drawing goes: the main window's canvas, the print
// target while printing, characters placed in the target's own pixels.
#include "render/staff/StaffTarget.h"

#include <stdexcept>

#include "lorstaff/render/OutputDevice.h"
#include "platform/RecordingSurface.h"
#include "render/PrintTarget.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

TEST(StaffTargetTest, ScreenOrPrintTarget) {
  RecordingSurface screen(800, 600);
  RecordingSurface printer(4800, 6800, 2.4, true);
  lorstaff::MainCanvas = &screen;
  EXPECT_EQ(&StaffSurface(), &screen);
  {
    PrintModeScope printing(1, &printer);
    EXPECT_EQ(&StaffSurface(), &printer);
  }
  EXPECT_EQ(&StaffSurface(), &screen);
  EXPECT_EQ(StaffScale(), 1.0);

  StaffTextOut(screen, 1500, 300, 65);
  StaffTextOut(printer, 1500, 300, 65);
  StaffTextOut(printer, 1500, 300, 256);
  ASSERT_EQ(screen.CallsOf("TextOutA").size(), 1u);
  EXPECT_EQ(screen.CallsOf("TextOutA")[0].args, (std::vector<double>{100, 20, 65}));
  ASSERT_EQ(printer.CallsOf("TextOutA").size(), 1u);
  EXPECT_EQ(printer.CallsOf("TextOutA")[0].args, (std::vector<double>{625, 125, 65}));

  lorstaff::MainCanvas = nullptr;
  EXPECT_THROW(StaffSurface(), std::logic_error);
}

}  // namespace
}  // namespace lor
