#include "mainwin/MainWindowHooks.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>
#include <QToolBar>
#include <QVariant>

#include "core/CoreHooks.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "core/ScoreFile.h"
#include "core/Startup.h"
#include "dialogs/DialogHooks.h"
#include "dialogs/keytext/KeyTextHooks.h"
#include "dialogs/layout/LayoutWindowHooks.h"
#include "dialogs/marksdialogs/ArcEditorWindow.h"
#include "dialogs/marksdialogs/GraceNoteWindow.h"
#include "dialogs/marksdialogs/KeySignatureWindow.h"
#include "dialogs/midiimport/MidiImportOptionsWindow.h"
#include "dialogs/midiin/MidiInPortHooks.h"
#include "dialogs/titles/TitleWindowHooks.h"
#include "dialogs/voices/VoiceDialog.h"
#include "edit/EditorUi.h"
#include "edit/PaletteTables.h"
#include "edit/PlaceSymbolAtPoint.h"
#include "edit/ToolbarCommand.h"
#include "keyboard/JukeboxWindow.h"
#include "keyboard/KeyboardWindowHooks.h"
#include "mainwin/LyricBox.h"
#include "mainwin/MainWindow.h"
#include "mainwin/MainWindowLayout.h"
#include "mainwin/MainWindowOptions.h"
#include "mainwin/PlayerWindowHooks.h"
#include "mainwin/commands/ScoreCommands.h"
#include "mainwin/files/SettingsFile.h"
#include "mainwin/preview/PrintCommands.h"
#include "texts/MessageTexts.h"
#include "texts/VoiceSettingsTexts.h"
#include "marks/KeyPlacement.h"
#include "marks/MarksHooks.h"
#include "platform/Dialogs.h"
#include "platform/SoundFontGate.h"
#include "platform/qt/MusicFonts.h"
#include "playback/PerformanceSettings.h"
#include "render/PageOptions.h"
#include "render/PrintJob.h"
#include "render/RedrawPage.h"
#include "render/Coordinates.h"
#include "render/Relayout.h"
#include "render/VisibleRows.h"

