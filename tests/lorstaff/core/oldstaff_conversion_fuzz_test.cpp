// Damaged "zuz#" files through Lorstaff's conversion into numbered notes
// (LoadOldStaffFile): refused with a message, or converted and saved as a
// score that reads back. Built with the sanitizers.
#include <string>

#include "lorstaff/core/OldStaffConversion.h"
#include "tests/core/editcopy_support.h"
#include "tests/core/oldstaff_fuzz.h"

namespace lor {
namespace {

class OldStaffConversionFuzz : public EditScoreTest {};

TEST_F(OldStaffConversionFuzz, DamagedOldFilesAreRefusedOrConvertedSafely) {
  for (const char* tag : {"zuz#2.0", "zuz#2.5"}) {
    FuzzOldStaffImport(dir_, tag, 20261215, 150,
                       [](const std::string& path) { return lorstaff::LoadOldStaffFile(path); });
  }
}

}  // namespace
}  // namespace lor
