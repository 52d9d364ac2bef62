// Lorstaff's page redraw: a staff page with its staves, heads and notes on
// the canvas and on the print target, the score left as it was by repeated
// redraws, and the glyphs, texts, lyrics and coded beams it draws itself.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "core/Helpers.h"
#include "core/RowInfo.h"
#include "core/ScoreFile.h"
#include "core/ScoreTables.h"
#include "core/ToolState.h"
#include "lorstaff/render/GlyphOutput.h"
#include "lorstaff/render/OutputDevice.h"
#include "lorstaff/render/PageFurniture.h"
#include "playback/PlayerState.h"
#include "playback/PlayerWindow.h"
#include "platform/RecordingSurface.h"
#include "render/Coordinates.h"
#include "render/GlyphAtlas.h"
#include "render/PrintTarget.h"
#include "render/RedrawFrame.h"
#include "render/RedrawPage.h"
#include "render/RedrawState.h"
#include "render/VisibleRows.h"
#include "tests/lorstaff/core/staff_score_support.h"

namespace lor {
namespace {

class StaffRedrawTest : public StaffScoreTest {
 protected:
  void SetUp() override {
    StaffScoreTest::SetUp();
    ResetVoiceNotation(2);
    Settings[si::VoiceCount] = 1;
    Settings[si::FirstShownRow] = 0;
    Settings[si::HideControlMarks] = 0;
    FontScale = 1.0f;
    ScreenRowCount = 4;
    PrintMode = 0;
    RebuildVisibleRowMap();
    lorstaff::MainCanvas = &canvas_;
  }
  void TearDown() override {
    lorstaff::MainCanvas = nullptr;
    StaffScoreTest::TearDown();
  }

  static ScoreCell& Put(int column, int slot, int row, std::int16_t code) {
    ScoreCell& cell = ScoreGrid.At(column, slot, row);
    cell.SymbolCode = code;
    ScoreGrid.At(column, kSlotOccupancy, row).SymbolCode += 1;
    return cell;
  }
  static ScoreCell& Note(int column, int slot, int row, std::uint8_t value = 12) {
    ScoreCell& cell = Put(column, slot, row, kCodeStaffNote);
    cell.ValueCode = value;
    return cell;
  }
  static int TextOuts(const RecordingSurface& s, int code) {
    const auto calls = s.CallsOf("TextOutA");
    return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                          [&](const SurfaceCall& c) { return c.args.at(2) == code; }));
  }
  static std::vector<std::string> Printed(const RecordingSurface& s) {
    std::vector<std::string> texts;
    for (const SurfaceCall& c : s.CallsOf("Print")) texts.push_back(c.text);
    return texts;
  }

  RecordingSurface canvas_{1000, 1400};
  RecordingSurface printer_{4000, 6000, 2.4, true};
};

// The page furniture: the row numbers at the page's left edge (stacked
// digits from 10 on; voice and row with several voices), the guide line
// before the first note column, nothing of it with "纯粹音符".
TEST_F(StaffRedrawTest, PageFurnitureNumbersTheRowsAndDrawsTheGuideLine) {
  auto margin = [&] {
    std::vector<std::string> texts;
    for (const SurfaceCall& c : canvas_.CallsOf("Print"))
      if (c.args.at(0) == ScoreLeft) texts.push_back(c.text);
    return texts;
  };
  auto guideLines = [&] {
    const double x = NominalColumnWidth * FirstNoteColumn + ScoreLeft - 60;
    const auto lines = canvas_.CallsOf("Line");
    return std::count_if(lines.begin(), lines.end(), [&](const SurfaceCall& c) {
      return c.args.at(0) == x && c.args.at(2) == x && c.args.at(1) == ScoreTop + RowOffsets[0];
    });
  };
  Settings[si::LastRow] = 40;
  Settings[si::LayoutOptions + 1] = 0;  // "显示行数" ticked
  Settings[si::ExtraLines] = 1;
  Settings[si::PrintingFlag] = 0;
  Settings[si::FirstShownRow] = 8;
  RebuildVisibleRowMap();
  RedrawPage(0);
  EXPECT_EQ(margin(), (std::vector<std::string>{"9", "1", "0", "1", "1", "1", "2"}));
  EXPECT_EQ(guideLines(), 1);

  Settings[si::VoiceCount] = 2;
  Settings[si::FirstShownRow] = 4;
  RebuildVisibleRowMap();
  canvas_.ClearCalls();
  RedrawPage(0);
  const std::vector<std::string> numbered = margin();
  ASSERT_FALSE(numbered.empty());
  EXPECT_EQ(numbered.front(), " 1 5") << "grid row 4 is voice 1 of row 5";

  Settings[si::PureNotes] = 1;
  canvas_.ClearCalls();
  RedrawPage(0);
  EXPECT_TRUE(margin().empty());
  EXPECT_EQ(guideLines(), 0);
  Settings[si::PureNotes] = 0;
  Settings[si::ExtraLines] = 0;
}

