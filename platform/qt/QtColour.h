// The engine's colours as Qt's.
#pragma once

#include <QColor>

#include "platform/Palette.h"

namespace lor {

inline QColor ToQColor(Colour c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

}  // namespace lor
