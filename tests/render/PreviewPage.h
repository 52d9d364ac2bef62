// A preview page of the score drawn on a picture the test keeps, as the
// preview window asks the print job for it.
#pragma once

#include <cstdint>

#include "core/Settings.h"
#include "platform/RecordingSurface.h"
#include "render/PrintJob.h"
#include "render/PrintTarget.h"

#include <gtest/gtest.h>

namespace lor::test {

// Draws preview page `page` (0 the first) on `picture`; the print target
// and kind are cleared after.
inline void DrawPreviewPage(Surface& picture, std::int32_t page) {
  Settings[si::PreviewPage] = static_cast<float>(page);
  PrintTarget = &picture;
  PrintKind = 4;
  EXPECT_EQ(PrintScore(), PrintOutcome::Printed);
  PrintTarget = nullptr;
  PrintKind = 0;
}

}  // namespace lor::test
