#pragma once
// The code page of score and side files: GBK on disk, UTF-8 in memory.
#include <cstddef>
#include <string>
#include <string_view>

namespace lor {

// UTF-8 text to GBK bytes. A character GBK cannot hold (an emoji, a rare
// ideograph outside GBK) and malformed UTF-8 are written as '?'; `replaced`,
// when given, receives how many characters were replaced, so a caller can
// warn that the saved text is not what the user typed.
std::string Utf8ToGbk(std::string_view utf8, std::size_t* replaced = nullptr);

// GBK bytes (read as GB18030, its superset) to UTF-8. A lone 0x80 reads as
// the euro sign, as GBK writers put it; any other byte that starts no valid
// sequence reads as U+FFFD, so one damaged byte never loses the whole text.
// `replaced`, when given, receives the number of such U+FFFD.
std::string GbkToUtf8(std::string_view gbk, std::size_t* replaced = nullptr);

}  // namespace lor
