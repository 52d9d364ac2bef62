#include "platform/PrintQueues.h"

#include <cups/cups.h>

#include <cstdlib>
#include <memory>

namespace lor {

namespace {

// The print service's queues through libcups. A queue's instance
// ("queue/instance") prints on its queue.
class CupsPrintQueues final : public PrintQueues {
 public:
  std::vector<std::string> Names() override {
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
      std::string name = dests[i].name;
      if (dests[i].instance != nullptr) name += std::string("/") + dests[i].instance;
      names.push_back(std::move(name));
    }
    cupsFreeDests(count, dests);
    return names;
  }

  PrintQueueAnswer Submit(const PrintQueueJob& job) override {
    cups_option_t* options = nullptr;
    int count = 0;
    for (const auto& [name, value] : job.options) count = cupsAddOption(name.c_str(), value.c_str(), count, &options);
    const std::string queue = job.queue.substr(0, job.queue.find('/'));
    const int id = cupsPrintFile(queue.c_str(), job.document.c_str(), job.title.c_str(), count, options);
    cupsFreeOptions(count, options);
    if (id > 0) return {id, {}, QueueProblem::None, Paused(queue)};
    const ipp_status_t status = cupsLastError();
    const char* reason = cupsLastErrorString();
    return {0, reason != nullptr ? reason : "", ServiceAnswers() ? ProblemOf(status) : QueueProblem::ServiceDown};
  }

 private:
  static QueueProblem ProblemOf(ipp_status_t status) {
    switch (status) {
      case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS: return QueueProblem::NotAccepting;
      case IPP_STATUS_ERROR_NOT_FOUND: return QueueProblem::NoSuchQueue;
      case IPP_STATUS_ERROR_FORBIDDEN:
      case IPP_STATUS_ERROR_NOT_AUTHENTICATED:
      case IPP_STATUS_ERROR_NOT_AUTHORIZED:
      case IPP_STATUS_ERROR_CUPS_AUTHENTICATION_CANCELED: return QueueProblem::NotAllowed;
      default: return QueueProblem::Other;
    }
  }

  // Whether the queue is stopped (paused): it keeps the jobs it takes.
  static bool Paused(const std::string& queue) {
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.c_str(), nullptr);
    if (dest == nullptr) return false;
    const char* state = cupsGetOption("printer-state", dest->num_options, dest->options);
    const bool paused = state != nullptr && std::atoi(state) == IPP_PSTATE_STOPPED;
    cupsFreeDests(1, dest);
    return paused;
  }

  // Whether the print service takes a connection. A job refused for want of
  // one carries only the socket's error ("No such file or directory").
  static bool ServiceAnswers() {
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 5000, nullptr);
    if (http == nullptr) return false;
    httpClose(http);
    return true;
  }
};

PrintQueues*& Installed() {
  static PrintQueues* installed = nullptr;
  return installed;
}

}  // namespace

PrintQueues& CurrentPrintQueues() {
  static CupsPrintQueues system;
  return Installed() != nullptr ? *Installed() : system;
}

PrintQueues* SetPrintQueues(PrintQueues* queues) {
  PrintQueues* previous = Installed();
  Installed() = queues;
  return previous;
}

}  // namespace lor
