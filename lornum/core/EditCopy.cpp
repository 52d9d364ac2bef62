// Lornum's block copies (EditCopy::Copyn, Copyn2): the copy ends before
// the CopyEnd column.
#include "core/BlockCopy.h"
#include "core/EditCopy.h"
#include "core/Settings.h"

namespace lor {

void EditCopy::Copyn() {
  CopyBz = 1;
  CopyAllVoices(Settings.Int(si::CopyEnd) - 1);
}

void EditCopy::Copyn2() {
  CopyBz = 2;
  CopyOneVoice(Settings.Int(si::CopyEnd) - 1);
}

}  // namespace lor
