/*
 * Answers dialog calls from three sources in a fixed order: a queued answer, then the installed
 * provider, then a fallback that needs no screen. Each call is first recorded, then takes the
 * front of the queue for its kind, with open and save dialogs sharing one queue. Queues, record,
 * provider and default title live in one shared state without a lock, so calls from several
 * threads need outside ordering. Message box styles are decoded here too, which lets a queued
 * answer be checked against the buttons the box would show.
 */
#include "platform/Dialogs.h"

#include <algorithm>
#include <deque>
#include <stdexcept>

namespace lor {
namespace {

struct DialogState {
  std::unique_ptr<DialogProvider> provider;
  std::string defaultTitle;
  std::deque<int> msgBoxAnswers;
  std::deque<std::string> inputAnswers;
  std::deque<std::string> fileAnswers;
  std::deque<std::optional<std::uint32_t>> colourAnswers;
  std::deque<std::optional<FontChoice>> fontAnswers;
  std::vector<dialogs::AskedDialog> asked;
};

// Built on first use, so a call made during another file's static initialisation finds it ready.
DialogState& State() {
  static DialogState state;
  return state;
}

// Moves the oldest answer out, or gives nullopt when none waits. For colours and fonts T is itself
// an optional, so the result nests: an empty outer one means nothing was queued, an empty inner
// one means a queued Cancel.
template <typename T>
std::optional<T> TakeFront(std::deque<T>& queue) {
  if (queue.empty()) return std::nullopt;
  T front = std::move(queue.front());
  queue.pop_front();
  return front;
}

void Record(dialogs::DialogKind kind, const std::string& text, const std::string& title,
            const std::string& initial, int style = 0) {
  State().asked.push_back({kind, text, title, initial, style});
}

// The reference points at the argument or at the shared default, which SetDefaultDialogTitle can
// change later; callers copy it before going on.
const std::string& TitleOrDefault(const std::string& title) {
  return title.empty() ? State().defaultTitle : title;
}

}  // namespace

// The order matters where several are present: Yes/No/Cancel gives Cancel, Yes/No gives No.
// Abort/Retry/Ignore has none of the three and gives its default button.
int MsgBoxLayout::escapeAnswer() const {
  for (int answer : {vbCancel, vbNo, vbOK})
    if (offers(answer)) return answer;
  return defaultAnswer();
}

bool MsgBoxLayout::offers(int answer) const {
  return std::find(buttons.begin(), buttons.end(), answer) != buttons.end();
}

// Splits the number into bit fields. For example 292 (4 + 32 + 256) has 4 in the low three bits
// for Yes/No, 32 under 0x70 for the question icon, and 1 in bits 8 and 9 for the second button, so
// the default answer is vbNo.
MsgBoxLayout DecodeMsgBoxStyle(int style) {
  MsgBoxLayout layout;
  switch (style & 7) {
    case vbOKCancel: layout.buttons = {vbOK, vbCancel}; break;
    case vbAbortRetryIgnore: layout.buttons = {vbAbort, vbRetry, vbIgnore}; break;
    case vbYesNoCancel: layout.buttons = {vbYes, vbNo, vbCancel}; break;
    case vbYesNo: layout.buttons = {vbYes, vbNo}; break;
    case vbRetryCancel: layout.buttons = {vbRetry, vbCancel}; break;
    default: layout.buttons = {vbOK}; break;  // 0, and the unused 6 and 7
  }
  switch (style & 0x70) {
    case vbCritical: layout.icon = MsgBoxIcon::Critical; break;
    case vbQuestion: layout.icon = MsgBoxIcon::Question; break;
    case vbExclamation: layout.icon = MsgBoxIcon::Exclamation; break;
    case vbInformation: layout.icon = MsgBoxIcon::Information; break;
    default: layout.icon = MsgBoxIcon::None; break;
  }
  // A default beyond the last button falls back to the first one.
  std::size_t wanted = static_cast<std::size_t>((style >> 8) & 3);
  // Keeps the index inside `buttons`, which defaultAnswer reads unchecked: vbYesNo +
  // vbDefaultButton3 wants index 2 of two buttons and gets 0.
  layout.defaultIndex = wanted < layout.buttons.size() ? wanted : 0;
  return layout;
}

std::string NormaliseLineBreaks(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out += '\n';
      // Skips the LF of a CR LF pair so that it counts as one break: CR LF CR becomes two LFs, not
      // three.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

void SetDefaultDialogTitle(const std::string& title) { State().defaultTitle = title; }
const std::string& DefaultDialogTitle() { return State().defaultTitle; }

std::unique_ptr<DialogProvider> SetDialogProvider(std::unique_ptr<DialogProvider> provider) {
  // After the swap the parameter holds the former provider, whose ownership passes to the caller
  // instead of ending here.
  std::swap(State().provider, provider);
  return provider;
}

int MsgBox(const std::string& prompt, int style, const std::string& title) {
  const std::string shownTitle = TitleOrDefault(title);
  // Recorded before an answer is sought, so a call that throws below still shows up in Asked().
  Record(dialogs::DialogKind::MessageBox, prompt, shownTitle, "", style);
  MsgBoxLayout layout = DecodeMsgBoxStyle(style);
  // The answer leaves the queue before it is checked, so a rejected one is not met again by the
  // next box.
  if (auto queued = TakeFront(State().msgBoxAnswers)) {
    if (!layout.offers(*queued))
      throw std::invalid_argument("queued answer " + std::to_string(*queued) + " is not a button of style " +
                                  std::to_string(style) + " (\"" + prompt + "\")");
    return *queued;
  }
  if (State().provider) return State().provider->MessageBox(prompt, style, shownTitle);
  return layout.defaultAnswer();
}

std::string InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) {
  const std::string shownTitle = TitleOrDefault(title);
  Record(dialogs::DialogKind::Input, prompt, shownTitle, defaultText);
  if (auto queued = TakeFront(State().inputAnswers)) return *queued;
  if (State().provider) return State().provider->Input(prompt, shownTitle, defaultText);
  return defaultText;  // OK is the default button
}

std::string ShowOpenDialog(const std::string& filter, const std::string& title, const std::string& initialPath) {
  Record(dialogs::DialogKind::Open, filter, title, initialPath);
  // A queued "" is still an answer: it returns as Cancel and does not fall through to the
  // provider.
  if (auto queued = TakeFront(State().fileAnswers)) return *queued;
  if (State().provider) return State().provider->OpenFile(filter, title, initialPath);
  return "";
}

std::string ShowSaveDialog(const std::string& filter, const std::string& title, const std::string& initialName) {
  Record(dialogs::DialogKind::Save, filter, title, initialName);
  if (auto queued = TakeFront(State().fileAnswers)) return *queued;
  if (State().provider) return State().provider->SaveFile(filter, title, initialName);
  return "";
}

bool ShowColorDialog(std::uint32_t& bgrColour) {
  Record(dialogs::DialogKind::Colour, "", "", "");
  if (auto queued = TakeFront(State().colourAnswers)) {
    // A queued Cancel returns before the assignment, which leaves the caller's colour as it was.
    if (!*queued) return false;
    bgrColour = **queued;
    return true;
  }
  if (State().provider) return State().provider->Colour(bgrColour);
  return false;
}

bool ShowFontDialog(FontChoice& font) {
  Record(dialogs::DialogKind::Font, "", "", font.name);
  if (auto queued = TakeFront(State().fontAnswers)) {
    if (!*queued) return false;
    font = **queued;
    return true;
  }
  if (State().provider) return State().provider->Font(font);
  return false;
}

namespace dialogs {

void QueueMsgBoxAnswer(int answer) { State().msgBoxAnswers.push_back(answer); }
void QueueInputAnswer(std::string text) { State().inputAnswers.push_back(std::move(text)); }
void QueueFileAnswer(std::string path) { State().fileAnswers.push_back(std::move(path)); }
void QueueColorAnswer(std::optional<std::uint32_t> bgrColour) { State().colourAnswers.push_back(bgrColour); }
void QueueFontAnswer(std::optional<FontChoice> font) { State().fontAnswers.push_back(std::move(font)); }

std::size_t QueuedAnswerCount() {
  const DialogState& s = State();
  return s.msgBoxAnswers.size() + s.inputAnswers.size() + s.fileAnswers.size() + s.colourAnswers.size() +
         s.fontAnswers.size();
}

// Drops only the waiting answers; the record of asked dialogs, the provider and the default title
// stay.
void ClearQueue() {
  DialogState& s = State();
  s.msgBoxAnswers.clear();
  s.inputAnswers.clear();
  s.fileAnswers.clear();
  s.colourAnswers.clear();
  s.fontAnswers.clear();
}

// Returns a copy, so a list already fetched survives ClearAsked and further dialogs.
std::vector<AskedDialog> Asked() { return State().asked; }
void ClearAsked() { State().asked.clear(); }

}  // namespace dialogs
}  // namespace lor
