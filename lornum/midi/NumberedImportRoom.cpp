#include "lornum/midi/NumberedImportRoom.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <utility>

#include "lornum/midi/ImportScale.h"
#include "lornum/midi/NumberedImportPlacement.h"
#include "midi/ImportSpelling.h"
#include "midi/MidiImport.h"
#include "midi/ImportTrackWalk.h"
#include "midi/NumberedSigns.h"
#include "platform/Rounding.h"

namespace lor::lornum {

namespace {

// Grace digits stand left of their note, 0.45 of a column apart, the last
// 0.8 before it: one or two need the column before the note, three or
// four two columns.
int GraceRoom(std::size_t graces) { return graces == 0 ? 0 : graces <= 2 ? 1 : 2; }

// The positions where some voice writes a digit (a chord or a rest, one
// between sixteenths at its sixteenth's) and the bar lines'.
class UsedPositionsWalk : public ImportTrackWalk {
 public:
  std::vector<std::int64_t> Find(const std::vector<ImportTrack>& tracks) {
    used_.clear();
    Walk(tracks);
    std::sort(used_.begin(), used_.end());
    used_.erase(std::unique(used_.begin(), used_.end()), used_.end());
    return used_;
  }

 protected:
  void StartTrack(std::size_t) override {}
  void Chord(std::int64_t at, const std::vector<const MidiEventNode*>&, const MidiEventNode&) override {
    used_.push_back(at);
  }
  void Rest(std::int64_t at, const MidiEventNode& rest) override {
    if (!LeftOutBeforePickup(rest)) used_.push_back(at);
  }
  void BarLine(std::int64_t at) override { used_.push_back(at); }

 private:
  std::vector<std::int64_t> used_;
};

// The positions that take no column (ImportTiming::Squeezed): every
// sixteenth off the eighths' grid of its bar, up to the piece's last
// position in use, where no digit stands.
std::vector<std::int64_t> SqueezedPositions(const std::vector<ImportTrack>& tracks) {
  const ImportTiming& t = MidiImport.Timing;
  std::vector<std::int64_t> squeezed;
  if (t.TicksPerQuarter <= 0 || t.PositionsPerSixteenth != 1) return squeezed;
  const std::int64_t bar = RoundHalfEven(4.0 * t.BarTicks / t.TicksPerQuarter) + 1;
  const std::vector<std::int64_t> used = UsedPositionsWalk().Find(tracks);
  if (used.empty()) return squeezed;
  auto next = used.begin();
  for (std::int64_t at = 0; at < used.back(); ++at) {
    // The eighths' grid starts again at every bar; the bar line keeps its
    // column.
    const std::int64_t inBar = at % bar;
    if (inBar % 2 == 0 || inBar == bar - 1) continue;
    while (next != used.end() && *next < at) ++next;
    if (next == used.end() || *next != at) squeezed.push_back(at);
  }
  return squeezed;
}

// The tracks walked as the placement writes them: the room each chord's
// signs and grace digits need before it, and the places between
// sixteenths with theirs.
class NumberedRoomWalk : public ImportTrackWalk {
 public:
  NumberedImportRoom Find(const std::vector<ImportTrack>& tracks) {
    roomAt_.clear();
    between_.clear();
    marks_.clear();
    tracks_ = &tracks;
    NumberedImportRoom room;
    room.Squeezed = SqueezedPositions(tracks);
    squeezed_ = &room.Squeezed;
    Walk(tracks);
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
    room.CloseDigits = NeighbouringDigits(room);
    return room;
  }

 protected:
  void StartTrack(std::size_t track) override {
    signs_.NewBar();
    before_ = -1;
    graces_ = 0;
    marks_.push_back({-1, 0, false, false, 0, false, (*tracks_)[track].Voice});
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
    Place(at, lead, sign, main, GraceRoom(graces));
    graces_ = graces;
  }

  void Rest(std::int64_t at, const MidiEventNode& rest) override {
    if (LeftOutBeforePickup(rest)) return;
    Place(at, 0, false, rest);
    graces_ = 0;
  }

