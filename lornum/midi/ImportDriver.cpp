// MIDI import driver of Lornum (`ImportMidiToScore`, `SetUpImportVoices`,
// `ConvertMidiTracks`): the analysed tracks become voices of a new score,
// written as numbered notes, or as staff notes when the first voice is
// drawn on a staff.
#include "core/Helpers.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "lornum/midi/ImportPlacement.h"
#include "lornum/midi/ImportScale.h"
#include "lornum/midi/NumberedImportPlacement.h"
#include "marks/KeyTables.h"
#include "marks/MarksTexts.h"
#include "marks/Occupancy.h"
#include "midi/ImportVoices.h"
#include "midi/MidiImport.h"
#include "midi/MidiImportState.h"
#include "midi/MidiImportTexts.h"
#include "midi/TrackAnalysis.h"
#include "platform/Dialogs.h"
#include "core/PageGeometry.h"

namespace lor {

namespace {

bool RowZeroIsStaff() { return IsStaffLine(0) != 0; }

int ImportVoiceCount() { return static_cast<int>(MidiImport.Tracks.size()); }

// The key of the numbered rows: the chosen one, else the file's, else the
// key that best fits the first voice's notes.
int NumberedImportKey() {
  const MidiImportState& m = MidiImport;
  if (m.Options.KeyChosen) return m.Options.KeyIndex;
  if (m.Info.KeyFromFile) return m.Info.KeyIndex;
  return lornum::GuessKeyFromNotes();
}

void WriteNumberedHeadCells() {
  const int key = MidiImport.CurrentKeyIndex;
  for (int row = 0; row < ImportVoiceCount(); ++row) {
    ScoreCell& head = ScoreGrid.At(FirstColumn, kHeadCellSlot, row);
    PutSymbol(head, kCodeKeySignature, FirstColumn, row);
    head.DegreeBit = static_cast<std::uint8_t>(key);
    KeyOffset.at(static_cast<std::size_t>(row) + 1) = key - 2;
  }
}

}  // namespace

bool ImportMidiToScore() {
  const std::int64_t longest = LongestNoteTrack();
  CompactNoteTracks();
  if (MidiImport.Tracks.empty()) {
    MsgBox(MsgMidiUnsupported, vbOKOnly, MsgMidiErrorTitle);
    return false;
  }
  AnalyseMidiTracks(longest);
  PrepareImportedScore();
  SetUpImportVoices();
  ConvertMidiTracks();
  if (RowZeroIsStaff()) ApplyImportedKey();
  FinishImportedScore();
  if (lornum::Placement.ScoreFull) MsgBox(MsgMidiScoreFull, vbOKOnly | vbExclamation);
  if (lornum::Placement.ArcPairsUsedUp) MsgBox(MsgArcPairsUsedUp, vbOKOnly | vbExclamation);
  return true;
}

void SetUpImportVoices() {
  const int voices = ImportVoiceCount();
  Settings[si::VoiceCount] = static_cast<float>(voices);
  ApplyImportTempo();
  for (int v = 0; v < voices; ++v) {
    SetImportDrumVoice(v);
    SetImportVoiceProgram(MidiImport.Tracks[static_cast<std::size_t>(v)].Program, v);
  }
  if (RowZeroIsStaff()) {
    ChooseTrackClefs();
    ApplyImportedKey();
    return;
  }
  MidiImport.CurrentKeyIndex = NumberedImportKey();
  WriteNumberedHeadCells();
  lornum::BuildScaleTable(MidiImport.CurrentKeyIndex);
}

void ConvertMidiTracks() {
  const bool staff = RowZeroIsStaff();
  const int voices = ImportVoiceCount();
  const double sliver = MidiImport.Timing.TicksPerQuarter / 8.0;
  lornum::ResetPlacement(voices);
  ImportedChord chord;
  for (int t = 0; t < voices; ++t) {
    chord.Tones.clear();
    const MidiEventRing& ring = MidiImport.Tracks[static_cast<std::size_t>(t)].Events;
    for (const MidiEventNode* node = ring.Head().Next; !node->IsHead(); node = node->Next) {
      if (node->Kind == kMidiNote) {
        if (node->Ticks == 0) {
          chord.Tones.push_back(node);
          continue;
        }
        chord.Main = node;
        if (staff) PlaceImportedNote(chord, t);
        else lornum::PlaceImportedNoteNumbered(chord, t);
        chord.Tones.clear();
      } else if (node->Ticks != 0) {
        // Chord tones with no note after them have nothing to sound with.
        chord.Tones.clear();
        if (node->Ticks < sliver) lornum::SkipSliver(*node, t);
        else if (staff) PlaceImportedRest(*node, t);
        else lornum::PlaceImportedRestNumbered(*node, t);
      }
    }
  }
}

}  // namespace lor
