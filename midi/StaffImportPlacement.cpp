// MIDI import, staff notation (`PlaceImportedNote`, `PlaceImportedRest`,
// `PlaceImportedBarLine`): notes at the staff slots of their keys under the
// voice's clef and the imported key, an octave mark where a key lies
// beyond the staff, tie marks with pair numbers, bar lines in slot 45.
// Both programs write staff notes this way.
#include <algorithm>
#include <array>
#include <optional>

#include "core/Helpers.h"
#include "core/Occupancy.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/StoredSlots.h"
#include "marks/ArcTag.h"
#include "marks/BarDurationCheck.h"
#include "marks/KeyTables.h"
#include "marks/StaffPitchTables.h"
#include "midi/ImportAccidentals.h"
#include "midi/ImportLengths.h"
#include "midi/ImportPlacement.h"
#include "midi/ImportSpelling.h"
#include "midi/ImportVoices.h"
#include "midi/MidiImport.h"
#include "midi/MidiImportState.h"
#include "platform/Rounding.h"
#include "render/staff/BeamGroup.h"
#include "render/staff/StaffChord.h"

namespace lor {

namespace {

constexpr int kRestSlot = 23;
constexpr std::uint8_t kStaffNoteKind = 1;

struct StaffTone {
  int slot = 0;
  int accidental = 0;     // a sharp, natural or flat where the key's own note is not the one played
  std::int16_t mark = 0;  // the octave mark two slots above, or 0
};

// Where a key stands on the staff; a key beyond it an octave nearer, with
// its octave mark; nothing for a key that fits neither way.
std::optional<StaffTone> WorkOutStaffTone(int clef, int keySharps, int key, SpellingLean lean) {
  const bool minor = ImportedKeyIsMinor(keySharps);
  if (const auto written = StaffSpellingOfPitch(clef, keySharps, key, lean, minor))
    return StaffTone{written->slot, written->accidental, 0};
  const bool above = key > 60;
  if (const auto written = StaffSpellingOfPitch(clef, keySharps, above ? key - 12 : key + 12, lean, minor))
    return StaffTone{written->slot, written->accidental, above ? kCodeOctaveDownMark : kCodeOctaveUpMark};
  return std::nullopt;
}

// Working a key's place out rebuilds the pitch tables twice or more; an
// import asks for the same few keys of one clef and key thousands of times,
// so the places of the last clef, key and octave base are kept, for each
// way the notes around a key may lead it.
struct StaffToneMemo {
  int clef = 0;
  int keySharps = 0;
  bool minor = false;
  float octaveBase = 0;
  std::array<std::array<std::optional<std::optional<StaffTone>>, 128>, 5> tones{};
};

std::optional<StaffTone> StaffToneOf(int clef, int keySharps, int key, SpellingLean lean) {
  if (key < 0 || key >= 128) return WorkOutStaffTone(clef, keySharps, key, lean);
  static StaffToneMemo memo;
  const float octaveBase = Settings[si::OctaveBase];
  const bool minor = ImportedKeyIsMinor(keySharps);
  if (memo.clef != clef || memo.keySharps != keySharps || memo.minor != minor || memo.octaveBase != octaveBase)
    memo = StaffToneMemo{clef, keySharps, minor, octaveBase, {}};
  std::optional<std::optional<StaffTone>>& tone =
      memo.tones[static_cast<std::size_t>(lean)][static_cast<std::size_t>(key)];
  if (!tone) tone = WorkOutStaffTone(clef, keySharps, key, lean);
  return *tone;
}

// The tone of an imported note of the chord whose note with a length is `main`.
std::optional<StaffTone> ImportedToneOf(int clef, const MidiEventNode& main, int key) {
  return StaffToneOf(clef, MidiImport.ImportKeySharps, key, ImportedLean(main, key));
}

// An arc mark with the plain shape the import gives every tie and triplet.
std::string ArcText(const char* tag, std::int32_t pair) {
  static const std::string shape = FormatArcShape("U", -0.0, 0.0, -0.0, 0.0);
  return FormatArcTagWithShape(tag, pair, shape);
}

ScoreCell& Cell(int slot) { return ScoreGrid.At(ImportPlacement.Column, slot, ImportPlacement.Row); }

void WriteStaffCell(int slot, std::uint8_t kind, int accidental, std::uint8_t valueCode, std::uint8_t dots) {
  ScoreCell& cell = Cell(slot);
  PutSymbol(cell, kCodeStaffNote, ImportPlacement.Column, ImportPlacement.Row);
  cell.NoteKind() = kind;
  cell.AccidentalCode = static_cast<std::int16_t>(accidental);
  cell.ValueCode = valueCode;
  cell.DotCount = dots;
}

bool IsOctaveMark(std::int16_t code) { return code == kCodeOctaveDownMark || code == kCodeOctaveUpMark; }

// The held part of a tied chord: the chord of the last note again, with the
// new value, and the tie's end marks when this is its last part. False
// when there is no chord to carry on.
bool ContinueTiedChord(std::uint8_t valueCode, std::uint8_t dots, bool lastPart) {
  bool any = false;
  for (int slot = kSlotFirstMusic; slot <= kSlotLastMusic; ++slot) {
    const ScoreCell& before = ScoreGrid.Get(ImportPlacement.LastNoteColumn, slot, ImportPlacement.LastNoteRow);
    if (IsOctaveMark(before.SymbolCode)) {
      PutSymbol(Cell(slot), before.SymbolCode, ImportPlacement.Column, ImportPlacement.Row);
      continue;
    }
    if (before.SymbolCode != kCodeStaffNote || before.ValueCode == 0 || before.NoteKind() != kStaffNoteKind) continue;
    WriteStaffCell(slot, kStaffNoteKind, before.AccidentalCode, valueCode, dots);
    const std::int32_t pair = TiePairOfSlot[static_cast<std::size_t>(slot - kSlotFirstMusic)];
    if (lastPart && pair != 0) Cell(slot).CellText = ArcText(kTieTail, pair);
    any = true;
  }
  return any;
}

// The triplet's arc marks: its pair number and count on the first part,
// the same pair on the last.
void MarkTriplet(const MidiEventNode& node, int slot) {
  std::int32_t& pair = ImportPlacement.OpenTripletPair;
  if (node.Triplet == kGroupFirst) {
    pair = NextImportArcPair();
    if (pair == 0) return;
    Cell(slot).CellText = ArcText(kTupletHead, pair);
    Cell(slot).TupletNumber = 3;
  } else if (node.Triplet == kGroupLast && pair != 0) {
    Cell(slot).CellText = ArcText(kTupletTail, pair);
    pair = 0;
  }
}

// Turns the stems of one staff row: each column's chord, then the beam
// groups in the order of their last notes, each turning as one. A group
// reaches back only to columns whose chords are turned, so turning every
// chord first gives what turning column by column would.
void TurnRowStems(int row) {
  // Per column: its chord's heads and stem ends; found by reading each
  // stored line's written cells once, from the top of the staff down.
  struct ColumnStems {
    int top = 0, bottom = 0, notes = 0;
  };
  struct Note {
    int column, slot;
  };
  thread_local std::vector<ColumnStems> columns;
  thread_local std::vector<Note> heads, groupEnds;
  const int colLo = ScoreGrid.ColLo();
  columns.assign(static_cast<std::size_t>(ScoreGrid.ColHi() - colLo + 1), ColumnStems{});
  heads.clear();
  groupEnds.clear();
  const ColumnSpan span(FirstColumn, ColumnCount);
  ScoreGrid.ForEachStoredLine(row, kSlotFirstMusic, kSlotLastMusic,
                              [&](int s, const CellGrid::LineCells& cells, std::uint64_t written) {
    span.ForEachWritten(written, [&](int c) {
      const ScoreCell& cell = cells[c - colLo];
      // Only columns that hold symbols can hold notes.
      if (cell.SymbolCode != kCodeStaffNote || OccupancyOf(c, row) == 0) return;
      if (cell.BeamRole == beam_role::kLast) groupEnds.push_back({c, s});
      if (!IsChordHead(cell, voice_mode::kFree)) return;
      heads.push_back({c, s});
      if (cell.NoteKind() == kStaffRestKind) return;
      ColumnStems& stems = columns[static_cast<std::size_t>(c - colLo)];
      if (stems.notes++ == 0) stems.top = s;
      stems.bottom = s;
    });
  });
  for (const Note& head : heads) {
    const ColumnStems& stems = columns[static_cast<std::size_t>(head.column - colLo)];
    if (stems.notes > 0) ScoreGrid.At(head.column, head.slot, row).StemFlag = StemsDownByFarthestNote(stems.top, stems.bottom) ? 1 : 0;
  }
  std::sort(groupEnds.begin(), groupEnds.end(),
            [](const Note& a, const Note& b) { return a.column != b.column ? a.column < b.column : a.slot < b.slot; });
  std::vector<BeamMember> group;
  for (const Note& end : groupEnds) {
    CollectBeamGroup(end.column, end.slot, row, group);
    if (group.empty()) continue;
    int highest = kSlotLastMusic, lowest = kSlotFirstMusic;
    for (const BeamMember& m : group) {
      highest = std::min(highest, m.slot);
      lowest = std::max(lowest, m.slot);
    }
    const std::uint8_t down = StemsDownByFarthestNote(highest, lowest) ? 1 : 0;
    for (const BeamMember& m : group) ScoreGrid.At(m.column, m.slot, row).StemFlag = down;
  }
}

// Called as a track's node is placed: the row the track leaves has its
// stems turned and its accidentals settled, with the rows of the voice
// before it.
void FinishRowLeft(int track) {
  std::vector<int>& open = ImportPlacement.OpenRowOfTrack;
  if (open.size() <= static_cast<std::size_t>(track)) open.resize(static_cast<std::size_t>(track) + 1, -1);
  int& row = open[static_cast<std::size_t>(track)];
  if (row == ImportPlacement.Row) return;
  if (row >= 0) TurnRowStems(row);
  row = ImportPlacement.Row;
  SettleImportedRowsBefore(track, row);
}

}  // namespace

void PlaceImportedNote(const ImportedChord& chord, int track) {
  const MidiEventNode& main = *chord.Main;
  std::uint8_t valueCode = 0, dots = 0;
  if (!StartImportedNode(main, track, valueCode, dots)) return;
  FinishRowLeft(track);
  const bool continuation = main.TiePart == kTieLast || main.TiePart == kTieMiddle;
  if (!continuation || !ContinueTiedChord(valueCode, dots, main.TiePart == kTieLast)) {
    const int clef = VoiceKeyCodes.at(static_cast<std::size_t>(track));
    bool any = false;
    auto place = [&](const MidiEventNode& node) {
      const std::optional<StaffTone> tone = ImportedToneOf(clef, main, node.Key);
      if (!tone) return;
      WriteStaffCell(tone->slot, kStaffNoteKind, tone->accidental, valueCode, dots);
      if (tone->mark != 0) PutSymbol(Cell(tone->slot - 2), tone->mark, ImportPlacement.Column, ImportPlacement.Row);
      else if (&node == &main) {
        Cell(tone->slot).BeamRole = BeamRoleOfGroup(main.Group);
        MarkTriplet(main, tone->slot);
      }
      if (main.TiePart == kTieFirst) {
        if (const std::int32_t pair = NextImportArcPair(); pair != 0) {
          TiePairOfSlot[static_cast<std::size_t>(tone->slot - kSlotFirstMusic)] = pair;
          Cell(tone->slot).CellText = ArcText(kTieHead, pair);
        }
      }
      any = true;
    };
    for (const MidiEventNode* tone : chord.Tones) place(*tone);
    place(main);
    // A chord no key of which the staff can show stands as a rest.
    if (!any) {
      WriteStaffCell(kRestSlot, kStaffRestKind, 0, valueCode, dots);
      MarkTriplet(main, kRestSlot);
    }
  }
  AdvanceImportTrack(main, track, valueCode, dots, true);
}

void PlaceImportedRest(const MidiEventNode& rest, int track) {
  std::uint8_t valueCode = 0, dots = 0;
  if (!StartImportedNode(rest, track, valueCode, dots)) return;
  FinishRowLeft(track);
  WriteStaffCell(kRestSlot, kStaffRestKind, 0, valueCode, dots);
  MarkTriplet(rest, kRestSlot);
  AdvanceImportTrack(rest, track, valueCode, dots, false);
}

void PlaceImportedBarLine(std::int64_t position, int track) {
  const auto [row, column] = PlaceForTime(MidiImport.Timing, position, track);
  if (!ScoreGrid.InRange(column, kSlotBarLine, row)) return;
  PutSymbol(ScoreGrid.At(column, kSlotBarLine, row), kCodeBarLine, column, row);
  if (column <= FirstNoteColumn || IsStaffLine(row) == 0) return;
  // The bar's beats are grouped as an edit would; a verdict is not for an import.
  GroupStaffBarBeats(column - 1, 23, row);
}

bool AccidentalFollowsShortNote(const ImportTiming& timing, const std::vector<ImportTrack>& tracks) {
  for (std::size_t t = 0; t < tracks.size(); ++t) {
    const int clef = VoiceKeyCodes.at(t);
    bool afterShort = false;
    for (const MidiEventNode* node = tracks[t].Events.Head().Next; !node->IsHead(); node = node->Next) {
      if (node->Kind == kMidiNote && afterShort) {
        const MidiEventNode* main = node;
        while (main->Ticks == 0 && main->Next->Kind == kMidiNote && !main->Next->IsHead()) main = main->Next;
        const std::optional<StaffTone> tone = ImportedToneOf(clef, *main, node->Key);
        if (tone && tone->accidental != 0) return true;
      }
      // Chord tones share the start of the chord's note, whose length counts.
      if (node->Ticks != 0) afterShort = node->Triplet != kGroupNone || 2 * node->Ticks < timing.TicksPerQuarter;
    }
  }
  return false;
}

namespace {

// An accidental needs three columns from the note, rest or bar line before
// its note, whatever the columns a sixteenth: at two (an eighth at one
// column a sixteenth, a sixteenth at two) the sign reaches the head before,
// at one it stands on the bar line.
constexpr std::int64_t kAccidentalRoom = 3;

// One track walked as the placement walks it, without writing: the cell
// position of each chord, whether a sign is written to it once the bar's
// accidentals are settled, and where the note, rest or bar line before it
// stands.
class AccidentalRoomWalk {
 public:
  AccidentalRoomWalk(int clef, std::vector<std::int64_t>& room) : clef_(clef), room_(room) { held_.fill(-1); }

