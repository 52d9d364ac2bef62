/*
 * Runs small tables of inputs and expected results through the helpers for notation kinds,
 * duration and bar line codes, key signatures, titles and paths, tilde-separated fields, text
 * blocks, message boxes and window titles. The notation tests share the global ScoreGrid,
 * VoiceNotation and Settings, so their fixture sets these again before each test. The text tests
 * pass plain values and need no such preparation. The message box test has to queue its answer
 * before the call and reads the recorded question afterwards.
 */
#include <gtest/gtest.h>

#include "core/Helpers.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "platform/Dialogs.h"

namespace lor {
namespace {

class NotationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // These globals outlive a test. Each one therefore starts with two voices, LastRow 15 and 1 in
    // every VoiceNotation entry, whatever the test before it left.
    ScoreGrid.Create(0, 59, 32);
    VoiceNotation.fill(1);
    Settings[si::VoiceCount] = 2;
    Settings[si::LastRow] = 15;
  }
};

TEST_F(NotationTest, DurationCodeToBeatsByRowKind) {
  struct Case {
    int valueCode;
    float staff, numbered;
  };
  VoiceNotation[1] = 5;  // row 1 is a staff row, row 0 numbered
  // Codes 3 to 96 give 12 divided by the code, so 24 gives 0.5. Code 192 follows this on the staff
  // row (0.0625) but gives 1 on the numbered row, and 7, which is none of the listed lengths,
  // gives 1 on both.
  for (Case c : {Case{3, 4, 4}, Case{4, 3, 3}, Case{6, 2, 2}, Case{12, 1, 1}, Case{24, 0.5f, 0.5f},
                 Case{48, 0.25f, 0.25f}, Case{96, 0.125f, 0.125f}, Case{192, 0.0625f, 1}, Case{7, 1, 1}}) {
    ScoreGrid.At(3, 23, 0).ValueCode = static_cast<std::uint8_t>(c.valueCode);
    ScoreGrid.At(3, 23, 1).ValueCode = static_cast<std::uint8_t>(c.valueCode);
    EXPECT_EQ(DurationCodeToBeats(3, 23, 1), c.staff) << c.valueCode;
    EXPECT_EQ(DurationCodeToBeats(3, 23, 0), c.numbered) << c.valueCode;
  }
}

TEST_F(NotationTest, ScoreNotationKind) {
  struct Case {
    int voiceCount;
    std::uint8_t v0, v1;
    int expected;
  };
  // 5 and 0 together give 2, 1 beside either of them gives 3, and 7 with 9 falls back to 1. Only
  // voices within VoiceCount matter: with one voice the 5 in v1 is ignored, and with none two 5s
  // still give 1.
  for (Case c : {Case{2, 1, 1, 1}, Case{2, 5, 0, 2}, Case{2, 1, 5, 3}, Case{2, 0, 1, 3}, Case{2, 7, 9, 1},
                 Case{0, 5, 5, 1}, Case{1, 1, 5, 1}}) {
    Settings[si::VoiceCount] = static_cast<float>(c.voiceCount);
    VoiceNotation[0] = c.v0;
    VoiceNotation[1] = c.v1;
    EXPECT_EQ(ScoreNotationKind(), c.expected) << c.voiceCount << " " << int(c.v0) << " " << int(c.v1);
  }
}

TEST_F(NotationTest, IsStaffLineAndHasMixedNotation) {
  EXPECT_EQ(IsStaffLine(0), 0);
  EXPECT_EQ(HasMixedNotation(), 0);
  ResetVoiceNotation(5);
  EXPECT_EQ(VoiceNotation[15], 5);
  // Entry 16 keeps the 1 from SetUp, which shows that the reset stops after entry 15.
  EXPECT_EQ(VoiceNotation[16], 1);
  // True is -1 here, not 1, so a caller must not compare the result with 1. Row 3 belongs to voice
  // 1, the remainder of 3 by two voices.
  EXPECT_EQ(IsStaffLine(3), -1);
  EXPECT_EQ(HasMixedNotation(), 0);
  VoiceNotation[1] = 1;
  EXPECT_EQ(IsStaffLine(3), 0);
  EXPECT_EQ(IsStaffLine(-3), 0);  // rows above the score wrap to a voice
  EXPECT_EQ(HasMixedNotation(), -1);
  // With no voices a remainder by the voice count would divide by zero; both helpers must answer 0
  // instead.
  Settings[si::VoiceCount] = 0;
  EXPECT_EQ(IsStaffLine(4), 0);
  EXPECT_EQ(HasMixedNotation(), 0);
}

TEST(HelperTablesTest, BarLineCodesAndKeySignatures) {
  for (int code : {4, 241, 246, 251, 253}) EXPECT_EQ(IsBarLineCode(code), 1) << code;
  // 252 is refused although 251 and 253 are accepted, so the codes do not form one unbroken range.
  for (int code : {0, 5, 240, 252, 254, -1}) EXPECT_EQ(IsBarLineCode(code), 0) << code;
  // Negative numbers are flats. Each step of the tonic adds 7 and wraps into -6 to 5: tonic 2 has
  // 0, tonic 3 has 7 - 12 = -5, tonic 4 has 2.
  const int sharps[12] = {-2, 5, 0, -5, 2, -3, 4, -1, -6, 1, -4, 3};
  for (int k = 0; k < 12; ++k) EXPECT_EQ(KeySharpsFromTonic(k), sharps[k]) << k;
  // 0 is a real answer (tonic 2), so a tonic outside 0 to 11 yields an empty optional rather than
  // a number.
  EXPECT_FALSE(KeySharpsFromTonic(12).has_value());
  EXPECT_FALSE(KeySharpsFromTonic(-1).has_value());
}

