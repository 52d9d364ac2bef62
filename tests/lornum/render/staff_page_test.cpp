// Pages with staff rows, drawn through Lornum's page redraw and compared
// with pictures a person has looked at; the print path must give the same
// page; a staff row without head cell gets its clef; ties arch; the row
// head's metre keeps its size at every zoom.
#include <QImage>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/SettingsSet.h"
#include "marks/ArcTag.h"
#include "marks/KeyTables.h"
#include "render/Coordinates.h"
#include "render/PageOptions.h"
#include "render/PrintTarget.h"
#include "render/staff/RowStartSymbols.h"
#include "tests/lornum/render/NumberedPageSession.h"
#include "tests/render/ImageCompare.h"
#include "tests/render/ReferenceScores.h"
#include "tests/render/StaffScores.h"
#include "tools/renderpage/RenderSession.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

namespace fs = std::filesystem;
using test::DifferingShare;

// Layout option that hides the instrument names when 1.
constexpr int kHideInstrumentOption = 1182;

const fs::path kReferenceFolder = fs::path(LOR_SOURCE_DIR) / "tests/lornum/render/reference";

// The box of the pixels dark in one grey picture and light in the other,
// in the pixel rows top..bottom.
QRect DifferingBox(const QImage& a, const QImage& b, int top, int bottom) {
  QRect box;
  for (int y = std::max(0, top); y <= std::min(bottom, a.height() - 1); ++y)
    for (int x = 0; x < a.width(); ++x)
      if ((a.constScanLine(y)[x] < 128) != (b.constScanLine(y)[x] < 128)) box |= QRect(x, y, 1, 1);
  return box;
}

struct StaffCase {
  const char* name;
  void (*build)();
  int zoom;
};

void PrintTo(const StaffCase& c, std::ostream* os) { *os << c.name; }

class StaffReferenceImages : public ::testing::TestWithParam<StaffCase> {};

// LOR_UPDATE_REFERENCES=1 writes the pictures afresh.
TEST_P(StaffReferenceImages, PageMatchesReference) {
  const StaffCase& c = GetParam();
  RenderSession& session = test::NumberedPageSession();
  c.build();
  session.SetZoom(c.zoom, 2);
  session.DrawPage(0);
  const fs::path reference = kReferenceFolder / (std::string(c.name) + ".png");
  const char* update = std::getenv("LOR_UPDATE_REFERENCES");
  if (update != nullptr && std::string(update) == "1") {
    ASSERT_TRUE(session.SavePng(reference));
  }
  const QImage expected(QString::fromStdString(reference.string()));
  ASSERT_FALSE(expected.isNull()) << reference;
  EXPECT_LT(DifferingShare(session.Picture().RetainedImage(), expected), 0.002) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Staves, StaffReferenceImages,
    ::testing::Values(StaffCase{"staff_treble_g_major", test::BuildTrebleInGMajor, 100},
                      StaffCase{"staff_treble_g_major_200", test::BuildTrebleInGMajor, 200},
                      StaffCase{"staff_beams", test::BuildBeamedRhythms, 100},
                      StaffCase{"staff_beams_200", test::BuildBeamedRhythms, 200},
                      StaffCase{"staff_chords", test::BuildChordsWithSeconds, 100},
                      StaffCase{"staff_chords_200", test::BuildChordsWithSeconds, 200},
                      StaffCase{"staff_bass_grace", test::BuildBassWithGraceNotes, 100},
                      StaffCase{"staff_bass_grace_200", test::BuildBassWithGraceNotes, 200},
                      StaffCase{"staff_mixed", test::BuildMixedScore, 100},
                      StaffCase{"staff_mixed_200", test::BuildMixedScore, 200},
                      StaffCase{"staff_mixed_octave_marks", test::BuildMixedScoreWithOctaveMarks, 100},
                      StaffCase{"staff_mixed_octave_marks_200", test::BuildMixedScoreWithOctaveMarks, 200},
                      StaffCase{"staff_ties_slurs", test::BuildTiesAndSlurs, 100},
                      StaffCase{"staff_ties_slurs_200", test::BuildTiesAndSlurs, 200}),
    [](const auto& info) { return std::string(info.param.name); });

