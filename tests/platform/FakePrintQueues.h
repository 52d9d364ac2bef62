// A stand-in for the system's print queues while it lives: named queues
// that keep a copy of every document handed to them, or refuse it as a
// queue that does not accept jobs.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/PrintQueues.h"

namespace lor::test {

class FakePrintQueues : public PrintQueues {
 public:
  struct Job {
    PrintQueueJob request;
    // The copy of the document as the queue received it.
    std::filesystem::path copy;
  };

  FakePrintQueues(std::filesystem::path folder, std::vector<std::string> names)
      : folder_(std::move(folder)), names_(std::move(names)), previous_(SetPrintQueues(this)) {}
  ~FakePrintQueues() override { SetPrintQueues(previous_); }
  FakePrintQueues(const FakePrintQueues&) = delete;
  FakePrintQueues& operator=(const FakePrintQueues&) = delete;

  // From now on every job is refused with this reason.
  void Refuse(std::string reason) { refusal_ = std::move(reason); }

  std::vector<std::string> Names() override { return names_; }

  PrintQueueAnswer Submit(const PrintQueueJob& job) override {
    if (!refusal_.empty()) return {0, refusal_};
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    const std::filesystem::path copy = folder_ / ("job" + std::to_string(jobs.size() + 1) + ".pdf");
    std::filesystem::copy_file(job.document, copy, std::filesystem::copy_options::overwrite_existing, error);
    jobs.push_back({job, copy});
    return {static_cast<int>(jobs.size()), {}};
  }

  // The option's value in a job, or "(none)".
  static std::string Option(const Job& job, const std::string& name) {
    for (const auto& [key, value] : job.request.options)
      if (key == name) return value;
    return "(none)";
  }

  std::vector<Job> jobs;

 private:
  std::filesystem::path folder_;
  std::vector<std::string> names_;
  std::string refusal_;
  PrintQueues* previous_;
};

}  // namespace lor::test
