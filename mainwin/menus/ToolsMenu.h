#pragma once
// The tools menu "可心工具": error check, block delete, undo and redo, bar
// lines, the two display switches and the player's checkpoint interval.
#include <QString>

namespace lor {

class MainWindow;

// Connects the items and their shortcuts, and the renaming of the two
// checkpoint items each time the menu opens. Once per window.
void ConnectToolsMenu(MainWindow& form);

// The checkpoint interval's status text: "系统信息:调试音符数 = 20".
QString CheckpointStatusText();

}  // namespace lor
