// Registering from a folder that lacks font files reports it and keeps the
// program going; the fonts that are there still become available.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QString>
#include <filesystem>
#include <fstream>

#include "platform/qt/MusicFonts.h"
#include "platform/qt/QtApplication.h"

namespace lor {
namespace {

namespace fs = std::filesystem;

const fs::path kBuiltFonts = fs::path(LOR_BINARY_DIR) / "fonts";

bool Known(const char* family) {
  return QFontDatabase::families().contains(QString::fromUtf8(family));
}

TEST(MusicFontsMissing, MissingOrDamagedFilesAreReported) {
  EnsureApplication();
  const fs::path scratch = fs::temp_directory_path() / "lor_fonts_missing_test";
  fs::remove_all(scratch);
  fs::create_directories(scratch);

  EXPECT_FALSE(RegisterMusicFonts(scratch));
  EXPECT_FALSE(Known("Lorfontw1"));

  fs::copy_file(kBuiltFonts / "Lorfontw1.ttf", scratch / "Lorfontw1.ttf");
  std::ofstream(scratch / "Lorfontw2.ttf") << "not a font";
  EXPECT_FALSE(RegisterMusicFonts(scratch));
  EXPECT_TRUE(Known("Lorfontw1"));
  EXPECT_FALSE(Known("Lorfontw2"));
  EXPECT_FALSE(Known("Lorfontw3"));

  EXPECT_TRUE(RegisterMusicFonts(kBuiltFonts));
  EXPECT_TRUE(Known("Lorfontw2"));
  EXPECT_TRUE(Known("Lorfontw3"));
  fs::remove_all(scratch);
}

}  // namespace
}  // namespace lor
