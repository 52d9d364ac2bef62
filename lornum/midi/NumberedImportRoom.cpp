#include "lornum/midi/NumberedImportRoom.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <utility>

#include "lornum/midi/ImportScale.h"
#include "lornum/midi/NumberedImportPlacement.h"
#include "midi/ImportSpelling.h"
#include "midi/MidiImport.h"
#include "midi/ImportTrackWalk.h"
#include "midi/NumberedSigns.h"

namespace lor::lornum {

namespace {

// Grace digits stand left of their note, 0.45 of a column apart, the last
// 0.8 before it: one or two need the column before the note, three or
// four two columns.
int GraceRoom(std::size_t graces) { return graces == 0 ? 0 : graces <= 2 ? 1 : 2; }

// The tracks walked as the placement writes them: the room each chord's
// signs and grace digits need before it, and the places between
// sixteenths with theirs.
class NumberedRoomWalk : public ImportTrackWalk {
 public:
  NumberedImportRoom Find(const std::vector<ImportTrack>& tracks) {
    roomAt_.clear();
    between_.clear();
    close_.clear();
    Walk(tracks);
    NumberedImportRoom room;
    for (const auto& [at, columns] : roomAt_) room.Before.insert(room.Before.end(), static_cast<std::size_t>(columns), at);
    // Each place between sixteenths takes its column and the room its
    // signs need, in every voice at once; the sixteenth after them moves on
    // by as many columns.
    std::sort(between_.begin(), between_.end(), [](const Between& a, const Between& b) {
      return a.at != b.at ? a.at < b.at : a.part < b.part;
    });
    for (std::size_t k = 0; k < between_.size();) {
      const std::int64_t at = between_[k].at;
      int columns = 0;
      while (k < between_.size() && between_[k].at == at) {
        const double part = between_[k].part;
        int lead = 0;
        for (; k < between_.size() && between_[k].at == at && between_[k].part - part < kSame; ++k)
          lead = std::max(lead, between_[k].lead);
        columns += 1 + lead;
        room.SubColumns.push_back({at, part, columns});
      }
      room.Before.insert(room.Before.end(), static_cast<std::size_t>(columns), at + 1);
    }
    std::sort(room.Before.begin(), room.Before.end());
    room.CloseDigits.assign(close_.begin(), close_.end());
    return room;
  }

 protected:
  void StartTrack(std::size_t) override {
    signs_.NewBar();
    before_ = -1;
    beforeDigit_ = false;
    graces_ = 0;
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
    const std::size_t graces = GraceKeysOf(chord).size();
    int lead = std::max(sign ? 1 : 0, GraceRoom(graces));
    // The page reads a note's second grace digit from the column after
    // it, where this note's first would be kept: a note with grace digits
    // after one with grace digits stands a column further on, so that
    // neither group takes a digit of the other.
    if (graces > 0 && graces_ > 0) lead = std::max(lead, 2);
    Place(at, lead, main);
    graces_ = graces;
  }

  void Rest(std::int64_t at, const MidiEventNode& rest) override {
    if (LeftOutBeforePickup(rest)) return;
    Place(at, 0, rest);
    graces_ = 0;
  }

  void BarLine(std::int64_t at) override {
    before_ = at;
    beforeDigit_ = false;
    graces_ = 0;
    signs_.NewBar();
  }

 private:
  static constexpr double kSame = 1e-6;

  // A chord or rest between two sixteenths: the first one's position, how
  // far past it, and the columns its signs need before it.
  struct Between {
    std::int64_t at;
    double part;
    int lead;
  };

  // A chord or rest at `at` whose signs need `lead` columns before it.
  // The parts of a triplet keep the columns of their sixteenths.
  void Place(std::int64_t at, int lead, const MidiEventNode& node) {
    const double part = ExactPosition() - static_cast<double>(at);
    if (part > kSame && node.Triplet == kGroupNone) {
      between_.push_back({at, part, lead});
    } else if (lead > 0 && before_ >= 0 && at - before_ < 1 + lead) {
      int& columns = roomAt_[at];
      columns = std::max(columns, static_cast<int>(1 + lead - (at - before_)));
    } else if (beforeDigit_ && at - before_ == 1 && node.Triplet == kGroupNone) {
      close_.insert(at);
    }
    before_ = at;
    beforeDigit_ = true;
  }

  std::map<std::int64_t, int> roomAt_;
  std::vector<Between> between_;
  std::int64_t before_ = -1;
  // What stands at before_ is a digit (a note or rest), not a bar line.
  bool beforeDigit_ = false;
  // Where a digit stands a column after a digit of its voice.
  std::set<std::int64_t> close_;
  std::size_t graces_ = 0;
  // Which notes show a sign is settled as the import's accidentals settle
  // them (midi/NumberedSigns.h).
  NumberedSignsInForce signs_;
};

}  // namespace

NumberedImportRoom FindNumberedImportRoom(const std::vector<ImportTrack>& tracks) {
  return NumberedRoomWalk().Find(tracks);
}

}  // namespace lor::lornum
