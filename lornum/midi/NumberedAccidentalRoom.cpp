#include "lornum/midi/NumberedAccidentalRoom.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "lornum/midi/ImportScale.h"
#include "lornum/midi/NumberedImportPlacement.h"
#include "midi/ImportSpelling.h"
#include "midi/MidiImport.h"
#include "midi/ImportTrackWalk.h"
#include "midi/NumberedSigns.h"

namespace lor::lornum {

namespace {

// Columns a sign needs from the note, rest or bar line before its note.
constexpr std::int64_t kSignRoom = 2;

// Which notes show a sign is settled as the import's accidentals settle
// them (midi/NumberedSigns.h).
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
    signs_.NewBar();
    before_ = -1;
  }

  void Chord(std::int64_t at, const std::vector<const MidiEventNode*>& tones, const MidiEventNode& main) override {
    ImportedChord chord;
    chord.Tones = tones;
    chord.Main = &main;
    const std::vector<const MidiEventNode*> notes = ChordNotes(chord);
    bool sign = false;
    for (std::size_t k = 0; k < notes.size() && k < std::size(kChordSlots); ++k) {
      const NumberedSpelling spelled = SpellImportedTone(notes[k]->Key, ImportedLean(*notes[k]));
      sign = signs_.Shows(k, spelled.degreePitch, spelled.sign) || sign;
    }
    // Grace digits stand in the column before their note, as a sign does.
    const bool graces = !GraceKeysOf(chord).empty();
    if ((sign || graces) && before_ >= 0 && at - before_ < kSignRoom) found_.push_back(at);
    before_ = at;
  }

  void Rest(std::int64_t at, const MidiEventNode&) override { before_ = at; }

  void BarLine(std::int64_t at) override {
    before_ = at;
    signs_.NewBar();
  }

 private:
  std::vector<std::int64_t> found_;
  std::int64_t before_ = -1;
  NumberedSignsInForce signs_;
};

}  // namespace

std::vector<std::int64_t> FindNumberedAccidentalRoom(const std::vector<ImportTrack>& tracks) {
  return NumberedSignRoom().Find(tracks);
}

}  // namespace lor::lornum
