#pragma once
// Connects the print job to the page-number window: before the printer
// dialog of a real print job, the window asks for the first page number.
namespace lor {

void InstallTitleWindowHooks();

}  // namespace lor
