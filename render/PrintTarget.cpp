/*
 * Holds the global print switches and the scope objects that each save the value they found and
 * put it back when destroyed, so nested scopes must end in reverse order.
 */
#include "render/PrintTarget.h"

#include "platform/Surface.h"

namespace lor {

std::int32_t PrintMode = 0;
std::int32_t PrintKind = 1;
Surface* PrintTarget = nullptr;
bool PageToolDrawing = false;

namespace {

bool layingOutPages = false;

}  // namespace

bool DrawingPages() { return PrintMode != 0 || PageToolDrawing || layingOutPages; }

PageLayoutScope::PageLayoutScope() : saved_(layingOutPages) { layingOutPages = true; }

PageLayoutScope::~PageLayoutScope() { layingOutPages = saved_; }

PrintModeScope::PrintModeScope(std::int32_t mode, Surface* target) : savedMode_(PrintMode), savedTarget_(PrintTarget) {
  PrintMode = mode;
  PrintTarget = target;
}

PrintModeScope::~PrintModeScope() {
  PrintMode = savedMode_;
  PrintTarget = savedTarget_;
}

// The surface is picked once here, so the destructor restores the same one even if PrintTarget has
// changed since; null means there is nothing to undo.
SmoothPaperLines::SmoothPaperLines() : target_(PrintMode != 0 ? PrintTarget : nullptr) {
  if (target_ == nullptr) return;
  saved_ = target_->SmoothSlants();
  target_->SetSmoothSlants(true);
}

SmoothPaperLines::~SmoothPaperLines() {
  if (target_ != nullptr) target_->SetSmoothSlants(saved_);
}

}  // namespace lor
