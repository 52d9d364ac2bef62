#include "lornum/midi/NumberedAccidentalRoom.h"

#include <algorithm>

#include "lornum/midi/ImportScale.h"
#include "midi/ImportLengths.h"
#include "midi/ImportPlacement.h"
#include "platform/Rounding.h"

namespace lor::lornum {

namespace {

// Columns a sign needs from the note, rest or bar line before its note.
constexpr std::int64_t kSignRoom = 2;

// One track walked as the placement walks it, without writing: the cell
// position of each chord and where the note, rest or bar line before it
// stands.
class SignRoomWalk {
 public:
  explicit SignRoomWalk(std::vector<std::int64_t>& room) : room_(room) {}

  void Chord(const std::vector<const MidiEventNode*>& tones, const MidiEventNode& main) {
    const std::int64_t at = ImportCellPosition(position_);
    bool sign = ToneWrittenWithSign(main.Key);
    for (const MidiEventNode* tone : tones) sign = sign || ToneWrittenWithSign(tone->Key);
    if (sign && before_ >= 0 && at - before_ < kSignRoom) room_.push_back(at);
    Advance(main);
  }

  void Rest(const MidiEventNode& rest) {
    if (!IsImportSliver(rest)) {
      Advance(rest);
      return;
    }
    if (rest.BarAfter == 1) Bar();
  }

 private:
  void Advance(const MidiEventNode& node) {
    before_ = ImportCellPosition(position_);
    std::uint8_t valueCode = 0, dots = 0;
    ImportWrittenValue(node, valueCode, dots);
    position_ += ImportedNodeColumns(node, valueCode, dots);
    if (node.BarAfter == 1) Bar();
  }

  void Bar() {
    before_ = RoundHalfEven(position_);
    position_ = static_cast<double>(before_ + MidiImport.Timing.ColumnsPerSixteenth);
  }

  std::vector<std::int64_t>& room_;
  double position_ = 0;
  std::int64_t before_ = -1;
};

}  // namespace

bool ToneWrittenWithSign(int key) { return OffScaleMark(key) != 0; }

std::vector<std::int64_t> FindNumberedAccidentalRoom(const std::vector<ImportTrack>& tracks) {
  std::vector<std::int64_t> room;
  std::vector<const MidiEventNode*> tones;
  for (const ImportTrack& track : tracks) {
    SignRoomWalk walk(room);
    tones.clear();
    for (const MidiEventNode* node = track.Events.Head().Next; !node->IsHead(); node = node->Next) {
      if (node->Kind == kMidiNote) {
        // Chord tones come before their chord's note, with no length.
        if (node->Ticks == 0) {
          tones.push_back(node);
          continue;
        }
        walk.Chord(tones, *node);
        tones.clear();
      } else if (node->Ticks != 0) {
        tones.clear();
        walk.Rest(*node);
      }
    }
  }
  std::sort(room.begin(), room.end());
  room.erase(std::unique(room.begin(), room.end()), room.end());
  return room;
}

}  // namespace lor::lornum
