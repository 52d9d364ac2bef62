#include "lornum/midi/NumberedImportPlacement.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Occupancy.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "dialogs/marksdialogs/GraceGroupEdits.h"
#include "edit/CellWriters.h"
#include "lornum/midi/ImportScale.h"
#include "midi/ImportLengths.h"
#include "midi/ImportPlacement.h"
#include "midi/ImportSpelling.h"
#include "midi/MidiImportState.h"
#include "platform/Rounding.h"

namespace lor::lornum {

namespace {

constexpr int kMelodySlot = 23;
constexpr const char* kTieHeadText = "延音头";
constexpr const char* kTieTailText = "延音尾";
constexpr const char* kTripletHeadText = "357头";
constexpr const char* kTripletTailText = "357尾";
constexpr int kTripletStartSlot = kMelodySlot + 1;
// A grace group: the slots of its mark and of its digits.
constexpr int kGraceMarkSlot = 20;
constexpr int kGraceDigitSlot = 21;
constexpr std::size_t kNumberedGraces = 4;

ScoreCell& Cell(int slot) { return ScoreGrid.At(ImportPlacement.Column, slot, ImportPlacement.Row); }

void PutCode(int slot, std::int16_t code) { PutSymbol(Cell(slot), code, ImportPlacement.Column, ImportPlacement.Row); }

bool IsDegree(std::uint8_t degree) { return degree != 0 && degree != kRestDegreeBit; }


// A tone as the key spells it (marks/PitchSpelling.h): its degree, with a
// sharp or a flat where the key's degree is not the note played, and the
// octave mark of that degree.
void WriteTone(int slot, int key, SpellingLean lean, std::uint8_t valueCode, std::uint8_t dots, bool tieHead) {
  const NumberedSpelling spelled = SpellImportedTone(key, lean);
  PutCode(slot, kCodeNumberedNote);
  ScoreCell& cell = Cell(slot);
  cell.DegreeBit = static_cast<std::uint8_t>(1 << spelled.degree);
  cell.AccidentalCode = spelled.sign > 0 ? kNoteSharp : spelled.sign < 0 ? kNoteFlat : 0;
  cell.ValueCode = valueCode;
  cell.DotCount = dots;
  if (tieHead) cell.CellText = kTieHeadText;
  const NumberedOctave octave = NumberedOctaveOfKey(spelled.degreePitch, MidiImport.CurrentKeyIndex);
  if (octave.mark != 0) PutCode(slot - 1, octave.mark);
  if (octave.away != 0) PutCode(slot - kNumberedOctaveMarkRise, octave.away);
}

// The held part of a tied chord: the chord of the last note again, with
// its octave marks and the new value, and the tie's end when this is its
// last part. False when there is no chord to carry on.
bool ContinueTiedChord(std::uint8_t valueCode, std::uint8_t dots, bool lastPart) {
  bool any = false;
  for (const int slot : {23, 17, 11, 5}) {
    const ScoreCell& before = ScoreGrid.Get(ImportPlacement.LastNoteColumn, slot, ImportPlacement.LastNoteRow);
    if (before.SymbolCode != kCodeNumberedNote || !IsDegree(before.DegreeBit)) continue;
    PutCode(slot, before.SymbolCode);
    ScoreCell& cell = Cell(slot);
    cell.AccidentalCode = before.AccidentalCode;
    cell.DegreeBit = before.DegreeBit;
    cell.ValueCode = valueCode;
    cell.DotCount = dots;
    if (lastPart) cell.CellText = kTieTailText;
    const ScoreCell& markBefore = ScoreGrid.Get(ImportPlacement.LastNoteColumn, slot - 1, ImportPlacement.LastNoteRow);
    if (markBefore.SymbolCode != 0) PutCode(slot - 1, markBefore.SymbolCode);
    Cell(slot - 1).ExtraValue = markBefore.ExtraValue;
    const std::int16_t away =
        ScoreGrid.Get(ImportPlacement.LastNoteColumn, slot - kNumberedOctaveMarkRise, ImportPlacement.LastNoteRow)
            .SymbolCode;
    if (away == kCodeOctaveUpMark || away == kCodeOctaveDownMark) PutCode(slot - kNumberedOctaveMarkRise, away);
    any = true;
  }
  return any;
}

// The grace notes before the chord as the numbered page writes them: the
// mark "before the note" (93) in the note's column, the grace digits in
// slot 21 of the columns beside it (the first left, the second right), the
// third and fourth in slot 19 of the same columns, each with its sign and
// its octave mark above, and their underlines (one for a single grace note, two for
// more) in slot 21 of the note's column. The page draws them all before
// the note, in the room the layout left there (NumberedImportRoom.h).
// Returns how many of the grace notes the row holds.
std::size_t WriteGraceDigits(const ImportedChord& chord) {
  const std::vector<int> keys = GraceKeysOf(chord);
  if (keys.empty()) return 0;
  const std::int16_t underline = keys.size() == 1 ? 64 : 65;
  const int column = ImportPlacement.Column, row = ImportPlacement.Row;
  std::size_t k = 0;
  for (; k < keys.size() && k < kNumberedGraces; ++k) {
    const int at = k % 2 == 0 ? column - 1 : column + 1;
    const int slot = k < 2 ? kGraceDigitSlot : kGraceDigitSlot - 2;
    if (at < FirstNoteColumn || !ScoreGrid.InRange(at, slot, row)) break;
    ScoreCell& digit = ScoreGrid.At(at, slot, row);
    // A digit goes where nothing else is kept (the second grace note of a
    // note two columns before stands where this note's first would): the
    // page reads the digits in order and stops at the first missing.
    if (digit.SymbolCode != 0 || (k >= 2 && ScoreGrid.Get(at, slot - 1, row).SymbolCode != 0)) break;
    const NumberedSpelling spelled = SpellImportedTone(keys[k], GraceLean(keys, k, chord.Main->Key));
    PutSymbol(digit, kCodeNumberedNote, at, row);
    digit.DegreeBit = static_cast<std::uint8_t>(1 << spelled.degree);
    digit.AccidentalCode = spelled.sign > 0 ? kNoteSharp : spelled.sign < 0 ? kNoteFlat : 0;
    if (const std::int16_t mark = OctaveMarkForKey(spelled.degreePitch, MidiImport.CurrentKeyIndex); mark != 0)
      PutSymbol(ScoreGrid.At(at, slot - 1, row), mark, at, row);
  }
  PutCode(kGraceDigitSlot, underline);
  PutCode(kGraceMarkSlot, kGraceBefore);
  return k;
}

// Jianpu counts a dash as one quarter whatever the note before it: a
// dotted half is the digit and two dashes, and a dotted whole, which no
// one digit with dashes can show, two such tied.
struct NumberedValue {
  std::uint8_t valueCode, dots;
};

std::vector<NumberedValue> NumberedValuesOf(std::uint8_t valueCode, std::uint8_t dots) {
  constexpr std::uint8_t kWhole = 3, kDottedHalf = 4, kHalf = 6;
  if (valueCode == kHalf && dots == 1) return {{kDottedHalf, 0}};
  if (valueCode == kWhole && dots == 1) return {{kDottedHalf, 0}, {kDottedHalf, 0}};
  return {{valueCode, dots}};
}

// The values of `length` sixteenths from `offset` sixteenths into a
// quarter: what reaches the quarter's end, whole quarters (a note's
// digit and dashes up to a whole note, a rest a quarter at a time) and
// what is left.
std::vector<NumberedValue> ValuesFrom(int offset, int length, bool rest) {
  constexpr std::uint8_t kQuarter = 12;
  std::vector<NumberedValue> values;
  const auto part = [&values](int sixteenths) {
    if (sixteenths == 3) values.push_back({24, 1});
    else values.push_back({static_cast<std::uint8_t>(48 / sixteenths), 0});
  };
  int left = length;
  if (offset % 4 != 0) {
    const int head = std::min(left, 4 - offset % 4);
    part(head);
    left -= head;
  }
  for (; left >= 4; left -= rest ? 4 : std::min(16, left / 4 * 4))
    if (rest) values.push_back({kQuarter, 0});
    else part(std::min(16, left / 4 * 4));
  if (left > 0) part(left);
  return values;
}

// The values a note or rest of the value and dots is written with at the
// track's position: in a bar longer than a row, cut where the next line
// starts within it, so that no value runs on past its row's end.
std::vector<NumberedValue> ValuesOnTheRows(std::uint8_t valueCode, std::uint8_t dots, int track, bool rest) {
  const std::vector<NumberedValue> whole =
      rest ? std::vector<NumberedValue>{{valueCode, dots}} : NumberedValuesOf(valueCode, dots);
  const ImportTiming& timing = MidiImport.Timing;
  const double at = ImportPlacement.TrackPosition.at(static_cast<std::size_t>(track));
  const double sixteenths = (48.0 / valueCode) * (dots >= 2 ? 1.75 : dots == 1 ? 1.5 : 1.0);
  const std::int64_t next = NextLineStart(timing, ImportCellPosition(at));
  const double before = static_cast<double>(next) - at, after = sixteenths - before;
  const auto whole16 = [](double x) { return std::abs(x - std::round(x)) < 1e-9; };
  if (next < 0 || before <= 0 || after <= 0 || !whole16(before) || !whole16(after) || timing.TicksPerQuarter <= 0)
    return whole;
  const std::int64_t barPositions = RoundHalfEven(4.0 * timing.BarTicks / timing.TicksPerQuarter) + 1;
  const int intoBar = static_cast<int>(static_cast<std::int64_t>(std::round(at)) % barPositions);
  std::vector<NumberedValue> values = ValuesFrom(intoBar, static_cast<int>(std::round(before)), rest);
  const std::vector<NumberedValue> rowAfter = ValuesFrom(0, static_cast<int>(std::round(after)), rest);
  values.insert(values.end(), rowAfter.begin(), rowAfter.end());
  return values;
}

// The track moves on after one of the values a node is written with; a
// bar line follows the last alone.
void AdvanceByPart(const MidiEventNode& node, bool last, int track, NumberedValue value, bool note) {
  if (last) {
    AdvanceImportTrack(node, track, value.valueCode, value.dots, note);
    return;
  }
  MidiEventNode part;
  part.Kind = node.Kind;
  part.Flag = node.Flag;
  part.Ticks = node.Ticks;
  AdvanceImportTrack(part, track, value.valueCode, value.dots, note);
}

void WriteRest(std::uint8_t valueCode, std::uint8_t dots) {
  PutCode(kMelodySlot, kCodeNumberedNote);
  ScoreCell& cell = Cell(kMelodySlot);
  cell.ExtraValue = 0;
  cell.AccidentalCode = 0;
  cell.DegreeBit = kRestDegreeBit;
  cell.ValueCode = valueCode;
  cell.DotCount = dots;
}

// The triplet marks on the melody slot: the count on the first part.
// A first or last part that begins or ends a tie keeps the tie's text:
// the triplet starts with a start cell below the digit instead, where
// nothing else is kept, or ends with an end cell there.
void MarkTriplet(const MidiEventNode& node) {
  ScoreCell& cell = Cell(kMelodySlot);
  const bool tied = cell.CellText == kTieHeadText || cell.CellText == kTieTailText;
  if (node.Triplet == kGroupFirst && tied) {
    PutCode(kTripletStartSlot, kCodeTupletStart);
    Cell(kTripletStartSlot).TupletNumber = node.TupletNotes;
  } else if (node.Triplet == kGroupFirst) {
    cell.CellText = kTripletHeadText;
    cell.TupletNumber = node.TupletNotes;
  } else if (node.Triplet == kGroupLast && tied) {
    PutCode(kTripletStartSlot, kCodeTupletEnd);
  } else if (node.Triplet == kGroupLast) {
    cell.CellText = kTripletTailText;
  }
}

void PlaceOneRest(const MidiEventNode& rest, int track) {
  std::uint8_t valueCode = 0, dots = 0;
  if (!StartImportedNode(rest, track, valueCode, dots)) return;
  if (rest.Triplet != kGroupNone) {
    WriteRest(valueCode, dots);
    MarkTriplet(rest);
    AdvanceImportTrack(rest, track, valueCode, dots, false);
    return;
  }
  const std::vector<NumberedValue> parts = ValuesOnTheRows(valueCode, dots, track, true);
  for (std::size_t k = 0; k < parts.size(); ++k) {
    if (k > 0 && !StartImportedNode(rest, track, valueCode, dots)) return;
    WriteRest(parts[k].valueCode, parts[k].dots);
    AdvanceByPart(rest, k + 1 == parts.size(), track, parts[k], false);
  }
}

}  // namespace

std::vector<const MidiEventNode*> ChordNotes(const ImportedChord& chord, ChordNotesLeftOut* leftOut) {
  std::vector<const MidiEventNode*> notes(chord.Tones.begin(), chord.Tones.end());
  notes.push_back(chord.Main);
  const auto byKey = [](const MidiEventNode* a, const MidiEventNode* b) { return a->Key < b->Key; };
  std::stable_sort(notes.begin(), notes.end(), byKey);
  notes.erase(std::unique(notes.begin(), notes.end(), [](const MidiEventNode* a, const MidiEventNode* b) { return a->Key == b->Key; }),
              notes.end());
  const std::size_t keys = notes.size();
  notes.erase(std::remove_if(notes.begin(), notes.end(), [](const MidiEventNode* n) { return !IsDegree(DegreeBitForKey(n->Key)); }),
              notes.end());
  const std::size_t written = notes.size();
  if (static_cast<int>(notes.size()) > kNumberedChordTones)
    notes.erase(notes.begin() + 1, notes.end() - (kNumberedChordTones - 1));
  if (leftOut) *leftOut = {static_cast<int>(keys - written), static_cast<int>(written - notes.size())};
  return notes;
}

bool LeftOutBeforePickup(const MidiEventNode& rest) {
  return rest.BeforeMusic && MidiImport.MusicStart < MidiImport.Timing.BarTicks;
}

std::int64_t NumberedFirstPosition() {
  const std::int64_t start = MidiImport.MusicStart;
  if (start <= 0 || start >= MidiImport.Timing.BarTicks) return 0;
  return ImportCellPosition(ImportPositionOfTick(start));
}

void PlaceImportedNoteNumbered(const ImportedChord& chord, int track) {
  const MidiEventNode& main = *chord.Main;
  std::uint8_t valueCode = 0, dots = 0;
  if (!StartImportedNode(main, track, valueCode, dots)) return;
  const std::vector<NumberedValue> parts =
      main.Triplet == kGroupNone ? ValuesOnTheRows(valueCode, dots, track, false) : NumberedValuesOf(valueCode, dots);
  const std::size_t n = parts.size();
  for (std::size_t k = 0; k < n; ++k) {
    if (k > 0 && !StartImportedNode(main, track, valueCode, dots)) return;
    const NumberedValue value = parts[k];
    // The parts of one note are tied: the first starts the tie unless the
    // note goes on from an earlier one, the last ends it unless the note
    // goes on to a later one.
    const bool continuation = k > 0 || main.TiePart == kTieLast || main.TiePart == kTieMiddle;
    const bool tieHead = main.TiePart == kTieFirst || (main.TiePart == kTieNone && n > 1);
    const bool tieTail = k + 1 == n && (main.TiePart == kTieLast || (main.TiePart == kTieNone && n > 1));
    if (!continuation || !ContinueTiedChord(value.valueCode, value.dots, tieTail)) {
      ChordNotesLeftOut leftOut;
      const std::vector<const MidiEventNode*> notes = ChordNotes(chord, &leftOut);
      const std::size_t graces = WriteGraceDigits(chord);
      // A note's later part cut short is no note left out.
      if (k == 0 && ImportPlacement.NodeStrikes) {
        LeaveOutImportedNotes(ImportLeftOut::OutOfRange, leftOut.outOfRange);
        LeaveOutImportedNotes(ImportLeftOut::NoRoom, leftOut.beyondSlots + static_cast<int>(GraceKeysOf(chord).size() - graces));
        CountImportedNotesWritten(static_cast<int>(notes.size() + graces));
      }
      for (std::size_t i = 0; i < notes.size(); ++i)
        WriteTone(kChordSlots[i], notes[i]->Key, ImportedLean(*notes[i]), value.valueCode, value.dots, tieHead);
      if (notes.empty()) WriteRest(value.valueCode, value.dots);
      else Cell(kMelodySlot).BeamRole = BeamRoleOfGroup(main.Group);
    }
    // A note held into a triplet is its first part.
    MarkTriplet(main);
    AdvanceByPart(main, k + 1 == n, track, value, true);
  }
}

void PlaceImportedRestNumbered(const MidiEventNode& rest, int track) {
  // The beats before a pickup keep their time on the track.
  if (LeftOutBeforePickup(rest)) {
    std::uint8_t valueCode = 0, dots = 0;
    ImportWrittenValue(rest, valueCode, dots);
    AdvanceImportTrack(rest, track, valueCode, dots, false);
    return;
  }
  // Jianpu writes silence a beat at a time and never lengthens a rest with
  // a dash ("0 0", never "0 -"): a rest of whole beats that the staff
  // writes as one value is written per beat, a quarter where the metre's
  // beats are longer (a half rest of 2/2 is "0 0").
  const ImportTiming& timing = MidiImport.Timing;
  const std::int32_t beat = timing.Compound ? timing.BeatTicks : timing.TicksPerQuarter;
  if (rest.Triplet == kGroupNone && rest.Ticks > beat && rest.Ticks % beat == 0) {
    MidiEventNode part;
    part.Kind = rest.Kind;
    part.Flag = rest.Flag;
    part.Ticks = beat;
    for (std::int32_t left = rest.Ticks; left > 0; left -= beat) {
      // The last beat ends where the rest does: a bar line follows it as
      // it follows the rest, the final bar at the track's end.
      part.BarAfter = left == beat ? rest.BarAfter : 0;
      part.Next = left == beat ? rest.Next : &part;
      PlaceOneRest(part, track);
    }
    return;
  }
  PlaceOneRest(rest, track);
}

}  // namespace lor::lornum