// The system line opens a system of two or more shown staves; outside the
// row-property mode only one of two or more normal rows; in print not a
// row left out of the page.
TEST_F(StaffRedrawTest, TheSystemLineNeedsTwoShownStavesOfWeight) {
  struct Case {
    int voices, secondKind, propertyMode, printMark;
    bool opens;
  };
  for (const Case c : {Case{1, 0, 0, 0, false}, Case{2, 0, 0, 0, true}, Case{2, 1, 0, 0, false},
                       Case{2, 1, 1, 0, true}, Case{2, 3, 1, 0, true}, Case{2, 0, 0, 2, false}}) {
    Settings[si::VoiceCount] = static_cast<float>(c.voices);
    RowInfo[1].RowKind = c.secondKind;
    Settings[si::LineSettingsMode] = static_cast<float>(c.propertyMode);
    RebuildVisibleRowMap();
    PrintMode = c.printMark != 0 ? 1 : 0;
    ScoreGrid.At(FirstColumn - 1, kSlotBarLine, 0).Velocity = static_cast<std::uint8_t>(c.printMark);
    EXPECT_EQ(lorstaff::OpensSystemWithLine(0), c.opens)
        << c.voices << " voices, kind " << c.secondKind << ", mode " << c.propertyMode << ", mark " << c.printMark;
  }
  PrintMode = 0;
  ScoreGrid.At(FirstColumn - 1, kSlotBarLine, 0).Velocity = 0;
  RowInfo[1].RowKind = 0;
  Settings[si::LineSettingsMode] = 0;
}

// While a score plays, a full redraw puts the cursor lines back.
TEST_F(StaffRedrawTest, AFullRedrawDuringPlayPutsTheCursorLinesBack) {
  int moved = 0;
  PlayerWindow.SetCursorLineEnd = [&](int, double) { ++moved; };
  Settings[si::FollowPlayback] = 0;
  Settings[si::ReplayRequest] = 0;
  PlayerVoices = {};
  PlayerVoices[1].Queue[1].SlotRow = 0;
  PlayerVoices[1].Queue[1].SlotColumn = 7;
  Settings[si::PlaySession] = 0;
  RedrawPage(0);
  EXPECT_EQ(moved, 0);
  Settings[si::PlaySession] = 1;
  RedrawPage(0);
  EXPECT_EQ(moved, 1);
  Settings[si::PlaySession] = 0;
  PlayerVoices = {};
  PlayerWindow = {};
}

// A treble staff with four quarter notes: five staff lines, the clef at the
// row's start and a stemmed note per column, on the screen and in print.
TEST_F(StaffRedrawTest, StaffPageShowsStavesClefAndNotes) {
  for (int c = 3; c <= 6; ++c) Note(c, 23 + c, 0);
  RedrawPage(0);
  ASSERT_FALSE(canvas_.CallsOf("Cls").empty());
  EXPECT_GE(canvas_.CallsOf("Line").size(), 5u * 4);  // four rows of staff
  EXPECT_EQ(TextOuts(canvas_, 164), 4);                 // a treble clef a row
  int notes = 0;
  for (int code = 128; code <= 142; ++code) notes += TextOuts(canvas_, code);
  EXPECT_GE(notes, 4);

  // After an edit in column 5 only columns 4 to 6 are drawn again, over
  // the picture as it is.
  canvas_.ClearCalls();
  RedrawPage(5);
  EXPECT_TRUE(canvas_.CallsOf("Cls").empty());
  EXPECT_EQ(TextOuts(canvas_, 164), 0);
  int redrawn = 0;
  for (int code = 128; code <= 142; ++code) redrawn += TextOuts(canvas_, code);
  EXPECT_GT(redrawn, 0);
  EXPECT_LT(redrawn, notes);

  {
    PrintModeScope printing(1, &printer_);
    PageTable.assign(1, PrintedPage{0, 3, 4});
    PrintPageIndex = 0;
    PrintPageHeight = 16845;
    RedrawPage(0);
  }
  EXPECT_EQ(TextOuts(printer_, 164), 4);
  int printedNotes = 0;
  for (int code = 128; code <= 142; ++code) printedNotes += TextOuts(printer_, code);
  EXPECT_EQ(printedNotes, notes);
}