// The print path writes font characters where the screen copies atlas
// boxes; every staff page must come out the same on both.
TEST(StaffPages, PrintTargetMatchesScreen) {
  RenderSession& session = test::NumberedPageSession();
  for (void (*build)() : {test::BuildTrebleInGMajor, test::BuildBeamedRhythms, test::BuildChordsWithSeconds,
                          test::BuildBassWithGraceNotes, test::BuildMixedScore,
                          test::BuildMixedScoreWithOctaveMarks}) {
    build();
    Settings[si::PureNotes] = 1;
    session.SetZoom(100, 2);
    session.DrawPage(0);
    const QImage screen = session.Picture().RetainedImage().copy();
    QtSurface preview(1, 1);
    session.DrawPagePrinted(0, preview);
    EXPECT_EQ(PrintMode, 0);
    EXPECT_LT(DifferingShare(screen, preview.RetainedImage()), 0.003);
    Settings[si::PureNotes] = 0;
  }
}

// A staff row that has no head cell (a voice switched to staves, a staff
// file's row that never had one) starts with a treble clef all the same,
// as if the cell held a treble clef without key.
TEST(StaffPages, AStaffRowWithoutHeadCellStartsWithATrebleClef) {
  RenderSession& session = test::NumberedPageSession();
  const auto page = [&session](bool headCell) {
    test::BuildMixedScore();
    if (!headCell) {
      for (const int row : {1, 3}) {
        ScoreGrid.At(FirstColumn, kHeadCellSlot, row) = ScoreCell{};
        ScoreGrid.At(FirstColumn, kSlotOccupancy, row).SymbolCode -= 1;
      }
    }
    session.SetZoom(100, 2);
    session.DrawPage(0);
    return session.Picture().RetainedImage().copy();
  };
  const QImage withHead = page(true);
  EXPECT_EQ(DifferingShare(withHead, page(false)), 0.0);
}

// The time signature at the head of a staff row fills the staff at every
// zoom: the numerator's two staff spaces above the middle line, not twice
// that at 200 %, where it ran over the denominator and the first note.
TEST(StaffPages, TheRowStartMetreFillsTheStaffAtEveryZoom) {
  RenderSession& session = test::NumberedPageSession();
  for (const int zoom : {100, 200}) {
    SCOPED_TRACE(zoom);
    const auto page = [&session, zoom](int numerator) {
      test::BuildMixedScore();
      Settings[si::MeterNumerator] = static_cast<float>(numerator);
      SettingsSet[0].SetMeterNumerator = static_cast<float>(numerator);
      session.SetZoom(zoom, 2);
      session.DrawPage(0);
      return session.Picture().RetainedImage().convertToFormat(QImage::Format_Grayscale8);
    };
    const QImage four = page(4);
    const QImage three = page(3);
    // The staff row's band only: the piece header shows the metre too.
    const int top = static_cast<int>(SlotToY(13, 1) / 15);
    const int middle = static_cast<int>(SlotToY(23, 1) / 15);
    const int staffTop = static_cast<int>(SlotToY(19, 1) / 15);
    const int bottom = static_cast<int>(SlotToY(33, 1) / 15);
    QRect numerator;
    for (int y = top; y <= bottom; ++y)
      for (int x = 0; x < four.width(); ++x)
        if ((four.constScanLine(y)[x] < 128) != (three.constScanLine(y)[x] < 128)) numerator |= QRect(x, y, 1, 1);
    ASSERT_FALSE(numerator.isEmpty());
    EXPECT_GE(numerator.top(), staffTop - 2);
    EXPECT_LE(numerator.bottom(), middle + 1);
    EXPECT_GE(numerator.height(), (middle - staffTop) * 3 / 4);
  }
}

