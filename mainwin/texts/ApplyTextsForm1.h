#pragma once
// Gives the main window its caption, status panels, tabs, tooltips and menu
// captions from the text tables.
namespace lor {

class Form1;

void ApplyTextsForm1(Form1& form);

}  // namespace lor