// The writes the page needs happen once: a missing head cell is made, the
// row-start bar is counted once, the bars are numbered, a bar mark reaches
// every voice of its system, and further redraws leave the saved file as it was.
TEST_F(StaffRedrawTest, RedrawsLeaveTheScoreAsItWas) {
  Settings[si::VoiceCount] = 2;
  RebuildVisibleRowMap();
  Note(3, 25, 0);
  Put(4, kSlotBarLine, 0, kCodeBarLine).Velocity = 1;
  Put(4, kSlotBarLine, 1, kCodeBarLine);
  RedrawPage(0);
  for (int row = 0; row < 4; ++row) {
    EXPECT_EQ(ScoreGrid.Get(FirstColumn, 5, row).SymbolCode, 19) << row;
    EXPECT_EQ(ScoreGrid.Get(FirstColumn - 1, kSlotOccupancy, row).SymbolCode, 1) << row;
  }
  EXPECT_EQ(ScoreGrid.Get(4, kSlotBarLine, 1).Velocity, 1);
  ASSERT_TRUE(SaveScoreFile(Path("a.zz")));
  RedrawPage(0);
  RedrawPage(4);
  RedrawPage(0);
  ASSERT_TRUE(SaveScoreFile(Path("b.zz")));
  EXPECT_EQ(Bytes(Path("a.zz")), Bytes(Path("b.zz")));
  // The head cell and the score-start mark the bar numbering sets, once.
  EXPECT_EQ(ScoreGrid.Get(FirstColumn, kSlotOccupancy, 0).SymbolCode, 2);
}

// A voice label stands at the rows of the first system only; a row's own
// label at its row wherever it is; both reach the paper too.
TEST_F(StaffRedrawTest, RowLabelsAtTheRowHeads) {
  Settings[si::VoiceCount] = 2;
  RebuildVisibleRowMap();
  VoiceLabels[0] = "长笛";
  RowInfo[2].RowLabel = "第二行";
  RedrawPage(0);
  const auto texts = Printed(canvas_);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "长笛"), 1);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "第二行"), 1);
  const auto printed = canvas_.CallsOf("Print");
  const auto row = std::find_if(printed.begin(), printed.end(), [](const SurfaceCall& c) { return c.text == "第二行"; });
  ASSERT_NE(row, printed.end());
  EXPECT_DOUBLE_EQ(row->args.at(1), SlotToY(22, 2));

  PrintModeScope printing(1, &printer_);
  PageTable.assign(1, PrintedPage{0, 3, 4});
  PrintPageIndex = 0;
  RedrawPage(0);
  const auto onPaper = Printed(printer_);
  EXPECT_EQ(std::count(onPaper.begin(), onPaper.end(), "长笛"), 1);
  VoiceLabels[0].clear();
  RowInfo[2].RowLabel.clear();
}

// Role-coded beam groups are drawn where the page goes: on the canvas, or
// on the print target while printing.
TEST_F(StaffRedrawTest, CodedBeamGroupsReachThePrintedPage) {
  Note(3, 25, 0);
  auto linesOf = [&](RecordingSurface& s) {
    s.ClearCalls();
    canvas_.ClearCalls();
    PrintModeScope printing(1, &s);
    PageTable.assign(1, PrintedPage{0, 3, 4});
    PrintPageIndex = 0;
    PrintPageHeight = 16845;
    RedrawPage(0);
    return s.CallsOf("Line").size();
  };
  const std::size_t plain = linesOf(printer_);
  Put(4, 23, 0, -5).DegreeBit = 8;
  Put(5, 22, 0, -3).DegreeBit = 8;
  Put(6, 23, 0, -2).DegreeBit = 8;
  // Three stems and a beam from note to note.
  EXPECT_EQ(linesOf(printer_), plain + 5);
  EXPECT_TRUE(canvas_.CallsOf("Line").empty());
}