// An octave mark over the first note of a staff row starts at the note's
// head and runs right: centred on the head, its "8" ran into the time
// signature, which stands close before Lornum's first note column.
TEST(StaffPages, AnOctaveMarkOnTheFirstStaffNoteStandsClearOfTheMetre) {
  RenderSession& session = test::NumberedPageSession();
  for (const int zoom : {100, 200}) {
    for (const std::int16_t code : {kCodeOctaveDownMark, kCodeOctaveUpMark}) {
      for (const int slot : {19, 23, 27, 31}) {
        SCOPED_TRACE(::testing::Message() << zoom << " % code " << code << " slot " << slot);
        const auto page = [&session, zoom, code, slot](bool mark, int numerator) {
          test::BuildMixedScore();
          ScoreGrid.At(4, 29, 1) = ScoreCell{};
          ScoreGrid.At(4, kSlotOccupancy, 1).SymbolCode -= 1;
          test::PutStaffChord(4, 1, {{slot, 12}});
          if (mark) {
            ScoreGrid.At(4, slot - 2, 1).SymbolCode = code;
            ScoreGrid.At(4, kSlotOccupancy, 1).SymbolCode += 1;
          }
          Settings[si::MeterNumerator] = static_cast<float>(numerator);
          SettingsSet[0].SetMeterNumerator = static_cast<float>(numerator);
          session.SetZoom(zoom, 2);
          session.DrawPage(0);
          return session.Picture().RetainedImage().convertToFormat(QImage::Format_Grayscale8);
        };
        const QImage marked = page(true, 4);
        // The staff row's band only: the piece header shows the metre too.
        const int top = static_cast<int>(SlotToY(11, 1) / 15);
        const int bottom = static_cast<int>(SlotToY(35, 1) / 15);
        const QRect mark = DifferingBox(marked, page(false, 4), top, bottom);
        // The numerator's ink: where a 4 and a 3 differ.
        const QRect metre = DifferingBox(marked, page(true, 3), top, bottom);
        ASSERT_FALSE(mark.isEmpty());
        ASSERT_FALSE(metre.isEmpty());
        EXPECT_GT(mark.left(), metre.right() + 1) << "mark from " << mark.left() << ", metre to " << metre.right();
      }
    }
  }
}

// An octave line under the music it lowers (code 127 under the staff or
// the digits) begins with the "8vb" of the octave mark over a note that
// sounds an octave lower; it began with "8va", as the line over the
// music it raises (code 129), which keeps it. On the numbered row and on
// the staff row of a mixed score, on the screen at 100 % and 200 %.
TEST(StaffPages, AnOctaveLineBelowTheMusicReadsEightVb) {
  RenderSession& session = test::NumberedPageSession();
  struct Cell {
    int column = 0, slot = 0;
    std::int16_t code = 0;
  };
  for (const int zoom : {100, 200}) {
    for (const int row : {0, 1}) {
      SCOPED_TRACE(::testing::Message() << zoom << " % row " << row);
      // On the staff row the octave mark stands over a note above the
      // staff, and the lines' marks start past the last note, clear of the
      // staff lines: so the ink that differs is a mark's whole ink.
      const auto page = [&session, zoom, row](bool note, Cell mark) {
        test::BuildMixedScore();
        if (note && row == 1) test::PutStaffChord(34, 1, {{15, 12}});
        if (mark.code != 0) {
          ScoreGrid.At(mark.column, mark.slot, row).SymbolCode = mark.code;
          ScoreGrid.At(mark.column, kSlotOccupancy, row).SymbolCode += 1;
        }
        session.SetZoom(zoom, 2);
        session.DrawPage(0);
        return session.Picture().RetainedImage().convertToFormat(QImage::Format_Grayscale8);
      };
      // The ink of the mark: the pixels dark with it and light without it,
      // one text line per pixel row, cut to their box.
      const auto markInk = [](const QImage& with, const QImage& without) {
        const auto dark = [](const QImage& image, int x, int y) { return image.constScanLine(y)[x] < 128; };
        QRect box;
        for (int y = 0; y < with.height(); ++y)
          for (int x = 0; x < with.width(); ++x)
            if (dark(with, x, y) && !dark(without, x, y)) box |= QRect(x, y, 1, 1);
        std::string ink;
        for (int y = box.top(); y <= box.bottom(); ++y) {
          for (int x = box.left(); x <= box.right(); ++x)
            ink += dark(with, x, y) && !dark(without, x, y) ? '#' : '.';
          ink += '\n';
        }
        return ink;
      };
      const QImage bare = page(false, {});
      const std::string lineBelow = markInk(page(false, {36, 30, kCodeOctaveLineDown}), bare);
      const std::string lineAbove = markInk(page(false, {36, 16, kCodeOctaveLineUp}), bare);
      const std::string eightVb = markInk(page(true, {34, 13, kCodeOctaveUpMark}), page(true, {}));
      const std::string eightVa = markInk(page(true, {34, 13, kCodeOctaveDownMark}), page(true, {}));
      ASSERT_FALSE(lineBelow.empty());
      ASSERT_NE(eightVb, eightVa);
      EXPECT_EQ(lineBelow, eightVb);
      EXPECT_EQ(lineAbove, eightVa);
    }
  }
}