TEST(TextHelpersTest, PathsAndTitles) {
  struct Case {
    std::string path, title;
  };
  // Both slash kinds end the folder part, and the title stops at the first dot of the name, so
  // "x.y.mus" gives "x". An empty path gives the title of an unsaved score.
  for (const Case& c : {Case{"c:\\a\\b\\song.mjp", "song"}, Case{"x.y.mus", "x"}, Case{"/home/u/乐曲.mjp", "乐曲"},
                        Case{"", "新曲(存盘取名)"}})
    EXPECT_EQ(TitleFromPath(c.path), c.title) << c.path;
  EXPECT_EQ(ReplaceExtension("c:\\a.mus", ".mjw"), "c:\\a.mjw");
  // An empty path stays empty; it must not turn into a bare ".mjw".
  EXPECT_EQ(ReplaceExtension("", ".mjw"), "");
}

TEST(TextHelpersTest, TildeFields) {
  const std::string t = "~a~bb~";
  struct Case {
    int n;
    std::size_t pos;
  };
  // Field n starts just after the nth tilde: the second is at offset 2, so field 2 starts at 3.
  // Asking past the last tilde gives the string's length, 6.
  for (Case c : {Case{0, 0}, Case{1, 1}, Case{2, 3}, Case{3, 6}, Case{5, 6}}) EXPECT_EQ(TildeFieldPos(t, "~", c.n), c.pos) << c.n;
  // The later field comes first in the arguments. The length is the distance between the two
  // starts less the tilde: 6 - 3 - 1 = 2.
  EXPECT_EQ(TildeFieldLen(t, "~", 3, 2), 2);
  EXPECT_EQ(TildeFieldLen(t, "~", 2, 1), 1);
  // An arc tag: the fields of the numbers follow the Chinese name.
  const std::string arc = "~延音头~0007~U~-0.00~0.00~";
  const std::size_t start = TildeFieldPos(arc, "~", 2);
  EXPECT_EQ(arc.substr(start, TildeFieldLen(arc, "~", 3, 2)), "0007");
}

TEST(TextHelpersTest, SignedFormat) {
  struct Case {
    double value;
    std::string text;
  };
  // Only values above zero get a plus, so 0 prints as "-0.00". The sign comes from the value
  // before rounding, which is why 0.004 keeps its plus.
  for (const Case& c : {Case{0, "-0.00"}, Case{2, "+2.00"}, Case{-1.5, "-1.50"}, Case{0.125, "+0.13"},
                        Case{-12.345, "-12.35"}, Case{0.004, "+0.00"}})
    EXPECT_EQ(SignedFormat(c.value, "0.00"), c.text) << c.value;
}

TEST(TextHelpersTest, StripLineMarker) {
  struct Case {
    std::string line, stripped;
  };
  // "ab" and "你好" carry no digit marker and come out empty, so unmarked text is lost if passed
  // here.
  for (const Case& c : {Case{" 1abc", "abc"}, Case{"1abc", "abc"}, Case{"ab", ""}, Case{"", ""}, Case{"1你好", "你好"},
                        Case{" 1你", "你"}, Case{"你好", ""}})
    EXPECT_EQ(StripLineMarker(c.line), c.stripped) << c.line;
}

TEST(TextHelpersTest, NormaliseTextBlockKeepsTenStrippedLines) {
  std::string twelve;
  for (int i = 0; i < 12; ++i) twelve += "1line" + std::to_string(i) + (i < 11 ? "\r\n" : "");
  std::string expected;
  for (int i = 0; i < 10; ++i) expected += "line" + std::to_string(i) + "\r\n";
  EXPECT_EQ(NormaliseTextBlock(twelve), expected);

  std::string single = "1歌词";
  std::string singleExpected = "歌词\r\n";
  // A short block is padded with blank lines, so the result has ten line ends here too.
  for (int i = 0; i < 9; ++i) singleExpected += "\r\n";
  EXPECT_EQ(NormaliseTextBlock(single), singleExpected);

  // Two lines: the second is kept although no CR follows it.
  EXPECT_EQ(NormaliseTextBlock(" 1ab\r\n2cd").substr(0, 8), "ab\r\ncd\r\n");
}

TEST(MessageHelpersTest, AskYesNoCancelUsesStyle563) {
  dialogs::ClearQueue();
  dialogs::ClearAsked();
  dialogs::QueueMsgBoxAnswer(vbNo);
  EXPECT_EQ(AskYesNoCancel("保存吗？", "提示"), vbNo);
  const auto asked = dialogs::Asked();
  // Stops the test when nothing was asked, since asked[0] below would then read past the end.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].style, 563);
  EXPECT_EQ(asked[0].title, "提示");
}

TEST(MessageHelpersTest, FindWindowByTitle) {
  // Window 2 matches by title but is flagged true and passed over. Letter case is ignored. With 0
  // the title must stand at the start, which leaves window 4; with 1 it may stand anywhere, so
  // window 3 is met first. No match gives 0.
  const std::vector<TopLevelWindow> windows = {
      {1, false, ""}, {2, true, "Lorvane五线谱版 child"}, {3, false, "Editor - lorvane五线谱版"}, {4, false, "LORVANE五线谱版 - a"}};
  EXPECT_EQ(FindWindowByTitle(windows, "Lorvane五线谱版", 0), 4u);
  EXPECT_EQ(FindWindowByTitle(windows, "Lorvane五线谱版", 1), 3u);
  EXPECT_EQ(FindWindowByTitle(windows, "nothing", 1), 0u);
}

}  // namespace
}  // namespace lor
