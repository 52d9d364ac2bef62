#include "midi/ImportAccidentals.h"

#include <array>

#include "core/Helpers.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "edit/CellWriters.h"
#include "core/PageGeometry.h"

namespace lor {

namespace {

constexpr std::int16_t kFlat = -1;
constexpr std::int16_t kNatural = 3;

// What a slot remembers within a bar: a flat, or a natural, and for
// numbered notes the note (degree and octave mark) it was written on.
struct Held {
  std::int16_t Accidental = 0;
  int Note = 0;
};

bool IsSoundingDegree(int degree) { return degree > 0 && degree < 128 && (degree & (degree - 1)) == 0; }

class VoiceWalk {
 public:
  explicit VoiceWalk(bool staff) : staff_(staff) {}

  void Column(int column, int row) {
    if (ScoreGrid.InRange(column, kSlotBarLine, row) && IsBarLineCode(ScoreGrid.Get(column, kSlotBarLine, row).SymbolCode))
      held_.fill(Held{});
    if (staff_) {
      for (int slot = kSlotFirstMusic; slot <= kSlotLastMusic; ++slot) {
        if (!ScoreGrid.LineStored(slot, row)) continue;
        const ScoreCell& cell = ScoreGrid.Get(column, slot, row);
        if (cell.SymbolCode == kCodeStaffNote && cell.NoteKind() == 1) Settle(ScoreGrid.At(column, slot, row), slot, 0);
      }
    } else {
      for (const int slot : kChordSlots) {
        const ScoreCell& cell = ScoreGrid.Get(column, slot, row);
        if (cell.SymbolCode != kCodeNumberedNote || !IsSoundingDegree(cell.DegreeBit)) continue;
        const int octaveMark = ScoreGrid.Get(column, slot - 1, row).SymbolCode;
        Settle(ScoreGrid.At(column, slot, row), slot, cell.DegreeBit * 256 + octaveMark);
      }
    }
  }

 private:
  void Settle(ScoreCell& cell, int slot, int note) {
    Held& h = held_[static_cast<std::size_t>(slot - kSlotFirstMusic)];
    const bool sameNote = h.Note == note;
    if (cell.AccidentalCode == kFlat) {
      if (h.Accidental == kFlat && sameNote) cell.AccidentalCode = 0;
      else h = Held{kFlat, note};
    } else if (h.Accidental == kFlat && sameNote) {
      cell.AccidentalCode = kNatural;
      h = Held{kNatural, note};
    }
  }

  bool staff_;
  std::array<Held, kSlotLastMusic - kSlotFirstMusic + 1> held_{};
};

}  // namespace

void SettleImportedAccidentals() {
  const int voices = VoiceCountNow();
  const int lastRow = Settings.Int(si::LastRow);
  for (int v = 0; v < voices; ++v) {
    VoiceWalk walk(IsStaffLine(v) != 0);
    for (int row = v; row <= lastRow; row += voices)
      for (int column = FirstNoteColumn; column <= ColumnCount; ++column) walk.Column(column, row);
  }
}

}  // namespace lor
