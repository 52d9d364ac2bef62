// Prints every page of the open score into one PDF file through the
// program's own print job, as "精密打印" does when the printer dialog is
// left on its defaults: no dialog is shown, every page that holds music is
// printed on the score's paper.
#pragma once

#include <filesystem>
#include <string>

namespace lor {

// Writes the PDF; false with `error` saying why when nothing was written.
bool PrintScoreToPdf(const std::filesystem::path& pdf, std::string& error);

}  // namespace lor
