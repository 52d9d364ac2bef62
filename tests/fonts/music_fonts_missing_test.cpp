// Registering from a folder that lacks font files reports it and keeps the
// program going; the fonts that are there still become available.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/qt/MusicFonts.h"
#include "platform/qt/QtApplication.h"
#include "tests/TempFolder.h"

namespace lor {
namespace {

namespace fs = std::filesystem;

const fs::path kBuiltFonts = fs::path(LOR_BINARY_DIR) / "fonts";

TEST(MusicFontsMissing, MissingOrDamagedFilesAreReported) {
  EnsureApplication();
  const test::TempFolder folder("lor_fonts_missing");
  const fs::path& scratch = folder.path();

  EXPECT_FALSE(RegisterMusicFonts(scratch));
  EXPECT_FALSE(FontFaceInstalled("Lorfontw1"));

  fs::copy_file(kBuiltFonts / "Lorfontw1.ttf", scratch / "Lorfontw1.ttf");
  std::ofstream(scratch / "Lorfontw2.ttf") << "not a font";
  EXPECT_FALSE(RegisterMusicFonts(scratch));
  EXPECT_TRUE(FontFaceInstalled("Lorfontw1"));
  EXPECT_FALSE(FontFaceInstalled("lorfontw1"));  // face names compare exactly
  EXPECT_FALSE(FontFaceInstalled("Lorfontw2"));
  EXPECT_FALSE(FontFaceInstalled("Lorfontw3"));
  EXPECT_FALSE(AddFontFile(scratch / "Lorfontw2.ttf"));

  EXPECT_TRUE(RegisterMusicFonts(kBuiltFonts));
  EXPECT_TRUE(FontFaceInstalled("Lorfontw2"));
  EXPECT_TRUE(FontFaceInstalled("Lorfontw3"));
}

}  // namespace
}  // namespace lor