// The instrument's name of each row of a mixed score stands clear of
// everything else at the row's start, at every zoom: the system's line
// drew each name a second time a column further left, over the first one,
// across the line and into the staff row's clef.
TEST(StaffPages, TheInstrumentNamesStandClearOfTheRowStart) {
  RenderSession& session = test::NumberedPageSession();
  for (const int zoom : {100, 200}) {
    const auto page = [&session, zoom](bool named) {
      test::BuildMixedScore();
      Settings[kHideInstrumentOption] = 0;
      InstrumentName = named ? [](std::int32_t, bool) { return std::string("1-Piano"); }
                             : std::function<std::string(std::int32_t, bool)>{};
      session.SetZoom(zoom, 2);
      session.DrawPage(0);
      InstrumentName = nullptr;
      return session.Picture().RetainedImage().convertToFormat(QImage::Format_Grayscale8);
    };
    const QImage named = page(true);
    const QImage bare = page(false);
    const auto dark = [](const QImage& g, int x, int y) { return g.rect().contains(x, y) && g.constScanLine(y)[x] < 128; };
    for (const int row : {0, 1}) {
      SCOPED_TRACE(::testing::Message() << zoom << " % row " << row);
      const int bandTop = row == 0 ? 0 : static_cast<int>(SlotToY(30, row - 1) / 15);
      const int bandBottom = static_cast<int>(SlotToY(19, row) / 15);
      QRect name;
      for (int y = bandTop; y <= bandBottom; ++y)
        for (int x = 0; x < named.width(); ++x)
          if (dark(named, x, y) != dark(bare, x, y)) name |= QRect(x, y, 1, 1);
      ASSERT_FALSE(name.isEmpty());
      const QRect around = name.adjusted(-1, -1, 1, 1);
      int touching = 0;
      for (int y = around.top(); y <= around.bottom(); ++y)
        for (int x = around.left(); x <= around.right(); ++x) touching += dark(bare, x, y) ? 1 : 0;
      EXPECT_EQ(touching, 0) << "dark pixels of the page under the name's box " << around.left() << "," << around.top()
                             << " to " << around.right() << "," << around.bottom();
      // One name, right of the system's line (25 twips into the row): the
      // second one began a column to the left.
      const int line = static_cast<int>((ColumnToX(FirstColumn, row) + 25.0 * zoom / 100) / 15);
      EXPECT_GT(name.left(), line + 1) << "the name from " << name.left() << ", the system's line at " << line;
    }
  }
}

