#pragma once
// Gives the main window its caption, status panels, tabs, tooltips and menu
// captions from the text tables.
namespace lor {

class MainWindow;

void ApplyTextsForm1(MainWindow& form);

}  // namespace lor
