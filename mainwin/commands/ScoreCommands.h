#pragma once
// Whole-score commands of the main window's menus: automatic re-layout,
// opening a MIDI file as a new score, printing on the printer, and the
// voice-count items.
#include <string>
#include <vector>

namespace lor {

class MainWindow;

// Automatic re-layout of the whole score; false when the score has no
// automatic bar lines to take the bar width from.
bool ZiDongZenLi();

// The score name for an imported MIDI file: the file's own extension (of
// any case) becomes `extension`; a name without one gets it added.
std::string ScoreNameForMidiFile(const std::string& midiPath, const std::string& extension);

// The steps of "调入MIDI" after the save question: ask for the file and
// import it as a new untitled score titled after the file; its first save
// asks for a name. Returns false when cancelled or refused; a refused file
// changes nothing.
bool ImportMidiFile(MainWindow& form);
// The menu command: asks to save first (Cancel stops).
bool 调入MIDI_Click(MainWindow& form);

// The menu command "精密打印" (also Ctrl+P and the print tab): the one
// print procedure, PrintScoreToPrinter.
bool 精密打印_Click();

// The voice-count items this module runs: menu name and count.
struct VoiceCountItem {
  const char* name;
  int count;
};
const std::vector<VoiceCountItem>& VoiceCountItems();

// Connects 调入MIDI, 精密打印, the print preview "dyyl" and the voice-count
// items of the window's menus.
// Safe to call more than once.
void ConnectScoreCommands(MainWindow& form);

}  // namespace lor