// The piece header of a score with a staff voice, "1=C", "4/4" and "♩=96"
// on one line, each clear of the others and above a chord stacked at the
// first row's start: the tempo of the staff rows stood below the header,
// and with the chord both went up and were drawn over each other.
TEST(StaffPages, TheHeaderOfAMixedScoreStandsClearOfAStackedChord) {
  RenderSession& session = test::NumberedPageSession();
  constexpr int kShowMetre = 1184, kShowTempo = 1188, kShowKey = 1189;
  for (const int zoom : {100, 200}) {
    SCOPED_TRACE(zoom);
    const auto page = [&session, zoom](bool chord, std::initializer_list<int> hidden) {
      test::BuildMixedScore();
      if (chord) {
        test::PutNote(4, 0, test::Note(3, 12, 0, 0, 0, {}, 17));
        test::PutNote(4, 0, test::Note(5, 12, 0, 0, 0, {}, 11));
      }
      for (int option : hidden) Settings[option] = 1;
      session.SetZoom(zoom, 2);
      session.DrawPage(0);
      for (int option : hidden) Settings[option] = 0;
      return session.Picture().RetainedImage().convertToFormat(QImage::Format_Grayscale8);
    };
    // Above the staff row.
    const auto differing = [](const QImage& a, const QImage& b) {
      return DifferingBox(a, b, 0, static_cast<int>(SlotToY(19, 1) / 15) - 1);
    };
    // Each item drawn where it follows the ones before it.
    const QImage keyOnly = page(true, {kShowMetre, kShowTempo});
    const QImage keyAndMetre = page(true, {kShowTempo});
    const QRect key = differing(keyOnly, page(true, {kShowKey, kShowMetre, kShowTempo}));
    const QRect metre = differing(keyAndMetre, keyOnly);
    const QRect tempo = differing(page(true, {}), keyAndMetre);
    const QRect chord = differing(page(true, {kShowKey, kShowMetre, kShowTempo}),
                                  page(false, {kShowKey, kShowMetre, kShowTempo}));
    for (const QRect& box : {key, metre, tempo, chord}) ASSERT_FALSE(box.isEmpty());
    EXPECT_FALSE(key.adjusted(-1, -1, 1, 1).intersects(metre)) << "key and metre";
    EXPECT_FALSE(metre.adjusted(-1, -1, 1, 1).intersects(tempo)) << "metre and tempo";
    EXPECT_FALSE(key.adjusted(-1, -1, 1, 1).intersects(tempo)) << "key and tempo";
    EXPECT_LT(key.right(), metre.left());
    EXPECT_LT(metre.right(), tempo.left()) << "the tempo follows the metre on its line";
    EXPECT_GT(tempo.bottom(), metre.top());
    EXPECT_LT(tempo.top(), metre.bottom());
    for (const QRect& box : {key, metre, tempo}) EXPECT_LT(box.bottom(), chord.top()) << "clear above the chord";
  }
}

// The head of a staff row on the first system holds clef, key and time
// signature; what the first note column holds, a note, its sharp, a
// repeat-start bar line or an octave mark, stands clear right of the time
// signature. The column stood on the metre's "4", its sharp and bar line
// on the metre, its "8va" over it. The cells keep their columns: the
// system's head gets the room.
TEST(StaffPages, TheFirstNoteColumnStandsClearOfTheStaffRowsHead) {
  RenderSession& session = test::NumberedPageSession();
  enum class What { Note, Sharp, RepeatStart, OctaveMark };
  for (const int zoom : {100, 200}) {
    for (const int keySharps : {0, 2}) {
      for (const What what : {What::Note, What::Sharp, What::RepeatStart, What::OctaveMark}) {
        SCOPED_TRACE(::testing::Message() << zoom << " % key " << keySharps << " case " << static_cast<int>(what));
        const auto page = [&](bool element, int numerator) {
          test::BuildMixedScore();
          test::SetRowHead(1, 0, keySharps);
          Settings[si::MeterNumerator] = static_cast<float>(numerator);
          SettingsSet[0].SetMeterNumerator = static_cast<float>(numerator);
          if (element) {
            switch (what) {
              case What::Note: test::PutStaffChord(FirstNoteColumn, 1, {{25, 12}}); break;
              case What::Sharp: test::PutStaffChord(FirstNoteColumn, 1, {{25, 12, 0, 1}}); break;
              case What::RepeatStart:
                for (int row : {0, 1}) test::PutBar(FirstNoteColumn, row, 241);
                break;
              case What::OctaveMark:
                test::PutStaffChord(FirstNoteColumn, 1, {{21, 12}});
                ScoreGrid.At(FirstNoteColumn, 19, 1).SymbolCode = kCodeOctaveDownMark;
                ScoreGrid.At(FirstNoteColumn, kSlotOccupancy, 1).SymbolCode += 1;
                break;
            }
          }
          session.SetZoom(zoom, 2);
          session.DrawPage(0);
          return session.Picture().RetainedImage().convertToFormat(QImage::Format_Grayscale8);
        };
        // The staff row's band only: the piece header shows the metre too.
        const auto differing = [](const QImage& a, const QImage& b) {
          return DifferingBox(a, b, static_cast<int>(SlotToY(11, 1) / 15), static_cast<int>(SlotToY(35, 1) / 15));
        };
        const QImage withElement = page(true, 4);
        const QRect element = differing(withElement, page(false, 4));
        // The numerator's ink: where a 4 and a 3 differ.
        const QRect metre = differing(withElement, page(true, 3));
        ASSERT_FALSE(element.isEmpty());
        ASSERT_FALSE(metre.isEmpty());
        // At least half a staff space of blank between them.
        EXPECT_GT(element.left() - metre.right(), static_cast<int>(SlotHeight / 15))
            << "from " << element.left() << ", metre to " << metre.right();
      }
    }
  }
}

