// The slur editor "曲线调整": a translucent window over the score where the
// two control points of a slur's curve are dragged. The curve follows the
// screen's scale like the score picture.
#pragma once

#include <QDialog>

namespace lor {

class PictureBox;

class ArcEditorWindow : public QDialog {
 public:
  explicit ArcEditorWindow(QWidget* scorePicture, QWidget* parent = nullptr);

  // Sizes and places the window from the editor state and redraws.
  void Arrange();
  // Draws the figure anew on a cleared picture.
  void Redraw();
  // Computes the results and closes (menu "关闭窗口", double click).
  void CloseWithResults();

  PictureBox* Picture() const { return picture_; }

 private:
  void Load();

  QWidget* scorePicture_;
  PictureBox* picture_;
};

// Connects the engine's slur placement to this window.
void InstallArcEditorWindow(QWidget* scorePicture);

}  // namespace lor
