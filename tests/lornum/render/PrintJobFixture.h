// The print job's fixture for numbered pages: a full page of rows, the
// screen's state to find back after a job, and a printer whose pages are
// recorded as they are drawn.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/ProgramState.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "lornum/render/PrintJob.h"
#include "platform/Dialogs.h"
#include "platform/RecordingSurface.h"
#include "render/PrintJob.h"
#include "render/PrintTarget.h"
#include "tests/lornum/render/NumberedPageSession.h"
#include "tests/render/ReferenceScores.h"

#include <gtest/gtest.h>

namespace lor::numbered_print {

using namespace lornum;

inline std::vector<std::string> Printed(const RecordingSurface& surface) {
  std::vector<std::string> texts;
  for (const auto& call : surface.CallsOf("Print")) texts.push_back(call.text);
  return texts;
}

inline bool Contains(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

class PrintJobTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::NumberedPageSession();
    test::BuildFullPage(24);
    Settings[si::LastRow] = 23;
    test::NumberedPageSession().SetZoom(100, 4);
    dialogs::ClearQueue();
    dialogs::ClearAsked();
    PrintHooks = PrintJobHooks{};
    PrintPageOffset = 0;
    CurrentFileName.clear();
    Settings[si::FirstShownRow] = 4;
  }
  void TearDown() override {
    PrintHooks = PrintJobHooks{};
    PrintTarget = nullptr;
    PrintKind = 0;
  }

  void ExpectScreenStateBack(std::int32_t rowSpacing) {
    EXPECT_EQ(PrintMode, 0);
    EXPECT_EQ(Settings[si::PrintingFlag], 0);
    EXPECT_EQ(Settings[si::ShowDurationCheck], 0);
    EXPECT_EQ(Settings[si::FirstShownRow], 4);
    EXPECT_EQ(RowSpacing, rowSpacing);
    for (int row = 0; row <= 23; ++row) EXPECT_EQ(ScoreGrid.Get(FirstColumn - 1, 45, row).Velocity, 0) << row;
  }

  RecordingSurface target_{794, 1123};
  RecordingSurface printer_{794, 1123, 2.4, true};
};

// Pages printed as they are drawn: a new page at each NewPage, the job's
// documents at each EndDoc.
struct PrintedJob {
  std::vector<std::vector<std::vector<std::string>>> documents;  // pages of each document
  std::vector<int> modeAtEnd;
};

inline void RecordPrinting(PrintedJob& job, RecordingSurface& printer) {
  job.documents.emplace_back();
  PrintHooks.NewPage = [&job, &printer] {
    job.documents.back().push_back(Printed(printer));
    printer.ClearCalls();
  };
  PrintHooks.EndDoc = [&job, &printer] {
    job.documents.back().push_back(Printed(printer));
    printer.ClearCalls();
    job.modeAtEnd.push_back(PrintMode);
    job.documents.emplace_back();
    return true;
  };
}

// Prints the score on `printer` with every page the printer dialog offers
// chosen, recording the pages into `job`; the last page offered.
inline std::int32_t PrintOfferingEveryPage(PrintedJob& job, RecordingSurface& printer) {
  PrintTarget = &printer;
  PrintKind = 1;
  std::int32_t offered = -1;
  PrintHooks.ChoosePages = [&offered](std::int32_t last, PageChoice&) {
    offered = last;
    return true;
  };
  RecordPrinting(job, printer);
  EXPECT_EQ(PrintScore(), PrintOutcome::Printed);
  return offered;
}

// A score of `systems` systems of `voices` numbered rows, each row a bar
// line and a few notes, and free rows after it as a score keeps them.
inline void BuildSystems(int systems, int voices) {
  test::NewNumberedScore();
  Settings[si::VoiceCount] = static_cast<float>(voices);
  const int rows = systems * voices;
  if (ScoreGrid.RowHi() < rows + 16) ScoreGrid.ResizeRows(rows + 16);
  Settings[si::LastRow] = static_cast<float>(rows + 7);
  for (int row = 0; row < rows; ++row) {
    for (int c = FirstNoteColumn; c < FirstNoteColumn + 12; c += 3)
      test::PutNote(c, row, {static_cast<std::uint8_t>((c + row) % 7 + 1), 12});
    test::PutBar(FirstNoteColumn + 12, row);
  }
}

}  // namespace lor::numbered_print