// The bass clef stands where its notes are read: its two dots either side
// of the fourth line, F. It stood a staff space lower, the dots around the
// middle line, while the notes were pitched with F on the fourth line.
TEST(StaffPages, TheBassClefsDotsStandAroundTheFourthLine) {
  RenderSession& session = test::NumberedPageSession();
  for (const int zoom : {100, 200}) {
    SCOPED_TRACE(zoom);
    test::BuildBassWithGraceNotes();
    session.SetZoom(zoom, 2);
    session.DrawPage(0);
    const QImage page = session.Picture().RetainedImage().convertToFormat(QImage::Format_Grayscale8);
    const double scale = zoom / 100.0;
    const int left = static_cast<int>(ColumnToX(FirstColumn, 0) / 15);
    const int right = static_cast<int>((ColumnToX(FirstColumn, 0) + kKeySignatureStart * scale) / 15) - 1;
    // The clef's ink off the staff lines; its dots are its rightmost ink.
    const auto onLine = [](int y) {
      for (int line = 19; line <= 27; line += 2)
        if (std::abs(y - static_cast<int>(std::lround(SlotToY(line, 0) / 15.0))) <= 1) return true;
      return false;
    };
    const int top = static_cast<int>(SlotToY(13, 0) / 15), bottom = static_cast<int>(SlotToY(33, 0) / 15);
    const auto dark = [&](int x, int y) { return !onLine(y) && page.constScanLine(y)[x] < 128; };
    int rightmost = -1;
    for (int x = left; x < right; ++x)
      for (int y = top; y <= bottom; ++y)
        if (dark(x, y)) rightmost = x;
    ASSERT_GT(rightmost, left);
    int highest = bottom, lowest = top;
    for (int x = rightmost - 1; x <= rightmost; ++x)
      for (int y = top; y <= bottom; ++y)
        if (dark(x, y)) {
          highest = std::min(highest, y);
          lowest = std::max(lowest, y);
        }
    const double fourthLine = SlotToY(21, 0) / 15;
    EXPECT_NEAR((highest + lowest) / 2.0, fourthLine, 1.5) << "dots from " << highest << " to " << lowest;
    EXPECT_LT(highest, fourthLine);
    EXPECT_GT(lowest, fourthLine);
  }
}

// "纯粹音符" (and keyboard entry, which turns it on) hides the dotted guide
// lines of the numbered rows; a staff row keeps its five lines: they lost
// them too.
TEST(StaffPages, PureNotesHideTheGuideLinesButKeepTheStaffLines) {
  RenderSession& session = test::NumberedPageSession();
  for (const float pure : {0.0f, 1.0f}) {
    SCOPED_TRACE(pure);
    test::BuildMixedScore();
    Settings[si::PureNotes] = pure;
    session.SetZoom(100, 2);
    session.DrawPage(0);
    Settings[si::PureNotes] = 0;
    const QImage page = session.Picture().RetainedImage();
    const int from = static_cast<int>(ColumnToX(FirstNoteColumn, 1) / 15);
    const int to = static_cast<int>(ColumnToX(ColumnCount - 2, 1) / 15);
    const auto share = [&](int y, bool (*ink)(QRgb)) {
      int count = 0;
      for (int x = from; x < to; ++x) count += ink(page.pixel(x, y)) ? 1 : 0;
      return static_cast<double>(count) / (to - from);
    };
    const auto dark = [](QRgb p) { return qGray(p) < 128; };
    const auto green = [](QRgb p) { return qGreen(p) > 200 && qRed(p) < 100 && qBlue(p) < 100; };
    for (int line = -2; line <= 2; ++line) {
      const int y = static_cast<int>(std::lround(SlotToY(23 + 2 * line, 1) / 15.0));
      EXPECT_GT(std::max({share(y - 1, dark), share(y, dark), share(y + 1, dark)}), 0.9) << "staff line " << line;
    }
    const int guide = static_cast<int>(std::lround(SlotToY(23, 0) / 15.0));
    EXPECT_EQ(std::max({share(guide - 1, green), share(guide, green), share(guide + 1, green)}) > 0.2, pure == 0)
        << "the guide line of the numbered row";
  }
}

