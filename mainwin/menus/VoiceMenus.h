#pragma once
// The two voice menus: "随心设置" chooses the number of voices per system
// (and holds the MIDI-input choice), "耐心转换" converts the score to more
// voices per system.

namespace lor {

class MainWindow;

// Connects the count items of 1, 2, 4, 8 and 16 voices (the others belong
// to the whole-score commands), the conversion items, the MIDI-input item
// and the refreshing of both menus each time they open. Once per window.
void ConnectVoiceMenus(MainWindow& form);

// Opening "耐心转换": only conversions to more voices than the score has
// are offered.
void nxzh_Click(MainWindow& form);

}  // namespace lor
