// The drum view of the voice window: a small staff whose ledger and staff
// lines are drawn from the grid's slot height and column width (twips).
#pragma once

#include <QWidget>

namespace lor {

class DrumView : public QWidget {
 public:
  explicit DrumView(QWidget* parent = nullptr);
  // Clears the view and draws the lines for slot height h and column width w.
  void DrawLines(float h, float w);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  float h_ = 0;
  float w_ = 0;
};

}  // namespace lor
