#include "lornum/midi/NumberedAccidentalRoom.h"

#include <algorithm>
#include <array>
#include <utility>

#include "lornum/midi/ImportScale.h"
#include "lornum/midi/NumberedImportPlacement.h"
#include "midi/ImportSpelling.h"
#include "midi/MidiImport.h"
#include "midi/ImportTrackWalk.h"

namespace lor::lornum {

namespace {

// Columns a sign needs from the note, rest or bar line before its note.
constexpr std::int64_t kSignRoom = 2;

// In numbered notation a sharp or a flat holds in its chord slot to the
// end of the bar for its written note (degree and octave), until another
// sign there; that note sounding plain after it takes a natural.
class NumberedSignRoom : public ImportTrackWalk {
 public:
  std::vector<std::int64_t> Find(const std::vector<ImportTrack>& tracks) {
    found_.clear();
    Walk(tracks);
    std::sort(found_.begin(), found_.end());
    found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
    return std::move(found_);
  }

 protected:
  void StartTrack(std::size_t) override {
    held_.fill({});
    before_ = -1;
  }

  void Chord(std::int64_t at, const std::vector<const MidiEventNode*>& tones, const MidiEventNode& main) override {
    ImportedChord chord;
    chord.Tones = tones;
    chord.Main = &main;
    const std::vector<const MidiEventNode*> notes = ChordNotes(chord);
    bool sign = false;
    for (std::size_t k = 0; k < notes.size() && k < held_.size(); ++k)
      sign = Signed(SpellImportedTone(notes[k]->Key, ImportedLean(*notes[k])), held_[k]) || sign;
    // Grace digits stand in the column before their note, as a sign does.
    const bool graces = !GraceKeysOf(chord).empty();
    if ((sign || graces) && before_ >= 0 && at - before_ < kSignRoom) found_.push_back(at);
    before_ = at;
  }

  void Rest(std::int64_t at, const MidiEventNode&) override { before_ = at; }

  void BarLine(std::int64_t at) override {
    before_ = at;
    held_.fill({});
  }

 private:
  // What a chord slot holds in the bar: the written note (the key of its
  // degree's own note) whose sign, or natural after it, is in force.
  struct Held {
    int written = -1;
    int sign = 0;
  };

  static bool Signed(const NumberedSpelling& spelled, Held& held) {
    const int inForce = held.written == spelled.degreePitch ? held.sign : 0;
    if (spelled.sign == inForce) return false;
    held = {spelled.degreePitch, spelled.sign};
    return true;
  }

  std::vector<std::int64_t> found_;
  std::int64_t before_ = -1;
  std::array<Held, 4> held_{};  // chord slots 23, 17, 11, 5
};

}  // namespace

std::vector<std::int64_t> FindNumberedAccidentalRoom(const std::vector<ImportTrack>& tracks) {
  return NumberedSignRoom().Find(tracks);
}

}  // namespace lor::lornum