  void Chord(const std::vector<const MidiEventNode*>& tones, const MidiEventNode& main) {
    const std::int64_t at = ImportCellPosition(position_);
    bool signed_ = false;
    for (const MidiEventNode* tone : tones) signed_ = Signed(*tone, main) || signed_;
    signed_ = Signed(main, main) || signed_;
    if (signed_ && before_ >= 0 && at - before_ < kAccidentalRoom) room_.push_back(at);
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
  // A written tone shows a sign when what it plays differs from what its
  // slot plays at that point of the bar: the key's note, or the key last
  // written on the slot in the bar.
  bool Signed(const MidiEventNode& node, const MidiEventNode& main) {
    const std::optional<StaffTone> tone = ImportedToneOf(clef_, main, node.Key);
    if (!tone) return false;
    int& held = held_[static_cast<std::size_t>(tone->slot - kSlotFirstMusic)];
    const bool shown = held >= 0 ? held != node.Key : tone->accidental != 0;
    held = node.Key;
    return shown;
  }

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
    held_.fill(-1);
  }

  int clef_;
  std::vector<std::int64_t>& room_;
  double position_ = 0;
  std::int64_t before_ = -1;
  std::array<int, kSlotLastMusic - kSlotFirstMusic + 1> held_{};
};

}  // namespace

std::vector<std::int64_t> FindAccidentalRoom(const std::vector<ImportTrack>& tracks) {
  std::vector<std::int64_t> room;
  std::vector<const MidiEventNode*> tones;
  for (std::size_t t = 0; t < tracks.size(); ++t) {
    AccidentalRoomWalk walk(VoiceKeyCodes.at(t), room);
    tones.clear();
    for (const MidiEventNode* node = tracks[t].Events.Head().Next; !node->IsHead(); node = node->Next) {
      if (node->Kind == kMidiNote) {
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

void ChooseStaffImportColumns() {
  // Sixteenths and triplets take two columns a sixteenth, their heads apart;
  // three where an accidental must stand clear of the short note before it.
  // Where a sign still follows closer than that (after an eighth or a bar
  // line at one column a sixteenth, after a sixteenth or a bar line at two,
  // where three do not fit a bar), its note gets a column of its own.
  ImportTiming& timing = MidiImport.Timing;
  timing.ColumnsPerSixteenth = DenseColumnsPerSixteenth(timing, MidiImport.Tracks);
  if (timing.ColumnsPerSixteenth == 2 && DenseBarFits(timing, 3) && AccidentalFollowsShortNote(timing, MidiImport.Tracks))
    timing.ColumnsPerSixteenth = 3;
  FitRoomIntoLines(timing, FindAccidentalRoom(MidiImport.Tracks));
}

void SetImportedStemDirections() {
  for (const int row : ImportPlacement.OpenRowOfTrack)
    if (row >= 0) TurnRowStems(row);
  ImportPlacement.OpenRowOfTrack.clear();
}

}  // namespace lor
