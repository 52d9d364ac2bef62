#include "midi/ImportVoices.h"

#include <algorithm>
#include <string>

#include "core/GridGrowth.h"
#include "core/Helpers.h"
#include "core/Initialisation.h"
#include "core/Settings.h"
#include "core/SettingsSet.h"
#include "marks/KeyTables.h"
#include "midi/FileMetres.h"
#include "midi/ImportAccidentals.h"
#include "midi/ImportLengths.h"
#include "midi/ImportPlacement.h"
#include "midi/ImportStaffGroups.h"
#include "midi/MidiImportState.h"
#include "midi/MidiImportTexts.h"
#include "marks/MarksTexts.h"
#include "midi/StaffImportTones.h"
#include "midi/TrackAnalysis.h"
#include "midi/TrackCleaning.h"
#include "platform/Dialogs.h"

namespace lor {

namespace {

constexpr int kImportStartRows = 17;
constexpr std::int32_t kTempoWithoutTempoEvent = 120;

// The time of every note of the kept tracks, as the file gives it.
void RecordNoteTicksOfFile() {
  std::vector<std::int64_t>& ticks = MidiImport.NoteTicksOfFile;
  ticks.clear();
  for (const ImportTrack& t : MidiImport.Tracks) {
    std::int64_t at = t.Events.Head().Ticks;
    for (const MidiEventNode* c = t.Events.Head().Next; !c->IsHead(); at += c->Ticks, c = c->Next)
      if (c->Kind == kMidiNote) ticks.push_back(at);
  }
}

}  // namespace

bool BeginImportedScore(int notation) {
  const std::int64_t lastNoteEnd = EndOfLastNote();
  MidiImport.PercussionLeftOut = std::any_of(MidiImport.Tracks.begin(), MidiImport.Tracks.end(), [](const ImportTrack& t) {
    return t.Percussion && TrackHasNotes(t.Events);
  });
  CompactNoteTracks();
  RecordNoteTicksOfFile();
  if (MidiImport.Tracks.empty()) {
    MsgBox(MsgMidiUnsupported, vbOKOnly, MsgMidiErrorTitle);
    return false;
  }
  // The open score's voices keep nothing of theirs in the new one: every
  // voice takes the notation the import writes.
  ResetVoiceNotation(notation);
  AnalyseMidiTracks(lastNoteEnd);
  ResetScore();
  GrowScoreToRow(kImportStartRows);
  Settings[si::MeterNumerator] = static_cast<float>(MidiImport.MetreNumerator);
  Settings[si::MeterDenominator] = static_cast<float>(MidiImport.MetreDenominator);
  return true;
}

void SetUpImportVoiceTable() {
  Settings[si::VoiceCount] = static_cast<float>(ImportVoiceCount());
  ApplyImportTempo();
  // A voice plays the program of its first track.
  int voice = -1;
  for (const ImportTrack& track : MidiImport.Tracks) {
    if (track.Voice == voice) continue;
    voice = track.Voice;
    SetImportDrumVoice(voice);
    SetImportVoiceProgram(track.Program, voice);
  }
  SetImportStaffGroups();
}

void SetImportTempo(std::int32_t tempo) { Settings[si::Tempo] = static_cast<float>(tempo); }

void ApplyImportTempo() {
  const MidiImportInfo& info = MidiImport.Info;
  SetImportTempo(info.FirstTempo != 0 ? info.FirstTempo : kTempoWithoutTempoEvent);
  if (info.LastTempo != 0) Settings[si::KeyboardTempo] = static_cast<float>(info.LastTempo);
  if (MidiImport.Options.Tempo != 0) SetImportTempo(MidiImport.Options.Tempo);
}

void SetImportDrumVoice(int voice) { Settings.at(si::VoiceIsDrum + voice) = 0; }

void SetImportVoiceProgram(std::int32_t program, int voice) {
  Settings.at(si::VoiceProgram + voice) = static_cast<float>(program);
  SettingsSet[0].SetProgram.at(static_cast<std::size_t>(voice)) = program;
}

void ApplyImportedKey() {
  const MidiImportState& m = MidiImport;
  int sharps = KeySharpsFromTonic(m.CurrentKeyIndex).value_or(0);
  if (m.Options.KeyChosen) sharps = KeySharpsFromTonic(m.Options.KeyIndex).value_or(0);
  else if (m.Info.KeyFromFile) sharps = m.Info.KeySharps;
  WriteStaffHeadCells(sharps);
  MidiImport.ImportKeySharps = sharps;
  for (int row = 0; row <= Settings.Int(si::LastRow); ++row) WriteImportedRowClef(row);
}

bool ImportedKeyIsMinor(int keySharps) {
  const MidiImportState& m = MidiImport;
  if (m.Options.KeyChosen) return false;
  if (m.Info.KeyIsMinor && keySharps == (m.Info.KeyFromFile ? m.Info.KeySharps : 0)) return true;
  // Many programs write the major key of a signature for a piece in its
  // minor key: such a piece ends on the minor key's tonic in the bass.
  // The major tonic lies seven semitones up a sharp, the minor one three below it.
  return keySharps >= -7 && keySharps <= 7 && m.FinalBassPitchClass >= 0 &&
         ((7 * keySharps + 9) % 12 + 12) % 12 == m.FinalBassPitchClass;
}

namespace {

// The bar of the file in which a time of the file lies; 0 for none.
int FileBar(std::int64_t tick) {
  if (tick < 0) return 0;
  return FileBarOfTick(MidiImport.Info, MidiImport.Timing.TicksPerQuarter, tick, MidiImport.ScoreTicksAfterFile);
}

// How many notes the walk left out for that reason, from which bar of the file.
NotesLeftOutText LeftOutFor(ImportLeftOut why) {
  const ImportNotesLeftOut& left = ImportPlacement.NotesLeftOut[static_cast<std::size_t>(why)];
  return {left.Notes, left.Notes > 0 ? std::max(1, FileBar(left.FirstTick - MidiImport.ScoreTicksAfterFile)) : 0};
}

// The file's notes neither written nor told left out by the walk: those
// the passes before it took out (a key struck again at one time, notes
// crowded past the grace notes one note takes). They are counted from the
// bar after which the file's notes stay ahead of the notes written: a note
// moved to the next bar's downbeat is no note lost.
NotesLeftOutText LeftOutBeforeTheWalk() {
  std::vector<std::int64_t> file = MidiImport.NoteTicksOfFile;
  std::vector<std::int64_t> told = ImportPlacement.NoteTicksTold;
  if (file.size() <= told.size()) return {};
  for (std::int64_t& tick : told) tick -= MidiImport.ScoreTicksAfterFile;
  std::sort(file.begin(), file.end());
  std::sort(told.begin(), told.end());
  // Walking back from the end: where the notes written up to a time last
  // catch up with the file's.
  std::int64_t ahead = static_cast<std::int64_t>(file.size()) - static_cast<std::int64_t>(told.size());
  std::size_t f = file.size(), t = told.size();
  std::int64_t from = file.front();
  while (f > 0 && ahead > 0) {
    const std::int64_t at = std::max(file[f - 1], t > 0 ? told[t - 1] : file[f - 1]);
    from = at;
    while (f > 0 && file[f - 1] == at) --f, --ahead;
    while (t > 0 && told[t - 1] == at) --t, ++ahead;
  }
  return {static_cast<int>(file.size() - told.size()), std::max(1, FileBar(from))};
}

}  // namespace

void FinishImportedScore() {
  CaptureStartVoiceSettings();
  SettleImportedAccidentals();
  InitUndoStacks();
  if (ImportPlacement.ScoreFull) {
    std::vector<int> voices;
    for (int v = 0; v < kMaxImportVoices; ++v)
      if (ImportPlacement.VoicesLeftOut & (1u << v)) voices.push_back(v + 1);
    MsgBox(MsgMidiScoreFull(voices, FileBar(ImportPlacement.FirstTickLeftOut - MidiImport.ScoreTicksAfterFile),
                            LeftOutFor(ImportLeftOut::ScoreFull).notes),
           vbOKOnly | vbExclamation);
  }
  if (ImportPlacement.ArcPairsUsedUp) MsgBox(MsgArcPairsUsedUp, vbOKOnly | vbExclamation);
  const MidiImportInfo& info = MidiImport.Info;
  const int metreBar = MidiImport.Options.Numerator != 0 ? 0 : FileBar(info.MetreChangeTick);
  const int keyBar = MidiImport.Options.KeyChosen ? 0 : FileBar(info.KeyChangeTick);
  const int tempoBar = MidiImport.Options.Tempo != 0 ? 0 : FileBar(info.TempoChangeTick);
  const std::vector<int>& beyond = MidiImport.TracksBeyondVoices;
  const FileMetre& tooLong = info.MetreLongerThanBar;
  const std::string longMetre = MidiImport.Options.Numerator != 0 || tooLong.Numerator == 0
                                    ? std::string()
                                    : std::to_string(tooLong.Numerator) + "/" + std::to_string(tooLong.Denominator);
  std::string told;
  if (metreBar > 0 || keyBar > 0 || tempoBar > 0 || MidiImport.PercussionLeftOut || !beyond.empty() || !longMetre.empty())
    told = MsgMidiLeftOut(metreBar, keyBar, tempoBar, MidiImport.PercussionLeftOut, beyond, kMaxImportVoices, longMetre);
  // A tempo chosen in the options window holds by choice.
  if (MidiImport.Options.Tempo == 0 && info.FirstTempoOutOfRange != 0)
    told += (told.empty() ? "" : "\r\n") + MsgMidiTempoHeld(info.FirstTempoOutOfRange, info.FirstTempo);
  const NotesLeftOutText crowded = LeftOutFor(ImportLeftOut::Crowded), noRoom = LeftOutFor(ImportLeftOut::NoRoom),
                         outOfRange = LeftOutFor(ImportLeftOut::OutOfRange), merged = LeftOutBeforeTheWalk();
  if (crowded.notes > 0 || noRoom.notes > 0 || outOfRange.notes > 0 || merged.notes > 0)
    told += (told.empty() ? "" : "\r\n") + MsgMidiNotesLeftOut(crowded, noRoom, outOfRange, merged);
  if (!told.empty()) MsgBox(told, vbOKOnly | vbInformation);
}

}  // namespace lor
