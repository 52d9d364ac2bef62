#pragma once
// One of the seven lyric boxes of lyric entry ("输入歌词", Text1(0..6)): a
// borderless multi-line box beside its row, one line per verse. Its text is
// the row's lyric text, verses separated by CR LF as the score keeps them;
// a text given and not edited comes back exactly as it was given.
//
// The box's character cells are the row's columns: each typed character
// stands where the page will set it, a Chinese character in a whole cell,
// a narrow one in half a cell, and a space skips a cell. The cells are
// drawn faintly, those under a note a little darker.
#include <QPlainTextEdit>
#include <QString>
#include <vector>

class QSyntaxHighlighter;

namespace lor {

class LyricBox : public QPlainTextEdit {
 public:
  explicit LyricBox(QWidget* parent);

  QString text() const;
  // Any of CR LF, CR and LF starts a new verse.
  void setText(const QString& text);
  // The box's height for `lines` verse lines in its font.
  int HeightForLines(int lines) const;
  // The row's columns: halfColumnX[k] is how far the position k half
  // columns after the first note column lies from the first, in pixels (0
  // for k = 0): the box's left edge is where the page starts the first
  // character. noteColumns[i] is true where column i stands under a note.
  void SetColumnGrid(std::vector<double> halfColumnX, std::vector<bool> noteColumns);
  // Where a character at half-column position k starts, in pixels from
  // the box's left edge; positions past the grid go on at its last step.
  double PositionX(std::size_t k) const;
  // The width of the first column, in pixels.
  double ColumnPixels() const { return PositionX(2); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString given_;
  QString shown_;
  std::vector<double> halfColumnX_;
  std::vector<bool> noteColumns_;
  QSyntaxHighlighter* spacing_ = nullptr;
};

}  // namespace lor
