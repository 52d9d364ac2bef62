#include "midi/ImportAccidentals.h"

#include <array>
#include <bit>
#include <climits>
#include <iterator>
#include <optional>
#include <vector>

#include "core/Helpers.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/StoredSlots.h"
#include "edit/CellWriters.h"
#include "marks/KeyTables.h"
#include "midi/MidiImportState.h"
#include "midi/NumberedSigns.h"
#include "midi/StaffImportTones.h"
#include "core/PageGeometry.h"
#include "playback/NotePitch.h"
#include "render/staff/StaffChord.h"

namespace lor {

namespace {

std::int16_t AccidentalOf(int alteration) {
  switch (alteration) {
    case 1: return kNoteSharp;
    case -1: return kNoteFlat;
    default: return kNoteNatural;
  }
}

// What a staff slot remembers within a bar: the sign the player holds (a
// sharp, a flat or a natural), and the sign a reader holds, who counts
// the signs of grace notes too. The player plays no grace note and holds
// none of their signs.
struct Held {
  std::int16_t Accidental = 0;
  std::int16_t Read = 0;
};

bool IsSoundingDegree(int degree) { return degree > 0 && degree < 128 && (degree & (degree - 1)) == 0; }

class VoiceWalk {
 public:
  explicit VoiceWalk(bool staff) : staff_(staff) {}

  void Column(int column, int row) {
    if (ScoreGrid.InRange(column, kSlotBarLine, row) && IsBarLineCode(ScoreGrid.Get(column, kSlotBarLine, row).SymbolCode)) {
      held_.fill(Held{});
      signs_.NewBar();
    }
    if (staff_) {
      if (row != storedRow_) {
        storedRow_ = row;
        stored_ = StoredMusicSlots(row);
        FindLinesOfBits();
      }
      const std::size_t bit = static_cast<std::size_t>(std::countr_zero(ScoreGrid.ColumnBit(column)));
      for (std::uint64_t lines = linesOfBit_[bit]; lines != 0; lines &= lines - 1) {
        const StoredLine& line = stored_.begin()[std::countr_zero(lines)];
        const ScoreCell& cell = line[column];
        if (cell.SymbolCode == kCodeStaffNote && cell.NoteKind() == 1)
          SettleStaff(ScoreGrid.At(column, line.slot, row), line.slot, row);
      }
    } else {
      for (std::size_t i = 0; i < std::size(kChordSlots); ++i) {
        const int slot = kChordSlots[i];
        const ScoreCell& cell = ScoreGrid.Get(column, slot, row);
        if (cell.SymbolCode != kCodeNumberedNote || !IsSoundingDegree(cell.DegreeBit)) continue;
        // A digit an octave mark plays an octave away is another note
        // than the digit without it.
        const int octaveMark = ScoreGrid.Get(column, slot - 1, row).SymbolCode;
        const int away = ScoreGrid.Get(column, slot - kNumberedOctaveMarkRise, row).SymbolCode;
        const int octaveAway = away == kCodeOctaveUpMark || away == kCodeOctaveDownMark ? away : 0;
        ScoreCell& note = ScoreGrid.At(column, slot, row);
        const int wanted = AlterationOfAccidental(note.AccidentalCode);
        note.AccidentalCode =
            signs_.Shows(i, (octaveAway * 256 + cell.DegreeBit) * 256 + octaveMark, wanted) ? AccidentalOf(wanted) : 0;
      }
    }
  }

 private:
  // A staff note comes written against the key (a natural or a flat where
  // the key's note is not the one played); what it needs is what makes the
  // slot sound that, after the accidentals earlier in the bar, and read
  // that after the signs of the grace notes before it too. A grace note
  // shows its sign where a reader needs it.
  void SettleStaff(ScoreCell& cell, int slot, int row) {
    Held& h = held_[static_cast<std::size_t>(slot - kSlotFirstMusic)];
    const int keyAlteration = KeyAlterationOf(slot, row);
    const int wanted = cell.AccidentalCode == 0 ? keyAlteration : AlterationOfAccidental(cell.AccidentalCode);
    const int played = h.Accidental == 0 ? keyAlteration : AlterationOfAccidental(h.Accidental);
    const int read = h.Read == 0 ? keyAlteration : AlterationOfAccidental(h.Read);
    const bool grace = cell.VoiceMode == voice_mode::kGrace;
    if (wanted == read && (grace || wanted == played)) {
      cell.AccidentalCode = 0;
      return;
    }
    cell.AccidentalCode = AccidentalOf(wanted);
    h.Read = cell.AccidentalCode;
    if (!grace) h.Accidental = cell.AccidentalCode;
  }

