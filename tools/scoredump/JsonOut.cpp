/*
 * Streams JSON straight to the output as calls arrive, building no tree. Everything that starts a
 * value passes through Next, which writes the comma, line break, indent and key due before it.
 * Callers must pair each Begin with its End and pass keys only inside objects.
 */
#include "tools/scoredump/JsonOut.h"

#include <charconv>
#include <cmath>

namespace lor {

void JsonOut::Next(std::string_view key) {
  if (depth_ > 0) {
    if (!first_) out_ << ',';
    out_ << '\n' << std::string(static_cast<std::size_t>(depth_) * 2, ' ');
  }
  first_ = false;
  if (!key.empty()) {
    Quoted(key);
    out_ << ": ";
  }
}

void JsonOut::Quoted(std::string_view text) {
  static const char kHex[] = "0123456789abcdef";
  out_ << '"';
  for (char ch : text) {
    // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass the < 0x20 test,
    // so compare unsigned.
    unsigned char c = static_cast<unsigned char>(ch);
    switch (ch) {
      case '"': out_ << "\\\""; break;
      case '\\': out_ << "\\\\"; break;
      case '\n': out_ << "\\n"; break;
      case '\r': out_ << "\\r"; break;
      case '\t': out_ << "\\t"; break;
      default:
        if (c < 0x20) {
          out_ << "\\u00" << kHex[c >> 4] << kHex[c & 15];
        } else {
          out_ << ch;
        }
    }
  }
  out_ << '"';
}

void JsonOut::BeginObject(std::string_view key) {
  Next(key);
  out_ << '{';
  ++depth_;
  first_ = true;
}

void JsonOut::EndObject() {
  --depth_;
  if (!first_) out_ << '\n' << std::string(static_cast<std::size_t>(depth_) * 2, ' ');
  out_ << '}';
  // The closed object is itself a member of its parent, so the next sibling needs a comma.
  first_ = false;
  if (depth_ == 0) out_ << '\n';
}

void JsonOut::BeginArray(std::string_view key) {
  Next(key);
  out_ << '[';
  ++depth_;
  first_ = true;
}

void JsonOut::EndArray() {
  --depth_;
  if (!first_) out_ << '\n' << std::string(static_cast<std::size_t>(depth_) * 2, ' ');
  out_ << ']';
  first_ = false;
}

void JsonOut::Value(std::string_view key, std::string_view text) {
  Next(key);
  Quoted(text);
}

void JsonOut::Value(std::string_view key, std::int64_t number) {
  Next(key);
  out_ << number;
}

void JsonOut::Value(std::string_view key, float number) {
  Next(key);
  // JSON has no NaN or infinity.
  if (!std::isfinite(number)) {
    out_ << "null";
    return;
  }
  char buffer[32];
  // Gives the shortest digits that read back as the same float: 0.1f prints 0.1.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
  out_.write(buffer, result.ptr - buffer);
}

void JsonOut::Value(std::string_view key, bool flag) {
  Next(key);
  out_ << (flag ? "true" : "false");
}

}  // namespace lor
