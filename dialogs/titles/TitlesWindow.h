#pragma once
// The titles window ("设置作曲、作词", Sezi2): the composer line, the lyricist line
// and the title printed at the head of the score. It edits ComposerText,
// LyricistText and ScoreTitle directly and holds no values of its own.
#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace lor {

class TitlesWindow : public QDialog {
 public:
  // Loads the window: texts, centred on the screen, and the three heading
  // texts in the boxes (an empty composer or lyricist line gets its
  // default, which prints nothing).
  explicit TitlesWindow(QWidget* parent = nullptr);

  // 0 composer, 1 lyricist, 2 title.
  std::array<QLabel*, 3> Label1{};
  QLineEdit* Text1 = nullptr;       // composer
  QLineEdit* Text2 = nullptr;       // lyricist
  QLineEdit* Text3 = nullptr;       // title
  QPushButton* Command1 = nullptr;  // OK
  QPushButton* Command2 = nullptr;  // Cancel

  // Stores the three boxes as typed and closes.
  void Command1_Click();

  // Every way of closing ends here; the page is drawn again with its
  // heading as it now stands.
  void done(int result) override;
};

// The menu command "SZZCZQ": shows the window modally.
void ShowTitlesWindow(QWidget* parent);

}  // namespace lor