// A tie between close notes of a staff row is an arch, not a flat line on
// the staff line below the notes.
TEST(StaffPages, ATieBetweenCloseNotesArches) {
  RenderSession& session = test::NumberedPageSession();
  const auto page = [&session](bool tied) {
    test::NewStaffScore();
    test::PutStaffChord(20, 0, {{24, 12}});
    test::PutStaffChord(22, 0, {{24, 12}});
    if (tied) {
      ScoreGrid.At(20, 24, 0).CellText = FormatArcTag(kTieHead, 1, "U", 0, 0, 0, 0);
      ScoreGrid.At(22, 24, 0).CellText = FormatArcTag(kTieTail, 1, "U", 0, 0, 0, 0);
    }
    session.SetZoom(100, 2);
    session.DrawPage(0);
    return session.Picture().RetainedImage().convertToFormat(QImage::Format_Grayscale8);
  };
  const QImage plain = page(false);
  const QImage tied = page(true);
  QRect tie;
  for (int y = 0; y < tied.height(); ++y)
    for (int x = 0; x < tied.width(); ++x)
      if ((tied.constScanLine(y)[x] < 128) != (plain.constScanLine(y)[x] < 128)) tie |= QRect(x, y, 1, 1);
  ASSERT_FALSE(tie.isEmpty());
  EXPECT_GE(tie.height(), 2 + static_cast<int>(2 * SlotHeight / 3 / 15));
}

// The rightmost dark pixel of the picture's pixel row y.
int RightmostInk(const QImage& image, int y) {
  int right = -1;
  for (int x = 0; x < image.width(); ++x)
    if (image.constScanLine(y)[x] < 128) right = x;
  return right;
}

// A staff row's five lines end where the bar line closing the row ends, on
// the screen and on the page for paper, at every zoom and whatever closes
// the row: a bar line, an end repeat, a double or a final bar in its last
// column, the piece's end in this system or a later one. They ran past
// the closing bar by a shared inset, and past the piece's final bar by the
// staff edition's wider figure: up to about 2 mm at 200 %.
TEST(StaffPages, AStaffRowsLinesEndAtItsClosingBarLine) {
  RenderSession& session = test::NumberedPageSession();
  for (const int zoom : {100, 200}) {
    for (const std::int16_t code : {kCodeBarLine, kCodeRepeatEnd, kCodeDoubleBar, kCodeFinalBar}) {
      for (const bool pieceEndsHere : {true, false}) {
        SCOPED_TRACE(::testing::Message() << zoom << " %, bar code " << code
                                          << (pieceEndsHere ? ", the piece ends here" : ", the piece goes on"));
        test::BuildMixedScore();
        for (const int row : {0, 1, 2, 3}) test::PutBar(ColumnCount - 1, row);
        for (const int row : {0, 1}) ScoreGrid.At(ColumnCount - 1, kSlotBarLine, row).SymbolCode = code;
        if (!pieceEndsHere) {
          test::PutNote(5, 2, {1, 12});
          test::PutStaffChord(5, 3, {{25, 12}});
        }
        session.SetZoom(zoom, 2);
        session.DrawPage(0);
        const QImage screen = session.Picture().RetainedImage().convertToFormat(QImage::Format_Grayscale8);
        QtSurface preview(1, 1);
        session.DrawPagePrinted(0, preview);
        const QImage paper = preview.RetainedImage().convertToFormat(QImage::Format_Grayscale8);
        // A staff line (slot 21) and the space under it, where only the bar
        // line is drawn at the row's end.
        const int line = test::PagePixel(SlotToY(21, 1));
        const int space = test::PagePixel(SlotToY(22, 1));
        for (const QImage* page : {&screen, &paper}) {
          const int barEnd = RightmostInk(*page, space);
          EXPECT_NEAR(RightmostInk(*page, line), barEnd, 1) << (page == &screen ? "screen" : "paper");
        }
      }
    }
  }
}

}  // namespace
}  // namespace lor
