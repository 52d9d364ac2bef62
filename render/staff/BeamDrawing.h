// The lines of one beam group: main beam, secondary beams, partial beams
// and stems, member by member. Used by DrawBeamGroup.
#pragma once

#include <vector>

#include "render/staff/BeamGroup.h"

namespace lor {

struct BeamGeometry {
  std::vector<BeamMember> members;
  int row = 0;
  int displayRow = 0;
  BeamLine line;
  // +size when the stems point down (beams below the heads), -size up;
  // size is 1, or 0.65 for grace notes.
  double direction = 1;
  // Twips from a column's x to its stems.
  double stemOffset = 0;
};

void DrawBeamMembers(const BeamGeometry& group);

}  // namespace lor
