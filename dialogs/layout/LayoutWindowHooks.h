#pragma once
// How the layout centre meets the rest of the program: the main window's
// commands its buttons run, the engine's calls into it, and showing it.
#include <functional>

namespace lor {

// The main window's preview command (run by "刷 新", after the preview
// window was sized for the paper) and print command (run by "打 印"); the
// main window installs them.
struct LayoutWindowCommandSet {
  std::function<void()> SizePreviewWindow;
  std::function<void()> PrintPreview;
  std::function<void()> Print;
};
inline LayoutWindowCommandSet LayoutWindowCommands;

// Sets the new-score and score-file steps that reach the window.
void InstallLayoutWindowHooks();

// The menu "页面设置" and the tab "屏幕设置": refreshes the window from
// Settings and shows it modally.
void ShowLayoutWindow();

}  // namespace lor