  void BarLine(std::int64_t at) override {
    before_ = at;
    graces_ = 0;
    signs_.NewBar();
    marks_.push_back({at, 0, false, false, 0, false, marks_.back().row});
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

  // A chord or rest at `at` whose signs need `lead` columns before it,
  // `graceLead` of them for its grace digits. The parts of a triplet keep
  // the columns of their sixteenths, but for a part whose sixteenth the
  // part before holds (in a triplet of sixteenths or shorter): it stands
  // between sixteenths.
  void Place(std::int64_t at, int lead, bool sign, const MidiEventNode& node, int graceLead = 0) {
    const bool triplet = node.Triplet != kGroupNone;
    const bool shares = triplet && node.Triplet != kGroupFirst && at == before_;
    const double part = triplet && !shares ? 0 : ExactPosition() - static_cast<double>(at);
    if (part > kSame) {
      between_.push_back({at, part, lead});
    } else if (const std::int64_t lineFirst = std::min(at, NumberedFirstPosition());
               before_ < 0 && graceLead > 0 && Columns(lineFirst, at) < graceLead) {
      // The row's head stands before a track's first note: its grace
      // digits need columns of their own there, as after a bar line.
      int& columns = roomAt_[at];
      columns = std::max(columns, static_cast<int>(graceLead - Columns(lineFirst, at)));
    } else if (lead > 0 && before_ >= 0 && Columns(before_, at) < 1 + lead) {
      int& columns = roomAt_[at];
      columns = std::max(columns, static_cast<int>(1 + lead - Columns(before_, at)));
    }
    if (node.Triplet == kGroupFirst) ++triplets_;
    marks_.push_back({at, part, true, sign, triplet ? triplets_ : 0, false, marks_.back().row});
    if (shares)
      for (auto m = marks_.rbegin(); m != marks_.rend() && m->triplet == triplets_; ++m) m->closeTriplet = true;
    before_ = at;
  }

  // The columns from position `from` to `to`, the positions that take
  // none left out.
  std::int64_t Columns(std::int64_t from, std::int64_t to) const {
    const auto squeezedBelow = [this](std::int64_t at) {
      return std::lower_bound(squeezed_->begin(), squeezed_->end(), at) - squeezed_->begin();
    };
    return to - from - (squeezedBelow(to) - squeezedBelow(from));
  }

  // The column of a place, counted from the track's start: its position's,
  // the room before it, and its own column between sixteenths.
  std::int64_t ColumnOf(const NumberedImportRoom& room, std::int64_t at, double part) const {
    const auto upTo = std::upper_bound(room.Before.begin(), room.Before.end(), at);
    std::int64_t column = Columns(0, at) + (upTo - room.Before.begin());
    if (part <= kSame) return column;
    const auto sub = std::lower_bound(room.SubColumns.begin(), room.SubColumns.end(), std::pair{at, part - kSame},
                                      [](const ImportSubColumn& s, const std::pair<std::int64_t, double>& p) {
                                        return s.Position != p.first ? s.Position < p.first : s.Part < p.second;
                                      });
    if (sub != room.SubColumns.end() && sub->Position == at && std::abs(sub->Part - part) < kSame) column += sub->Columns;
    return column;
  }

  // Each digit that stands a column or two after the digit before it in
  // its voice and bar; the digits of a triplet whose parts keep their
  // sixteenths take no part: the room of its last sixteenth sets them apart.
  std::vector<NeighbouringDigit> NeighbouringDigits(const NumberedImportRoom& room) const {
    constexpr int kFarthest = 2;
    std::vector<NeighbouringDigit> close;
    const Mark* before = nullptr;
    std::int64_t beforeColumn = 0;
    for (const Mark& mark : marks_) {
      if (!mark.digit) {
        before = nullptr;
        continue;
      }
      const std::int64_t column = ColumnOf(room, mark.at, mark.part);
      const auto spread = [](const Mark& m) { return m.triplet != 0 && !m.closeTriplet; };
      if (before != nullptr && !spread(*before) && !spread(mark) && column - beforeColumn >= 1 &&
          column - beforeColumn <= kFarthest)
        close.push_back({mark.at, mark.part > kSame, static_cast<int>(column - beforeColumn), mark.sign,
                         mark.triplet != 0 && mark.triplet == before->triplet, mark.row});
      before = &mark;
      beforeColumn = column;
    }
    return close;
  }

  // What a voice writes, in its order: a digit (a note, chord or rest) at
  // a place, or a bar line, which a track's start stands for too.
  struct Mark {
    std::int64_t at;
    double part;
    bool digit;
    bool sign;
    int triplet;        // the triplet it is a part of, counted from 1; 0 outside one
    bool closeTriplet;  // that triplet's parts stand closer than sixteenths
    int row;            // the voice's row in the system
  };

  const std::vector<std::int64_t>* squeezed_ = nullptr;
  std::map<std::int64_t, int> roomAt_;
  std::vector<Between> between_;
  std::int64_t before_ = -1;
  std::vector<Mark> marks_;
  const std::vector<ImportTrack>* tracks_ = nullptr;
  std::size_t graces_ = 0;
  int triplets_ = 0;
  // Which notes show a sign is settled as the import's accidentals settle
  // them (midi/NumberedSigns.h).
  NumberedSignsInForce signs_;
};

}  // namespace

NumberedImportRoom FindNumberedImportRoom(const std::vector<ImportTrack>& tracks) {
  return NumberedRoomWalk().Find(tracks);
}

}  // namespace lor::lornum
