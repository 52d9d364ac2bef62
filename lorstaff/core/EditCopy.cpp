// Lorstaff's block copies (EditCopy::Copyn, Copyn2): the copy takes the
// CopyEnd column too. A line is copied up to ColumnCount - 1, the last
// column a paste writes, so a block that runs over line ends pastes back
// in line with where it came from.
#include <algorithm>

#include "core/BlockCopy.h"
#include "core/EditCopy.h"
#include "core/PageGeometry.h"
#include "core/Settings.h"

namespace lor {

namespace {

int LastCopiedColumn() { return std::min(Settings.Int(si::CopyEnd), ColumnCount - 1); }

}  // namespace

void EditCopy::Copyn() {
  CopyBz = 1;
  CopyAllVoices(LastCopiedColumn());
}

void EditCopy::Copyn2() {
  CopyBz = 2;
  CopyOneVoice(LastCopiedColumn());
}

}  // namespace lor
