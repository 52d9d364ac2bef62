#pragma once
// The printer dialog: a page list, the destination (a print queue or a PDF
// file) and the paper, starting on the score's paper; and the answers tests
// queue for it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "render/PrintJob.h"

namespace lor {

class PrinterSurface;

// Shows the printer dialog for `printer` with pages 1..lastPage + 1
// offered, its page set-up starting on the printer's score paper. False
// when cancelled; else the pages chosen (none: every page) with the page
// set and order asked for, and the printer sends its documents where the
// dialog said, on the paper chosen there (the score's paper unless the user
// accepted another in the page set-up).
//
// The page list is the program's own to read (mainwin/preview/PageList.h):
// a list it cannot read is refused with a message and the dialog stays
// open, and the list stays usable when the destination is a PDF file,
// since the program picks the pages itself whatever the destination.
bool ShowPrinterDialog(PrinterSurface& printer, std::int32_t lastPage, PageChoice& pages, PageOrder& order);

namespace dialogs {

// An answer to the printer dialog as a user gives it.
struct PrinterAnswer {
  // The page field ("2,4", "1-3,5"); empty prints every page.
  std::string pages;
  // A print queue chosen in the dialog; empty keeps where the printer was
  // going (a PDF file when there is no queue).
  std::string queue;
  // A paper chosen in the dialog's page set-up, twips as it lies; none
  // keeps the score's.
  std::optional<PageSize> paper;
  // The page set ("奇数页面", "偶数页面") and "反向打印".
  PageOrder order;
};

// A queued answer wins over the dialog; nullopt answers Cancel. An answer
// whose page list cannot be read gets the dialog's message, and the next
// queued answer is the user's next try (none: the dialog is cancelled).
void QueuePrinterAnswer(std::optional<PrinterAnswer> answer);
// The same for a 0-based page range.
void QueuePrinterAnswer(std::pair<std::int32_t, std::int32_t> pages);
std::size_t QueuedPrinterAnswerCount();
void ClearPrinterAnswers();

}  // namespace dialogs

}  // namespace lor
