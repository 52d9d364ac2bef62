#pragma once
// The about window (frmAbout): a borderless card with the product name, edition,
// version and maker. It stands as the splash while the program starts and
// comes back as the cover from the menu; a click on its background or on
// the product name or edition line closes it.
#include <QDialog>
#include <QImage>
#include <vector>

class QLabel;
class QMouseEvent;
class QPaintEvent;

namespace lor {

class AboutWindow : public QDialog {
 public:
  explicit AboutWindow(QWidget* parent = nullptr);

  QLabel* Label6 = nullptr;   // product name
  QLabel* Label7 = nullptr;   // edition line
  QLabel* Label14 = nullptr;  // version
  QLabel* Label10 = nullptr;  // product series
  QLabel* Label13 = nullptr;  // network note
  QLabel* Label17 = nullptr;  // notice on the name
  QLabel* Label11 = nullptr;  // maker

  // The labels, the lowest first.
  std::vector<QLabel*> Labels() const;
  // Shows `picture`, a picture of this window as drawn before, in place of
  // drawing the background and the texts.
  void ShowPicture(QImage picture);
  bool ShowsPicture() const { return !picture_.isNull(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  // Grows each label's box to its text; done before the window first paints.
  void FitTextsToTheirBoxes();
  // The label under `at`, as drawn, or nullptr over the background.
  QLabel* LabelAt(QPoint at) const;
  bool textsFitted_ = false;
  QImage picture_;
};

// The menu command "bbsm2": shows the window modally until it is clicked.
void ShowAboutWindow(QWidget* parent);

// Makes the about window the start-up splash: shown without waiting before
// the MIDI output opens, closed once the main window is up (or earlier by
// a click).
void InstallAboutSplash();

}  // namespace lor
