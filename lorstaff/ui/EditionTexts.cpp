// Lorstaff's own words in the shared windows: the program title, the
// product title of the start-up question, the about box's edition line,
// and its help page (staff entry, not numbered notation) and the
// key-signature hint.
#include "dialogs/HelpPage.h"
#include "dialogs/wizard/NewScoreWizard.h"
#include "texts/MessageTexts.h"
#include "texts/StaffProgramTitle.h"

namespace lor {

const char* EditionProgramTitle() { return kStaffProgramTitle; }
const char* EditionProductTitle() { return "Lorvane专业版"; }
const char* EditionAboutLine() { return "2005五线谱专业版"; }
const char* HelpPageFileName() { return "lorstaff.html"; }
const char* KeySignatureHint() {
  return "进入编辑状态后，请点击工具栏第二排的“调性选择”按钮（图标为五线上的两个升号），在“五线谱调号”窗口中选好谱号和调号，按“确定”，再点击要设定的声部所在的行即可。";
}

}  // namespace lor
