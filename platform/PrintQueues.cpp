#include "platform/PrintQueues.h"

#include <cups/cups.h>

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
    if (id > 0) return {id, {}};
    const char* reason = cupsLastErrorString();
    return {0, reason != nullptr ? reason : "", !ServiceAnswers()};
  }

 private:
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