// A coded group turns its stems as an engraver does: below the middle line
// up, with the beam above the notes; above it down, the beam below.
TEST_F(StaffRedrawTest, CodedBeamGroupsTurnByTheirFarthestNote) {
  struct Case {
    int slots[3];
    bool down;
  };
  for (const Case& k : {Case{{25, 26, 27}, false}, Case{{17, 18, 19}, true}, Case{{21, 24, 28}, false}}) {
    ResetScore();
    Put(4, k.slots[0], 0, -5).DegreeBit = 8;
    Put(5, k.slots[1], 0, -3).DegreeBit = 8;
    Put(6, k.slots[2], 0, -2).DegreeBit = 8;
    canvas_.ClearCalls();
    RedrawPage(0);
    int stems = 0;
    for (int i = 0; i < 3; ++i) {
      const double x = ColumnToX(4 + i, 0);
      const double head = SlotToY(k.slots[i], 0);
      for (const SurfaceCall& line : canvas_.CallsOf("Line")) {
        // A vertical line from the head to the beam.
        if (line.args[0] != line.args[2] || std::abs(line.args[0] - x) > 120) continue;
        const bool fromHead = std::abs(line.args[3] - head) < 1 || std::abs(line.args[1] - head) < 1;
        if (!fromHead) continue;
        const double beam = std::abs(line.args[3] - head) < 1 ? line.args[1] : line.args[3];
        EXPECT_EQ(beam > head, k.down) << "slot " << k.slots[i];
        EXPECT_EQ(line.args[0] < x, k.down) << "a down stem left of the head, an up stem right";
        ++stems;
      }
    }
    EXPECT_EQ(stems, 3) << k.slots[0];
  }
}

// A text object in its own font, centred on its cell: the size follows the
// font scale once, on the screen and in print alike.
TEST_F(StaffRedrawTest, TextObjectsInTheirOwnFont) {
  FontScale = 0.8f;
  Put(10, 20, 0, 90).CellText = "Allegro\r\nvivo~黑体~True~False~12~";
  RedrawPage(0);
  std::vector<SurfaceCall> lines;
  for (const SurfaceCall& c : canvas_.CallsOf("Print"))
    if (c.text == "Allegro" || c.text == "vivo") lines.push_back(c);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].fontName, "黑体");
  EXPECT_EQ(lines[0].fontSize, 10);
  EXPECT_TRUE(lines[0].fontBold);
  EXPECT_GT(lines[1].args.at(1), lines[0].args.at(1));
  EXPECT_EQ(canvas_.CallsOf("Circle").size(), 1u);

  PrintModeScope printing(1, &printer_);
  PageTable.assign(1, PrintedPage{0, 3, 4});
  PrintPageIndex = 0;
  RedrawPage(0);
  const auto printed = printer_.CallsOf("Print");
  const auto word = std::find_if(printed.begin(), printed.end(), [](const SurfaceCall& c) { return c.text == "Allegro"; });
  ASSERT_NE(word, printed.end());
  EXPECT_EQ(word->fontSize, 10);
}

// The atlas renders the music glyphs at 20 points and the small signs
// 51..69 at 19, both times the font scale, whatever size a score file gave
// the music font slot.
TEST_F(StaffRedrawTest, GlyphAtlasSizes) {
  RecordingSurface atlas(2000, 2000);
  GlyphAtlasPicture = &atlas;
  FontSlots[5].size = 24;
  for (const float scale : {1.0f, 0.8f}) {
    FontScale = scale;
    atlas.ClearCalls();
    BuildGlyphAtlas();
    // Each glyph is drawn into the atlas on its first copy.
    RecordingSurface page(100, 100);
    for (const int code : {42, 56, 69}) CopyAtlasGlyph(page, 0, 0, code);
    auto sizeOf = [&atlas](int code) {
      for (const SurfaceCall& c : atlas.CallsOf("Print"))
        if (c.text == std::string(1, static_cast<char>(code))) return c.fontSize;
      return -1.0;
    };
    EXPECT_NEAR(sizeOf(42), 20 * scale, 0.01) << scale;
    EXPECT_NEAR(sizeOf(56), 19 * scale, 0.01) << scale;  // 51..55 print like the digits
    EXPECT_NEAR(sizeOf(69), 19 * scale, 0.01) << scale;
  }
  GlyphAtlasPicture = nullptr;
  FontSlots[5].size = 20;
  FontScale = 1.0f;
}

