// A stand-in for the system's print queues while it lives: named queues
// that keep a copy of every document handed to them, or refuse it as a
// queue that does not accept jobs, or keep it waiting as a paused queue.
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

  // From now on every job is refused for that cause, in the service's words.
  void Refuse(std::string reason, QueueProblem problem = QueueProblem::NotAccepting) {
    refusal_ = std::move(reason);
    problem_ = problem;
  }
  // From now on every job is taken and kept waiting.
  void Pause() { paused_ = true; }

  std::vector<std::string> Names() override { return names_; }

  PrintQueueAnswer Submit(const PrintQueueJob& job) override {
    if (!refusal_.empty()) return {0, refusal_, problem_};
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    const std::filesystem::path copy = folder_ / ("job" + std::to_string(jobs.size() + 1) + ".pdf");
    std::filesystem::copy_file(job.document, copy, std::filesystem::copy_options::overwrite_existing, error);
    jobs.push_back({job, copy});
    return {static_cast<int>(jobs.size()), {}, QueueProblem::None, paused_};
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
  QueueProblem problem_ = QueueProblem::None;
  bool paused_ = false;
  PrintQueues* previous_;
};

}  // namespace lor::test
