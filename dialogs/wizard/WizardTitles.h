// The titles typed into the new-score wizard, kept when it is confirmed.
#pragma once

#include <string>

namespace lor {

// The box's design text, a prompt the user types the title after.
inline constexpr const char* kTitlePrompt = "乐曲名:";

// The title a score has while the user has not given it one.
inline constexpr const char* kUnsetScoreTitle = "曲名没有设置";

// The score title a title box gives: the box without its prompt; a box
// holding only the prompt gives "曲名没有设置" and `unset` becomes true.
std::string ScoreTitleFromBox(const std::string& box, bool& unset);

// Stores the three texts as typed (composer and lyricist keep their
// prompts when the user left them); an unset title is said in a message.
void ApplyWizardTitles(const std::string& composer, const std::string& lyricist, const std::string& titleBox);

}  // namespace lor
