#include "mainwin/preview/PrinterDialog.h"

#include <QPrintDialog>
#include <deque>

namespace lor {

namespace {

std::deque<std::optional<std::pair<std::int32_t, std::int32_t>>>& Queue() {
  static std::deque<std::optional<std::pair<std::int32_t, std::int32_t>>> queue;
  return queue;
}

}  // namespace

namespace dialogs {

void QueuePrinterAnswer(std::optional<std::pair<std::int32_t, std::int32_t>> pages) { Queue().push_back(pages); }

std::size_t QueuedPrinterAnswerCount() { return Queue().size(); }

}  // namespace dialogs

bool ShowPrinterDialog(QPrinter& printer, std::int32_t lastPage, std::int32_t& from, std::int32_t& to) {
  if (!Queue().empty()) {
    const auto answer = Queue().front();
    Queue().pop_front();
    if (!answer) return false;
    from = answer->first;
    to = answer->second;
    return true;
  }
  QPrintDialog dialog(&printer);
  dialog.setMinMax(1, lastPage + 1);
  dialog.setFromTo(1, lastPage + 1);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
  if (dialog.exec() != QDialog::Accepted) return false;
  from = 0;
  to = lastPage;
  if (printer.printRange() == QPrinter::PageRange) {
    from = printer.fromPage() - 1;
    to = printer.toPage() - 1;
  }
  return true;
}

}  // namespace lor