// The style fields of a text object: "False" in any letter case is off.
TEST_F(StaffRedrawTest, TextObjectStyleFieldsInAnyLetterCase) {
  struct Case {
    const char* text;
    bool bold, italic;
  };
  for (const Case& c :
       {Case{"Allegro~黑体~false~FALSE~12~", false, false}, Case{"Allegro~黑体~True~false~12~", true, false},
        Case{"Allegro~黑体~false~true~12~", false, true}}) {
    Put(10, 20, 0, 90).CellText = c.text;
    canvas_.ClearCalls();
    RedrawPage(0);
    const auto printed = canvas_.CallsOf("Print");
    const auto word =
        std::find_if(printed.begin(), printed.end(), [](const SurfaceCall& p) { return p.text == "Allegro"; });
    ASSERT_NE(word, printed.end()) << c.text;
    EXPECT_EQ(word->fontBold, c.bold) << c.text;
    EXPECT_EQ(word->fontItalic, c.italic) << c.text;
  }
}

// Verses flow over the note columns a syllable a column (half a column
// for other characters), a digit's width left of it; the next verse one
// note spacing lower.
TEST_F(StaffRedrawTest, LyricsFlowOverTheColumns) {
  // On the first system with its columns indented, ten-point lyrics flow.
  FirstLineIndent = 3;
  LyricsOfRow(0) = "\xe4\xbd\xa0\xe5\xa5\xbd" "a b\r\ncd";  // 你好a b / cd
  RedrawPage(0);
  std::vector<SurfaceCall> syllables;
  for (const SurfaceCall& c : canvas_.CallsOf("Print"))
    if (c.text == "你" || c.text == "好" || c.text == "a" || c.text == "b" || c.text == "c") syllables.push_back(c);
  ASSERT_EQ(syllables.size(), 5u);
  // Ten-point lyrics in the text face are set at nine points; a syllable
  // starts the width of character code 1 left of its column.
  canvas_.SetFontName(TextFontFace);
  canvas_.SetFontSize(9);
  const double one = 15.0 * GlyphWidth(canvas_, 1);
  const double x0 = ColumnToX(FirstNoteColumn, 0) - one;
  EXPECT_NEAR(syllables[0].args.at(0), x0, 1e-6);
  EXPECT_NEAR(syllables[1].args.at(0), ColumnToX(FirstNoteColumn + 1, 0) - one, 1e-6);
  EXPECT_NEAR(syllables[2].args.at(0), ColumnToX(FirstNoteColumn + 2, 0) - one, 1e-6);
  EXPECT_NEAR(syllables[3].args.at(0), ColumnToX(FirstNoteColumn + 3, 0) - one, 1e-6);  // the blank took half
  EXPECT_NEAR(syllables[4].args.at(0), x0, 1e-6);
  EXPECT_NEAR(syllables[4].args.at(1) - syllables[0].args.at(1), Settings[si::NoteSpacing], 1e-6);
  EXPECT_EQ(syllables[0].fontSize, 9);
  FirstLineIndent = 0;
}

