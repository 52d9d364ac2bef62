#pragma once
// The buttons of the main window's three tool rows (Toolbar1(0..2)): which
// keys each row holds, their icons, and the tooltips a program words
// differently from the shared table.
#include <QIcon>
#include <QString>
#include <array>
#include <vector>

#include "texts/MainWindowTexts.h"

namespace lor {

// Each program defines these: lornum/ui/ToolRows.cpp, lorstaff/ui/ToolRows.cpp.
// The keys of rows 0, 1 and 2, blank-separated; "|" starts a new group.
const std::array<const char*, 3>& ToolRowKeys();
// The icon of tool-row button `key`.
QIcon ToolRowIcon(const QString& key);
// Tooltips (key, text) that take the place of the shared table's.
const std::vector<KeyedText>& EditionToolTips();

}  // namespace lor
