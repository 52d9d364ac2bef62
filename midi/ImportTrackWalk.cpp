#include "midi/ImportTrackWalk.h"

#include "midi/ImportPlacement.h"
#include "platform/Rounding.h"

namespace lor {

void ImportTrackWalk::Walk(const std::vector<ImportTrack>& tracks) {
  std::vector<const MidiEventNode*> tones;
  for (std::size_t t = 0; t < tracks.size(); ++t) {
    StartTrack(t);
    position_ = 0;
    tones.clear();
    for (const MidiEventNode* node = tracks[t].Events.Head().Next; !node->IsHead(); node = node->Next) {
      if (node->Kind == kMidiNote) {
        if (node->Ticks == 0) {
          tones.push_back(node);
          continue;
        }
        Chord(ImportCellPosition(position_), tones, *node);
        tones.clear();
        Advance(*node);
      } else if (node->Ticks != 0) {
        tones.clear();
        if (!IsImportSliver(*node)) {
          Rest(ImportCellPosition(position_), *node);
          Advance(*node);
        } else if (EndsWithBar(*node)) {
          Bar();
        }
      }
    }
  }
}

void ImportTrackWalk::Advance(const MidiEventNode& node) {
  std::uint8_t valueCode = 0, dots = 0;
  ImportWrittenValue(node, valueCode, dots);
  position_ += ImportedNodeColumns(node, valueCode, dots);
  if (EndsWithBar(node)) Bar();
}

void ImportTrackWalk::Bar() {
  const std::int64_t at = RoundHalfEven(position_);
  position_ = static_cast<double>(at + MidiImport.Timing.PositionsPerSixteenth);
  BarLine(at);
}

}  // namespace lor