// On the screen, ten-point verses of Chinese characters over columns of
// the standard step are set whole from where the lyric box's text starts;
// a verse with narrow characters or blanks flows, so that each stands
// where the lyric box showed it, as does another size; the printout always
// flows, in the lyric font as it is.
TEST_F(StaffRedrawTest, WholeVersesOnTheScreenAndTheLyricFontInPrint) {
  FirstLineIndent = 0;
  Settings[si::LyricOffset + 1] = 20;
  // The second system: the first one's head also holds the time signature.
  LyricsOfRow(1) = "春眠\r\nab cd";
  RedrawPage(0);
  const std::vector<std::string> printed = Printed(canvas_);
  ASSERT_NE(std::find(printed.begin(), printed.end(), "春眠"), printed.end());
  EXPECT_EQ(std::find(printed.begin(), printed.end(), "ab cd"), printed.end()) << "narrow characters flow";
  EXPECT_NE(std::find(printed.begin(), printed.end(), "a"), printed.end());
  for (const SurfaceCall& c : canvas_.CallsOf("Print")) {
    if (c.text == "春眠") {
      EXPECT_NEAR(c.args.at(0), LyricTextLeft(1) + 20, 1e-6);
    }
  }

  FontSlots[2].size = 12;
  canvas_.ClearCalls();
  RedrawPage(0);
  const std::vector<std::string> flowing = Printed(canvas_);
  EXPECT_EQ(std::find(flowing.begin(), flowing.end(), "春眠"), flowing.end()) << "twelve points flow";
  EXPECT_NE(std::find(flowing.begin(), flowing.end(), "春"), flowing.end());

  FontSlots[2].size = 10;
  FontSlots[2].bold = 1;
  PrintModeScope printing(1, &printer_);
  PageTable.assign(1, PrintedPage{0, 3, 4});
  PrintPageIndex = 0;
  printer_.ClearCalls();
  RedrawPage(0);
  const auto calls = printer_.CallsOf("Print");
  const auto a = std::find_if(calls.begin(), calls.end(), [](const SurfaceCall& c) { return c.text == "a"; });
  ASSERT_NE(a, calls.end()) << "the printout flows";
  EXPECT_EQ(a->fontSize, 10) << "the lyric size itself in print";
  EXPECT_EQ(a->fontName, FontSlots[2].face);
  EXPECT_TRUE(a->fontBold);
  FontSlots[2].bold = 0;
  Settings[si::LyricOffset + 1] = 0;
}

// A verse stands clear below the lowest stem or head of its row, on the
// screen and on paper: a stem down from above the middle line, a head on a
// ledger line below the staff; over a row without them it keeps its place.
TEST_F(StaffRedrawTest, LyricsStandClearBelowTheLowestStemOrHead) {
  struct Case {
    const char* what;
    int slot;       // 0: no note
    int stemFlag;   // 1: stem down
  };
  const Case cases[] = {
      {"no note", 0, 0},
      {"a stem down", 22, 1},
      {"a head below the staff", 33, 0},
  };
  for (const Case& c : cases) {
    ResetScore();
    ResetVoiceNotation(2);
    RebuildVisibleRowMap();
    const int column = FirstNoteColumn + 2;
    if (c.slot != 0) Note(column, c.slot, 0, 6).StemFlag = static_cast<std::uint8_t>(c.stemFlag);
    LyricsOfRow(0) = "一二三四";
    const double lowest = c.slot == 0 ? SlotToY(LyricSlot, 0)
                                      : c.stemFlag == 1 ? SlotToY(c.slot + 7, 0) : SlotToY(c.slot + 1, 0);
    auto verseTop = [](const RecordingSurface& s) {
      for (const SurfaceCall& call : s.CallsOf("Print"))
        if (call.text == "三" || call.text == "一二三四") return call.args.at(1);
      return -1.0;
    };
    canvas_.ClearCalls();
    RedrawPage(0);
    const double screen = verseTop(canvas_);
    if (c.slot == 0)
      EXPECT_EQ(screen, SlotToY(LyricSlot, 0)) << c.what;
    else
      EXPECT_GT(screen, lowest) << c.what;
    {
      PrintModeScope printing(1, &printer_);
      PageTable.assign(1, PrintedPage{0, 3, 4});
      PrintPageIndex = 0;
      PrintPageHeight = 16845;
      printer_.ClearCalls();
      RedrawPage(0);
    }
    EXPECT_EQ(verseTop(printer_), screen) << c.what << " on paper";
  }
}

