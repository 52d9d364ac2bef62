/*
 * Works on a whole copy of the cell and adjusts only the four compiled fields, so any field added
 * to ScoreCell later is covered too.
 */
#include "marks/CellContent.h"

namespace lor {

void CopyCellContent(const ScoreCell& from, ScoreCell& to) {
  ScoreCell copy = from;
  copy.MidiKey = to.MidiKey;
  copy.PlayLength = to.PlayLength;
  copy.SoundLength = to.SoundLength;
  copy.Velocity = to.Velocity;
  to = std::move(copy);
}

bool CellContentEmpty(const ScoreCell& cell) {
  ScoreCell probe = cell;
  probe.MidiKey = 0;
  probe.PlayLength = 0;
  probe.SoundLength = 0;
  probe.Velocity = 0;
  return probe == ScoreCell{};
}

}  // namespace lor
