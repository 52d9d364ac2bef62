// Counts the instructions a piece of work takes, from outside the code: the
// test runs under valgrind's callgrind tool (CTest starts it so, through
// lor_counted_instructions in tests/CMakeLists.txt, with LOR_CALLGRIND_OUT
// naming its output), which counts every instruction the work executes,
// whatever the code itself reports. Outside callgrind nothing is counted.
#pragma once

#include <valgrind/callgrind.h>
#include <valgrind/valgrind.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

namespace lor::test {

// True when the program runs under callgrind with somewhere to write.
inline bool CountingInstructions() { return RUNNING_ON_VALGRIND != 0 && std::getenv("LOR_CALLGRIND_OUT") != nullptr; }

// Skips a test that counts instructions when nothing counts them.
#define LOR_SKIP_UNLESS_COUNTING_INSTRUCTIONS()                                          \
  if (!::lor::test::CountingInstructions())                                              \
  GTEST_SKIP() << "counts instructions under callgrind: CTest runs it as *_instructions"

// The instructions `work` executes. Callgrind writes each dump to the
// output file named with the program's id and the dump's number; the
// dump's "totals:" line holds its count.
inline std::uint64_t InstructionsOf(const std::function<void()>& work) {
  static int dumps = 0;
  CALLGRIND_START_INSTRUMENTATION;
  CALLGRIND_ZERO_STATS;
  work();
  CALLGRIND_DUMP_STATS;
  CALLGRIND_STOP_INSTRUMENTATION;
  const std::filesystem::path dump =
      std::string(std::getenv("LOR_CALLGRIND_OUT")) + "." + std::to_string(::getpid()) + "." + std::to_string(++dumps);
  std::ifstream in(dump);
  std::string line;
  std::uint64_t total = 0;
  while (std::getline(in, line))
    if (line.rfind("totals:", 0) == 0) total = std::stoull(line.substr(7));
  in.close();
  if (!std::getenv("LOR_KEEP_DUMPS")) std::filesystem::remove(dump);
  EXPECT_GT(total, 0u) << "no count in " << dump;
  return total;
}

}  // namespace lor::test
