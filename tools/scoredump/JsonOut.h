/*
 * Writes to a stream it holds by reference, which must outlive the writer, and keeps just a depth
 * and a comma flag between calls.
 */
#pragma once
// A small JSON writer: nested objects and arrays, pretty enough to diff.
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace lor {

class JsonOut {
 public:
  explicit JsonOut(std::ostream& out) : out_(out) {}

  void BeginObject(std::string_view key = {});
  void EndObject();
  void BeginArray(std::string_view key = {});
  void EndArray();
  void Value(std::string_view key, std::string_view text);
  // Without this overload a string literal would go to bool, as pointer-to-bool is a standard
  // conversion and beats the one to string_view.
  void Value(std::string_view key, const char* text) { Value(key, std::string_view(text)); }
  void Value(std::string_view key, std::int64_t number);
  void Value(std::string_view key, int number) { Value(key, static_cast<std::int64_t>(number)); }
  void Value(std::string_view key, float number);
  void Value(std::string_view key, bool flag);
  // Array elements: no key.
  void Element(std::int64_t number) { Value({}, number); }
  void Element(float number) { Value({}, number); }

 private:
  void Next(std::string_view key);
  void Quoted(std::string_view text);

  std::ostream& out_;
  int depth_ = 0;
  // True while the innermost open container is still empty.
  bool first_ = true;
};

}  // namespace lor
