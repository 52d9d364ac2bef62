// The value of the next entered note: duration-line keys (a21, a22, a23,
// a82, a67, a68) and the staff-value keys a-1 .. a-7.
#pragma once

namespace lor {

// CurrentValueCode from a duration-line mode 0..6; other modes change nothing.
void SetValueCodeFromLineMode(int mode);
// Arms the staff-note tool with the value of key a-k (keyNumber = -k).
void SelectDurationTool(int keyNumber);
// The duration-line mode whose value is `valueCode` goes on, with its
// button alone down (none for a quarter); other values change nothing.
void ShowDurationLineOfValue(int valueCode);
// The staff-value key number (-1 whole .. -7 sixty-fourth) of a value
// code; 0 when no key has it.
int StaffValueKeyOf(int valueCode);

}  // namespace lor
