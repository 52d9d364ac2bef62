// MIDI import, staff notation (`PlaceImportedNote`, `PlaceImportedRest`,
// `PlaceImportedBarLine`): notes at the staff slots of their keys under the
// voice's clef and the imported key, an octave mark where a key lies
// beyond the staff, tie marks with pair numbers, bar lines in slot 45,
// each finished bar beamed as the bar check beams it. Both programs write
// staff notes this way.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>

#include "core/BarBounds.h"
#include "core/Helpers.h"
#include "core/Occupancy.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/StoredSlots.h"
#include "edit/Grouping.h"
#include "marks/ArcTag.h"
#include "marks/BarDurationCount.h"
#include "marks/KeyTables.h"
#include "marks/StaffPitchTables.h"
#include "midi/GraceNotes.h"
#include "midi/ImportAccidentals.h"
#include "midi/ImportLengths.h"
#include "midi/ImportPlacement.h"
#include "midi/ImportSpelling.h"
#include "midi/ImportTrackWalk.h"
#include "midi/ImportVoices.h"
#include "midi/MidiImport.h"
#include "midi/StaffImportBarBeams.h"
#include "midi/StaffImportBeamReach.h"
#include "midi/MidiImportState.h"
#include "midi/StaffColumnMarks.h"
#include "midi/StaffImportLayout.h"
#include "midi/StaffLineCuts.h"
#include "midi/StaffImportTones.h"
#include "midi/StaffMelodies.h"
#include "platform/Rounding.h"
#include "render/Coordinates.h"
#include "render/staff/BeamGroup.h"
#include "render/staff/StaffChord.h"

