// The print job of either program run without a printer: every page it
// offers printed on an A4 sheet, upright or turned in the printer dialog,
// the pages counted.
#pragma once

#include <cstdint>

#include "platform/RecordingSurface.h"
#include "render/PrintJob.h"
#include "render/PrintTarget.h"

#include <gtest/gtest.h>

namespace lor::test {

// Prints the score on `printer` with the printer hooks set before, which
// are cleared after.
inline void PrintOn(Surface& printer) {
  PrintTarget = &printer;
  PrintKind = 1;
  EXPECT_EQ(PrintScore(), PrintOutcome::Printed);
  PrintTarget = nullptr;
  PrintKind = 0;
  PrintHooks = PrintJobHooks{};
}

// The pages a job prints of the score, on the layout's upright sheet or on
// a sheet turned in the printer dialog.
inline int PrintedPages(bool turned) {
  RecordingSurface printer{794, 1123, 2.4, true};
  PrintHooks = PrintJobHooks{};
  PrintHooks.ChoosePages = [](std::int32_t, PageChoice&) { return true; };
  PrintHooks.ChosenPaper = [turned] { return turned ? PageSize{16838, 11906} : PageSize{11906, 16838}; };
  int pages = 1;
  PrintHooks.NewPage = [&pages] { ++pages; };
  PrintHooks.EndDoc = [] { return true; };
  PrintOn(printer);
  return pages;
}

}  // namespace lor::test
