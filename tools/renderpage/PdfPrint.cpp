/*
 * Runs PrintScore with the global hooks, target and kind pointed at a local PrinterSurface, then
 * puts the globals back and checks where the PDF went. The hooks capture the printer by reference,
 * so they must be replaced before it goes out of scope.
 */
#include "tools/renderpage/PdfPrint.h"

#include "platform/qt/PrinterSurface.h"
#include "platform/Rounding.h"
#include "render/PrintJob.h"
#include "render/PrintTarget.h"

namespace lor {

bool PrintScoreToPdf(const std::filesystem::path& pdf, std::string& error) {
  const std::filesystem::path folder = pdf.has_parent_path() ? pdf.parent_path() : std::filesystem::path(".");
  // The given extension is replaced: out/a.txt becomes out/a.pdf, and a bare a.pdf becomes
  // ./a.pdf.
  const std::filesystem::path wanted = folder / (pdf.stem().string() + ".pdf");
  std::error_code ignored;
  // The error code overload keeps a failed removal from throwing; a file that does not exist is no
  // error.
  std::filesystem::remove(wanted, ignored);
  PrinterSurface printer(folder, true, pdf.stem().string());
  const PrintJobHooks saved = PrintHooks;
  // Starting from blank hooks keeps handlers installed earlier out of this job.
  PrintHooks = PrintJobHooks{};
  PrintHooks.AskPageOffset = [] { return true; };
  PrintHooks.SetPaperSize = [&printer](double width, double height) { printer.SetPaperSize(width, height); };
  PrintHooks.ChoosePages = [](std::int32_t, PageChoice& pages) {
    pages.clear();
    return true;
  };
  PrintHooks.ChosenPaper = [&printer] {
    const auto [width, height] = printer.PaperSize();
    return PageSize{RoundHalfEven(width), RoundHalfEven(height)};
  };
  PrintHooks.SetDrawingScale = [&printer](double scale) { printer.SetDrawingScale(scale); };
  PrintHooks.NewPage = [&printer] { printer.NewPage(); };
  PrintHooks.EndDoc = [&printer] { return printer.EndDoc(); };
  PrintHooks.KillDoc = [&printer] { printer.KillDoc(); };
  PrintHooks.FailureDetail = [&printer] { return printer.FailureDetail(); };
  Surface* const savedTarget = PrintTarget;
  const std::int32_t savedKind = PrintKind;
  PrintTarget = &printer;
  PrintKind = 1;
  const PrintOutcome outcome = PrintScore();
  // Restored before the outcome is examined, so both failure returns below leave the globals as
  // they were.
  PrintTarget = savedTarget;
  PrintKind = savedKind;
  PrintHooks = saved;
  if (outcome != PrintOutcome::Printed) {
    error = "the print job did not print (" + printer.FailureDetail() + ")";
    return false;
  }
  if (printer.LastPdf() != wanted) {
    error = "the PDF went to " + printer.LastPdf().string();
    return false;
  }
  return true;
}

}  // namespace lor
