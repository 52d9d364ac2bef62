// What the tests of the titles and page-number windows share: the main
// window started once, a fresh score and heading for every test.
#pragma once

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "core/ProgramState.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "platform/RecordingSurface.h"
#include "render/PrintJob.h"
#include "tests/mainwin/MainWindowFixture.h"

#include <gtest/gtest.h>

namespace lor::test {

inline std::vector<std::string> PrintedTexts(const RecordingSurface& surface) {
  std::vector<std::string> texts;
  for (const auto& call : surface.CallsOf("Print")) texts.push_back(call.text);
  return texts;
}

inline bool Contains(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Within the few pixels of a window frame.
inline bool CentredOnScreen(const QWidget& window) {
  const QPoint screen = QGuiApplication::primaryScreen()->geometry().center();
  const QPoint centre = window.geometry().center();
  return std::abs(centre.x() - screen.x()) <= 3 && std::abs(centre.y() - screen.y()) <= 3;
}

class TitleWindowsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartMainWindow(); }
  void SetUp() override {
    FreshScore();
    ComposerText.clear();
    LyricistText.clear();
    ScoreTitle.clear();
    PrintPageOffset = 0;
    // The heading is drawn on the first page while its options are ticked.
    Settings[si::LayoutOptions + 6] = 0;
    Settings[si::LayoutOptions + 7] = 0;
  }
};

}  // namespace lor::test
