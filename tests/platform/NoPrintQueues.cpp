// Every test program starts without print queues: before the first test a
// stand-in that knows no queue takes the place of the system's, so no test
// reaches the machine's print service, whatever printers it has. A test
// that wants queues installs its own (tests/platform/FakePrintQueues.h), or
// brings the system's back for a print service it started itself
// (tests/platform/PrivateScheduler.h).
//
// On top of that the print service is looked for where none can listen, so
// that what asks the service directly (the toolkit's printer list, the
// programs a test starts) finds none either.
#include <cups/cups.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/PrintQueues.h"

namespace lor::test {
namespace {

class NoPrintQueues final : public PrintQueues {
 public:
  std::vector<std::string> Names() override { return {}; }
  PrintQueueAnswer Submit(const PrintQueueJob& job) override {
    return {0, "no print queue \"" + job.queue + "\"", QueueProblem::NoSuchQueue};
  }
};

class NoPrintQueuesEnvironment final : public ::testing::Environment {
 public:
  void SetUp() override {
    SetPrintQueues(&queues_);
    // Beneath a file: no socket can ever be there.
    constexpr const char* kNowhere = "/dev/null/print-service.sock";
    ::setenv("CUPS_SERVER", kNowhere, 1);
    cupsSetServer(kNowhere);
  }
  void TearDown() override { SetPrintQueues(nullptr); }

 private:
  NoPrintQueues queues_;
};

[[maybe_unused]] ::testing::Environment* const kNoPrintQueues =
    ::testing::AddGlobalTestEnvironment(new NoPrintQueuesEnvironment);

}  // namespace
}  // namespace lor::test
