// Key a42: the key-signature tool. Every row of this program takes a staff
// key signature, so the staff key window opens at once (modally).
#include "edit/EditorUi.h"
#include "edit/SymbolKeys.h"
#include "lorstaff/edit/StaffKeyBranches.h"

namespace lor::lorstaff {

bool RunKeySignatureKey(int key) {
  if (key != 42) return false;
  ArmSymbolTool(key);
  CallUi(EditorUi.ShowStaffKeyDialog, 10);
  return true;
}

}  // namespace lor::lorstaff
