#pragma once
// One of the seven lyric boxes of lyric entry ("输入歌词", Text1(0..6)): a
// borderless multi-line box beside its row, one line per verse. Its text is
// the row's lyric text, verses separated by CR LF as the score keeps them;
// a text given and not edited comes back exactly as it was given.
#include <QPlainTextEdit>
#include <QString>

namespace lor {

class LyricBox : public QPlainTextEdit {
 public:
  explicit LyricBox(QWidget* parent);

  QString text() const;
  // Any of CR LF, CR and LF starts a new verse.
  void setText(const QString& text);
  // The box's height for `lines` verse lines in its font.
  int HeightForLines(int lines) const;

 private:
  QString given_;
  QString shown_;
};

}  // namespace lor
