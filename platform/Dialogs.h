#pragma once
// Message boxes, input boxes and the common dialogs, as the engine and the
// windows call them. The toolkit behind them is installed as a provider;
// tests queue answers instead, so every path runs without a screen.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lor {

enum MsgBoxResult { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// Style bits of a message box: buttons + icon + default button.
enum MsgBoxStyleBits {
  vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4, vbRetryCancel = 5,
  vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
  vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512, vbDefaultButton4 = 768,
};

enum class MsgBoxIcon { None, Critical, Question, Exclamation, Information };

// What a style number asks for. `buttons` holds the answer codes in the
// order the buttons stand; `defaultIndex` points into it.
struct MsgBoxLayout {
  std::vector<int> buttons;
  MsgBoxIcon icon = MsgBoxIcon::None;
  std::size_t defaultIndex = 0;
  int defaultAnswer() const { return buttons[defaultIndex]; }
  // The answer when the box is closed without a button: Cancel, else No,
  // else OK; a box with none of these keeps its default.
  int escapeAnswer() const;
  bool offers(int answer) const;
};
MsgBoxLayout DecodeMsgBoxStyle(int style);

// Lines of a prompt are separated by CR, CR LF or LF; returns them joined by LF.
std::string NormaliseLineBreaks(const std::string& text);

int MsgBox(const std::string& prompt, int style = 0, const std::string& title = "");
// "" on cancel.
std::string InputBox(const std::string& prompt, const std::string& title = "", const std::string& defaultText = "");
// Filters come as "desc|pattern|desc|pattern|" (the trailing "|" optional,
// several patterns joined by ";"). `initialPath` is a folder to start in, or
// a file name or pattern to preselect. "" = cancelled.
std::string ShowOpenDialog(const std::string& filter, const std::string& title = "", const std::string& initialPath = "");
// Never asks about overwriting: the callers ask in their own words.
std::string ShowSaveDialog(const std::string& filter, const std::string& title = "", const std::string& initialName = "");
// Colours are 0x00BBGGRR. False (colour unchanged) when cancelled.
bool ShowColorDialog(std::uint32_t& bgrColour);
struct FontChoice {
  std::string name;
  double size = 0;
  bool bold = false;
  bool italic = false;
  bool operator==(const FontChoice&) const = default;
};
// False (font unchanged) when cancelled.
bool ShowFontDialog(FontChoice& font);

// Title of boxes shown with an empty title: the program's title.
void SetDefaultDialogTitle(const std::string& title);
const std::string& DefaultDialogTitle();

// The toolkit side. Calls arrive with the title already defaulted.
class DialogProvider {
 public:
  virtual ~DialogProvider() = default;
  virtual int MessageBox(const std::string& prompt, int style, const std::string& title) = 0;
  virtual std::string Input(const std::string& prompt, const std::string& title, const std::string& defaultText) = 0;
  virtual std::string OpenFile(const std::string& filter, const std::string& title, const std::string& initialPath) = 0;
  virtual std::string SaveFile(const std::string& filter, const std::string& title, const std::string& initialName) = 0;
  virtual bool Colour(std::uint32_t& bgrColour) = 0;
  virtual bool Font(FontChoice& font) = 0;
};
// Installs the provider (nullptr removes it) and returns the one it replaces.
std::unique_ptr<DialogProvider> SetDialogProvider(std::unique_ptr<DialogProvider> provider);

namespace dialogs {

enum class DialogKind { MessageBox, Input, Open, Save, Colour, Font };

// One call as it was asked. `text` is the prompt (message and input boxes)
// or the filter (file dialogs); `initial` the default text, initial path or
// file name; `style` the message box style.
struct AskedDialog {
  DialogKind kind;
  std::string text;
  std::string title;
  std::string initial;
  int style = 0;
};

// A queued answer wins over the provider. A message box answer that the box
// has no button for throws std::invalid_argument: such a box could never
// give it.
void QueueMsgBoxAnswer(int answer);
void QueueInputAnswer(std::string text);       // "" answers as Cancel
void QueueFileAnswer(std::string path);        // open and save share it; "" = Cancel
void QueueColorAnswer(std::optional<std::uint32_t> bgrColour);  // nullopt = Cancel
void QueueFontAnswer(std::optional<FontChoice> font);           // nullopt = Cancel
std::size_t QueuedAnswerCount();
void ClearQueue();

std::vector<AskedDialog> Asked();
void ClearAsked();

}  // namespace dialogs
}  // namespace lor