namespace lor {

namespace {

// The editor's requests, passed on to the window while it exists.
template <typename F>
auto OnForm(F f) {
  return [f](auto... args) {
    if (MainFormExists()) f(MainForm(), args...);
  };
}

QString KeyText(int key) { return QString("a%1").arg(key); }

void InstallEditorUi() {
  EditorUi.SetButtonPressed = OnForm([](MainWindow& form, int key, bool pressed) {
    if (QAction* button = form.ToolButton(KeyText(key))) button->setChecked(pressed);
  });
  EditorUi.SetButtonEnabled = OnForm([](MainWindow& form, int key, bool enabled) {
    if (QAction* button = form.ToolButton(KeyText(key))) button->setEnabled(enabled);
  });
  EditorUi.SetMenuEnabled = OnForm([](MainWindow& form, const std::string& menu, bool enabled) {
    if (QAction* item = form.Menu(QString::fromStdString(menu))) item->setEnabled(enabled);
  });
  EditorUi.SetStatusText = OnForm([](MainWindow& form, int panel, const std::string& text) {
    if (panel >= 1 && panel <= 6) form.StatusPanels[static_cast<std::size_t>(panel - 1)]->setText(QString::fromStdString(text));
  });
  EditorUi.RowScrollMax = [] { return MainFormExists() ? MainForm().VScroll1->maximum() : 16; };
  EditorUi.SetSpeedSliderEnabled = OnForm([](MainWindow& form, bool enabled) { form.Slider1->setEnabled(enabled); });
  EditorUi.ShowEntryCursor = OnForm([](MainWindow& form, bool shown) {
    form.ShowEntryToolbar(shown);
    // The mark stands at the cursor from the start, not only after the timer's next tick.
    if (shown) form.MoveEntryCursorLabel();
    form.Label1->setVisible(shown);
  });
  // Lorstaff's drawing toolbar and note-kind buttons; Lornum's window has
  // neither and its engine never asks.
  EditorUi.ShowDrawingToolbar = OnForm([](MainWindow& form, bool shown) {
    if (form.Toolbar3 != nullptr) form.Toolbar3->setVisible(shown);
  });
  EditorUi.SetNoteKindButtonsEnabled = OnForm([](MainWindow& form, bool enabled) {
    for (QAction* button : form.NoteKindButtons)
      if (button != nullptr) button->setEnabled(enabled);
  });
  EditorUi.ShowSymbolLibrary = OnForm([](MainWindow& form, bool western) { form.ShowSymbolLibrary(western); });
  EditorUi.ShowRowSettingButtons = OnForm([](MainWindow& form, bool shown) {
    if (shown) ShowLineWidgetsBesideRows();
    else
      for (int i = 0; i < 6; ++i) form.Command1[static_cast<std::size_t>(i)]->hide();
  });
  EditorUi.OpenLyricBoxes = OnForm([](MainWindow& form, const std::array<std::string, 7>& texts) {
    // The page may have moved since the last re-layout (a resized window).
    PlaceLineWidgets();
    for (std::size_t i = 0; i < 7; ++i) {
      form.Text1[i]->setText(QString::fromStdString(texts[i]));
      form.Text1[i]->raise();
    }
    // Typing goes to the first row's lyrics at once.
    form.Text1[0]->setFocus();
  });
  EditorUi.CloseLyricBoxes = [] {
    std::array<std::string, 7> texts;
    if (!MainFormExists()) return texts;
    for (std::size_t i = 0; i < 7; ++i) {
      texts[i] = MainForm().Text1[i]->text().toStdString();
      MainForm().Text1[i]->hide();
    }
    return texts;
  };
  EditorUi.SaveScoreCommand = OnForm([](MainWindow& form) { form.M14_Click(); });
  EditorUi.OpenScoreCommand = OnForm([](MainWindow& form) { form.M12_Click(); });
  EditorUi.FocusEntrySlider = OnForm([](MainWindow& form) {
    if (form.Slider2 != nullptr) form.Slider2->setFocus();
  });
  // The staff key window (the numbered one comes with the key-choice dialog).
  EditorUi.ShowStaffKeyDialog = OnForm([](MainWindow& form, int chosenKey) {
    KeyDialogClef = chosenKey;
    ShowKeySignatureWindow(&form);
  });
  EditorUi.PresetStaffKeyChoice = [](int chosenKey) { KeyDialogClef = chosenKey; };
}

void InstallPaletteUi() {
  PaletteUi.SetToolbarVisible = OnForm([](MainWindow& form, int toolbar, bool visible) {
    if (toolbar >= 0 && toolbar < static_cast<int>(form.Toolbar1.size()))
      form.Toolbar1[static_cast<std::size_t>(toolbar)]->setVisible(visible);
  });
  PaletteUi.SetGroupTooltip = OnForm([](MainWindow& form, int key, const std::string& tip) {
    if (QAction* button = form.ToolButton(KeyText(key))) button->setToolTip(QString::fromStdString(tip));
  });
}

// The print job and the preview window ask the main window to step aside
// and to come back.
void InstallPrintUi() {
  PrintHooks.LayoutMainWindow = [] {
    if (MainFormExists()) LayoutMainWindow();
  };
  PreviewHooks.HideMainWindow = OnForm([](MainWindow& form) { form.hide(); });
  PreviewHooks.ShowMainWindow = OnForm([](MainWindow& form) {
    form.SetScoreScroll(0, form.VScroll1->maximum());
    form.show();
  });
  // The print preview's "设 置" button, and the layout window's "刷 新" and "打 印".
  PreviewHooks.ShowLayoutWindow = ShowLayoutWindow;
  LayoutWindowCommands.SizePreviewWindow = LayoutPrintPreviewWindow;
  LayoutWindowCommands.PrintPreview = [] { MainForm().dyyp_Click(); };
  LayoutWindowCommands.Print = [] { 精密打印_Click(); };
}

// The rows' widgets follow a re-layout; the page label names the voice's
// instrument from the voice window's lists.
void InstallLayoutUi() {
  RelayoutWidgets = OnForm([](MainWindow& form) {
    PlaceLineWidgets();
    ResetCursorLines();
    ShowCursorLineWidgets(form);
  });
  SetHorizontalScrollMax = OnForm([](MainWindow& form, std::int16_t max) { form.HScroll1->setMaximum(max); });
  InstrumentName = [](std::int32_t program, bool drum) {
    const std::vector<const char*>& items = drum ? PercussionListItems() : InstrumentListItems();
    const std::int32_t index = drum ? program - 35 : program;
    if (index < 0 || index >= static_cast<std::int32_t>(items.size())) return std::string();
    return std::string(items[static_cast<std::size_t>(index)]);
  };
  MarksHooks.VoiceCountMenuTicks = OnForm([](MainWindow& form) { form.XXSZ_Click(); });
}

// The placement's window side.
void InstallPlacementUi() {
  PlaceUi.PictureHeight = [] { return MainFormExists() ? MainForm().Pic0->Surface().Height() : 0.0; };
  PlaceUi.ConvertVoiceToPercussion = [](int column, int slot, int row) { PlaceKeySignature(column, slot, row); };
}

}  // namespace

void InstallDialogHooks() {
  DialogHooks.Window = []() -> QWidget* { return MainFormExists() ? &MainForm() : nullptr; };
  DialogHooks.ScorePicture = []() -> QWidget* { return MainFormExists() ? MainForm().Pic0 : nullptr; };
  DialogHooks.SetTimerRunning = OnForm([](MainWindow& form, bool running) {
    if (running) form.Timer1->start();
    else form.Timer1->stop();
  });
}

void ConnectMainWindow(MainWindow& form) {
  static const char* const kConnected = "mainWindowConnected";
  if (form.property(kConnected).toBool()) return;
  form.setProperty(kConnected, true);
  InstallArcEditorWindow(form.Pic0);
  ResetPaletteToolbars();
  // Runs after the scroll bar's own change handler has placed the lines.
  QObject::connect(form.VScroll1, &QScrollBar::valueChanged, &form, [&form] { ShowCursorLineWidgets(form); });
}

void InstallMainWindowHooks() {
  // A face counts as present when it draws, itself or through the
  // substitute the program set up for it.
  Hooks.FontFaceInstalled = [](const std::string& face) { return FontFaceAvailable(face); };
  Hooks.AddFontFile = [](const std::filesystem::path& file) { AddFontFile(file); };
  InstallRenderHooks();
  InstallEditorHooks();
  InstallPlaybackHooks();
  InstallEditorUi();
  InstallPlacementUi();
  InstallPaletteUi();
  InstallPrintUi();
  InstallLayoutUi();
  InstallPlayerWindowHooks();
  InstallTitleWindowHooks();
  InstallKeyTextHooks();
  InstallGraceWindowHooks();
  InstallLayoutWindowHooks();
  InstallVoiceDialogHooks();
  // After the editor's hooks: the port window replaces "open the first port".
  InstallMidiInPortHooks();
  InstallMidiImportOptionsHook();
  InstallKeyboardWindowHooks();
  InstallJukeboxHooks();
  StartupHooks.ApplyMessageTexts = ApplyMessageTexts;
  StartupHooks.TestPrinter = TestPrinter;
  StartupHooks.LoadSettingsFile = Loadini;
  // The first use of the window loads it, after the settings were read.
  StartupHooks.RefreshSettingsMenu = [] { MainForm().XXSZ_Click(); };
  StartupHooks.SaveSettingsFile = [] { Saveini1(); };
  StartupHooks.ShowMainWindow = [] {
    MainWindow& form = MainForm();
    ConnectMainWindow(form);
    form.showMaximized();
    form.GiveScoreTheKeyboard();
    form.Timer1->start();
    // The synthesizer reads its SoundFont once the window is up: the start
    // held the read back so that the window did not wait behind it.
    QTimer::singleShot(0, [] { ReleaseSoundFontLoads(); });
  };
  Hooks.MainWindowOptionDefaults = 预定1;
  Hooks.SetScoreScroll = [](int value, int max) {
    if (MainFormExists()) MainForm().SetScoreScroll(value, max);
  };
  ScoreFileHooks.VoiceCountMenuTicks = [] {
    if (MainFormExists()) MainForm().XXSZ_Click();
  };
}

}  // namespace lor
