// Where the print tests start: a home of the test's own, whose documents
// folder takes the PDF files, and a score of full pages drawn by the
// off-screen render session, with no dialog answers left from before.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "core/ProgramState.h"
#include "core/Settings.h"
#include "mainwin/preview/PrinterDialog.h"
#include "platform/Dialogs.h"
#include "render/PrintJob.h"
#include "texts/MessageTexts.h"
#include "tests/render/ReferenceScores.h"
#include "tools/renderpage/RenderSession.h"

namespace lor::test {

inline RenderSession& PrintingSession() {
  static RenderSession session(MusicFontFolder(std::filesystem::path(LOR_BINARY_DIR) / "fonts"));
  return session;
}

// `home` made the home (HOME and XDG_CONFIG_HOME point into it), and a
// score of `rows` full rows, four to a page.
inline void StartPrintingScore(const std::filesystem::path& home, int rows) {
  ::setenv("HOME", home.c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
  PrintingSession();
  BuildFullPage(rows);
  Settings[si::LastRow] = static_cast<float>(rows - 1);
  PrintingSession().SetZoom(100, 4);
  dialogs::ClearQueue();
  dialogs::ClearAsked();
  dialogs::ClearPrinterAnswers();
  PrintPageOffset = 0;
  CurrentFileName.clear();
  FillMessageTexts();
}

}  // namespace lor::test
