#pragma once
// The printer dialog with a page range, and the answers tests queue for it.
#include <QPrinter>
#include <cstdint>
#include <optional>
#include <utility>

namespace lor {

// Shows the printer dialog for printer with pages 0..lastPage (shown to the
// user from 1). False when cancelled; else the chosen pages, 0-based.
bool ShowPrinterDialog(QPrinter& printer, std::int32_t lastPage, std::int32_t& from, std::int32_t& to);

namespace dialogs {
// A queued answer wins over the dialog: a 0-based page range, or nullopt
// for Cancel.
void QueuePrinterAnswer(std::optional<std::pair<std::int32_t, std::int32_t>> pages);
std::size_t QueuedPrinterAnswerCount();
}  // namespace dialogs

}  // namespace lor
