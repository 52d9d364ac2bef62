// A base that starts the Qt application before a fixture's pictures or
// fonts are made.
#pragma once

#include "platform/qt/QtApplication.h"

namespace lor::test {

struct WithApplication {
  WithApplication() { EnsureApplication(); }
};

}  // namespace lor::test
