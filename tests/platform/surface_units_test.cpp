// Rounding, number spelling and palette: the conversions every drawing and
// hit test relies on.
#include <gtest/gtest.h>

#include "platform/Palette.h"
#include "platform/Rounding.h"
#include "platform/Surface.h"

namespace lor {
namespace {

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
  struct Case { double value; int expected; };
  const Case cases[] = {
      {8422.5, 8422}, {8423.5, 8424}, {7.5, 8},   {8.5, 8},    {0.5, 0},
      {1.5, 2},       {-0.5, 0},      {-1.5, -2}, {-2.5, -2},  {2.4999, 2},
      {2.5001, 3},    {-2.5001, -3},  {22.0 / 15, 1}, {1440.0 / 15, 96}, {6.25, 6},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RoundHalfEven(c.value), c.expected) << c.value;
    EXPECT_EQ(CInt(c.value), c.expected) << c.value;
  }
  EXPECT_EQ(Fix(-2.7), -2);
  EXPECT_EQ(Fix(2.7), 2);
}

TEST(Rounding, TwipsToScreenPixels) {
  // 7.5 and 8.5 pixels both land on pixel 8.
  EXPECT_EQ(RoundHalfEven(112.5 / 15), 8);
  EXPECT_EQ(RoundHalfEven(127.5 / 15), 8);
  // A one-pixel pen on a 600 dpi printer (2.4 twips a pixel) is 6 pixels.
  EXPECT_EQ(RoundHalfEven(1 * 15 / 2.4), 6);
  EXPECT_EQ(RoundHalfEven(2.5), 2);
  EXPECT_EQ(RoundHalfEven(3.5), 4);
}

TEST(NumberText, BlankBeforeNonNegativeAndAfterEveryNumber) {
  struct Case { double value; const char* text; };
  const Case cases[] = {
      {5, " 5 "},       {-5, "-5 "},     {0, " 0 "},     {-0.0, " 0 "},   {12, " 12 "},
      {0.5, " .5 "},    {-0.5, "-.5 "},  {1.25, " 1.25 "}, {0.1 + 0.2, " .3 "},
      {123456789, " 123456789 "}, {1e20, " 1E+20 "},
  };
  for (const Case& c : cases) EXPECT_EQ(Surface::NumberText(c.value), c.text) << c.value;
}

TEST(DecodeText, Utf8WithStrayBytesAsTheirOwnCodes) {
  struct Case { const char* bytes; std::u32string characters; };
  const Case cases[] = {
      {"abc", U"abc"},
      {"宋体", U"宋体"},
      {"\xC3\xA9", U"\u00E9"},
      {"\x80", U"\u0080"},              // a lone font code byte
      {"\xAD", U"\u00AD"},
      {"a\xC3", U"a\u00C3"},            // sequence cut short at the end
      {"\xE5\xAEx", U"\u00E5\u00AEx"},  // cut short in the middle
      {"\xC0\x80", U"\u00C0\u0080"},    // overlong
      {"\xED\xA0\x80", U"\u00ED\u00A0\u0080"},  // surrogate
      {"\xF0\x9F\x8E\xB5", U"\U0001F3B5"},
      {"", U""},
  };
  for (const Case& c : cases) EXPECT_EQ(Surface::DecodeText(c.bytes), c.characters) << c.bytes;
}

TEST(Palette, SixteenColoursAsBgrNumbers) {
  EXPECT_EQ(QBColor(0), 0);
  EXPECT_EQ(QBColor(9), 0xFF0000);  // light blue: blue 255 in the high byte
  EXPECT_EQ(QBColor(12), 0x0000FF);
  EXPECT_EQ(QBColor(15), 0xFFFFFF);
  EXPECT_EQ(QBColor(7), RGB(192, 192, 192));
  EXPECT_EQ(QBColor(1), RGB(0, 0, 128));
  EXPECT_EQ(QBColor(16), 0);
  EXPECT_EQ(QBColor(-1), 0);
  const Colour c = RGB(1, 2, 3);
  EXPECT_EQ(c, 0x030201);
  EXPECT_EQ(RedOf(c), 1);
  EXPECT_EQ(GreenOf(c), 2);
  EXPECT_EQ(BlueOf(c), 3);
}

}  // namespace
}  // namespace lor
