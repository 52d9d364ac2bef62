#include "render/PrintTarget.h"

namespace lor {

std::int32_t PrintMode = 0;
std::int32_t PrintKind = 1;
Surface* PrintTarget = nullptr;
bool PageToolDrawing = false;

bool DrawingPages() { return PrintMode != 0 || PageToolDrawing; }

PrintModeScope::PrintModeScope(std::int32_t mode, Surface* target) : savedMode_(PrintMode), savedTarget_(PrintTarget) {
  PrintMode = mode;
  PrintTarget = target;
}

PrintModeScope::~PrintModeScope() {
  PrintMode = savedMode_;
  PrintTarget = savedTarget_;
}

}  // namespace lor
