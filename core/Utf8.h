// Character-wise views of UTF-8 texts, for rules that count characters.
#pragma once

#include <cstddef>
#include <string>

namespace lor {

// Byte length of the UTF-8 sequence that starts with the lead byte.
inline std::size_t Utf8SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;  // a stray continuation byte counts as one character
}

// Number of characters.
inline std::size_t Utf8Length(const std::string& text) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < text.size(); i += Utf8SequenceLength(static_cast<unsigned char>(text[i]))) ++n;
  return n;
}

// The text without its first `count` characters.
inline std::string Utf8DropFront(const std::string& text, std::size_t count) {
  std::size_t i = 0;
  for (; i < text.size() && count > 0; --count) i += Utf8SequenceLength(static_cast<unsigned char>(text[i]));
  return i >= text.size() ? std::string() : text.substr(i);
}

}  // namespace lor
