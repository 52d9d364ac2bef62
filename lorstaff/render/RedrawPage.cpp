// Lorstaff's page redraw (RedrawPage), for now without the staff page:
// the page of staves is not drawn yet, so a redraw only clears the main
// window's canvas and leaves no stale picture on it.
#include "render/RedrawPage.h"

#include "lorstaff/render/OutputDevice.h"
#include "platform/Surface.h"

namespace lor {

void RedrawPage(std::int32_t /*column*/) {
  if (lorstaff::MainCanvas != nullptr) lorstaff::MainCanvas->Cls();
}

}  // namespace lor
