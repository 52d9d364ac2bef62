// The main window's menus: the file items, the three commands on the whole
// option set, the wiring of the other menus and the option check marks.
#include <QAction>
#include <cmath>

#include "core/Settings.h"
#include "dialogs/layout/LayoutWindowHooks.h"
#include "mainwin/MainWindow.h"
#include "mainwin/MainWindowOptions.h"
#include "mainwin/MenuTree.h"
#include "mainwin/commands/ScoreCommands.h"
#include "mainwin/menus/HelpAndSideMenus.h"
#include "mainwin/menus/MenuItems.h"
#include "mainwin/menus/OptionsMenu.h"
#include "mainwin/menus/ScoreBackground.h"
#include "mainwin/menus/ToolsMenu.h"
#include "mainwin/menus/VoiceMenus.h"
#include "render/RedrawPage.h"

namespace lor {

// Binds each menu item, found by its name, to its handler. The action goes to connect without a
// null test, unlike in ConnectPopupMenu, so every name used here has to exist in the menu tree.
void MainWindow::ConnectMenus() {
  auto on = [this](const char* name, auto handler) {
    connect(Menu(QString::fromUtf8(name)), &QAction::triggered, this, handler);
  };
  on("opennew", [this] { Opennew_Click(); });
  on("m12", [this] { M12_Click(); });
  on("m14", [this] { M14_Click(); });
  on("CXWJ", [this] { CXWJ_Click(); });
  on("dysz", [] { ShowLayoutWindow(); });
  // close() leads to closeEvent, where QueryUnload can still refuse, so choosing this item does
  // not by itself end the run.
  on("m16", [this] {
    Settings[si::Exiting] = 1;
    close();
  });
  // The index is captured by value because the handler runs long after the loop variable is gone.
  for (int i = 0; i < 5; ++i)
    connect(Menu(QString("KSLQM(%1)").arg(i)), &QAction::triggered, this, [this, i] { KSLQM_Click(i); });
  // The defaults come first: Initform and RedrawPage only show what the settings hold at that
  // moment.
  on("HFZD", [this] {
    预定1();
    Initform();
    RedrawPage(0);
  });
  // The mark is the inverse of the setting: going from 0 to 1 clears it. A nonzero value makes
  // Form_Unload call Loadini before Saveini.
  on("bbsm", [this] {
    Settings.Toggle(si::KeepSessionOptions);
    Mark(*this, "bbsm", Settings.Int(si::KeepSessionOptions) != 1);
  });
  // Also inverted: a check mark means SafetyOff is not 1, and Timer1_Timer writes safety copies
  // only while it is 0.
  on("aqbh", [this] {
    Settings.Toggle(si::SafetyOff);
    Mark(*this, "aqbh", Settings.Int(si::SafetyOff) != 1);
  });
  ConnectOptionsMenu(*this);
  ConnectToolsMenu(*this);
  ConnectVoiceMenus(*this);
  ConnectHelpAndSideMenus(*this);
  ConnectPopupMenu();
  ConnectScoreCommands(*this);
  ConnectEditionMenus(*this);
}

// Sets every mark from the stored value instead of flipping it, so it can be run again whenever
// options change together, as Form_Load and the HFZD item do.
void MainWindow::Initform() {
  const auto is = [](int index, int value) { return Settings.Int(index) == value; };
  Mark(*this, "CCYF", is(si::PureNotes, 1));
  Menu("KCXT")->setEnabled(!is(si::PureNotes, 1) && Menu("KCXT")->isVisible());
  const int bars = Settings.Int(si::BarsPerLine);
  Mark(*this, "bzdtj", bars == -1);
  Mark(*this, "ssyf", bars == 0);
  Mark(*this, "sbyf", bars == 1);
  // Takes every count without an item of its own, so exactly one of the four is marked: 4 bars per
  // line marks only this one.
  Mark(*this, "yhwxj", bars != -1 && bars != 0 && bars != 1);
  Mark(*this, "Xsys", Settings.Int(si::LayoutOptions + 2) != 0);
  Mark(*this, "aqbh", !is(si::SafetyOff, 1));
  // Each pair below reads one setting with opposite tests, so one item of the two is always
  // marked. The value tested matters: a 2 in ScrollByVoices would mark gjsbsjd, but a 2 in
  // StackIntoChords would mark zjqd.
  Mark(*this, "ashyygd", is(si::ScrollByVoices, 0));
  Mark(*this, "gjsbsjd", !is(si::ScrollByVoices, 0));
  Mark(*this, "zjqd", !is(si::StackIntoChords, 1));
  Mark(*this, "zddj", is(si::StackIntoChords, 1));
  Mark(*this, "ZDTJ", is(si::ClefAddManual, 0));
  Mark(*this, "SDTJ", !is(si::ClefAddManual, 0));
  Mark(*this, "BZS", !is(si::LineColourChoice, 1));
  Mark(*this, "LJSE", is(si::LineColourChoice, 1));
  Mark(*this, "CLYC", !is(si::TieProcessPasses, 1));
  Mark(*this, "CLDC", is(si::TieProcessPasses, 1));
  Mark(*this, "YHSD", !is(si::OptimiseMemory, 1));
  Mark(*this, "YHNC", is(si::OptimiseMemory, 1));
  // Read as a float so that a fraction can be told from a whole count. All ten items are cleared
  // first, then at most one is marked: 3 marks crsc1(2), while 12 marks only yihh.
  const float count = Settings[si::InsertDeleteCount];
  for (int i = 0; i < 10; ++i) Mark(*this, QString("crsc1(%1)").arg(i).toUtf8().constData(), false);
  Mark(*this, "yihh", count >= 11);
  // A stored count that names no item (below 1, or not whole) marks none.
  if (count >= 1 && count < 11 && count == std::floor(count))
    Mark(*this, QString("crsc1(%1)").arg(static_cast<int>(count) - 1).toUtf8().constData(), true);
  Mark(*this, "bbsm", !is(si::KeepSessionOptions, 1));
  Mark(*this, "XSFM", is(si::ShowCover, 0));
  Mark(*this, "ZDDD", is(si::AutoFlip, 1));
  Mark(*this, "CCBZ", is(si::ShowRuler, 1));
  Mark(*this, "LXTS", is(si::HideControlMarks, 1));
  Mark(*this, "ymqh", !is(si::PageSwitch, 1));
  const int marquee = Settings.Int(si::MarqueeStepMs);
  Mark(*this, "PTJS", marquee == 500);
  Mark(*this, "KSJS", marquee == 200);
  // Catches every step time other than 500 and 200 ms, which keeps exactly one of the three
  // marked.
  Mark(*this, "TZJS", marquee != 500 && marquee != 200);
  // Lorstaff's tie style (its window alone has the items).
  Mark(*this, "ZRLX", is(si::TieStyle, 0));
  Mark(*this, "SPLX", !is(si::TieStyle, 0));
  ShowBackground(*this);
}

}  // namespace lor
