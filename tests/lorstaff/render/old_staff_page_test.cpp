// An old staff file read as numbered notes (调五线谱) on a two-staff page,
// with the instruments' names shown: numbered notes from the first note
// column, an octave line over the first bar of each staff, against
// pictures a person has looked at, at 100 % and printed at 200 %.
// LOR_UPDATE_REFERENCES=1 writes the pictures afresh.
#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Settings.h"
#include "lorstaff/core/OldStaffConversion.h"
#include "platform/AtomicFile.h"
#include "render/PageOptions.h"
#include "tests/core/oldstaff_support.h"
#include "tests/lorstaff/render/StaffPageSession.h"
#include "tests/render/ImageCompare.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

namespace fs = std::filesystem;

// Layout option that hides the instrument names when 1.
constexpr int kHideInstrumentOption = 1182;

TEST(OldStaffPages, NumberedNotesAndOctaveLinesMatchReference) {
  test::StaffPageSession();
  // Old columns from 9 (the old first note column): eighths a fifth and
  // an octave up, a quarter, a half, a whole; an octave line (code 129 at
  // slot 16, 127 at slot 30) over the first bar of each staff.
  const std::vector<Record> records = {
      {9, 23, 72, 8, -1, 0},  {11, 23, 62, 8, -1, 0}, {13, 23, 64, 4, -1, 0}, {16, 23, 65, 2, -1, 0},
      {22, 23, 84, 1, -1, 0}, {9, 23, 48, 8, -1, 1},  {12, 23, 50, 8, -1, 1}, {9, 16, 0, 0, 129, 0},
      {18, 16, 0, 0, 129, 0}, {9, 30, 0, 0, 127, 1},  {18, 30, 0, 0, 127, 1},
  };
  const fs::path file = fs::path(LOR_BINARY_DIR) / "old_staff_page.mus";
  ASSERT_TRUE(WriteFileAtomic(file, OldFile(records, {.tag = "zuz#2.0", .voices = 2, .lastRow = 3})));
  ASSERT_TRUE(lorstaff::LoadOldStaffFile(file.string()));
  Settings[kHideInstrumentOption] = 0;
  InstrumentName = [](std::int32_t, bool) { return std::string("1-Piano"); };
  for (const int zoom : {100, 200}) {
    const std::string picture = zoom == 100 ? "old_staff_numbered" : "old_staff_numbered_200";
    SCOPED_TRACE(picture);
    test::StaffPageSession().SetZoom(100, 4);
    if (zoom == 100)
      test::StaffPageSession().DrawPage(0);
    else
      test::StaffPageSession().DrawPageEnlarged(0, zoom);
    const fs::path drawn = fs::path(LOR_BINARY_DIR) / (picture + ".png");
    ASSERT_TRUE(test::StaffPageSession().SavePng(drawn));
    const fs::path reference = fs::path(LOR_SOURCE_DIR) / "tests/lorstaff/render/reference" / (picture + ".png");
    const char* update = std::getenv("LOR_UPDATE_REFERENCES");
    if (update != nullptr && std::string(update) == "1") fs::copy_file(drawn, reference, fs::copy_options::overwrite_existing);
    const QImage expected(QString::fromStdString(reference.string()));
    ASSERT_FALSE(expected.isNull()) << reference;
    EXPECT_LT(test::DifferingShare(QImage(QString::fromStdString(drawn.string())), expected), 0.002);
  }
  InstrumentName = nullptr;
}

}  // namespace
}  // namespace lor
