/*
 * Turns the wizard's text boxes into the score's composer, lyricist and title, and tells the user
 * when the title was left unset.
 */
#include "dialogs/wizard/WizardTitles.h"

#include "core/ScoreTables.h"
#include "platform/Dialogs.h"

namespace lor {

namespace {

constexpr const char* kUnsetTitleMessage = "曲名没有设置，请进入随心设置->设置作曲作词曲名中 进行设置。 ";

}  // namespace

std::string ScoreTitleFromBox(const std::string& box, bool& unset) {
  const std::string prompt = kTitlePrompt;
  unset = box == prompt;
  if (unset) return kUnsetScoreTitle;
  // Cuts the prompt by its byte length: "乐曲名:Spring" gives "Spring". An empty box doesn't match
  // and is returned empty.
  if (box.compare(0, prompt.size(), prompt) == 0) return box.substr(prompt.size());
  return box;
}

void ApplyWizardTitles(const std::string& composer, const std::string& lyricist, const std::string& titleBox) {
  ComposerText = composer;
  LyricistText = lyricist;
  bool unset = false;
  ScoreTitle = ScoreTitleFromBox(titleBox, unset);
  if (unset) MsgBox(kUnsetTitleMessage, vbOKOnly);
}

}  // namespace lor
