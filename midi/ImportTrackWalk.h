// MIDI import: each kept track walked as the placement walks it, without
// writing: the cell position of each chord, of each rest long enough to be
// written and of each bar line (the final one after the track's last node
// too), each at the position of its time. Staves lay their columns out from such a walk, numbered rows find
// where a sign needs one more column before its note.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "midi/MidiEventRing.h"
#include "midi/MidiImportState.h"

namespace lor {

class ImportTrackWalk {
 public:
  virtual ~ImportTrackWalk() = default;

  // Walks the tracks in order.
  void Walk(const std::vector<ImportTrack>& tracks);

 protected:
  // A track's walk begins.
  virtual void StartTrack(std::size_t track) = 0;
  // A chord at cell position `at`: its tones (written before their note,
  // with no length) and its note; called in the track's order.
  virtual void Chord(std::int64_t at, const std::vector<const MidiEventNode*>& tones, const MidiEventNode& main) = 0;
  // A rest written at `at`.
  virtual void Rest(std::int64_t at, const MidiEventNode& rest) = 0;
  // A bar line at `at`: the bar's accidentals end.
  virtual void BarLine(std::int64_t at) = 0;

  // Where the chord or rest at hand stands on its track, before its cell
  // position is taken: between two positions for a thirty-second's place.
  double ExactPosition() const { return position_; }
  // When it starts, in ticks from its track's start.
  std::int64_t StartTick() const { return tick_; }

 private:
  double position_ = 0;
  std::int64_t tick_ = 0;
};

}  // namespace lor
