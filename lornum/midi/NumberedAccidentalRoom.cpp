#include "lornum/midi/NumberedAccidentalRoom.h"

#include <algorithm>
#include <array>

#include "lornum/midi/ImportScale.h"
#include "midi/ImportSignRoom.h"

namespace lor::lornum {

namespace {

// Columns a sign needs from the note, rest or bar line before its note.
constexpr std::int64_t kSignRoom = 2;

// In numbered notation a flat holds in its chord slot to the end of the
// bar for its written note (the step above the tone), until another flat
// there; that note sounding plain after it takes a natural.
class NumberedSignRoom : public ImportSignRoom {
 protected:
  void StartTrack(std::size_t) override { held_.fill({}); }

  bool ChordSigned(const std::vector<const MidiEventNode*>& tones, const MidiEventNode& main) override {
    // The tones go to the chord slots lowest first.
    std::vector<int> keys{main.Key};
    for (const MidiEventNode* tone : tones) keys.push_back(tone->Key);
    std::sort(keys.begin(), keys.end());
    bool sign = false;
    for (std::size_t k = 0; k < keys.size() && k < held_.size(); ++k) sign = Signed(keys[k], held_[k]) || sign;
    return sign;
  }

  void BarLine() override { held_.fill({}); }

 private:
  // What a chord slot holds in the bar: the written note whose flat, or
  // natural after it, is in force.
  struct Held {
    int written = -1;
    bool flat = false;
  };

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

  std::array<Held, 4> held_{};  // chord slots 23, 17, 11, 5
};

}  // namespace

bool ToneWrittenWithSign(int key) { return OffScaleMark(key) != 0; }

std::vector<std::int64_t> FindNumberedAccidentalRoom(const std::vector<ImportTrack>& tracks) {
  return NumberedSignRoom().Find(tracks, kSignRoom);
}

}  // namespace lor::lornum
