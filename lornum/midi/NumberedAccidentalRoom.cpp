#include "lornum/midi/NumberedAccidentalRoom.h"

#include <algorithm>
#include <array>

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
    // The tones go to the chord slots lowest first.
    std::vector<int> keys{main.Key};
    for (const MidiEventNode* tone : tones) keys.push_back(tone->Key);
    std::sort(keys.begin(), keys.end());
    bool sign = false;
    for (std::size_t k = 0; k < keys.size() && k < held_.size(); ++k) sign = Signed(keys[k], held_[k]) || sign;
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
    held_.fill({});
  }

  // What a chord slot holds in the bar: the written note (the step above a
  // flattened tone) whose flat, or natural after it, is in force.
  struct Held {
    int written = -1;
    bool flat = false;
  };

  // Whether the tone shows a sign once its bar's accidentals are settled: a
  // flat holds in its chord slot to the end of the bar for its written
  // note, until another flat there; that note sounding plain after it takes
  // a natural.
  static bool Signed(int key, Held& held) {
    const bool flat = ToneWrittenWithSign(key);
    const int written = flat ? key + 1 : key;
    const bool same = held.written == written;
    if (flat) {
      if (held.flat && same) return false;
      held = {written, true};
      return true;
    }
    if (!held.flat || !same) return false;
    held = {written, false};
    return true;
  }

  std::vector<std::int64_t>& room_;
  std::array<Held, 4> held_{};  // chord slots 23, 17, 11, 5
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
