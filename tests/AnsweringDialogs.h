// A dialog provider whose message boxes a test answers with a function of
// the prompt, for a test that acts while a box is up; every other dialog
// is cancelled.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/Dialogs.h"

namespace lor::test {

class AnsweringDialogs : public DialogProvider {
 public:
  explicit AnsweringDialogs(std::function<int(const std::string& prompt)> answer) : answer_(std::move(answer)) {}
  int MessageBox(const std::string& prompt, int, const std::string&) override { return answer_(prompt); }
  std::string Input(const std::string&, const std::string&, const std::string&) override { return {}; }
  std::string OpenFile(const std::string&, const std::string&, const std::string&) override { return {}; }
  std::string SaveFile(const std::string&, const std::string&, const std::string&) override { return {}; }
  bool Colour(std::uint32_t&) override { return false; }
  bool Font(FontChoice&) override { return false; }

 private:
  std::function<int(const std::string&)> answer_;
};

}  // namespace lor::test
