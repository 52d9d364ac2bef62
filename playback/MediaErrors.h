// Warnings of the media-device commands, and the system folder.
#pragma once

#include <string>

namespace lor {

// Error numbers of the media-device commands.
enum MediaError {
  kMediaErrLoadDriver = 266,
  kMediaErrDeviceNotOpen = 263,
  kMediaErrInvalidDeviceId = 257,
  kMediaErrInvalidFilename = 304,
  kMediaErrUnsupported = 274,
};

// The warning text of a media error number.
std::string MciErrorText(int errorNumber);
// Shows that text in a warning box with an OK button and an empty title.
void ShowMciError(int errorNumber);

// The folder where machine-wide marker files are kept (the program's data
// folder here), without a trailing separator; "" when it cannot be made.
std::string GetWindowsDir();

}  // namespace lor
