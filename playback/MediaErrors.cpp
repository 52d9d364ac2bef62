/*
 * Turns media-device error numbers into fixed English warnings, shows them in a message box, and
 * gives the program's folder as text.
 */
#include "playback/MediaErrors.h"

#include "platform/Dialogs.h"
#include "platform/Folders.h"

namespace lor {

std::string MciErrorText(int errorNumber) {
  switch (errorNumber) {
    case kMediaErrLoadDriver: return "Error load media device driver.";
    case kMediaErrDeviceNotOpen: return "The device is not open or is not known.";
    case kMediaErrInvalidDeviceId: return "Invalid device id.";
    case kMediaErrInvalidFilename: return "Invalid filename.";
    case kMediaErrUnsupported: return "Action not available for this device.";
    default: return "Unknown error (" + std::to_string(errorNumber) + ").";
  }
}

void ShowMciError(int errorNumber) {
  MsgBox(MciErrorText(errorNumber), vbExclamation | vbOKOnly, "");
}

std::string GetWindowsDir() {
  try {
    // Trailing slashes go one at a time, but the last character always stays, so a root path "/"
    // is not cut to nothing.
    std::string path = ProgramFolder().string();
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
  } catch (const std::exception&) {
    return "";
  }
}

}  // namespace lor
