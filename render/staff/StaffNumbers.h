// Numbers printed on the staff (the time signature, a tuplet's count),
// sized and placed by their ink rather than by their text cell, whatever
// face the metre's face stands for.
#pragma once

#include <string>

namespace lor {

class Surface;
struct InkBox;

// The ink of a number in the metre's face at a size, in twips from the
// top-left of its text cell: its digits' cells carry bearings of their own.
InkBox StaffNumberInk(Surface& s, const std::string& number, double points);

// The size at which the metre's digits are `height` twips tall.
double StaffNumberPoints(Surface& s, double height);

// A number with its ink centred on (x, y), in the surface's current style.
void PrintStaffNumber(Surface& s, const std::string& number, double points, double x, double y);

}  // namespace lor
