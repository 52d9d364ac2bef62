#include "mainwin/commands/ScoreCommands.h"

#include <QAction>
#include <QVariant>
#include <functional>

#include "core/Helpers.h"
#include "core/ProgramState.h"
#include "core/ScoreTables.h"
#include "core/Startup.h"
#include "mainwin/MainWindow.h"
#include "texts/MessageTexts.h"
#include "marks/Reflow.h"
#include "marks/VoiceLayout.h"
#include "midi/MidiFileReader.h"
#include "platform/Dialogs.h"
#include "render/RedrawPage.h"
#include "mainwin/preview/PrintCommands.h"

namespace lor {

namespace {

constexpr int kYes = 6;
constexpr int kCancel = 2;

}  // namespace

bool ZiDongZenLi() { return ReflowScore(); }

std::string ScoreNameForMidiFile(const std::string& midiPath, const std::string& extension) {
  const std::size_t separator = midiPath.find_last_of("/\\");
  const std::size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
  const std::size_t dot = midiPath.rfind('.');
  // A dot at the start of the name ("…/.mid") is part of the name itself.
  if (dot == std::string::npos || dot <= nameStart) return midiPath + extension;
  return midiPath.substr(0, dot) + extension;
}

bool ImportMidiFile(MainWindow& form) {
  const std::string path = ShowOpenDialog("music Files (*.mid)|*.mid", MessageTexts.MsgOpenTitle, "*.mid");
  if (path.empty()) return false;
  // The import writes the program's own notation, whatever the open
  // score's voices are; a refused file leaves the open score, its name and
  // title as they were.
  if (!ReadMidiFileAs(path, NewScoreNotation)) {
    RedrawPage(0);
    return false;
  }
  // The imported score is untitled: a save must not write it silently
  // beside the MIDI file under a name of a type the program may not open.
  CurrentFileName.clear();
  form.UntitledSource = path;
  ScoreTitle = TitleFromPath(ScoreNameForMidiFile(path, ".mus"));
  ImportedFromMidi = 1;
  form.PutDownArmedTool();
  form.XXSZ_Click();
  RedrawPage(0);
  return true;
}

bool 调入MIDI_Click(MainWindow& form) {
  const int answer = form.YesNoCancel();
  if (answer == kCancel) return false;
  if (answer == kYes && !form.M14_Click()) return false;
  return ImportMidiFile(form);
}

bool 精密打印_Click() { return PrintScoreToPrinter(); }

const std::vector<VoiceCountItem>& VoiceCountItems() {
  static const std::vector<VoiceCountItem> items = {
      {"声部设置3", 3},   {"声部设置5", 5},   {"声部设置6", 6},   {"声部设置7", 7},
      {"声部设置9", 9},   {"声部设置10", 10}, {"声部设置11", 11}, {"声部设置12", 12},
      {"声部设置13", 13}, {"声部设置14", 14}, {"声部设置15", 15},
  };
  return items;
}

void ConnectScoreCommands(MainWindow& form) {
  // A second call must not run every command twice.
  static const char* const kConnected = "scoreCommandsConnected";
  if (form.property(kConnected).toBool()) return;
  form.setProperty(kConnected, true);
  auto on = [&form](const char* name, std::function<void()> handler) {
    if (QAction* item = form.Menu(QString::fromUtf8(name))) QObject::connect(item, &QAction::triggered, &form, std::move(handler));
  };
  on("调入MIDI", [&form] { 调入MIDI_Click(form); });
  if (QAction* item = form.Menu(QStringLiteral("调入MIDI"))) item->setEnabled(true);
  on("精密打印", [] { 精密打印_Click(); });
  on("dyyl", [&form] { form.dyyp_Click(); });
  on("dyyp", [&form] { form.dyyp_Click(); });
  // Lorstaff's window has the item: the universal print is a button of
  // the preview, which the hint names.
  on("wndy", [&form] {
    MsgBox(MessageTexts.MsgUniversalPrintHint, vbOKOnly);
    form.dyyp_Click();
  });
  for (const VoiceCountItem& item : VoiceCountItems()) {
    const int count = item.count;
    on(item.name, [count] { ChangeVoiceCount(count); });
  }
}

}  // namespace lor
