// The brackets of the stored first endings (tests/playback/StoredFirstEndings.h,
// "|: 1 2 | 3 5 :| 4 3 |" with the "1." from the 3) as a musician reads
// them on the page: the bracket ends where the player ends the ending. An
// end mark on the repeat's bar line or past it (on the 4, where the music
// goes on) gives a bracket to that bar line, hooked there; an end mark on
// the ending's last note (the 5) a bracket to that note, as it always had.
#pragma once

#include <QImage>
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Settings.h"
#include "platform/Rounding.h"
#include "platform/qt/QtSurface.h"
#include "render/Coordinates.h"
#include "tests/playback/StoredEndingTable.h"
#include "tests/render/ImageCompare.h"
#include "tools/renderpage/RenderSession.h"

#include <gtest/gtest.h>

namespace lor::test {

struct StoredEndingBracket {
  const char* name;
  int endColumn;  // where the bracket ends
};

// The ending's first note (the 3), where its bracket starts.
inline constexpr int kStoredEndingStartColumn = 7;

inline constexpr StoredEndingBracket kStoredEndingBrackets[] = {
    {"first_ending_to_repeat_bar", 9}, {"first_ending_to_last_note", 8}, {"first_ending_to_resuming_note", 9}};

// The right end (pixels) of the bracket drawn from `startX`: the longest
// run of ink along a row of the picture whose left end stands within
// `slack` pixels of startX and that is at least `least` pixels long; and
// whether a hook hangs from that end. None when no such run is drawn.
struct DrawnBracket {
  int right = 0;
  bool hooked = false;
};

inline std::optional<DrawnBracket> BracketFrom(const QImage& picture, int startX, int least, int slack) {
  const QImage grey = Grey(picture);
  const auto dark = [&grey](int x, int y) { return grey.rect().contains(x, y) && grey.constScanLine(y)[x] < 128; };
  std::optional<DrawnBracket> found;
  int longest = least - 1, lineY = 0;
  for (int y = 0; y < grey.height(); ++y)
    for (int x = std::max(0, startX - slack); x <= startX + slack; ++x) {
      if (!dark(x, y) || dark(x - 1, y)) continue;
      int end = x;
      while (dark(end + 1, y)) ++end;
      if (end - x > longest) {
        longest = end - x;
        lineY = y;
        found = DrawnBracket{end, false};
      }
    }
  if (!found) return found;
  // A hook: ink straight down from the line's end, clear of its thickness.
  for (int x = found->right - slack; x <= found->right; ++x)
    found->hooked = found->hooked || (dark(x, lineY + slack + 1) && dark(x, lineY + slack + 2));
  return found;
}

// A drawing of a stored score's first page: on the screen, in the preview
// or enlarged through the print path.
struct PageDrawing {
  std::string what;
  QImage page;
  double twipsPerPixel = 15;
};

// Opens the stored score `file` of the program's fixtures under the
// source tree, its control marks hidden as on paper.
inline void OpenStoredEnding(RenderSession& session, const std::string& file) {
  std::string error;
  EXPECT_TRUE(session.Load(std::string(LOR_SOURCE_DIR) + "/" + file, error)) << error;
  Settings[si::HideControlMarks] = 1;
}

// The first page in the print preview, as the session's zoom draws it.
inline PageDrawing PreviewDrawing(RenderSession& session) {
  QtSurface preview(1, 1);
  session.DrawPagePrinted(0, preview);
  return {"preview", preview.RetainedImage().copy()};
}

// The program's drawings of the first page of the stored score `name` at
// `zoom` %.
using StoredScorePages = std::function<std::vector<PageDrawing>(const std::string& name, int zoom)>;

// Every drawing at 100 % and 200 % shows each stored ending's bracket from
// its first note to where it ends, hooked there; the score with its end
// mark on the resuming note draws the very page of the one with its end
// mark on the repeat's bar line.
inline void ExpectStoredEndingBracketsEndWherePlayed(const StoredScorePages& pages) {
  for (const int zoom : {100, 200}) {
    std::vector<PageDrawing> toRepeatBar;
    for (const StoredEndingBracket& ending : kStoredEndingBrackets) {
      const std::vector<PageDrawing> drawn = pages(ending.name, zoom);
      for (const PageDrawing& d : drawn) {
        SCOPED_TRACE(std::string(ending.name) + ", " + d.what + " at " + std::to_string(zoom) + " %");
        const auto pixel = [&d](int column) { return RoundHalfEven(ColumnToX(column, 0) / d.twipsPerPixel); };
        const int start = pixel(kStoredEndingStartColumn), end = pixel(ending.endColumn);
        const int slack = RoundHalfEven(30 / d.twipsPerPixel);  // two pixels of the screen at 100 %
        const auto bracket = BracketFrom(d.page, start, (end - start) * 3 / 4, slack);
        ASSERT_TRUE(bracket.has_value());
        EXPECT_NEAR(bracket->right, end, slack);
        EXPECT_TRUE(bracket->hooked) << "a closing hook at its end";
      }
      if (std::string(ending.name) == "first_ending_to_repeat_bar") toRepeatBar = drawn;
      if (std::string(ending.name) != "first_ending_to_resuming_note") continue;
      ASSERT_EQ(drawn.size(), toRepeatBar.size());
      for (std::size_t i = 0; i < drawn.size(); ++i)
        EXPECT_EQ(DifferingShare(drawn[i].page, toRepeatBar[i].page), 0.0)
            << drawn[i].what << " at " << zoom << " %: the page of the end mark on the repeat's bar line";
    }
  }
}

// Every stored score of the table (tests/playback/StoredEndingTable.h), in
// every drawing at 100 % and 200 %: the first ending's bracket runs from
// its first note to where the music leaves the ending, hooked there, and
// no further but for a second ending going on from there; a second
// ending's runs from its start to its end mark.
inline void ExpectEveryStoredEndingBracketEndsWherePlayed(const StoredScorePages& pages) {
  for (const int zoom : {100, 200})
    for (const EndingScore& score : EveryEndingScore())
      for (const PageDrawing& d : pages(score.file, zoom)) {
        SCOPED_TRACE(score.file + ", " + d.what + " at " + std::to_string(zoom) + " %");
        const auto pixel = [&d](int column) { return RoundHalfEven(ColumnToX(column, 0) / d.twipsPerPixel); };
        const int slack = RoundHalfEven(30 / d.twipsPerPixel);
        for (std::size_t i = 0; i < score.endings.size(); ++i) {
          const EndingScore::Ending& ending = score.endings[i];
          // A first and a second ending; the many endings of a score of
          // more are drawn alike.
          if (i >= 2) break;
          // A second ending that starts where the first ends draws on from
          // the first's line.
          if (i > 0 && ending.start == score.endings[i - 1].bracketEnd) continue;
          int end = ending.bracketEnd;
          if (i + 1 < score.endings.size() && score.endings[i + 1].start == end) end = score.endings[i + 1].bracketEnd;
          const int from = pixel(ending.start), to = pixel(end);
          const auto bracket = BracketFrom(d.page, from, (to - from) * 3 / 4, slack);
          ASSERT_TRUE(bracket.has_value()) << ending.label;
          EXPECT_NEAR(bracket->right, to, slack) << ending.label;
          EXPECT_TRUE(bracket->hooked) << ending.label << ": a closing hook at its end";
        }
      }
}

}  // namespace lor::test
