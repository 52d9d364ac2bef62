/*
 * Walks each track's nodes without writing, collecting the cell positions of signed chords that
 * stand too close to what precedes them. Find feeds chords and rests to steps that share
 * position_, the running track position, and before_, the last thing passed, while the subclass's
 * hooks judge signs in track order.
 */
#include "midi/ImportSignRoom.h"

#include <algorithm>

#include "midi/ImportPlacement.h"
#include "platform/Rounding.h"

namespace lor {

std::vector<std::int64_t> ImportSignRoom::Find(const std::vector<ImportTrack>& tracks, std::int64_t room) {
  std::vector<std::int64_t> found;
  found_ = &found;
  room_ = room;
  std::vector<const MidiEventNode*> tones;
  for (std::size_t t = 0; t < tracks.size(); ++t) {
    StartTrack(t);
    position_ = 0;
    before_ = -1;
    tones.clear();
    for (const MidiEventNode* node = tracks[t].Events.Head().Next; !node->IsHead(); node = node->Next) {
      if (node->Kind == kMidiNote) {
        if (node->Ticks == 0) {
          tones.push_back(node);
          continue;
        }
        Chord(tones, *node);
        tones.clear();
      } else if (node->Ticks != 0) {
        tones.clear();
        Rest(*node);
      }
    }
  }
  found_ = nullptr;
  // Tracks are walked one after another, so positions come unordered, and voices signed at the
  // same position leave duplicates.
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

void ImportSignRoom::Chord(const std::vector<const MidiEventNode*>& tones, const MidiEventNode& main) {
  const std::int64_t at = ImportCellPosition(position_);
  // ChordSigned is asked first so that it sees every chord. With room_ 2 and before_ 10, a signed
  // chord at 11 is recorded, one at 12 is not.
  if (ChordSigned(tones, main) && before_ >= 0 && at - before_ < room_) found_->push_back(at);
  Advance(main);
}

void ImportSignRoom::Rest(const MidiEventNode& rest) {
  if (!IsImportSliver(rest)) {
    Advance(rest);
    return;
  }
  if (rest.BarAfter == 1) Bar();
}

void ImportSignRoom::Advance(const MidiEventNode& node) {
  before_ = ImportCellPosition(position_);
  std::uint8_t valueCode = 0, dots = 0;
  ImportWrittenValue(node, valueCode, dots);
  position_ += ImportedNodeColumns(node, valueCode, dots);
  if (node.BarAfter == 1) Bar();
}

void ImportSignRoom::Bar() {
  before_ = RoundHalfEven(position_);
  // With two columns per sixteenth, a bar line at 32 starts the next bar at 34.
  position_ = static_cast<double>(before_ + MidiImport.Timing.ColumnsPerSixteenth);
  BarLine();
}

}  // namespace lor