// The notes of an underline group on a numbered row are joined by the
// lines of their duration codes; a last note with more lines than the one
// before gets a stub of half a column to its left.
TEST_F(StaffRedrawTest, NumberedGroupsGetTheirUnderlines) {
  ResetVoiceNotation(1);
  DigitHalfHeight = 100;
  lorstaff::DigitHalfWidth = 0;
  struct Case {
    std::int16_t lastLines;
    std::vector<std::vector<double>> lines;  // x1, y offset below the digit line, x2
  };
  auto x = [](int column) { return ColumnToX(column, 0); };
  const Case cases[] = {
      {64, {{x(4) + 30, 90, x(6) + 15}, {x(6) + 30, 90, x(8) + 15}}},
      {65, {{x(4) + 30, 90, x(6) + 15}, {x(6) + 30, 90, x(8) + 15}, {x(8) - 90, 110, x(8)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lastLines);
    ResetScore();
    const std::int16_t roles[] = {1, 3, 2};
    for (int k = 0; k < 3; ++k) {
      Put(4 + 2 * k, 23, 0, roles[k]).DegreeBit = 1;
      Put(4 + 2 * k, 24, 0, k == 2 ? c.lastLines : 64);
    }
    canvas_.ClearCalls();
    RedrawPage(0);
    const double digitLine = FractionalSlotToY(23, 0);
    std::vector<std::vector<double>> drawn;
    // Each note's own short lines are a digit wide: no width here.
    for (const SurfaceCall& call : canvas_.CallsOf("Line"))
      if (call.args.at(0) != call.args.at(2)) drawn.push_back({call.args.at(0), call.args.at(1) - digitLine, call.args.at(2)});
    ASSERT_EQ(drawn.size(), c.lines.size());
    for (std::size_t i = 0; i < drawn.size(); ++i)
      for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(drawn[i][k], c.lines[i][k], 1e-6) << i << " " << k;
  }
}

// A redraw's first failure is reported once: before any text object as a
// missing font, after one as a text error, and from then on the canvas
// falls back to the digit face.
TEST_F(StaffRedrawTest, FailuresAreReportedOnceAndTextFailuresFallBack) {
  std::vector<std::string> reports;
  const auto saved = RedrawFailureReport;
  RedrawFailureReport = [&](const std::string& m) { reports.push_back(m); };
  auto fail = [] { throw std::runtime_error("no face"); };
  {
    RedrawFailureLog log(&canvas_, [&] { canvas_.SetFontName(DigitFontFace); });
    canvas_.SetFontName("Lorfontw1");
    log.Guard(fail);
    EXPECT_EQ(canvas_.FontName(), "Lorfontw1");
    log.Guard(fail);
  }
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("Lorfontw1"), std::string::npos);
  {
    RedrawFailureLog log(&canvas_, [&] { canvas_.SetFontName(DigitFontFace); });
    log.TextObjectDrawn();
    canvas_.SetFontName("NoSuchFace");
    log.Guard(fail);
    EXPECT_EQ(canvas_.FontName(), DigitFontFace);
  }
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[1], "文本错误");
  RedrawFailureReport = saved;
}

// The codes that are no characters of the music font.
TEST_F(StaffRedrawTest, GlyphOutputOfTheSpecialCodes) {
  lorstaff::DigitHalfWidth = 50;
  struct Case {
    int code;
    std::string text;  // printed text, or "" for a line or a font character
    int character;     // TextOutA character, -1 for none
  };
  const Case cases[] = {{37, "3", -1}, {41, "7", -1}, {237, "2", -1}, {30, "X", -1}, {1030, "", 43}, {96, "", 96}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    canvas_.ClearCalls();
    lorstaff::DrawGlyph(c.code, 1800, 3000, -8, 0);
    EXPECT_EQ(CursorId, c.code);
    if (!c.text.empty()) {
      EXPECT_EQ(Printed(canvas_), std::vector<std::string>{c.text});
    }
    if (c.character >= 0) {
      EXPECT_EQ(TextOuts(canvas_, c.character), 1);
    }
  }
  canvas_.ClearCalls();
  lorstaff::DrawGlyph(81, 1800, 3000, 20, 1);
  const auto lines = canvas_.CallsOf("Line");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].args, (std::vector<double>{1770, 3000 + SlotHeight, 1870, 3000 + SlotHeight}));
}

}  // namespace
}  // namespace lor