  // The key's alteration of a slot depends on the row's voice, clef and key
  // only; working it out rebuilds the pitch tables, so each slot's is kept
  // while rows of the same voice, clef and key follow.
  int KeyAlterationOf(int slot, int row) {
    if (row != keyRow_) {
      keyRow_ = row;
      const int voiceCount = Settings.Int(si::VoiceCount);
      const ScoreCell& head = ScoreGrid.Get(FirstColumn, kHeadCellSlot, row);
      const RowKey key{voiceCount > 0 ? VoiceOfRow(row, voiceCount) : 0, head.DegreeBit, head.AccidentalCode};
      if (key != rowKey_) {
        rowKey_ = key;
        keyAlteration_.fill(kUnknownAlteration);
      }
    }
    int& alteration = keyAlteration_[static_cast<std::size_t>(slot - kSlotFirstMusic)];
    if (alteration == kUnknownAlteration) alteration = StaffSlotSoundOf(slot, row).keyAlteration;
    return alteration;
  }

  // Per written bit of the row's lines, which of the stored lines (a bit
  // each, in their order) were written there: a column reads only the
  // lines that may hold a note, rather than asking every line of the row.
  void FindLinesOfBits() {
    linesOfBit_.fill(0);
    std::uint64_t index = 0;
    for (const StoredLine& line : stored_) {
      for (std::uint64_t written = line.written; written != 0; written &= written - 1)
        linesOfBit_[static_cast<std::size_t>(std::countr_zero(written))] |= std::uint64_t{1} << index;
      ++index;
    }
  }

  static constexpr int kUnknownAlteration = INT_MIN;

  bool staff_;
  std::array<Held, kSlotLastMusic - kSlotFirstMusic + 1> held_{};
  // A numbered note comes written against its degree (a sharp or a flat
  // where the degree is not the note played).
  NumberedSignsInForce signs_;
  // Settling only rewrites notes already there, so the row's stored slots
  // stay the same while its columns are walked.
  int storedRow_ = INT_MIN;
  StoredMusicSlots stored_;
  std::array<std::uint64_t, 64> linesOfBit_{};
  struct RowKey {
    int voice = -1;
    int clef = 0;
    int keySharps = 0;
    bool operator==(const RowKey&) const = default;
  };
  int keyRow_ = INT_MIN;
  RowKey rowKey_;
  std::array<int, kSlotLastMusic - kSlotFirstMusic + 1> keyAlteration_{};
};

// A voice's walk, kept while the placement settles its rows, with the
// next row it settles.
struct ImportedVoiceWalk {
  VoiceWalk walk;
  int nextRow;
};

std::vector<std::optional<ImportedVoiceWalk>>& VoiceWalks() {
  static std::vector<std::optional<ImportedVoiceWalk>> walks;
  return walks;
}

ImportedVoiceWalk& WalkOfVoice(int voice) {
  auto& walks = VoiceWalks();
  if (walks.size() <= static_cast<std::size_t>(voice)) walks.resize(static_cast<std::size_t>(voice) + 1);
  std::optional<ImportedVoiceWalk>& walk = walks[static_cast<std::size_t>(voice)];
  if (!walk) walk.emplace(ImportedVoiceWalk{VoiceWalk(IsStaffLine(voice) != 0), voice});
  return *walk;
}

// Walks the voice's rows from its next row up to `end`, not included.
void SettleRows(int voice, int end, bool writeHeads) {
  const int voices = VoiceCountNow();
  ImportedVoiceWalk& w = WalkOfVoice(voice);
  for (; w.nextRow < end; w.nextRow += voices) {
    const int row = w.nextRow;
    if (writeHeads) {
      WriteStaffHeadCell(row, MidiImport.ImportKeySharps);
      WriteImportedRowClef(row);
    }
    else ScoreGrid.PrefetchRow(row + voices, kSlotFirstMusic, kSlotOccupancy, row + 2 * voices);
    ForEachOccupiedColumn(row, FirstNoteColumn, ColumnCount, [&](int column) { w.walk.Column(column, row); });
  }
}

}  // namespace

void SettleImportedAccidentals() {
  const int voices = VoiceCountNow();
  const int lastRow = Settings.Int(si::LastRow);
  for (int v = 0; v < voices; ++v) SettleRows(v, lastRow + 1, false);
  ForgetImportedAccidentalWalks();
}

void SettleImportedRowsBefore(int voice, int row) { SettleRows(voice, row, true); }

void ForgetImportedAccidentalWalks() { VoiceWalks().clear(); }

}  // namespace lor
