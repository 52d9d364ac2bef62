#include <gtest/gtest.h>

#include <string>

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

// Every alignment of multi-byte sequences and of refused characters against
// the pieces the converter works in, and a sequence cut at the very end.
TEST(TextCodec, SequencesAtEveryOffsetConvertAlike) {
  for (int lead = 0; lead < 8; ++lead) {
    const std::string pad(static_cast<std::size_t>(lead), 'a');
    std::string utf8 = pad, gbk = pad, wide = pad, wideGb = pad, mixed = pad, mixedGbk = pad;
    for (int i = 0; i < 700; ++i) {
      utf8 += "\xC2\xB7谱b";
      gbk += "\xA1\xA4\xC6\xD7" "b";
      wide += "\xC2\x80谱";
      wideGb += "\x81\x30\x81\x30\xC6\xD7";
      mixed += "谱\xF0\x9F\x98\x80";
      mixedGbk += "\xC6\xD7?";
    }
    std::size_t replaced = 99;
    EXPECT_EQ(Utf8ToGbk(utf8, &replaced), gbk) << lead;
    EXPECT_EQ(replaced, 0u) << lead;
    EXPECT_EQ(GbkToUtf8(gbk, &replaced), utf8) << lead;
    EXPECT_EQ(replaced, 0u) << lead;
    EXPECT_EQ(GbkToUtf8(wideGb, &replaced), wide) << lead;
    EXPECT_EQ(replaced, 0u) << lead;
    EXPECT_EQ(Utf8ToGbk(mixed, &replaced), mixedGbk) << lead;
    EXPECT_EQ(replaced, 700u) << lead;
    EXPECT_EQ(GbkToUtf8(gbk + "\xC6", &replaced), utf8 + "\xEF\xBF\xBD") << lead;
    EXPECT_EQ(replaced, 1u) << lead;
    EXPECT_EQ(Utf8ToGbk(utf8 + "\xE8\xB0", &replaced), gbk + "?") << lead;
    EXPECT_EQ(replaced, 1u) << lead;
  }
}

// A text made mostly of characters the converter refuses is converted
// whole, each refused character replaced once (its linear cost is measured
// by BM_ConvertRefusedCharacters).
TEST(TextCodec, RefusedCharactersAreEachReplacedOnce) {
  std::string emoji, damaged;
  for (int i = 0; i < 64000; ++i) {
    emoji += "\xF0\x9F\x8E\xB5";
    damaged += "\xFF\xFF";
  }
  std::size_t replaced = 0;
  EXPECT_EQ(Utf8ToGbk(emoji, &replaced), std::string(64000, '?'));
  EXPECT_EQ(replaced, 64000u);
  GbkToUtf8(damaged, &replaced);
  EXPECT_EQ(replaced, 128000u);
}

}  // namespace
}  // namespace lor
