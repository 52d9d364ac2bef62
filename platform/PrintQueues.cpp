#include "platform/PrintQueues.h"

#include <cstdlib>
#include <cups/cups.h>
#include <dlfcn.h>
#include <memory>

#include "platform/LibraryCalls.h"

namespace lor {

namespace {

// The calls of libcups the queues make. The library is loaded when the
// queues are first asked for, not with the program: most runs never print,
// and libcups with the thirty libraries it needs made every start load,
// relocate and page in about a quarter more libraries than the window needs.
struct CupsCalls {
  decltype(&cupsGetDests2) getDests2 = nullptr;
  decltype(&cupsFreeDests) freeDests = nullptr;
  decltype(&cupsAddOption) addOption = nullptr;
  decltype(&cupsFreeOptions) freeOptions = nullptr;
  decltype(&cupsPrintFile) printFile = nullptr;
  decltype(&cupsLastError) lastError = nullptr;
  decltype(&cupsLastErrorString) lastErrorString = nullptr;
  decltype(&cupsGetNamedDest) getNamedDest = nullptr;
  decltype(&cupsGetOption) getOption = nullptr;
  decltype(&cupsServer) server = nullptr;
  decltype(&cupsEncryption) encryption = nullptr;
  decltype(&ippPort) port = nullptr;
  decltype(&httpConnect2) connect = nullptr;
  decltype(&httpClose) close = nullptr;
};

// nullptr when the library cannot be loaded: then no print service answers.
const CupsCalls* Cups() {
  static const CupsCalls* const loaded = []() -> const CupsCalls* {
    void* library = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return nullptr;
    static CupsCalls calls;
    const bool found =
        FindCall(library, "cupsGetDests2", calls.getDests2) && FindCall(library, "cupsFreeDests", calls.freeDests) &&
        FindCall(library, "cupsAddOption", calls.addOption) &&
        FindCall(library, "cupsFreeOptions", calls.freeOptions) &&
        FindCall(library, "cupsPrintFile", calls.printFile) && FindCall(library, "cupsLastError", calls.lastError) &&
        FindCall(library, "cupsLastErrorString", calls.lastErrorString) &&
        FindCall(library, "cupsGetNamedDest", calls.getNamedDest) &&
        FindCall(library, "cupsGetOption", calls.getOption) && FindCall(library, "cupsServer", calls.server) &&
        FindCall(library, "cupsEncryption", calls.encryption) && FindCall(library, "ippPort", calls.port) &&
        FindCall(library, "httpConnect2", calls.connect) && FindCall(library, "httpClose", calls.close);
    return found ? &calls : nullptr;
  }();
  return loaded;
}

// The print service's queues through libcups. A queue's instance
// ("queue/instance") prints on its queue.
class CupsPrintQueues final : public PrintQueues {
 public:
  std::vector<std::string> Names() override {
    const CupsCalls* cups = Cups();
    if (cups == nullptr) return {};
    cups_dest_t* dests = nullptr;
    const int count = cups->getDests2(CUPS_HTTP_DEFAULT, &dests);
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
      std::string name = dests[i].name;
      if (dests[i].instance != nullptr) name += std::string("/") + dests[i].instance;
      names.push_back(std::move(name));
    }
    cups->freeDests(count, dests);
    return names;
  }

  PrintQueueAnswer Submit(const PrintQueueJob& job) override {
    const CupsCalls* cups = Cups();
    if (cups == nullptr) return {0, {}, QueueProblem::ServiceDown};
    cups_option_t* options = nullptr;
    int count = 0;
    for (const auto& [name, value] : job.options) count = cups->addOption(name.c_str(), value.c_str(), count, &options);
    const std::string queue = job.queue.substr(0, job.queue.find('/'));
    const int id = cups->printFile(queue.c_str(), job.document.c_str(), job.title.c_str(), count, options);
    cups->freeOptions(count, options);
    if (id > 0) return {id, {}, QueueProblem::None, Paused(*cups, queue)};
    const ipp_status_t status = cups->lastError();
    const char* said = cups->lastErrorString();
    const std::string reason = said != nullptr ? said : "";
    if (!ServiceAnswers(*cups)) return {0, reason, QueueProblem::ServiceDown};
    // The library looks the queue up before it hands the service the job; a
    // queue deleted since leaves only the library's own words ("No such file
    // or directory"), so the service is asked whether the queue is there.
    if (Missing(*cups, queue)) return {0, reason, QueueProblem::NoSuchQueue};
    return {0, reason, ProblemOf(status)};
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

  // Whether the service says it has no queue of that name.
  static bool Missing(const CupsCalls& cups, const std::string& queue) {
    cups_dest_t* dest = cups.getNamedDest(CUPS_HTTP_DEFAULT, queue.c_str(), nullptr);
    if (dest != nullptr) {
      cups.freeDests(1, dest);
      return false;
    }
    return cups.lastError() == IPP_STATUS_ERROR_NOT_FOUND;
  }

  // Whether the queue is stopped (paused): it keeps the jobs it takes.
  static bool Paused(const CupsCalls& cups, const std::string& queue) {
    cups_dest_t* dest = cups.getNamedDest(CUPS_HTTP_DEFAULT, queue.c_str(), nullptr);
    if (dest == nullptr) return false;
    const char* state = cups.getOption("printer-state", dest->num_options, dest->options);
    const bool paused = state != nullptr && std::atoi(state) == IPP_PSTATE_STOPPED;
    cups.freeDests(1, dest);
    return paused;
  }

  // Whether the print service takes a connection. A job refused for want of
  // one carries only the socket's error ("No such file or directory").
  static bool ServiceAnswers(const CupsCalls& cups) {
    http_t* http = cups.connect(cups.server(), cups.port(), nullptr, AF_UNSPEC, cups.encryption(), 1, 5000, nullptr);
    if (http == nullptr) return false;
    cups.close(http);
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
