/*
 * Draws scores through a shared render session and checks the pixels, the score data and the state
 * left behind. A typical test fetches the session, builds or loads a score into the program's
 * globals, sets the zoom, draws a page and then reads the retained image, so the score and zoom
 * must be in place before the draw. Settings, ScoreGrid, Pic0 and the hooks are global, so tests
 * that swap a surface or hook put the old one back before their locals go. Later tests run the
 * renderpage program as a separate process and compare its PNG with a page drawn here.
 */
#include <QImage>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <tuple>
#include <unistd.h>
#include <utility>
#include <vector>

#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/ScoreFile.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/SettingsSet.h"
#include "core/Startup.h"
#include "core/ToolState.h"
#include "lornum/core/StartupState.h"
#include "lornum/render/GlyphDrawing.h"
#include "lornum/render/OutputDevice.h"
#include "marks/BarLines.h"
#include "platform/Palette.h"
#include "platform/RecordingSurface.h"
#include "playback/PlayerState.h"
#include "playback/PlayerWindow.h"
#include "render/Coordinates.h"
#include "render/GlyphAtlas.h"
#include "render/RedrawPage.h"
#include "render/VisibleRows.h"
#include "tests/RunProgram.h"
#include "tests/lornum/render/NumberedPageSession.h"
#include "tests/render/ImageCompare.h"
#include "tests/render/NumberedMarksScores.h"
#include "tests/render/NumberedSpacingScores.h"
#include "tests/render/ReferenceScores.h"
#include "tests/render/StaffScores.h"
#include "tools/renderpage/RenderSession.h"
#include "tests/TempFolder.h"

#include <gtest/gtest.h>

