// The shapes a new score can be given in one click, and the other choices
// the new-score wizard writes straight into the score.
#pragma once

#include <functional>

namespace lor {

enum WizardTemplate {
  kSingleStaff = 0,       // "单谱表"
  kPiano = 1,             // "钢琴曲"
  kTwoParts = 2,          // "二声部乐曲"
  kLeadAndChorus = 3,     // "领唱与合唱"
  kFourWithDrums = 4,     // "四部含打击乐"
  kThreeWithPiano = 5,    // "三部-钢琴伴唱"
};
inline constexpr int kWizardTemplateCount = 6;

// Windows the wizard reaches without knowing them; an empty entry is
// skipped, and without a layout centre its button is grey.
struct WizardHookSet {
  // The layout centre, modal.
  std::function<void()> ShowLayoutCentre;
  // The voice dialog's instrument captions after the drum voices changed.
  std::function<void()> RefreshPercussionNumbers;
};
inline WizardHookSet WizardHooks;

// The state a new score starts the wizard in: one voice, every voice in
// the program's own notation (NewScoreNotation), no staff groups, the
// normal style.
void WizardLoadDefaults();

// Gives the score the shape of template `index` (0..5) and redraws it.
void ApplyWizardTemplate(int index);

// The bars-per-line list: entry 0 adds no bar lines, 1..3 three, four or
// six bars a line.
void ApplyBarsPerLineChoice(int listIndex);

}  // namespace lor
