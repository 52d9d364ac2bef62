/*
 * Checks the text items that tie, slur and tuplet arcs leave in a cell's CellText: how one is
 * written, found again, replaced and numbered. FormatArcTag builds an item, FindArcTag parses it
 * back into an ArcShape, and SetArcItem swaps one inside text that may hold others. Head and tail
 * of an arc share a pair number drawn from ArcPairCounter, so the last cases follow that number
 * through a score file and up to its limit.
 */
#include <filesystem>
#include <string>

#include "MarksFixture.h"
#include "core/ScoreFile.h"
#include "core/ScoreTables.h"
#include "core/Utf8.h"
#include "marks/ArcTag.h"
#include "tests/TempFolder.h"

namespace lor {
namespace {

using ArcTagTest = MarksTest;

TEST_F(ArcTagTest, ItemsHaveTheirFixedLayout) {
  struct Case {
    const char* tag;
    int pair;
    const char* direction;
    double a1, l1, a2, l2;
    const char* item;
  };
  // The sign is taken before rounding, and only a value above zero gets a plus: 0 is written -0.00
  // but 0.004 is +0.00. An empty or unknown direction, such as Q, becomes U.
  const Case cases[] = {
      {kTieHead, 7, "", 0, 0, 0, 0, "~延音头~0007~U~-0.00~0.00~-0.00~0.00"},
      {kSlurHead, 12, "U", 5.95, 0.38, 0.33, 0.38, "~圆滑头~0012~U~+5.95~0.38~+0.33~0.38"},
      {kSlurTail, 9999, "X", -0.33, 1.5, 0.004, 0, "~圆滑尾~9999~X~-0.33~1.50~+0.00~0.00"},
      {kTupletHead, 1, "S", -7.126, 2, 3, 9.994, "~连音头~0001~S~-7.13~2.00~+3.00~9.99"},
      // Values beyond the fields are held at their edges.
      {kTupletTail, 3, "Q", 12.5, -1, -9.995, 10, "~连音尾~0003~U~+9.99~0.00~-9.99~9.99"},
  };
  for (const Case& k : cases) {
    const std::string item = FormatArcTag(k.tag, k.pair, k.direction, k.a1, k.l1, k.a2, k.l2);
    EXPECT_EQ(item, k.item);
    // Counted in characters, since the Chinese names take several bytes each: 4 for tilde and
    // name, 5 for the pair, 2 for the direction, then 6 and 5 twice over make 33.
    EXPECT_EQ(Utf8Length(item), 33u) << item;
  }
  // The pair field has four digits, so a number that does not fit gives an empty string, not a cut
  // one.
  EXPECT_EQ(FormatArcTag(kTieHead, 10000, "U", 0, 0, 0, 0), "");
  EXPECT_EQ(FormatArcTag(kTieHead, -1, "U", 0, 0, 0, 0), "");
}

TEST_F(ArcTagTest, ReadingFindsEachTagOnItsOwn) {
  const std::string text = FormatArcTag(kSlurTail, 4, "S", -1.25, 0.5, 2, 0.75) +
                           FormatArcTag(kSlurHead, 5, "X", 5.95, 0.38, 0.33, 0.38);
  ArcShape tail, head;
  ASSERT_TRUE(FindArcTag(text, kSlurTail, tail));
  ASSERT_TRUE(FindArcTag(text, kSlurHead, head));
  EXPECT_EQ(tail.Pair, 4);
  EXPECT_EQ(tail.Direction, "S");
  EXPECT_DOUBLE_EQ(tail.A1, -1.25);
  EXPECT_DOUBLE_EQ(tail.L1, 0.5);
  EXPECT_DOUBLE_EQ(tail.A2, 2);
  EXPECT_DOUBLE_EQ(tail.L2, 0.75);
  EXPECT_EQ(head.Pair, 5);
  EXPECT_DOUBLE_EQ(head.A1, 5.95);

  ArcShape untouched;
  untouched.Pair = 77;
  EXPECT_FALSE(FindArcTag(text, kTieHead, untouched));
  // Pair 0000 still counts as found, but the number already in the shape stays, so a true result
  // does not prove that Pair was read.
  EXPECT_TRUE(FindArcTag("~延音头~0000~U~+1.00~1.00~+1.00~1.00", kTieHead, untouched));
  EXPECT_EQ(untouched.Pair, 77);

  ScoreGrid.At(4, 20, 0).CellText = "~延音尾~0003~U~-0.00~0.00~-0.00~0.00";
  EXPECT_EQ(ArcPairNumber(4, 20, 0), 3);
  EXPECT_EQ(ArcPairNumber(5, 20, 0), 0);
  // The largest pair in use, whatever the order and however often a tag occurs.
  EXPECT_EQ(ArcPairNumberOfItems(text), 5);
  EXPECT_EQ(ArcPairNumberOfItems(FormatArcTag(kTieTail, 3, "U", 0, 0, 0, 0) + FormatArcTag(kTieTail, 8, "U", 0, 0, 0, 0) +
                                 FormatArcTag(kSlurHead, 2, "U", 0, 0, 0, 0)),
            8);
}

TEST_F(ArcTagTest, SettingAnItemKeepsTheOtherItems) {
  const std::string tail = FormatArcTag(kSlurTail, 4, "U", 5.95, 0.38, 0.33, 0.38);
  const std::string head = FormatArcTag(kSlurHead, 5, "U", 0, 0, 0, 0);
  struct Case {
    std::string text, expected;
  };
  const Case cases[] = {
      {"", head},
      {tail, tail + head},  // a note ending one slur and starting the next
      {FormatArcTag(kSlurHead, 1, "S", 1, 1, 1, 1) + tail, head + tail},  // replaced in place
      {"歌词", "歌词" + head},
  };
  for (const Case& k : cases) EXPECT_EQ(SetArcItem(k.text, kSlurHead, 5, "", 0, 0, 0, 0), k.expected) << k.text;
  EXPECT_EQ(SetArcItem(tail, kSlurHead, 10000, "", 0, 0, 0, 0), tail) << "an unwritable item changes nothing";
}

TEST_F(ArcTagTest, ItemSurvivesSaveAndLoadAndNumbersContinue) {
  ScoreTitle = "弧线";
  ArcPairCounter = 40;
  const std::int32_t pair = TakeArcPairNumber();
  ASSERT_EQ(pair, 41);
  ScoreCell& head = Put(6, 20, 0, 30);
  head.CellText = FormatArcTag(kSlurHead, pair, "X", -2.5, 0.42, 1.07, 0.3);
  ScoreCell& tail = Put(9, 20, 0, 31);
  tail.CellText = FormatArcTag(kSlurTail, pair, "X", -2.5, 0.42, 1.07, 0.3);

  const test::TempFolder folder("marks_arc_roundtrip");
  const std::filesystem::path file = folder / "arcs.mjp";
  ASSERT_TRUE(SaveScoreFile(file.string()));
  // Emptying the score first means that the tags read below can only come from the file.
  ResetScore();
  ASSERT_TRUE(LoadScoreFile(file.string()));

  ArcShape shape;
  ASSERT_TRUE(FindArcTag(ScoreGrid.Get(9, 20, 0).CellText, kSlurTail, shape));
  EXPECT_EQ(shape.Pair, 41);
  EXPECT_EQ(shape.Direction, "X");
  EXPECT_DOUBLE_EQ(shape.A1, -2.5);
  EXPECT_DOUBLE_EQ(shape.L1, 0.42);
  EXPECT_DOUBLE_EQ(shape.A2, 1.07);
  EXPECT_DOUBLE_EQ(shape.L2, 0.3);
  // Numbering goes on past the 41 in the loaded tags, so a new arc cannot share a number with
  // them.
  EXPECT_EQ(TakeArcPairNumber(), 42);
}

TEST_F(ArcTagTest, PairNumbersRunOutWithAMessage) {
  ArcPairCounter = 9998;
  EXPECT_EQ(TakeArcPairNumber(), 9999);
  // 0 means that no number is left; the counter stays at 9999 instead of wrapping round to pairs
  // already in use.
  EXPECT_EQ(TakeArcPairNumber(), 0);
  EXPECT_EQ(ArcPairCounter, 9999);
  ASSERT_EQ(dialogs::Asked().size(), 1u);
}

}  // namespace
}  // namespace lor
