// The text window ("请输入文本", Form10): a multi-line box for the words of a text
// object and "字体设置" for its font. "确  定" only hides the window, so
// the next text object starts with the words and font of the last one;
// closing it through the title bar (or Escape) discards the window and
// what it held.
#pragma once

#include <string>

#include <QDialog>

#include "edit/PlaceSymbolAtPoint.h"
#include "platform/Dialogs.h"

class QPlainTextEdit;
class QPushButton;

namespace lor {

class TextEntryWindow : public QDialog {
 public:
  explicit TextEntryWindow(QWidget* parent = nullptr);

  QPlainTextEdit* Text1 = nullptr;
  QPushButton* Command1 = nullptr;
  QPushButton* Command2 = nullptr;
  // What the font dialog last chose; the face stays empty until a font is
  // chosen or a text object is made.
  FontChoice CDlg1;

  // The box's text with CR LF line breaks, as text objects store them.
  std::string Text() const;
  // Puts a stored text into the box (CR LF or LF line breaks).
  void SetText(const std::string& text);
  // The text and the font, ready for a text object.
  TextObjectInput Input() const;
};

// The loaded window, loading it at the first use.
TextEntryWindow& LoadTextEntryWindow(QWidget* parent);
// The loaded window, or nullptr.
TextEntryWindow* LoadedTextEntryWindow();

// The text tool's question: shows the window modally beside the clicked
// cell and returns its text and font; an empty text when the window was
// closed without "确  定" or left empty.
TextObjectInput AskTextObject(int column, int slot, int row);

}  // namespace lor
