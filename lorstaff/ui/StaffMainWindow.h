// Lorstaff's main window (Form1) as far as the staff edition's core needs
// it: the window with its score canvas, which the page is drawn on and the
// digit font is measured on. Its menus, toolbars and scroll bars come with
// the staff shell.
#pragma once

#include <QMainWindow>

namespace lor {
class PictureBox;
}  // namespace lor

namespace lor::lorstaff {

class StaffMainWindow : public QMainWindow {
 public:
  StaffMainWindow();
  ~StaffMainWindow() override;

  // The score canvas.
  PictureBox* Canvas = nullptr;
};

// The one main window: made and shown by the start-up's show step, gone
// with DestroyMainWindow. Null before and after.
StaffMainWindow* TheMainWindow();
void DestroyMainWindow();

// Connects the start-up sequence to the window: its show step.
void InstallMainWindowHooks();

}  // namespace lor::lorstaff
