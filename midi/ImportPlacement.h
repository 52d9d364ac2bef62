// MIDI import: where each kept track is written. A note stands at the
// track position of its time, a bar's sixteenths (times
// PositionsPerSixteenth) and then its bar line's sixteenth from the bar's
// start, so the bars of all voices line up; a full line wraps to the
// voice's row in the next system. On numbered rows a position is a
// column, and a note between two positions (a thirty-second) stands in a
// column of its own after its position's (ImportTiming::SubColumns); on
// staves the columns of the positions come from the layout
// (midi/StaffImportLayout.h): the columns are room, what plays is each
// note's written value. Every track ends with the final bar after its last
// note or rest, also in a bar left short. Both programs place the tracks
// this way; Lornum writes numbered notes instead of staff notes when row 0
// is numbered.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/ScoreCell.h"
#include "midi/MidiEventRing.h"
#include "midi/MidiImport.h"

namespace lor {

// Why a note of the file is not written: its bar is crowded past the
// columns its row has, its column holds no more notes (a chord past the
// tones a column takes, a key the other melody of the staff holds), the
// notation has no place for its key, or the score's rows ran out.
enum class ImportLeftOut { Crowded, NoRoom, OutOfRange, ScoreFull };
inline constexpr int kImportLeftOutReasons = 4;

// The notes left out for one reason, and the time of the first (ticks of
// its track).
struct ImportNotesLeftOut {
  int Notes = 0;
  std::int64_t FirstTick = -1;
};

// A tie between two parts of a note tied over (MidiEventNode::TieOn and
// TieFrom), whose ends may stand in the two melodies of a staff: its pair
// number, and once one end is written, where it stands, which the other
// end takes on the same row, so that the tie joins one slot.
struct ImportTieLink {
  std::int32_t Pair = 0;
  int Row = -1;
  int Slot = 0;
  int Accidental = 0;
};

struct ImportPlacementState {
  // Per kept track, in sixteenths and bar columns; a part of a triplet moves
  // it by a third of a column less, so a bar keeps its width. Each node
  // starts at the position of its time (ImportPositionOfTick).
  std::vector<double> TrackPosition;
  // Where the node being written starts and ends, in ticks from its
  // track's start; where the longest track ends, which every voice's final
  // bar closes.
  std::int64_t NodeStartTick = 0;
  std::int64_t NodeEndTick = 0;
  std::int64_t PieceEndTick = 0;
  int Column = 0;                            // ImportColumn: the cell being written
  int Row = 0;                               // ImportRow
  int LastNoteColumn = 0;                    // the last note with a length, whose chord a tie continues
  int LastNoteRow = 0;
  // Per track, the cell (row, column) of the node it wrote last.
  std::vector<std::pair<int, int>> LastCellOfTrack;
  // On staves, the slots that chord took: its notes and octave marks,
  // apart from the other melody's notes in its column.
  std::vector<int> LastNoteSlots;
  // The notes of that chord a tie goes on from once the chord, written in
  // tied parts, ends: their slots and ties (MidiEventNode::TieOn).
  std::vector<std::pair<int, std::uint32_t>> TiesOnAfterChord;
  // The ties of notes tied over, by number.
  std::vector<ImportTieLink> TieLinks;
  // The rows ran out: the voices (a bit each) whose later music was not
  // written, and the time of the first node left out (ticks of its track).
  bool ScoreFull = false;
  std::uint32_t VoicesLeftOut = 0;
  std::int64_t FirstTickLeftOut = -1;
  // The notes the walk could not write, by reason (ImportLeftOut); the
  // notes the chord being written strikes, one a key; the node last
  // started, whose later parts are no notes of their own.
  std::array<ImportNotesLeftOut, kImportLeftOutReasons> NotesLeftOut{};
  // The times (ticks of its track) of every note written or counted left
  // out, one a note: what the file's notes not among them were lost to.
  std::vector<std::int64_t> NoteTicksTold;
  int NotesOfChord = 0;
  const MidiEventNode* NodeStarted = nullptr;
  // The node being written strikes its notes: the first part of a note,
  // or a later one whose parts before were all left out; the placement
  // counts the notes it writes of such a node (CountImportedNotesWritten).
  bool NodeStrikes = false;
  // Per kept track, whether the note being written was left out so far.
  std::vector<bool> NoteCutOfTrack;
  std::int32_t OpenTripletPair = 0;          // pair number of the triplet begun on a staff row
  bool ArcPairsUsedUp = false;               // ties or triplets were left out: no pair number was free
  // Per kept track, the staff row its notes are being written into, whose
  // stems are turned and accidentals settled once the track moves on; -1
  // before its first note.
  std::vector<int> OpenRowOfTrack;
  // Per staff row, the time of its bar written up to the row's end, on it
  // and on the voice's rows before: what a row that goes on with the bar
  // counts its beats from (midi/StaffImportBarBeams.cpp). Rows are left in
  // order, each once its notes are all written.
  std::vector<double> HeldAtRowEnd;
};
inline ImportPlacementState ImportPlacement;

// The tie pair number of the last tie head written in each staff slot -3..44.
inline std::array<std::int32_t, kSlotLastMusic - kSlotFirstMusic + 1> TiePairOfSlot{};

// Writes every kept track from an empty placement state: each chord (a
// note with the chord tones, the zero-length notes before it) goes to
// `note`, each rest to `rest`, but a rest too short to write only brings
// the bar line after it.
void WalkImportedTracks(void (*note)(const ImportedChord& chord, int track),
                        void (*rest)(const MidiEventNode& rest, int track));

// Before a node is written: the cell of its track's position
// (ImportPlacement.Column / Row), the score grown by 16 rows when it lies
// below the last row, and the value and dots the node is written with:
// those of its length, or for a part of a beat (or two beats) in three
// those of half the beat (or of the beat), under a triplet mark. False,
// with nothing to write, when the score cannot grow to hold the node's
// line for every voice (ImportLineHeld), or when the node's bar has no
// column left for it; a note's chord left out so is counted in
// NotesLeftOut.
bool StartImportedNode(const MidiEventNode& node, int track, std::uint8_t& valueCode, std::uint8_t& dots);

// Notes of the node being written that are left out for that reason.
void LeaveOutImportedNotes(ImportLeftOut why, int notes);
// Notes of the node being written (chord tones, grace notes) that the score now holds.
void CountImportedNotesWritten(int notes);

// The whole track position of the cell a node at that track position is written in.
std::int64_t ImportCellPosition(double trackPosition);

// The track position of a time of a track (ticks from its start): every
// bar takes the positions of its length and of its bar line, so the bars
// of all voices line up whatever each voice writes within them.
double ImportPositionOfTick(std::int64_t tick);
// The track position of the bar line after a node that ends at `tick`:
// the end of its bar, or where a last bar left short ends.
std::int64_t ImportBarLinePosition(std::int64_t tick);
// Where the analysed tracks end: the ticks of the longest.
std::int64_t ImportedPieceEnd(const std::vector<ImportTrack>& tracks);

// The value and dots a node is written with (see StartImportedNode).
void ImportWrittenValue(const MidiEventNode& node, std::uint8_t& valueCode, std::uint8_t& dots);

// Track positions a node written with that value and dots takes.
double ImportedNodeColumns(const MidiEventNode& node, std::uint8_t valueCode, std::uint8_t dots);

// Whether the score holds the line of a voice's row for every voice: the
// row of its system's last voice lies within the rows the score may grow
// to. The voices of a line the score cannot hold all stop before it.
bool ImportLineHeld(int row, int voice);

// A rest too short to write (below a sixty-fourth on staves, a
// thirty-second on numbered rows): a sliver left by quantising. A part of
// a triplet is none: a thirty-second triplet's rest is written.
bool IsImportSliver(const MidiEventNode& rest);

// A bar line follows the node: it ends a bar, or it is the track's last.
bool EndsWithBar(const MidiEventNode& node);
// The code of that bar line: the final bar after the track's last node.
std::int16_t BarCodeAfter(const MidiEventNode& node);

// The beam role (1 first, 2 inside, 3 last, 0 none) of a beat-group mark.
std::uint8_t BeamRoleOfGroup(std::uint8_t group);

// A new pair number for a tie or triplet; 0 (and ArcPairsUsedUp) when all are taken.
std::int32_t NextImportArcPair();

// After a note or rest of the value and dots: the track moves on, and a bar
// line follows when the node ends a bar.
void AdvanceImportTrack(const MidiEventNode& node, int track, std::uint8_t valueCode, std::uint8_t dots, bool note);


}  // namespace lor
