// A drawn page written as the developer tool writes it (a PNG file) and
// read back, in a folder of the test's own; a copy stays in the screenshot
// folder for a person to look at.
#pragma once

#include <QImage>
#include <QString>
#include <string>

#include "tests/ScreenshotFolder.h"
#include "tests/TempFolder.h"
#include "tools/renderpage/RenderSession.h"

namespace lor::test {

// False, the picture left as it was, when the file cannot be written.
inline bool SaveAndReadBack(const RenderSession& session, const std::string& name, QImage& picture) {
  const TempFolder folder("lor_page_picture");
  const std::filesystem::path file = folder / name;
  if (!session.SavePng(file)) return false;
  picture = QImage(QString::fromStdString(file.string()));
  KeepInScreenshotFolder(file, name);
  return true;
}

}  // namespace lor::test