namespace lor {

namespace {

constexpr std::uint8_t kStaffNoteKind = 1;
// Track positions a sixteenth takes on staves: every part of a triplet of
// sixteenths and every sixty-fourth falls on a position of its own.
constexpr int kStaffPositionsPerSixteenth = 12;

// An arc mark with the plain shape the import gives every tie and triplet.
std::string ArcText(const char* tag, std::int32_t pair) {
  static const std::string shape = FormatArcShape("U", -0.0, 0.0, -0.0, 0.0);
  return FormatArcTagWithShape(tag, pair, shape);
}

ScoreCell& Cell(int slot) { return ScoreGrid.At(ImportPlacement.Column, slot, ImportPlacement.Row); }

ScoreCell& WriteStaffCell(int slot, std::uint8_t kind, int accidental, std::uint8_t valueCode, std::uint8_t dots,
                          int mode) {
  ScoreCell& cell = Cell(slot);
  PutSymbol(cell, kCodeStaffNote, ImportPlacement.Column, ImportPlacement.Row);
  cell.NoteKind() = kind;
  cell.AccidentalCode = static_cast<std::int16_t>(accidental);
  cell.ValueCode = valueCode;
  cell.DotCount = dots;
  cell.VoiceMode = static_cast<std::uint8_t>(mode);
  return cell;
}

// A note of the melody `mode` may stand at the slot: a rest of the other
// melody there moves aside, a note of it keeps the slot.
bool NoteFits(int slot, int mode) {
  MoveRestsClearOf(ImportPlacement.Column, ImportPlacement.Row, mode, slot);
  return !HeldByOtherMelody(ImportPlacement.Column, slot, ImportPlacement.Row, mode);
}

// A rest of the melody `mode`, where that melody's rests stand.
ScoreCell& WriteStaffRest(std::uint8_t valueCode, std::uint8_t dots, int mode, int& slot) {
  slot = MelodyRestSlot(ImportPlacement.Column, ImportPlacement.Row, mode);
  return WriteStaffCell(slot, kStaffRestKind, 0, valueCode, dots, mode);
}

bool IsOctaveMark(std::int16_t code) { return code == kCodeOctaveDownMark || code == kCodeOctaveUpMark; }

// The tie of a note tied over, by its number.
ImportTieLink& TieLink(std::uint32_t tie) {
  std::vector<ImportTieLink>& links = ImportPlacement.TieLinks;
  if (links.size() <= tie) links.resize(static_cast<std::size_t>(tie) + 1);
  return links[tie];
}

// The mark of one end of a tie of a note tied over, written at `slot`:
// the tie's pair number, taken by whichever end is written first, and
// where that end stands.
std::string TieLinkEnd(std::uint32_t tie, const char* tag, int slot, int accidental) {
  ImportTieLink& link = TieLink(tie);
  if (link.Pair == 0) link.Pair = NextImportArcPair();
  if (link.Row < 0) link = {link.Pair, ImportPlacement.Row, slot, accidental};
  return link.Pair != 0 ? ArcText(tag, link.Pair) : std::string();
}

// Where the held part of a tied chord stands on a row under another clef
// than the chord's: `shift` slots (SlotsBetweenClefs) from where the chord
// stood, on its letters, so that each tie joins one note; a chord written
// under an octave line comes back where it sounds, without its marks,
// where the new staff holds it so.
struct HeldPartPlace {
  int shift = 0;
  bool marks = true;
};

HeldPartPlace PlaceOfHeldPart(int shift) {
  if (shift == 0) return {};
  int side = 0, top = kSlotLastMusic + 1, bottom = kSlotFirstMusic - 1;
  for (const int slot : ImportPlacement.LastNoteSlots) {
    const std::int16_t code =
        ScoreGrid.Get(ImportPlacement.LastNoteColumn, slot, ImportPlacement.LastNoteRow).SymbolCode;
    if (IsOctaveMark(code)) {
      side = code == kCodeOctaveDownMark ? 1 : -1;
    } else {
      top = std::min(top, slot);
      bottom = std::max(bottom, slot);
    }
  }
  // An octave holds seven slots; a chord written an octave down sounds
  // seven slots up.
  const int sounding = shift - 7 * side;
  if (side == 0 || !StandsWithoutALine(top + sounding, bottom + sounding)) return {shift, true};
  return {sounding, false};
}

// The held part of a tied chord: the chord of the last note again, with the
// new value, and the tie's end marks; a part the chain goes on from also
// opens the next tie, so that every two notes of the chain are tied and
// the chain sounds as one note, and a note tied over goes on from the last
// part. A part held into a system whose staff takes another clef stands
// at `place` (PlaceOfHeldPart). False when there is no chord to carry on.
bool ContinueTiedChord(std::uint8_t valueCode, std::uint8_t dots, bool lastPart, int mode, HeldPartPlace place) {
  bool any = false;
  std::vector<int> slots;
  // The ties' pairs by the slots they were opened at: a moved chord's ties
  // go on from slots its own notes may take over.
  const auto opened = TiePairOfSlot;
  for (const int from : ImportPlacement.LastNoteSlots) {
    const ScoreCell& before = ScoreGrid.Get(ImportPlacement.LastNoteColumn, from, ImportPlacement.LastNoteRow);
    const int slot = from + place.shift;
    if (slot < kSlotFirstMusic || slot > kSlotLastMusic) continue;
    if (IsOctaveMark(before.SymbolCode)) {
      if (!place.marks || !NoteFits(slot, mode)) continue;
      PutSymbol(Cell(slot), before.SymbolCode, ImportPlacement.Column, ImportPlacement.Row);
      slots.push_back(slot);
      continue;
    }
    if (before.SymbolCode != kCodeStaffNote || before.ValueCode == 0 || before.NoteKind() != kStaffNoteKind) continue;
    if (!NoteFits(slot, mode)) continue;
    WriteStaffCell(slot, kStaffNoteKind, before.AccidentalCode, valueCode, dots, mode);
    slots.push_back(slot);
    std::int32_t pair = opened[static_cast<std::size_t>(from - kSlotFirstMusic)];
    if (pair != 0) {
      std::string text = ArcText(kTieTail, pair);
      if (!lastPart && (pair = NextImportArcPair()) != 0) text += ArcText(kTieHead, pair);
      Cell(slot).CellText = text;
    }
    TiePairOfSlot[static_cast<std::size_t>(slot - kSlotFirstMusic)] = pair;
    if (lastPart)
      for (const auto& [at, tie] : ImportPlacement.TiesOnAfterChord)
        if (at == from) Cell(slot).CellText += TieLinkEnd(tie, kTieHead, slot, before.AccidentalCode);
    any = true;
  }
  ImportPlacement.LastNoteSlots = std::move(slots);
  return any;
}

// The octave marks of the chord just written (its notes' slots in
// `slots`, from the top down), each in a slot above its note and below
// the next note or mark up in the column, the other melody's too, where
// it plays that note alone; their slots join `slots`.
void WriteOctaveMarks(const std::vector<StaffTone>& marked, int mode, std::vector<int>& slots) {
  if (marked.empty()) return;
  const std::vector<int> notes = slots;
  const auto taken = [](int s) {
    if (!ScoreGrid.LineStored(s, ImportPlacement.Row)) return false;
    const ScoreCell& cell = ScoreGrid.Get(ImportPlacement.Column, s, ImportPlacement.Row);
    return IsOctaveMark(cell.SymbolCode) || (cell.SymbolCode == kCodeStaffNote && cell.NoteKind() == kStaffNoteKind);
  };
  for (const int slot : notes) {
    const auto mark = std::find_if(marked.begin(), marked.end(), [slot](const StaffTone& t) { return t.slot == slot; });
    if (mark == marked.end()) continue;
    if (const int at = OctaveMarkSlot(slot, NearestTakenAbove(slot, taken)); at >= kSlotFirstMusic && NoteFits(at, mode)) {
      PutSymbol(Cell(at), mark->mark, ImportPlacement.Column, ImportPlacement.Row);
      slots.push_back(at);
    }
  }
}

// The triplet's arc marks: its pair number and count on the first part,
// the same pair on the last, after the marks of a tie the part ends. A
// part that is a chord opens the triplet on its top note and closes it on
// its bottom one, the first and the last the players time in the column,
// so that every note of the chord is timed within the triplet.
void MarkTriplet(const MidiEventNode& node, int top, int bottom) {
  std::int32_t& pair = ImportPlacement.OpenTripletPair;
  if (node.Triplet == kGroupFirst) {
    pair = NextImportArcPair();
    if (pair == 0) return;
    Cell(top).CellText += ArcText(kTupletHead, pair);
    Cell(top).TupletNumber = node.TupletNotes;
  } else if (node.Triplet == kGroupLast && pair != 0) {
    Cell(bottom).CellText += ArcText(kTupletTail, pair);
    pair = 0;
  }
}

// The triplet's marks on the notes of the chord just written.
void MarkChordTriplet(const MidiEventNode& main) {
  int top = kSlotLastMusic + 1, bottom = kSlotFirstMusic - 1;
  for (const int slot : ImportPlacement.LastNoteSlots)
    if (Cell(slot).SymbolCode == kCodeStaffNote) {
      top = std::min(top, slot);
      bottom = std::max(bottom, slot);
    }
  if (top <= bottom) MarkTriplet(main, top, bottom);
}

// Turns the stems of one staff row: each column's chord, then the beam
// groups, the bar the row leaves open beamed and all fitted to the
// drawer's reach first, in the order of their last notes, each turning
// as one. A group
// reaches back only to columns whose chords are turned, so turning every
// chord first gives what turning column by column would.
void TurnRowStems(int row) {
  GroupOpenBarAtRowEnd(row);
  FitImportedBeamsToReach(row);
  // Each column's chord from the row's notes, from the top of the staff
  // down. The groups are searched in the same notes: only the stem flags
  // change below, never which notes there are or their roles.
  struct Note {
    int column, slot;
  };
  thread_local std::vector<Note> heads, groupEnds;
  thread_local RowStaffNotes rowNotes;
  rowNotes.Collect(row);
  groupEnds.clear();
  const int lastColumn = std::min(ColumnCount, ScoreGrid.ColHi());
  for (int c = std::max(FirstColumn, ScoreGrid.ColLo()); c <= lastColumn; ++c) {
    // Only columns that hold symbols can hold notes.
    if (rowNotes.Empty(c)) continue;
    heads.clear();
    int top = 0, bottom = 0, notes = 0;  // the chord's stem ends
    for (const RowStaffNotes::Note& note : rowNotes.InColumn(c)) {
      const ScoreCell& cell = *note.cell;
      if (cell.BeamRole == beam_role::kLast) groupEnds.push_back({c, note.slot});
      if (!IsChordHead(cell, voice_mode::kFree)) continue;
      heads.push_back({c, note.slot});
      if (cell.NoteKind() == kStaffRestKind) continue;
      if (notes++ == 0) top = note.slot;
      bottom = note.slot;
    }
    if (notes == 0) continue;
    const std::uint8_t down = StemsDownByFarthestNote(top, bottom) ? 1 : 0;
    for (const Note& head : heads) ScoreGrid.At(head.column, head.slot, row).StemFlag = down;
  }
  std::vector<BeamMember> group;
  for (const Note& end : groupEnds) {
    CollectBeamGroup(end.column, end.slot, rowNotes, group);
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

// The grace notes written before a chord: those of all its tones, the last
// few of them where a chord gathered more than a note leads in with, so
// that its grace notes keep to a row.
std::vector<int> ShownGraceKeys(const ImportedChord& chord) {
  std::vector<int> keys = GraceKeysOf(chord);
  if (keys.size() > kMostGraces) keys.erase(keys.begin(), keys.end() - static_cast<std::ptrdiff_t>(kMostGraces));
  return keys;
}

// The grace notes before the chord, a column each in the columns the
// layout left free before it: a single one an eighth with its stroke,
// more a beamed group of sixteenths, small and with stems up. A grace note
// the staff cannot show even an octave away is left out. Returns how many
// the row holds.
int WriteGraceNotes(const ImportedChord& chord, int clef) {
  const std::vector<int> keys = ShownGraceKeys(chord);
  const int count = static_cast<int>(keys.size());
  const int row = ImportPlacement.Row;
  int written = 0;
  for (int k = 0; k < count; ++k) {
    const int column = ImportPlacement.Column - count + k;
    const std::optional<StaffTone> tone =
        StaffToneOf(clef, MidiImport.ImportKeySharps, keys[static_cast<std::size_t>(k)],
                    GraceLean(keys, static_cast<std::size_t>(k), chord.Main->Key));
    if (column < FirstNoteColumn || !tone || tone->mark != 0) continue;
    ++written;
    ScoreCell& cell = ScoreGrid.At(column, tone->slot, row);
    PutSymbol(cell, kCodeStaffNote, column, row);
    cell.NoteKind() = kStaffNoteKind;
    cell.AccidentalCode = static_cast<std::int16_t>(tone->accidental);
    cell.ValueCode = count == 1 ? 24 : 48;
    cell.DotCount = 0;
    cell.VoiceMode = voice_mode::kGrace;
    const int role = count == 1 ? beam_role::kNone
                     : k == 0   ? beam_role::kFirst
                     : k + 1 == count ? beam_role::kLast
                                      : beam_role::kInner;
    cell.BeamRole = static_cast<std::uint8_t>(role);
  }
  return written;
}

// Called as a track's node is placed: the row the track leaves has its
// stems turned and its accidentals settled, with the rows of the voice
// before it, once the voice's last track leaves it: a staff's upper
// melody is written before its lower one.
void FinishRowLeft(int track) {
  std::vector<int>& open = ImportPlacement.OpenRowOfTrack;
  if (open.size() <= static_cast<std::size_t>(track)) open.resize(static_cast<std::size_t>(track) + 1, -1);
  int& row = open[static_cast<std::size_t>(track)];
  if (row == ImportPlacement.Row) return;
  const bool last = LastTrackOfVoice(track);
  if (row >= 0 && last) TurnRowStems(row);
  row = ImportPlacement.Row;
  if (last) SettleImportedRowsBefore(ImportVoiceOfTrack(track), row);
}

}  // namespace

void PlaceImportedNote(const ImportedChord& chord, int track) {
  const MidiEventNode& main = *chord.Main;
  std::uint8_t valueCode = 0, dots = 0;
  if (!StartImportedNode(main, track, valueCode, dots)) return;
  FinishRowLeft(track);
  const int mode = std::max(voice_mode::kFree, ImportedMelodyMode(track, ImportPlacement.NodeStartTick));
  const bool continuation = main.TiePart == kTieLast || main.TiePart == kTieMiddle;
  const int voice = ImportVoiceOfTrack(track);
  const int clef = ImportedClefOfRow(voice, ImportPlacement.Row);
  const int shift = SlotsBetweenClefs(ImportedClefOfRow(voice, ImportPlacement.LastNoteRow), clef);
  if (continuation && ContinueTiedChord(valueCode, dots, main.TiePart == kTieLast, mode, PlaceOfHeldPart(shift))) {
    // A note held into a triplet is its first part.
    MarkChordTriplet(main);
  } else {
    const int graces = WriteGraceNotes(chord, clef);
    // A note's later part cut short is no note left out.
    const bool strikes = ImportPlacement.NodeStrikes;
    if (strikes) {
      CountImportedNotesWritten(graces);
      LeaveOutImportedNotes(ImportLeftOut::NoRoom, static_cast<int>(GraceKeysOf(chord).size()) - graces);
    }
    bool any = false;
    std::vector<StaffTone> marked;
    std::vector<int>& slots = ImportPlacement.LastNoteSlots;
    slots.clear();
    ImportPlacement.TiesOnAfterChord.clear();
    auto place = [&](const MidiEventNode& node) {
      std::optional<StaffTone> tone = ImportedToneOf(clef, main, node);
      // A part of a note tied over stands where the other end of its tie,
      // written before it on the row, does.
      for (const std::uint32_t tie : {node.TieFrom, node.TieOn})
        if (tone && tie != 0 && TieLink(tie).Row == ImportPlacement.Row) {
          tone->slot = TieLink(tie).Slot;
          tone->accidental = TieLink(tie).Accidental;
          break;
        }
      if (!tone || !NoteFits(tone->slot, mode)) {
        if (strikes) LeaveOutImportedNotes(tone ? ImportLeftOut::NoRoom : ImportLeftOut::OutOfRange, 1);
        return;
      }
      if (strikes) CountImportedNotesWritten(1);
      ScoreCell& cell = WriteStaffCell(tone->slot, kStaffNoteKind, tone->accidental, valueCode, dots, mode);
      slots.push_back(tone->slot);
      if (tone->mark != 0) marked.push_back(*tone);
      if (node.TieFrom != 0) cell.CellText = TieLinkEnd(node.TieFrom, kTieTail, tone->slot, tone->accidental);
      if (main.TiePart == kTieFirst) {
        if (const std::int32_t pair = NextImportArcPair(); pair != 0) {
          TiePairOfSlot[static_cast<std::size_t>(tone->slot - kSlotFirstMusic)] = pair;
          Cell(tone->slot).CellText += ArcText(kTieHead, pair);
        }
        if (node.TieOn != 0) ImportPlacement.TiesOnAfterChord.emplace_back(tone->slot, node.TieOn);
      } else if (node.TieOn != 0) {
        Cell(tone->slot).CellText += TieLinkEnd(node.TieOn, kTieHead, tone->slot, tone->accidental);
      }
      if (&node == &main) cell.BeamRole = BeamRoleOfGroup(main.Group);
      any = true;
    };
    for (const MidiEventNode* tone : chord.Tones) place(*tone);
    place(main);
    // After the ties' marks: a triplet's last part may begin a tie.
    MarkChordTriplet(main);
    std::sort(slots.begin(), slots.end());
    WriteOctaveMarks(marked, mode, slots);
    std::sort(slots.begin(), slots.end());
    // A chord no key of which the staff can show stands as a rest.
    if (!any) {
      int slot = 0;
      WriteStaffRest(valueCode, dots, mode, slot);
      MarkTriplet(main, slot, slot);
    }
  }
  AdvanceImportTrack(main, track, valueCode, dots, true);
}

void PlaceImportedRest(const MidiEventNode& rest, int track) {
  std::uint8_t valueCode = 0, dots = 0;
  // A pickup bar shows only its own music, as an engraver writes it; the
  // beats before it keep their time on the track.
  if (rest.BeforeMusic) {
    ImportWrittenValue(rest, valueCode, dots);
    AdvanceImportTrack(rest, track, valueCode, dots, false);
    return;
  }
  if (!StartImportedNode(rest, track, valueCode, dots)) return;
  FinishRowLeft(track);
  // A melody resting through a bar in which the other one plays writes
  // nothing there; the time goes on.
  if (const int mode = ImportedMelodyMode(track, ImportPlacement.NodeStartTick); mode >= 0) {
    int slot = 0;
    WriteStaffRest(valueCode, dots, mode, slot);
    MarkTriplet(rest, slot, slot);
  }
  AdvanceImportTrack(rest, track, valueCode, dots, false);
}

void PlaceImportedBarLine(std::int64_t position, int track, std::int16_t code) {
  const int voice = ImportVoiceOfTrack(track);
  const auto [row, column] = PlaceForTime(MidiImport.Timing, position, voice);
  if (!ScoreGrid.InRange(column, kSlotBarLine, row) || !ImportLineHeld(row, voice)) return;
  PutSymbol(ScoreGrid.At(column, kSlotBarLine, row), code, column, row);
  if (column > FirstNoteColumn && IsStaffLine(row) != 0) GroupImportedBar(column, row);
}

namespace {

// The tracks walked as the placement walks them, without writing: the
// track position of each chord and rest and of each bar line, and whether
// a sign is written to the chord once the bar's accidentals are settled.
class LayoutWalk : public ImportTrackWalk {
 public:
  // Where every voice writes its notes, rests and bar lines.
  std::vector<StaffLayoutEvent> Events(const std::vector<ImportTrack>& tracks) {
    events_.clear();
    Walk(tracks);
    return std::move(events_);
  }

 protected:
  void StartTrack(std::size_t track) override {
    track_ = static_cast<int>(track);
    clef_ = VoiceKeyCodes.at(static_cast<std::size_t>(ImportVoiceOfTrack(track_)));
    held_.fill(-1);
    read_.fill(-1);
  }

  void Chord(std::int64_t at, const std::vector<const MidiEventNode*>& tones, const MidiEventNode& main) override {
    StaffLayoutEvent event;
    event.Position = at;
    ImportedChord chord;
    chord.Tones = tones;
    chord.Main = &main;
    const std::vector<int> graces = ShownGraceKeys(chord);
    event.Graces = static_cast<int>(graces.size());
    for (std::size_t k = 0; k < graces.size(); ++k) {
      const std::optional<StaffTone> tone =
          StaffToneOf(clef_, MidiImport.ImportKeySharps, graces[k], GraceLean(graces, k, main.Key));
      if (tone && tone->mark == 0) event.GraceSigned = Shown(*tone, graces[k], true) || event.GraceSigned;
    }
    // Each written note once: where it stands, and whether it shows a sign.
    slots_.clear();
    const auto note = [&](const MidiEventNode& node) {
      const std::optional<StaffTone> tone = ImportedToneOf(clef_, main, node);
      if (!tone) return;
      slots_.push_back(tone->slot);
      event.Signed = Shown(*tone, node.Key, false) || event.Signed;
    };
    for (const MidiEventNode* tone : tones) note(*tone);
    note(main);
    event.Second = SecondHeadSide(ImportedMelodyMode(track_, StartTick()));
    std::uint8_t valueCode = 0, dots = 0;
    ImportWrittenValue(main, valueCode, dots);
    event.Dotted = dots > 0;
    event.End = WrittenEnd(at, main, valueCode, dots);
    events_.push_back(event);
  }

  // The rests before a pickup are not written on staves, nor those of a
  // melody resting while the other plays.
  void Rest(std::int64_t at, const MidiEventNode& rest) override {
    if (rest.BeforeMusic || ImportedMelodyMode(track_, StartTick()) < 0) return;
    StaffLayoutEvent event;
    event.Position = at;
    std::uint8_t valueCode = 0, dots = 0;
    ImportWrittenValue(rest, valueCode, dots);
    event.End = WrittenEnd(at, rest, valueCode, dots);
    events_.push_back(event);
  }

  void BarLine(std::int64_t at) override {
    events_.push_back({at, true});
    held_.fill(-1);
    read_.fill(-1);
  }

 private:
  // Where a chord with two notes a step apart has the head set beside the
  // stem: right (+1) of an up stem, left (-1) of a down stem as the chord's
  // voice mode or its notes turn it; 0 for a chord without such notes.
  // Sorts the chord's slots.
  int SecondHeadSide(int mode) {
    if (slots_.size() < 2) return 0;
    std::sort(slots_.begin(), slots_.end());
    if (std::adjacent_find(slots_.begin(), slots_.end(), [](int a, int b) { return b - a == 1; }) == slots_.end())
      return 0;
    if (mode == voice_mode::kUpper || mode == voice_mode::kLower) return mode == voice_mode::kLower ? -1 : 1;
    return StemsDownByFarthestNote(slots_.front(), slots_.back()) ? -1 : 1;
  }

  // A written tone shows a sign when what it plays differs from what its
  // slot plays at that point of the bar: the key's note, or the key last
  // written on the slot in the bar; or from what a reader, who counts the
  // grace notes too, reads there (midi/ImportAccidentals.h). A grace note
  // shows one for the reader alone.
  bool Shown(const StaffTone& tone, int key, bool grace) {
    const std::size_t at = static_cast<std::size_t>(tone.slot - kSlotFirstMusic);
    const auto differs = [&](int written) { return written >= 0 ? written != key : tone.accidental != 0; };
    const bool shown = differs(read_[at]) || (!grace && differs(held_[at]));
    read_[at] = key;
    if (!grace) held_[at] = key;
    return shown;
  }

  // A row's part of a bar lasts as long as its longest melody: a value
  // running on past the row's end would put the bar's notes on the next
  // row late. The parts of a triplet are kept on one line.
  static std::int64_t WrittenEnd(std::int64_t at, const MidiEventNode& node, std::uint8_t valueCode, std::uint8_t dots) {
    const bool groupGoesOn = node.Triplet == kGroupFirst || node.Triplet == kGroupInside;
    return at + static_cast<std::int64_t>(std::ceil(ImportedNodeColumns(node, valueCode, dots) - 1e-9)) +
           (groupGoesOn ? 1 : 0);
  }

  int track_ = 0;
  int clef_ = 0;
  std::vector<StaffLayoutEvent> events_;
  std::vector<int> slots_;
  std::array<int, kSlotLastMusic - kSlotFirstMusic + 1> held_{}, read_{};
};

}  // namespace

void ChooseStaffImportColumns(bool spacedOnPage) {
  FindImportedMelodyBars(MidiImport.Tracks, MidiImport.Timing);
  // Before the lines are known every line is written in its voice's clef.
  MidiImport.RowClefs.clear();
  PrepareImportedTones(MidiImport.Tracks);
  ImportTiming& timing = MidiImport.Timing;
  timing.PositionsPerSixteenth = kStaffPositionsPerSixteenth;
  StaffLayoutRoom room;
  room.PositionsPerSixteenth = timing.PositionsPerSixteenth;
  room.BeatPositions = std::max(1, RoundHalfEven(4.0 * timing.PositionsPerSixteenth * timing.BeatTicks /
                                                 std::max(1, timing.TicksPerQuarter)));
  room.LastColumn = ColumnCount - 1 - FirstNoteColumn;
  room.FirstLineLead = timing.LeadColumns;
  room.SpacedOnPage = spacedOnPage;
  // The columns of a later system, whose head holds no time signature.
  room.ColumnTwips = ColumnWidth(VoicesPerSystem());
  const std::vector<StaffLayoutEvent> events = LayoutWalk().Events(MidiImport.Tracks);
  timing.Stops = LayOutStaffImport(events, room);
  // A rest or note that runs on over a break inside a bar is written in
  // two parts, one each side, and its tones are found again.
  const bool cut = CutValuesAtLineBreaks(MidiImport.Tracks, timing.Stops, events);
  // The layout needs no clef: signs, dots and seconds stand alike on any
  // staff. With the lines known, each takes its clef; the passages under
  // octave lines change only where a line takes a clef not its voice's.
  if (ChooseImportedRowClefs(MidiImport.Tracks) || cut) PrepareImportedTones(MidiImport.Tracks);
}

void SetImportedStemDirections() {
  for (const int row : ImportPlacement.OpenRowOfTrack)
    if (row >= 0) TurnRowStems(row);
  ImportPlacement.OpenRowOfTrack.clear();
  ForgetImportedTones();
  ForgetImportedMelodyBars();
}

}  // namespace lor
