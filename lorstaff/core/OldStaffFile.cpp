// Lorstaff's steps of the old staff-file import: every old note and rest
// code becomes a staff note (NormaliseOldNoteCode), and the re-flow takes
// the 57-column rows of every staff score (NormaliseImportedLayout); the
// converted score keeps the old file's ending.
#include "core/OldStaffFile.h"
#include "core/PageGeometry.h"
#include "core/ScoreCell.h"
#include "lorstaff/core/StaffGeometry.h"

namespace lor {

int NormaliseOldNoteCode(int oldCode) {
  switch (oldCode) {
    case 1:
    case 2:
    case 3:
    case -1:
    case -2:
    case -3:
    case -5:
    case -6:
    case 20: return kCodeStaffNote;
    default: return oldCode;
  }
}

void NormaliseImportedLayout() { ReflowImportedScore(lorstaff::UseStaffGridGeometry); }

std::string ConvertedScoreFileName(const std::string& path) { return ConvertedFileName(path); }

}  // namespace lor
