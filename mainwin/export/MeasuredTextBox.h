#pragma once
// A text box of the MIDI-export dialog (txtNote of Formbanquan): several
// lines, and never more text than its limit by the measure of the texts a
// MIDI file holds (a wide character counting 2). A change that would pass
// the limit, typed or pasted, is undone as a whole, the caret and the
// selection back where they were; a change that makes the text shorter is
// always taken, so a stored text over the limit can be cut down.
#include <QPlainTextEdit>
#include <QString>

class QFocusEvent;

namespace lor {

class MeasuredTextBox : public QPlainTextEdit {
 public:
  MeasuredTextBox(int limit, QWidget* parent);

  QString text() const { return toPlainText(); }
  // The text set by the program stands as given, also over the limit: a
  // stored text is shown whole.
  void setText(const QString& text);

 protected:
  // Entered with Tab, the box has its whole text selected, as a line box.
  void focusInEvent(QFocusEvent* event) override;

 private:
  void TextChanged();
  // Keeps the caret and selection of the text as last taken.
  void CaretMoved();

  int limit_;
  QString accepted_;  // the text as last taken
  int acceptedMeasure_ = 0;
  int acceptedAnchor_ = 0;
  int acceptedPosition_ = 0;
};

}  // namespace lor
