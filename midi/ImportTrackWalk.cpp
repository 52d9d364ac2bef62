/*
 * Sums node lengths into a running tick per track and hands chords, rests and bar lines to the
 * subclass's overrides.
 */
#include "midi/ImportTrackWalk.h"

#include "core/ScoreCell.h"
#include "midi/ImportPlacement.h"

namespace lor {

void ImportTrackWalk::Walk(const std::vector<ImportTrack>& tracks) {
  std::vector<const MidiEventNode*> tones;
  // Every voice's final bar closes the longest track.
  const std::int64_t end = ImportedPieceEnd(tracks);
  for (std::size_t t = 0; t < tracks.size(); ++t) {
    StartTrack(t);
    tones.clear();
    std::int64_t tick = 0;
    for (const MidiEventNode* node = tracks[t].Events.Head().Next; !node->IsHead(); tick += node->Ticks, node = node->Next) {
      if (node->Ticks == 0) {
        if (node->Kind == kMidiNote) tones.push_back(node);
        continue;
      }
      // Set before the calls below, whose overrides can read both through ExactPosition and
      // StartTick.
      position_ = ImportPositionOfTick(tick);
      tick_ = tick;
      const std::int64_t at = ImportCellPosition(position_);
      if (node->Kind == kMidiNote) {
        Chord(at, tones, *node);
      } else if (!IsImportSliver(*node)) {
        Rest(at, *node);
      }
      // A rest clears them too, so tones left without a note never join a later chord.
      tones.clear();
      // Sliver rests still count here: one at tick 480 lasting 10 puts an inner bar line at tick
      // 490's position.
      if (EndsWithBar(*node))
        BarLine(ImportBarLinePosition(BarCodeAfter(*node) == kCodeFinalBar ? end : tick + node->Ticks));
    }
  }
}

}  // namespace lor
