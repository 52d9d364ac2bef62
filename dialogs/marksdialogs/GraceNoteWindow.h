// The grace-note window ("添加倚音", Form9): digit, octave and underline choices and
// the buttons that write the grace notes of GraceTargetCell into the grid
// at once. Closing it without a first note removes the group again.
#pragma once

#include <QDialog>

namespace lor {

class GraceNoteWindow : public QDialog {
  Q_OBJECT
 public:
  explicit GraceNoteWindow(QWidget* parent = nullptr);

  // OK, Cancel, Escape and the close box all end here.
  void done(int result) override;
};

// Shows the window modally for the target cell the placement stored.
void ShowGraceNoteWindow(QWidget* parent);

// Makes the placement's grace-note tool open this window.
void InstallGraceWindowHooks();

}  // namespace lor
