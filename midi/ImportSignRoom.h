// MIDI import: where a written sign needs one more column before its note.
// Each track is walked as the placement walks it, without writing: the cell
// position of each chord, whether a sign is written to it once its bar's
// accidentals are settled (which the notation at hand judges), and where
// the note, rest or bar line before it stands.
#pragma once

#include <cstdint>
#include <vector>

#include "midi/MidiEventRing.h"
#include "midi/MidiImportState.h"

namespace lor {

class ImportSignRoom {
 public:
  virtual ~ImportSignRoom() = default;

  // The track positions, in rising order, of the chords with a sign that
  // stand closer than `room` columns to what is written before them.
  std::vector<std::int64_t> Find(const std::vector<ImportTrack>& tracks, std::int64_t room);

 protected:
  // A track's walk begins.
  virtual void StartTrack(std::size_t track) = 0;
  // Whether the chord of the tones (written before their note, with no
  // length) and its note shows a sign; called in the track's order.
  virtual bool ChordSigned(const std::vector<const MidiEventNode*>& tones, const MidiEventNode& main) = 0;
  // A bar line is passed: its accidentals end.
  virtual void BarLine() = 0;

 private:
  void Chord(const std::vector<const MidiEventNode*>& tones, const MidiEventNode& main);
  void Rest(const MidiEventNode& rest);
  void Advance(const MidiEventNode& node);
  void Bar();

  std::vector<std::int64_t>* found_ = nullptr;
  std::int64_t room_ = 0;
  double position_ = 0;
  std::int64_t before_ = -1;
};

}  // namespace lor
