// Damaged "zuz#2.5" files through the import both programs have
// (ImportOldStaffFile): refused with a message, or converted, saved beside
// the old file and read back. Built with the sanitizers.
#include <filesystem>
#include <string>

#include "core/OldStaffFile.h"
#include "tests/core/editcopy_support.h"
#include "tests/core/oldstaff_fuzz.h"

namespace lor {
namespace {

class OldStaffFuzz : public EditScoreTest {};

TEST_F(OldStaffFuzz, DamagedOldFilesAreRefusedOrImportedSafely) {
  FuzzOldStaffImport(dir_, kOldStaffTag, 20261214, 200, [](const std::string& file) {
    // Each round converts into a new file beside the old one.
    std::filesystem::remove(ConvertedScoreFileName(file));
    std::string path = file;
    return ImportOldStaffFile(path);
  });
}

}  // namespace
}  // namespace lor
