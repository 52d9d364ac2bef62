// The beam groups of an imported staff row made drawable: a group reaches
// back no farther than the drawer looks for its first note.
#pragma once

namespace lor {

// On the row, a group whose notes spread over more columns than the drawer
// reaches (a whole-note beat of sixteenths) is beamed by halves of its time,
// by quarters if halves are still too wide; a group left open at the row's
// end, where a bar runs on to the next system, ends with the row's last note.
void FitImportedBeamsToReach(int row);

}  // namespace lor
