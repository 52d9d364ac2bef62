#include "render/PrintTarget.h"

#include "platform/Surface.h"

namespace lor {

std::int32_t PrintMode = 0;
std::int32_t PrintKind = 1;
Surface* PrintTarget = nullptr;
bool PageToolDrawing = false;

bool DrawingPages() { return PrintMode != 0 || PageToolDrawing; }

PrintModeScope::PrintModeScope(std::int32_t mode, Surface* target)
    : savedMode_(PrintMode), savedTarget_(PrintTarget), smoothed_(mode != 0 ? target : nullptr) {
  PrintMode = mode;
  PrintTarget = target;
  // A page drawn for paper shows its slanted lines (wedges, sloped beams)
  // straight, as the paper does: also in the preview and its picture.
  if (smoothed_ != nullptr) {
    savedSmooth_ = smoothed_->SmoothSlants();
    smoothed_->SetSmoothSlants(true);
  }
}

PrintModeScope::~PrintModeScope() {
  if (smoothed_ != nullptr) smoothed_->SetSmoothSlants(savedSmooth_);
  PrintMode = savedMode_;
  PrintTarget = savedTarget_;
}

}  // namespace lor
