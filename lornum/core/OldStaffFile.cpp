// Lornum's steps of the old staff-file import: old note codes 1, 2 and 3
// keep their codes, the re-flow takes Lornum's default row width, and the
// converted score is saved as a numbered-edition file.
#include "core/OldStaffFile.h"
#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ScoreCell.h"
#include "lornum/render/LayoutMetrics.h"

namespace lor {

using namespace lornum;

int NormaliseOldNoteCode(int oldCode) {
  switch (oldCode) {
    case -1:
    case -2:
    case -3:
    case -5:
    case -6:
    case 20: return kCodeStaffNote;
    default: return oldCode;
  }
}

void NormaliseImportedLayout() {
  ReflowImportedScore([] {
    ColumnCount = DefaultColumnCount;
    FirstNoteColumn = DefaultFirstNoteColumn = 3;
    FirstColumn = 2;
    WorkArcSpanFactor = 3.0f;
  });
}

// Lornum writes its own version: under the staff edition's ".mus" it would
// be a file that edition lists and then refuses.
std::string ConvertedScoreFileName(const std::string& path) { return ReplaceExtension(ConvertedFileName(path), ".mjp"); }

}  // namespace lor
