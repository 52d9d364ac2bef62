// Every test program starts without print queues: before the first test a
// stand-in that knows no queue takes the place of the system's, so no test
// reaches the machine's print service, whatever printers it has. A test
// that wants queues installs its own (tests/platform/FakePrintQueues.h), or
// brings the system's back for a print service it started itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/PrintQueues.h"

namespace lor::test {
namespace {

class NoPrintQueues final : public PrintQueues {
 public:
  std::vector<std::string> Names() override { return {}; }
  PrintQueueAnswer Submit(const PrintQueueJob& job) override { return {0, "no print queue \"" + job.queue + "\""}; }
};

class NoPrintQueuesEnvironment final : public ::testing::Environment {
 public:
  void SetUp() override { SetPrintQueues(&queues_); }
  void TearDown() override { SetPrintQueues(nullptr); }

 private:
  NoPrintQueues queues_;
};

[[maybe_unused]] ::testing::Environment* const kNoPrintQueues =
    ::testing::AddGlobalTestEnvironment(new NoPrintQueuesEnvironment);

}  // namespace
}  // namespace lor::test