namespace lor {

using namespace lornum;
namespace {

namespace fs = std::filesystem;
using test::DifferingShare;

// The folder macros come from the build. This one has to be a string literal, because it is joined
// to the path by literal concatenation.
const std::string kRenderpage = LOR_BINARY_DIR "/tools/renderpage/renderpage";

const fs::path kReferenceFolder = fs::path(LOR_SOURCE_DIR) / "tests/lornum/render/reference";

// Counts the pixels darker than mid grey, so faint lines and the pale edges of smoothed glyphs do
// not count as ink. An image that failed to load has no rows and gives 0, which makes the "more
// than" checks below fail as they should.
std::size_t InkPixels(const QImage& image) {
  // One byte per pixel after this, so the byte at index x of a scan line is the grey value of
  // pixel x whatever format came in.
  const QImage g = image.convertToFormat(QImage::Format_Grayscale8);
  std::size_t ink = 0;
  for (int y = 0; y < g.height(); ++y)
    for (int x = 0; x < g.width(); ++x)
      if (g.constScanLine(y)[x] < 128) ++ink;
  return ink;
}

// One picture to compare. The name serves twice, as the PNG's file name and as the test's suffix,
// so it must be unique and hold nothing but letters, digits and underscores, as GoogleTest
// demands. The builder is a plain function pointer, so a lambda given here cannot capture
// anything.
struct ReferenceCase {
  const char* name;
  void (*build)();
  int zoom;
  int page = 0;
};

// GoogleTest finds this by argument lookup and shows the case's name in its messages; otherwise it
// would print the struct as raw bytes.
void PrintTo(const ReferenceCase& c, std::ostream* os) { *os << c.name; }

class ReferenceImages : public ::testing::TestWithParam<ReferenceCase> {};

// The page as drawn now must match the checked-in picture, which a person
// has looked at. LOR_UPDATE_REFERENCES=1 writes the pictures afresh.
TEST_P(ReferenceImages, PageMatchesReference) {
  const ReferenceCase& c = GetParam();
  RenderSession& session = test::NumberedPageSession();
  // The builder fills the global score, so it has to run before the page is drawn. The session
  // carries over from earlier cases, which is why zoom is set anew for each one.
  c.build();
  session.SetZoom(c.zoom, 4);
  session.DrawPage(c.page);
  const fs::path reference = kReferenceFolder / (std::string(c.name) + ".png");
  // The variable may be unset, and a std::string must not be made from a null pointer, so null is
  // tested first. Values other than exactly "1" leave the pictures untouched.
  const char* update = std::getenv("LOR_UPDATE_REFERENCES");
  if (update != nullptr && std::string(update) == "1") {
    ASSERT_TRUE(session.SavePng(reference));
  }
  // Read from disk in an update run too, so the fresh file is at once compared with the drawing it
  // came from. A missing picture loads as a null image and stops the test here.
  const QImage expected(QString::fromStdString(reference.string()));
  ASSERT_FALSE(expected.isNull()) << reference;
  const QImage& drawn = session.Picture().RetainedImage();
  // Two pixels in a thousand may differ: in a picture of 1,000,000 pixels, fewer than 2,000.
  EXPECT_LT(DifferingShare(drawn, expected), 0.002) << c.name;
  // Needed besides the comparison, since a blank drawing would match a blank reference perfectly.
  EXPECT_GT(InkPixels(drawn), 500u) << "the page is blank";
}

// Scores are repeated at other zooms because glyph sizes and rounding change with the zoom. The
// page is left at its default of 0 except in piece_waltz_pickup_end, which draws page 1. The
// lambda at the end names each test after its case instead of by index.
INSTANTIATE_TEST_SUITE_P(Scores, ReferenceImages,
                         ::testing::Values(ReferenceCase{"melody", test::BuildMelody, 100},
                                           ReferenceCase{"melody_75", test::BuildMelody, 75},
                                           ReferenceCase{"melody_150", test::BuildMelody, 150},
                                           ReferenceCase{"ties_triplet", test::BuildTiesAndTriplet, 100},
                                           ReferenceCase{"lyrics_title", test::BuildLyricsAndTitle, 100},
                                           ReferenceCase{"midi_minuet", test::ImportMinuet, 100},
                                           ReferenceCase{"midi_triplets", test::ImportTriplets, 100},
                                           ReferenceCase{"song", test::BuildSong, 100},
                                           ReferenceCase{"song_200", test::BuildSong, 200},
                                           ReferenceCase{"two_voices", test::BuildTwoVoices, 100},
                                           ReferenceCase{"two_voices_200", test::BuildTwoVoices, 200},
                                           ReferenceCase{"accidentals_bars", test::BuildAccidentalsAfterBarLines, 100},
                                           ReferenceCase{"accidentals_bars_200", test::BuildAccidentalsAfterBarLines, 200},
                                           ReferenceCase{"beats_verses", test::BuildBeatsAndVerses, 100},
                                           ReferenceCase{"beats_verses_200", test::BuildBeatsAndVerses, 200},
                                           ReferenceCase{"midi_sixteenths", test::ImportSixteenths, 100},
                                           ReferenceCase{"midi_sixteenths_200", test::ImportSixteenths, 200},
                                           ReferenceCase{"old_half_before_bar_v20", test::LoadHalfBeforeBarV20, 100},
                                           ReferenceCase{"old_half_before_bar_v30_200", test::LoadHalfBeforeBarV30, 200},
                                           ReferenceCase{"old_half_before_bar_v31", test::LoadHalfBeforeBarV31, 100},
                                           ReferenceCase{"triplets_chords", test::BuildTripletsAndChords, 100},
                                           ReferenceCase{"triplets_chords_200", test::BuildTripletsAndChords, 200},
                                           ReferenceCase{"piece_fugue", test::ImportFuguePiece, 100},
                                           ReferenceCase{"piece_fugue_200", test::ImportFuguePiece, 200},
                                           ReferenceCase{"piece_piano", test::ImportPianoPiece, 100},
                                           ReferenceCase{"piece_piano_200", test::ImportPianoPiece, 200},
                                           ReferenceCase{"piece_violin_graces", [] { test::ImportPiece("violin_graces.mid"); }, 100},
                                           ReferenceCase{"piece_violin_graces_200", [] { test::ImportPiece("violin_graces.mid"); }, 200},
                                           ReferenceCase{"piece_chromatic_air", [] { test::ImportPiece("chromatic_air.mid"); }, 100},
                                           ReferenceCase{"piece_waltz_pickup", [] { test::ImportPiece("waltz_pickup.mid"); }, 100},
                                           ReferenceCase{"piece_waltz_pickup_end", [] { test::ImportPiece("waltz_pickup.mid"); }, 100, 1},
                                           ReferenceCase{"piece_dotted_halves", [] { test::ImportPiece("dotted_halves.mid"); }, 100},
                                           ReferenceCase{"piece_dotted_halves_200", [] { test::ImportPiece("dotted_halves.mid"); }, 200},
                                           ReferenceCase{"piece_tie_chains", [] { test::ImportPiece("tie_chains.mid"); }, 100},
                                           ReferenceCase{"piece_tie_chains_200", [] { test::ImportPiece("tie_chains.mid"); }, 200},
                                           ReferenceCase{"piece_six_eight", [] { test::ImportPiece("six_eight.mid"); }, 100},
                                           ReferenceCase{"piece_six_eight_200", [] { test::ImportPiece("six_eight.mid"); }, 200},
                                           ReferenceCase{"piece_triplet_song", [] { test::ImportPiece("triplet_song.mid"); }, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

// The print path writes font characters where the screen copies atlas
// boxes; the page must come out the same.
// A small zoom gives the screen room for more rows than the score has:
// the page ends with the score's last row, and nothing (no row without its
// bar lines, no guide line, no staff) is drawn below it. A numbered score
// and one with a staff voice, at 25 % and 50 %.
TEST(PageRendering, NothingIsDrawnPastTheScoresLastRow) {
  RenderSession& session = test::NumberedPageSession();
  for (const bool staffVoice : {false, true}) {
    for (const int zoom : {25, 50}) {
      SCOPED_TRACE(::testing::Message() << zoom << " % staff voice " << staffVoice);
      if (staffVoice) test::BuildMixedScore(); else test::BuildMelody();
      // Rows count from 0, so the score ends with its eighth row. This is set before the bar lines
      // are added and the page is drawn, and the checks below look at row 7 as the last one.
      Settings[si::LastRow] = 7;
      AddBarLines();
      session.SetZoom(zoom, 16);
      session.DrawPage(0);
      const QImage page = session.Picture().RetainedImage();
      ASSERT_GT(VisibleRowCount(), 8) << "the screen has room past the score's end";
      // Drawing coordinates are 15 units to the pixel, so a y of 9000 is pixel row 600. Slot 40
      // lies below the slots 19 to 27 where the bar line is looked for, so the last row's own bar
      // lines do not count as stray ink.
      const int below = static_cast<int>(SlotToY(40, 7) / 15);
      ASSERT_LT(below, page.height());
      int inked = 0;
      // The limit is 250 here, not the 128 used for ink, so that even a pale grey line below the
      // score is caught.
      for (int y = below; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) inked += qGray(page.pixel(x, y)) < 250 ? 1 : 0;
      EXPECT_EQ(inked, 0);
      // The score's own rows are drawn: the last one has its bar lines.
      const std::vector<int> bars = [] {
        std::vector<int> columns;
        for (int c = FirstNoteColumn; c < ColumnCount; ++c)
          if (ScoreGrid.Get(c, kSlotBarLine, 7).SymbolCode != 0) columns.push_back(c);
        return columns;
      }();
      ASSERT_FALSE(bars.empty());
      // Rounded to the nearest pixel, with one pixel of slack on either side below: an x of 1000
      // units is 66.67 pixels, so columns 66 to 68 are searched.
      const int x = static_cast<int>(std::lround(ColumnToX(bars.front(), 7) / 15.0));
      int dark = 0;
      for (int y = static_cast<int>(SlotToY(19, 7) / 15); y <= static_cast<int>(SlotToY(27, 7) / 15); ++y)
        for (int dx = -1; dx <= 1; ++dx) dark += qGray(page.pixel(x + dx, y)) < 128 ? 1 : 0;
      EXPECT_GT(dark, 0) << "the last row's first bar line";
    }
  }
}

// Draws the same page to the screen picture and through the print path into a separate surface,
// then compares the two. PureNotes is switched on before both draws so they work under the same
// setting, and off again at the end of each round.
TEST(PageRendering, PrintTargetMatchesScreen) {
  RenderSession& session = test::NumberedPageSession();
  for (void (*build)() : {test::BuildMelody, test::BuildTiesAndTriplet, test::BuildLyricsAndTitle}) {
    build();
    Settings[si::PureNotes] = 1;
    session.SetZoom(100, 4);
    session.DrawPage(0);
    // A deep copy, so the screen's pixels stay as they are whatever is drawn afterwards.
    const QImage screen = session.Picture().RetainedImage().copy();
    QtSurface preview(1, 1);
    session.DrawPagePrinted(0, preview);
    // The next round draws to the screen again, so printing must have switched its mode off by the
    // time it returns.
    EXPECT_EQ(PrintMode, 0);
    EXPECT_LT(DifferingShare(screen, preview.RetainedImage()), 0.003);
    Settings[si::PureNotes] = 0;
  }
}

// Drawing a page must not change the score or its settings, however often it is repeated. The grid
// after the first draw is the yardstick; three full redraws (argument 0) and one partial redraw
// around column 12 follow, and then the cells of rows 0 to 3 are compared one by one.
TEST(PageRendering, RedrawLeavesTheScoreAsSaved) {
  RenderSession& session = test::NumberedPageSession();
  test::BuildMelody();
  // A bar that switches to 3/4 applies its settings while it is drawn.
  ScoreGrid.At(10, 45, 0).SymbolCode = 4;
  SettingsSet[1].SetActive = 1;
  SettingsSet[1].SetMeterNumerator = 3;
  SettingsSet[1].SetMeterDenominator = 4;
  session.SetZoom(100, 4);
  session.DrawPage(0);
  const CellGrid afterFirst = ScoreGrid;
  for (int i = 0; i < 3; ++i) RedrawPage(0);
  RedrawPage(12);
  // ASSERT rather than EXPECT, so the first differing cell ends the test with its column, slot and
  // row instead of flooding the log.
  for (int row = 0; row < 4; ++row)
    for (int slot = -4; slot <= 57; ++slot)
      for (int column = ScoreGrid.ColLo(); column <= ScoreGrid.ColHi(); ++column)
        ASSERT_EQ(ScoreGrid.Get(column, slot, row), afterFirst.Get(column, slot, row))
            << column << "," << slot << "," << row;
  // Slot 46 keeps a count of a column's symbols. A redraw that added the row-start bar again would
  // raise it each time, so after several draws it would stand above 1.
  EXPECT_EQ(ScoreGrid.Get(1, 46, 0).SymbolCode, 1) << "row-start bar counted once";
  // The bar's 3/4 set applies during the draw alone: afterwards the score's own numerator of 4 is
  // back, and the redraws have not marked the score as modified.
  EXPECT_EQ(Settings[si::MeterNumerator], 4.0f);
  EXPECT_EQ(Settings[si::ScoreModified], 0.0f);
}

// Puts two symbols straight into column 30 and checks that drawing leaves them where they are.
// Writing cells directly does not touch the column's count in slot 46, so it is raised by hand
// once per symbol and must still be 2 after the draw.
TEST(PageRendering, InvalidTupletIsSkippedNotRemoved) {
  RenderSession& session = test::NumberedPageSession();
  test::BuildMelody();
  ScoreGrid.At(30, 14, 0).SymbolCode = 16;
  ScoreGrid.At(30, 46, 0).SymbolCode += 1;
  ScoreGrid.At(30, 15, 0).SymbolCode = 17;
  ScoreGrid.At(30, 46, 0).SymbolCode += 1;
  session.SetZoom(100, 4);
  session.DrawPage(0);
  EXPECT_EQ(ScoreGrid.Get(30, 14, 0).SymbolCode, 16);
  EXPECT_EQ(ScoreGrid.Get(30, 15, 0).SymbolCode, 17);
  EXPECT_EQ(ScoreGrid.Get(30, 46, 0).SymbolCode, 2);
}

// DrawGlyph takes its glyph code from the global CursorId, so each code is stored there first and
// the old value restored at the end. The size variables start at 3 and 4, so finding 0 in both
// proves that the call wrote them. The picture is cleared beforehand, so a single inked pixel can
// only come from these calls.
TEST(PageRendering, GlyphCodesWithoutACharacterDrawNothing) {
  RenderSession& session = test::NumberedPageSession();
  session.Picture().Cls();
  const std::int32_t saved = CursorId;
  for (std::int32_t code : {-5, 256, 900, 1020, 1289, 1800, 70000}) {
    CursorId = code;
    double sx = 3, sy = 4;
    DrawGlyph(3000, 3000, sx, sy);
    EXPECT_EQ(sx, 0);
    EXPECT_EQ(sy, 0);
  }
  CursorId = saved;
  EXPECT_EQ(InkPixels(session.Picture().RetainedImage()), 0u);
}

// A surface whose text output fails, like a printer that loses its font.
class FailingTextSurface : public RecordingSurface {
 public:
  FailingTextSurface() : RecordingSurface(806, 770) {}
  void Print(std::string_view, PrintEnd) override { throw std::runtime_error("no font"); }
  void TextOutA(int, int, std::uint8_t) override { throw std::runtime_error("no font"); }
};

// Redraws a score with text onto a surface that throws on text. RedrawPage must keep the exception
// to itself and pass it to the report hook exactly once, rather than once per failed text.
TEST(PageRendering, FailuresAreReportedOncePerRedraw) {
  test::NumberedPageSession();
  test::BuildLyricsAndTitle();
  FailingTextSurface failing;
  Surface* screen = Pic0;
  Pic0 = &failing;
  int reports = 0;
  auto report = RedrawFailureReport;
  RedrawFailureReport = [&reports](const std::string&) { ++reports; };
  RedrawPage(0);
  // The hook holds a reference to the local counter and Pic0 points at a local surface, so both
  // must be put back before this function ends or later drawing would reach dead objects.
  RedrawFailureReport = report;
  Pic0 = screen;
  EXPECT_EQ(reports, 1);
}

// While a score plays, a full redraw after a scroll puts every voice's
// cursor line back at the column it has loaded; without play it sets none.
TEST(PageRendering, AFullRedrawDuringPlayPutsEveryVoicesCursorLineBack) {
  test::NumberedPageSession();
  RecordingSurface picture(806, 770);
  Surface* screen = Pic0;
  Pic0 = &picture;
  Settings[si::VoiceCount] = 2;
  Settings[si::FirstShownRow] = 2;  // scrolled down a system
  // The visible row map depends on the first shown row, so it is rebuilt after that setting
  // changes, here and again in the clean-up.
  RebuildVisibleRowMap();
  Settings[si::FollowPlayback] = 0;
  Settings[si::ReplayRequest] = 0;
  PlayerVoices = {};
  // Voice 1 is loaded at row 2, column 6 and voice 2 at row 3, column 7, so both lie at or below
  // the first shown row, which is 2.
  for (const int voice : {1, 2}) {
    PlayerVoices[voice].Queue[1].SlotRow = 1 + voice;
    PlayerVoices[voice].Queue[1].SlotColumn = 5 + voice;
  }
  std::vector<std::pair<int, double>> lines;
  // Records each call instead of moving a real cursor line, so the test can check the line
  // numbers, the positions and their order.
  PlayerWindow.SetCursorLineEnd = [&lines](int line, double x) { lines.emplace_back(line, x); };
  struct Case {
    int playSession;
    std::vector<std::pair<int, double>> lines;
  };
  const Case cases[] = {
      {0, {}},
      {1, {{0, NominalColumnWidth * 6 + ScoreLeft}, {1, NominalColumnWidth * 7 + ScoreLeft}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.playSession);
    lines.clear();
    Settings[si::PlaySession] = static_cast<float>(c.playSession);
    RedrawPage(0);
    EXPECT_EQ(lines, c.lines);
  }
  Settings[si::PlaySession] = 0;
  Settings[si::VoiceCount] = 1;
  Settings[si::FirstShownRow] = 0;
  RebuildVisibleRowMap();
  PlayerVoices = {};
  // Resetting the window also drops the hook, which refers to the local list of lines.
  PlayerWindow = {};
  Pic0 = screen;
}

// The scope object sets print mode and target, and its destructor undoes both. The exception is
// thrown while it is alive, so stack unwinding runs that destructor before the handler is entered.
TEST(PageRendering, PrintStateIsRestoredWhenDrawingFails) {
  QtSurface target(10, 10);
  try {
    PrintModeScope printing(1, &target);
    throw std::runtime_error("printer gone");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(PrintMode, 0);
  EXPECT_EQ(PrintTarget, nullptr);
}

// Glyphs sit centred in square cells of 80 pixels at full size, 20 at 25 %.
TEST(PageRendering, GlyphAtlasCellsFollowTheZoom) {
  RenderSession& session = test::NumberedPageSession();
  test::BuildMelody();
  struct Case {
    int percent;
    std::int32_t cell;
  };
  for (const Case c : {Case{100, 80}, Case{25, 20}, Case{150, 120}}) {
    session.SetZoom(c.percent, 4);
    SCOPED_TRACE(c.percent);
    // Each entry is a glyph code with the column and row of its cell. Code 41 in column 7 must be
    // centred at x = 7 * 80 + 40 = 600 at full size, and at 7 * 20 + 10 = 150 at 25 %, within 2
    // pixels for rounding.
    for (const auto& [code, column, row] : {std::tuple{34, 0, 0}, {41, 7, 0}, {42, 0, 1}, {62, 0, 2}, {242, 0, 11}}) {
      const GlyphBox box = AtlasBox(code);
      EXPECT_GT(box.width, 0) << code;
      EXPECT_NEAR(box.x + box.width / 2.0, column * c.cell + c.cell / 2.0, 2.0) << code;
      EXPECT_NEAR(box.y + box.height / 2.0, row * c.cell + c.cell / 2.0, 2.0) << code;
    }
    EXPECT_EQ(AtlasBox(20).width, 0) << "codes below 34 have no image";
  }
  // Puts the shared session back at full size.
  session.SetZoom(100, 4);
}

// A partial redraw repaints the three columns around the given one and
// leaves the rest of the picture alone.
TEST(PageRendering, PartialRedrawTouchesOnlyItsColumns) {
  RenderSession& session = test::NumberedPageSession();
  test::BuildMelody();
  session.SetZoom(100, 4);
  // Once the rows' spacing is laid out, a partial redraw keeps to its columns.
  session.DrawPage(0);
  // Wipes the full drawing, so whatever ink is found afterwards comes from the partial redraw
  // alone.
  session.Picture().Cls();
  RedrawPage(20);
  const QImage& drawn = session.Picture().RetainedImage();
  // Turned into pixels, with 12 more on either side for glyphs that reach past their column's
  // position.
  const int left = static_cast<int>(ColumnToX(19, 0) / 15) - 12;
  // A half note in column 20 reaches column 22 with its dash.
  const int right = static_cast<int>(ColumnToX(22, 0) / 15) + 12;
  int inside = 0, outside = 0;
  for (int y = 0; y < drawn.height(); ++y)
    for (int x = 0; x < drawn.width(); ++x)
      if (qGray(drawn.pixel(x, y)) < 128) ++(x >= left && x <= right ? inside : outside);
  EXPECT_GT(inside, 20) << "the notes of columns 19 and 20 are drawn";
  EXPECT_EQ(outside, 0);
}

// The developer tool draws a saved score the same way.
TEST(PageRendering, RenderpageToolWritesThePage) {
  RenderSession& session = test::NumberedPageSession();
  test::BuildLyricsAndTitle();
  const test::TempFolder folder("lor_renderpage_test");
  const fs::path score = folder / "song.mjp";
  const fs::path png = folder / "song.png";
  ASSERT_TRUE(SaveScoreFile(score.string()));
  std::string error;
  // Loaded back from the file, so this process and the tool start from the same saved score and
  // not from what the builder left in memory.
  ASSERT_TRUE(session.Load(score.string(), error)) << error;
  session.SetZoom(100, 4);
  session.DrawPage(0);
  const QImage inProcess = session.Picture().RetainedImage().copy();
  ASSERT_EQ(test::RunProgram({kRenderpage, score.string(), png.string(), "--zoom", "100", "--page", "0"}).exitCode, 0);
  const QImage written(QString::fromStdString(png.string()));
  ASSERT_FALSE(written.isNull());
  EXPECT_LT(DifferingShare(inProcess, written), 0.002);
}

// A saved page holds exactly the drawn pixels, colours and resolution.
TEST(PageRendering, SavedPngHoldsTheDrawnPixels) {
  RenderSession& session = test::NumberedPageSession();
  test::BuildLyricsAndTitle();
  session.SetZoom(100, 4);
  session.DrawPage(0);
  QtSurface& picture = session.Picture();
  // Forty boxes of 150 units, 10 pixels each. Red climbs from 0 to 234 while green falls from 255
  // to 21 and blue alternates between 0 and 255, so swapped or altered channels would show.
  for (int i = 0; i < 40; ++i)
    picture.Line(i * 150.0, 0, i * 150.0 + 150, 150, LineShape::FilledBox, RGB(i * 6, 255 - i * 6, i % 2 * 255));
  const test::TempFolder folder("lor_saved_png");
  const fs::path png = folder / "page.png";
  ASSERT_TRUE(session.SavePng(png));
  const QImage written(QString::fromStdString(png.string()));
  ASSERT_FALSE(written.isNull());
  // Image equality needs the same pixel format, hence the conversion. It does not cover the
  // resolution, which is checked separately below.
  EXPECT_TRUE(written.convertToFormat(QImage::Format_RGB32) == picture.RetainedImage());
  EXPECT_EQ(written.dotsPerMeterX(), picture.RetainedImage().dotsPerMeterX());
  EXPECT_EQ(written.dotsPerMeterY(), picture.RetainedImage().dotsPerMeterY());
}

// A picture of more colours than a palette holds is written as RGB, and
// still holds exactly the drawn pixels; one of few colours goes out as a
// palette.
TEST(PageRendering, SavedPngHoldsThePixelsOfAnyNumberOfColours) {
  RenderSession& session = test::NumberedPageSession();
  session.SetZoom(100, 4);
  // A palette holds 256 colours. 255 boxes and the cleared background still fit, while 300 boxes
  // do not.
  for (const int colours : {40, 255, 300}) {
    QtSurface& picture = session.Picture();
    picture.Cls();
    // Each box is 15 units, one pixel, wide and has a colour of its own. Past 255 the red value
    // starts again but green becomes 200: box 43 is (43, 0, 90) and box 299 is (43, 200, 90).
    for (int i = 0; i < colours; ++i)
      picture.Line(i * 15.0, 0, i * 15.0 + 15, 150, LineShape::FilledBox, RGB(i % 256, i / 256 * 200, 90));
    const test::TempFolder folder("lor_colours_png");
    const fs::path png = folder / "page.png";
    ASSERT_TRUE(session.SavePng(png));
    const QImage written(QString::fromStdString(png.string()));
    ASSERT_FALSE(written.isNull()) << colours;
    // An image has a colour table just when it was read as a palette picture, so a count of 0
    // means RGB.
    EXPECT_EQ(written.colorCount() > 0, colours < 256) << colours;
    EXPECT_TRUE(written.convertToFormat(QImage::Format_RGB32) == picture.RetainedImage()) << colours;
  }
}

// A page that cannot be written is refused, leaving no file behind.
TEST(PageRendering, SavePngToAMissingFolderFails) {
  RenderSession& session = test::NumberedPageSession();
  const test::TempFolder folder("lor_no_folder");
  const fs::path png = folder / "missing" / "page.png";
  EXPECT_FALSE(session.SavePng(png));
  // Looks for the folder rather than the file: saving must not create the missing folder either.
  EXPECT_FALSE(fs::exists(png.parent_path()));
}

// renderpage shows a score of every version as the program opens it: the
// program's start-up steps, then its load path for a score named at start.
TEST(PageRendering, RenderpageDrawsEveryVersionAsTheProgramOpensIt) {
  RenderSession& session = test::NumberedPageSession();
  const fs::path fixtures = fs::path(LOR_SOURCE_DIR) / "tests/lornum/core/fixtures";
  const test::TempFolder folder("lor_renderpage_versions");
  for (const char* name : {"v20", "v30", "v31", "v40", "v50", "v51"}) {
    const fs::path score = fixtures / (std::string(name) + ".mjp");
    // The start-up steps run afresh for each version, in this order, so that a score does not open
    // on top of what the previous one left. The file name check after them shows that the score
    // was really opened before it is drawn.
    InstallEngineHooks();
    SetDefaultFaces();
    SetUpProgramState();
    Settings[si::HideControlMarks] = 1;
    StartEmptyScore();
    OpenStartScore(score.string());
    ASSERT_EQ(CurrentFileName, score.string()) << name;
    session.SetZoom(100, 4);
    session.DrawPage(0);
    const QImage program = session.Picture().RetainedImage().copy();
    const fs::path png = folder / (std::string(name) + ".png");
    ASSERT_EQ(test::RunProgram({kRenderpage, score.string(), png.string(), "--zoom", "100", "--page", "0"}).exitCode, 0)
        << name;
    const QImage written(QString::fromStdString(png.string()));
    ASSERT_FALSE(written.isNull()) << name;
    // The same code on the same fonts: the same picture, to a few pixels.
    EXPECT_LT(DifferingShare(program, written) * program.width() * program.height(), 10.0) << name;
  }
}

// How the renderpage tool ended, given `environment` (as test::RunProgram
// takes it): its exit code (-1 when it did not exit by itself), with what
// it wrote to the error stream.
int RunRenderpage(const std::vector<std::string>& environment, const fs::path& score, const fs::path& png,
                  std::string& errors) {
  const test::ProgramRun run = test::RunProgram({kRenderpage, score.string(), png.string()}, environment);
  errors = run.errors;
  return run.exitCode;
}

// A score that cannot be read is told before the toolkit starts, so even
// a toolkit that cannot start leaves the reason to the user.
TEST(PageRendering, RenderpageRefusesAMissingScoreBeforeTheToolkit) {
  const test::TempFolder folder("lor_renderpage_missing");
  const fs::path missing = folder / "no such song.mjp";
  const fs::path png = folder / "page.png";
  std::string errors;
  // LC_ALL=C fixes the wording of the system's message that is searched for below. The platform
  // name is one Qt cannot load, so the expected exit code and message can only appear if the score
  // is checked first.
  EXPECT_EQ(RunRenderpage({"LC_ALL=C", "QT_QPA_PLATFORM=no-such-platform"}, missing, png, errors), 1);
  EXPECT_NE(errors.find("cannot read " + missing.string() + ": No such file or directory"), std::string::npos)
      << errors;
  EXPECT_FALSE(fs::exists(png));
}

// With no display and no platform named, the tool still draws off screen.
TEST(PageRendering, RenderpageDrawsWithoutADisplay) {
  const test::TempFolder folder("lor_renderpage_headless");
  const fs::path score = fs::path(LOR_SOURCE_DIR) / "tests/lornum/core/fixtures/v51.mjp";
  const fs::path png = folder / "v51.png";
  std::string errors;
  // The error text is streamed after the call has returned, so a failure shows what this run
  // wrote.
  ASSERT_EQ(RunRenderpage({"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}, score, png, errors), 0) << errors;
  // A PNG that is missing or unreadable loads as a null image with no ink, so this also checks
  // that the file was written.
  EXPECT_GT(InkPixels(QImage(QString::fromStdString(png.string()))), 1000u);
}

}  // namespace
}  // namespace lor
