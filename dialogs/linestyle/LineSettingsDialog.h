#pragma once
// The line settings window "行属性设置": row type, extra spacing, staff
// group and row text of one score row, the notation of the row's voice
// (numbered or staff, for a voice without notes), and deleting the row's
// voice. What the window collects is written to the row when it closes,
// however it is closed, except by its Cancel button.
#include <array>
#include <cstdint>

#include <QDialog>

#include "dialogs/linestyle/LineSettingsChoice.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QScrollBar;

namespace lor {

class LineSettingsDialog : public QDialog {
 public:
  // rowOffset: the index of the line button that opens the window; the
  // row edited is rowOffset + the first shown row.
  explicit LineSettingsDialog(std::int32_t rowOffset, QWidget* parent = nullptr);

  std::int32_t RowOffset() const { return rowOffset_; }
  std::int32_t Row() const { return row_; }
  const LineSettingsChoice& Choice() const { return choice_; }

  void done(int result) override;

 private:
  void BuildControls();
  void Load();
  void SetGroupStyle(int style, bool ticked);
  void ShowSpacing();
  void DeleteVoice();
  // The notation chosen for the row's voice, with head cells to match.
  void ApplyNotation();

  std::int32_t rowOffset_;
  std::int32_t row_;
  LineSettingsChoice choice_;
  bool written_ = false;

  std::int32_t notation_ = 0;
  std::int32_t loadedNotation_ = 0;

  QButtonGroup* rowKinds_ = nullptr;
  QButtonGroup* notations_ = nullptr;
  QCheckBox* ownGroup_ = nullptr;
  // Indexed by group style - 1: Check2(0), Check1(0), Check3(0).
  std::array<QCheckBox*, 3> groupBoxes_{};
  QScrollBar* spacing_ = nullptr;
  QLabel* spacingValue_ = nullptr;
  QLineEdit* text_ = nullptr;
};

// The main window's line button `buttonIndex` "行设置": shows the window
// modally for the row beside that button. Nothing opens for a row outside
// the score's row table.
void ShowLineSettingsDialog(QWidget* parent, std::int32_t buttonIndex);

}  // namespace lor
