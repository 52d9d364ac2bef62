#include "dialogs/layout/LayoutWindowHooks.h"

#include "core/CoreHooks.h"
#include "core/ScoreFile.h"
#include "dialogs/layout/LayoutWindow.h"
#include "mainwin/Form1.h"
#include "mainwin/commands/ScoreCommands.h"
#include "render/preview/PrintCommands.h"

namespace lor {

void InstallLayoutWindowHooks() {
  Hooks.LayoutWindowClearOffsets = [] { LayoutWindow().清除老版面(); };
  Hooks.LayoutWindowLoad = [] { LayoutWindow().Load(); };
  ScoreFileHooks.LayoutWindowKeepLoaded = [] { LayoutWindow().保留初始化(); };
  ScoreFileHooks.LayoutWindowHide = [] {
    if (SeZiWindow* window = LayoutWindowIfLoaded()) window->hide();
  };
  PreviewHooks.ShowLayoutWindow = ShowLayoutWindow;
  LayoutWindowCommands.PrintPreview = [] { MainForm().dyyp_Click(); };
  LayoutWindowCommands.Print = [] { 精密打印_Click(); };
}

void ShowLayoutWindow() {
  SeZiWindow& window = LayoutWindow();
  // Settings may have changed while the window was hidden (a new score
  // clears them after the window was refilled); show what is in force.
  window.Load();
  window.exec();
}

}  // namespace lor
