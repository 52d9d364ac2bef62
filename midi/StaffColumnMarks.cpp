#include "midi/StaffColumnMarks.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace lor {

namespace {

// A cell a chord takes in the column: a note, marked when an octave mark
// plays it, or the mark of the note at `note`.
struct TakenCell {
  int slot = 0;
  bool mark = false;
  bool marked = false;
  int note = 0;
};

constexpr int kSlots = kSlotLastMusic - kSlotFirstMusic + 1;

// One column as the placement fills it.
class Column {
 public:
  void Clear() {
    cells_.fill(Owned{});
    held_.fill(-1);
    misread_.clear();
  }

  // The slot of a note tied over the column: a tie runs on it.
  void Hold(std::size_t chord, int slot) {
    if (InMusic(slot)) held_[Index(slot)] = static_cast<long>(chord);
  }

  // The chord's notes where free, then above each marked one its mark.
  void Write(std::size_t chord, const std::vector<StaffTone>& tones, std::vector<TakenCell>& written) {
    std::vector<int> marked;
    for (const StaffTone& tone : tones)
      if (Take(chord, {tone.slot, false, tone.mark != 0, tone.slot}, written) && tone.mark != 0)
        marked.push_back(tone.slot);
    std::sort(marked.begin(), marked.end());
    for (const int slot : marked) {
      const int at = OctaveMarkSlot(slot, NearestTakenAbove(slot, [this](int s) { return cells_[Index(s)].chord >= 0; }));
      if (at >= kSlotFirstMusic) Take(chord, {at, true, false, slot}, written);
    }
  }

  // The held part of a tied chord: the cells of its part before, again.
  void WriteAgain(std::size_t chord, const std::vector<TakenCell>& before, std::vector<TakenCell>& written) {
    for (const TakenCell& cell : before) Take(chord, cell, written);
  }

  // The chords a note of which is not played where it is written.
  std::vector<std::size_t> Misread() {
    const Owned* pending = nullptr;  // the mark the next note takes
    for (const Owned& at : cells_) {
      if (at.chord < 0) continue;
      if (at.cell.mark) {
        if (pending != nullptr) Misread(pending->chord);
        pending = &at;
        continue;
      }
      const bool own = pending != nullptr && pending->chord == at.chord && pending->cell.note == at.cell.slot;
      if (pending != nullptr && !own) Misread(pending->chord);
      if (own != at.cell.marked) Misread(at.chord);
      pending = nullptr;
    }
    if (pending != nullptr) Misread(pending->chord);
    std::sort(misread_.begin(), misread_.end());
    misread_.erase(std::unique(misread_.begin(), misread_.end()), misread_.end());
    return misread_;
  }

 private:
  struct Owned {
    long chord = -1;  // -1: free
    TakenCell cell;
  };

  static bool InMusic(int slot) { return slot >= kSlotFirstMusic && slot <= kSlotLastMusic; }
  static std::size_t Index(int slot) { return static_cast<std::size_t>(slot - kSlotFirstMusic); }
  void Misread(long chord) { misread_.push_back(static_cast<std::size_t>(chord)); }

  // A cell of another chord keeps its slot; a note on a tied note's slot
  // is taken for its continuation.
  bool Take(std::size_t chord, const TakenCell& cell, std::vector<TakenCell>& written) {
    if (!InMusic(cell.slot)) return false;
    Owned& at = cells_[Index(cell.slot)];
    const long self = static_cast<long>(chord);
    if (at.chord >= 0 && at.chord != self) {
      Misread(self);
      Misread(at.chord);
      return false;
    }
    if (const long tied = held_[Index(cell.slot)]; !cell.mark && tied >= 0) {
      Misread(self);
      Misread(tied);
    }
    at = {self, cell};
    written.push_back(cell);
    return true;
  }

  std::array<Owned, kSlots> cells_{};
  std::array<long, kSlots> held_{};
  std::vector<std::size_t> misread_;
};

}  // namespace

std::vector<std::vector<std::size_t>> MisreadColumns(const std::vector<ColumnChord>& chords) {
  std::vector<std::size_t> order(chords.size());
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
  // Column by column, each melody's chords in the order they are written.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const ColumnChord &x = chords[a], &y = chords[b];
    if (x.voice != y.voice) return x.voice < y.voice;
    return x.at != y.at ? x.at < y.at : x.track < y.track;
  });
  const auto tiedOn = [&](std::size_t c) {
    return c + 1 < chords.size() && chords[c + 1].continues && chords[c + 1].track == chords[c].track;
  };
  std::vector<std::vector<TakenCell>> written(chords.size());
  std::vector<std::vector<std::size_t>> misread;
  std::vector<std::size_t> ties;  // the chords of the voice tied over to a later column
  Column column;
  for (std::size_t from = 0, to = 0; from < order.size(); from = to) {
    const ColumnChord& first = chords[order[from]];
    while (to < order.size() && chords[order[to]].voice == first.voice && chords[order[to]].at == first.at) ++to;
    if (from > 0 && chords[order[from - 1]].voice != first.voice) ties.clear();
    column.Clear();
    // A tie ends in the column of its chord's next part.
    ties.erase(std::remove_if(ties.begin(), ties.end(), [&](std::size_t c) { return chords[c + 1].at <= first.at; }),
               ties.end());
    for (const std::size_t c : ties)
      for (const TakenCell& cell : written[c])
        if (!cell.mark) column.Hold(c, cell.slot);
    for (std::size_t k = from; k < to; ++k) {
      const std::size_t c = order[k];
      written[c].clear();
      if (chords[c].continues) column.WriteAgain(c, written[c - 1], written[c]);
      else column.Write(c, chords[c].tones, written[c]);
    }
    if (std::vector<std::size_t> wrong = column.Misread(); !wrong.empty()) misread.push_back(std::move(wrong));
    for (std::size_t k = from; k < to; ++k)
      if (tiedOn(order[k])) ties.push_back(order[k]);
  }
  return misread;
}

}  // namespace lor
