#pragma once
// The system's print queues: which queues there are, and a finished
// document handed to one of them as a print job. The program reaches the
// print service (CUPS) through this; tests install a stand-in that keeps
// the documents and answers as the test needs.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace lor {

struct PrintQueueJob {
  std::string queue;
  // A PDF file; the print service has read it when Submit returns.
  std::filesystem::path document;
  // The job's name in the queue.
  std::string title;
  // The job's options for the queue (media, copies, sides …).
  std::vector<std::pair<std::string, std::string>> options;
};

// Why a queue did not take a job, as far as the program tells causes apart.
enum class QueueProblem {
  None,
  // Nothing answered at all: the print service is not running.
  ServiceDown,
  // The queue refuses new jobs (it was set to reject them).
  NotAccepting,
  // There is no queue of that name (any more).
  NoSuchQueue,
  // The service does not let this user print there.
  NotAllowed,
  // Another reason, which only the service's own words tell.
  Other,
};

// What the print service answered: the job's number when it took the job,
// else why not, with the service's own words (in English).
struct PrintQueueAnswer {
  int jobId = 0;
  std::string error;
  QueueProblem problem = QueueProblem::None;
  // The queue took the job but is paused: the job waits in it, printing
  // nothing, until the queue is resumed.
  bool queuePaused = false;
  bool Accepted() const { return jobId > 0; }
};

class PrintQueues {
 public:
  virtual ~PrintQueues() = default;
  // The queues there are now; none when no print service answers.
  virtual std::vector<std::string> Names() = 0;
  virtual PrintQueueAnswer Submit(const PrintQueueJob& job) = 0;
};

// The queues in use: the system's, or the stand-in installed. This is the
// program's one answer to which queues there are.
PrintQueues& CurrentPrintQueues();
// Installs a stand-in (nullptr brings the system's back) and returns the
// one it replaces.
PrintQueues* SetPrintQueues(PrintQueues* queues);

}  // namespace lor
