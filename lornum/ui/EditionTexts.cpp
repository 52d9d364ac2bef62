// Lornum's own words in the shared windows: the program title, the product
// title of the start-up question, the about box's edition line, and its help
// page and the key-signature hint.
#include "dialogs/HelpPage.h"
#include "dialogs/wizard/NewScoreWizard.h"
#include "texts/MessageTexts.h"

namespace lor {

const char* EditionProgramTitle() { return "Lorvane2005简谱专业版"; }
const char* EditionProductTitle() { return "Lorvane简谱专业版"; }
const char* EditionAboutLine() { return "2005简谱专业版"; }
const char* HelpPageFileName() { return "index.html"; }
const char* KeySignatureHint() {
  return "进入编辑状态后，请点击工具栏第二排的“调性选择”按钮（图标为“1=C”），选择合适的调性后，点击在相应声部即可。";
}

}  // namespace lor
