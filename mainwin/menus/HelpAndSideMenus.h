#pragma once
// The menus "舒心享受" and "热心帮助" and the hidden switch to the
// staff-notation program.
namespace lor {

class MainWindow;

// Connects the background picture, the help page and the staff program;
// greys the items whose window is not part of this program. Also makes a
// loaded score show its own background picture. Once per window.
void ConnectHelpAndSideMenus(MainWindow& form);

// "五线谱作曲": frees the MIDI output (and the MIDI input of keyboard
// entry) for the staff program and brings a Lorstaff that runs already to
// the front (FindWindowByTitle); otherwise starts the installed "Lorstaff",
// found beside this program or on the search path, with the open score's
// file when that is a saved ".mus" file. False, after saying so, when it is
// missing or does not start; the devices stay released either way.
bool StartStaffProgram();

}  // namespace lor
