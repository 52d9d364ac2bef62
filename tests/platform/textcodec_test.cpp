#include <gtest/gtest.h>

#include "platform/TextCodec.h"

namespace lor {
namespace {

struct CodecCase {
  const char* utf8;
  const char* gbk;
};

TEST(TextCodec, ConvertsBothWays) {
  const CodecCase cases[] = {
      {"", ""},
      {"abc, \"1\"\r\n", "abc, \"1\"\r\n"},
      {"简谱", "\xBC\xF2\xC6\xD7"},
      {"~延音头~0007", "~\xD1\xD3\xD2\xF4\xCD\xB7~0007"},
      {"\xE2\x82\xAC", "\x80"},             // euro sign, single byte in GBK
      {"\xEF\xBC\x82", "\xA3\xA2"},         // full-width quote
      {"a\xC2\xB7" "b", "a\xA1\xA4" "b"},   // middle dot
  };
  for (const auto& c : cases) {
    std::size_t replaced = 99;
    EXPECT_EQ(Utf8ToGbk(c.utf8, &replaced), c.gbk) << c.utf8;
    EXPECT_EQ(replaced, 0u) << c.utf8;
    EXPECT_EQ(GbkToUtf8(c.gbk, &replaced), c.utf8) << c.utf8;
    EXPECT_EQ(replaced, 0u) << c.utf8;
  }
}

TEST(TextCodec, CharactersOutsideGbkBecomeQuestionMarksAndAreCounted) {
  std::size_t replaced = 0;
  // An emoji and a malformed sequence between ideographs.
  EXPECT_EQ(Utf8ToGbk("简\xF0\x9F\x98\x80谱\xC3(", &replaced),
            "\xBC\xF2?\xC6\xD7?(");
  EXPECT_EQ(replaced, 2u);
}

TEST(TextCodec, ReadsGb18030AndSurvivesDamagedBytes) {
  std::size_t replaced = 0;
  // Four-byte GB18030 sequence for U+0080.
  EXPECT_EQ(GbkToUtf8("\x81\x30\x81\x30", &replaced), "\xC2\x80");
  EXPECT_EQ(replaced, 0u);
  // A stray 0xFF and a lead byte cut off at the end: the rest still reads.
  EXPECT_EQ(GbkToUtf8("\xBC\xF2\xFF" "ab\xC6", &replaced),
            "简\xEF\xBF\xBD" "ab\xEF\xBF\xBD");
  EXPECT_EQ(replaced, 2u);
}

TEST(TextCodec, LongTextsConvertCompletely) {
  std::string utf8;
  for (int i = 0; i < 3000; ++i) utf8 += "简谱a";
  std::string gbk = Utf8ToGbk(utf8);
  EXPECT_EQ(gbk.size(), 3000u * 5);
  EXPECT_EQ(GbkToUtf8(gbk), utf8);
}

}  // namespace
}  // namespace lor
