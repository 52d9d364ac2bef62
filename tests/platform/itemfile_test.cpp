/*
 * Checks the text format of item files from both sides: a writer lays out numbers, flags and
 * quoted text as comma-separated statements in GBK bytes, and a reader takes items back one at a
 * time. Several tests feed the writer's bytes straight to the reader, so the two must agree on
 * quoting, separators and number spelling. The reader keeps a position, a line number and a
 * failure state that persists, so the order of the read calls matters. Others give it handwritten
 * bytes to fix which loose forms it accepts and which it refuses.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "platform/ItemFile.h"

namespace lor {
namespace {

TEST(ItemFile, SinglesUseTheFilesSpelling) {
  // At most seven significant digits are kept, with no zero before the point. 1234567 still fits,
  // while 12345678 needs an eighth digit and is rounded to 1.234568E+07. On the small side .0001
  // stays plain and 1E-05 takes an exponent.
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {0.0f, "0"},          {-0.0f, "0"},          {0.5f, ".5"},
      {-0.25f, "-.25"},     {1.0f, "1"},           {120.0f, "120"},
      {0.1f, ".1"},         {0.3f, ".3"},          {3.14159265f, "3.141593"},
      {1234567.0f, "1234567"}, {12345678.0f, "1.234568E+07"},
      {1.5e10f, "1.5E+10"}, {-1e8f, "-1E+08"},     {0.0001f, ".0001"},
      {1e-5f, "1E-05"},     {-2.5e-7f, "-2.5E-07"}, {65535.0f, "65535"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatSingle(c.value), c.text) << c.value;
    // Seven digits do not hold every float exactly, but the spelling is
    // stable: what is read back is written again the same way.
    ItemReader r(FormatSingle(c.value));
    EXPECT_EQ(FormatSingle(r.Num()), c.text);
    EXPECT_FALSE(r.Failed()) << c.text;
  }
}

TEST(ItemFile, WriterLaysOutStatements) {
  ItemWriter w;
  w.Str("曲名");
  w.Num(0.5f);
  w.Int(-3);
  w.EndLine();
  w.Empty();
  w.EndLine();
  // Continue keeps the statement open for the items of a later call. The next item must still be
  // parted by one comma, not two, which the third line of the expected bytes shows.
  for (int b : {7, 0, 255}) {
    w.Int(b);
    w.Continue();
  }
  w.Bool(true);
  w.Bool(false);
  w.EndLine();
  w.Str("a,b\r\nc");
  w.EndLine();
  EXPECT_EQ(w.Bytes(),
            "\"\xC7\xFA\xC3\xFB\",.5,-3\r\n"
            "\r\n"
            "7,0,255,#TRUE#,#FALSE#\r\n"
            "\"a,b\r\nc\"\r\n");
  EXPECT_EQ(w.Replaced(), 0u);

  ItemReader r(w.Bytes());
  EXPECT_EQ(r.Str(), "曲名");
  EXPECT_EQ(r.Num(), 0.5f);
  EXPECT_EQ(r.Int(), -3);
  // Starts as true so that the check below proves the reader cleared it. The flag tells an empty
  // line from a quoted empty text, as both read as "".
  bool quoted = true;
  EXPECT_EQ(r.Str(&quoted), "");
  EXPECT_FALSE(quoted);
  EXPECT_EQ(r.Int(), 7);
  EXPECT_EQ(r.Int(), 0);
  EXPECT_EQ(r.Int(), 255);
  EXPECT_TRUE(r.Bool());
  EXPECT_FALSE(r.Bool());
  EXPECT_FALSE(r.AtEnd());
  EXPECT_EQ(r.Str(&quoted), "a,b\r\nc");
  EXPECT_TRUE(quoted);
  EXPECT_TRUE(r.AtEnd());
  EXPECT_FALSE(r.Failed());
}

TEST(ItemFile, ReaderTakesOlderForms) {
  const struct {
    const char* bytes;
    // A blank line counts as one empty item, so "1", two blank lines and "2" give four items. A
    // comma before a line end likewise leaves an empty item behind it.
    std::vector<std::string> items;
  } cases[] = {
      {"a,b\nc\n", {"a", "b", "c"}},                    // LF only
      {"  x  ,\t\"y\"  \r\nz", {"x", "y", "z"}},        // blanks around
      {"plain text,2\r\n", {"plain text", "2"}},        // unquoted text
      {"1\r\n\r\n\r\n2\r\n", {"1", "", "", "2"}},       // blank lines
      {"\"\"\r\n", {""}},                               // empty text
      {"1,2,\r\n3\r\n", {"1", "2", "", "3"}},           // comma then line end
      {"\"ab\"junk,c\r\n", {"ab", "c"}},                // junk after quote
      {"\"\xBC\xF2\",\xC6\xD7\r\n", {"简", "谱"}},      // GBK, quoted or not
      {"\"\xA3\xA2x\xA3\xA2\"\r\n", {"\"x\""}},         // stored double quote
  };
  for (const auto& c : cases) {
    ItemReader r(c.bytes);
    for (const auto& expected : c.items) EXPECT_EQ(r.Str(), expected) << c.bytes;
    EXPECT_FALSE(r.Failed()) << c.bytes;
    EXPECT_TRUE(r.AtEnd()) << c.bytes;
  }
}

TEST(ItemFile, DoubleQuotesCannotBreakTheSyntax) {
  ItemWriter w;
  w.Str("say \"hi\", then go");
  w.Int(5);
  w.EndLine();
  // The first quote after the opening one is also the last in the output, so the inner quotes were
  // stored as another character. Reading turns them back.
  EXPECT_EQ(w.Bytes().find('"', 1), w.Bytes().rfind('"'));
  ItemReader r(w.Bytes());
  EXPECT_EQ(r.Str(), "say \"hi\", then go");
  EXPECT_EQ(r.Int(), 5);
  EXPECT_FALSE(r.Failed());
}

TEST(ItemFile, NumbersParseStrictly) {
  // Empty text counts as zero, D works as an exponent mark so 2D2 is 200, and #TRUE# is -1. A
  // number too large for a double, such as 1E999, is refused instead of becoming infinity.
  const struct {
    const char* text;
    bool ok;
    double value;
  } cases[] = {
      {"", true, 0},         {" 7 ", true, 7},       {".5", true, 0.5},
      {"-.25", true, -0.25}, {"+3", true, 3},        {"1E+10", true, 1e10},
      {"1.5e-3", true, 1.5e-3}, {"2D2", true, 200},  {"#TRUE#", true, -1},
      {"#false#", true, 0},  {"abc", false, 0},      {"1.2.3", false, 0},
      {"--1", false, 0},     {"1E", false, 0},       {".", false, 0},
      {"12abc", false, 0},   {"1E999", false, 0},
  };
  for (const auto& c : cases) {
    double value = 99;
    EXPECT_EQ(ParseItemNumber(c.text, value), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The range is checked too, so
// 2147483648, one above the largest value, fails and yields 0.
TEST(ItemFile, IntegersRoundHalfToEvenAndStayIn32Bits) {
  const struct {
    const char* text;
    bool ok;
    std::int32_t value;
  } cases[] = {
      {"2.5", true, 2},          {"3.5", true, 4},          {"-2.5", true, -2},
      {"2147483647", true, 2147483647}, {"-2147483648", true, INT32_MIN},
      {"\"12\"", true, 12},      {" 7 ", true, 7},          {"007", true, 7},
      {"", true, 0},             {"2147483648", false, 0},  {"-2147483649", false, 0},
      {"12345678901", false, 0}, {"3000000000", false, 0},  {"-", false, 0},
      {"7x", false, 0},
  };
  for (const auto& c : cases) {
    // The added item shows that a successful read consumes its own separator and stops right
    // before the 5.
    ItemReader r(std::string(c.text) + ",5\r\n");
    EXPECT_EQ(r.Int(), c.value) << c.text;
    EXPECT_EQ(r.Failed(), !c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(r.Int(), 5) << "the next item follows " << c.text;
    }
  }
}

TEST(ItemFile, FailuresAreStickyAndReported) {
  ItemReader r("1,x,3\r\n");
  EXPECT_EQ(r.Int(), 1);
  EXPECT_EQ(r.Num(), 0.0f);
  EXPECT_TRUE(r.Failed());
  // The 3 is valid, but the failure on x blocks it, so a caller can read a whole record and check
  // Failed once at the end.
  EXPECT_EQ(r.Int(), 0);  // nothing more is delivered after a failure
  EXPECT_TRUE(r.Failed());

  // Being at the end is no failure; only reading beyond it is.
  ItemReader past("1\r\n");
  past.Int();
  EXPECT_TRUE(past.AtEnd());
  past.Str();
  EXPECT_TRUE(past.Failed());

  ItemReader open("\"never closed\r\n1\r\n");
  open.Str();
  EXPECT_TRUE(open.Failed());
}

TEST(ItemFile, AtEndIgnoresTrailingLineEndsAndEofMark) {
  ItemReader r("1\r\n\r\n \x1A");
  r.Int();
  EXPECT_TRUE(r.AtEnd());
  ItemReader more("1\r\n\r\n2");
  more.Int();
  EXPECT_FALSE(more.AtEnd());
}

TEST(ItemFile, LineCountsFollowTheItems) {
  ItemReader r("a\r\n\"x\r\ny\",b\r\n\r\nc");
  EXPECT_EQ(r.Line(), 1u);
  r.Str();
  EXPECT_EQ(r.Line(), 2u);
  r.Str();
  r.Str();
  EXPECT_EQ(r.Line(), 4u);
  r.Str();
  EXPECT_EQ(r.Line(), 5u);
}

TEST(ItemFile, SkippingBlankLinesKeepsTheLineCount) {
  ItemReader r("1\r\n\r\n  \n\r\t\r\n2,3\r\n\r\n");
  EXPECT_EQ(r.Int(), 1);
  r.SkipBlankLines();
  EXPECT_EQ(r.Line(), 6u) << "CR LF, LF, a lone CR and CR LF each end a line";
  EXPECT_EQ(r.Int(), 2);
  r.SkipBlankLines();  // inside a statement there is nothing to skip
  EXPECT_EQ(r.Int(), 3);
  r.SkipBlankLines();
  EXPECT_TRUE(r.AtEnd());
  EXPECT_FALSE(r.Failed());
}

TEST(ItemFile, UnencodableCharactersAreCounted) {
  ItemWriter w;
  // The character takes four bytes in UTF-8 but has no GBK form, so it becomes a single question
  // mark and counts once.
  w.Str("\xF0\x9F\x8E\xB5 ok");
  EXPECT_EQ(w.Replaced(), 1u);
  EXPECT_EQ(w.Bytes(), "\"? ok\"");
}

}  // namespace
}  // namespace lor
