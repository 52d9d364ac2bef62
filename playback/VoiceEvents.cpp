// The player's queues (`LoadVoiceEvents`) and the sending of what is due
// (`SendDueEvents`).
#include "playback/VoiceEvents.h"

#include <algorithm>

#include "core/Helpers.h"
#include "core/MidiPorts.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/SettingsSet.h"
#include "playback/BarSilences.h"
#include "playback/Checkpoints.h"
#include "playback/ChordBase.h"
#include "playback/PerformanceSettings.h"
#include "playback/PlayClock.h"
#include "playback/PlaybackEdition.h"
#include "playback/PlayerState.h"

namespace lor {

namespace {

bool IsQueuedNoteCode(int code) {
  switch (code) {
    case -1:
    case -2:
    case -3:
    case -5:
    case -6:
    case 5:
    case 20: return true;
    case 1:
    case 2:
    case 3: return ThisPlaybackEdition().BeatGroupCodesAreNotes;
    default: return false;
  }
}

int VoiceCountForPlay() { return std::clamp(Settings.Int(si::VoiceCount), 0, 16); }

void Send(std::int64_t msg) { midiOutShortMsg(hMidiOut, static_cast<std::uint32_t>(msg)); }

// A bar takes the instrument of its own set, or of the set in force at it.
// Returns true when the bar carries a set of its own.
bool TakeBarInstrument(int voice, const ScoreCell& bar) {
  const int b = RoundHalfEven(bar.PlayLength);
  if (!SettingsSetTable::Valid(b)) return false;
  const bool own = SettingsSet[b].SetActive == 1;
  const int k = own ? b : SettingsSet[b].InheritFrom;
  if (SettingsSetTable::Valid(k) && SettingsSet[k].SetActive == 1) {
    Settings[si::VoiceProgram + voice - 1] = static_cast<float>(SettingsSet[k].SetProgram[voice - 1]);
    Settings[si::VoiceIsDrum + voice - 1] = static_cast<float>(SettingsSet[k].SetIsDrum[voice - 1]);
  }
  VoiceChannel(voice - 1);
  return own;
}

// A voice whose sounding column is over, as the end of the piece sees it.
bool LastColumnOver(const PlayerVoiceState& p, int voice) {
  const QueueSlot& s = p.Queue[0];
  const double length = Settings.Int(si::VoiceDrumKey + voice - 1) == 1 ? s.PlayLength : s.SoundLength;
  return p.StartTime + length < LastClock;
}

// Loads the column where the voice stands into the queue slot, counting
// the slot when the column has anything to play or a bar line.
void LoadColumn(int voice, PlayerVoiceState& p, QueueSlot& q) {
  q.NoteCount = 0;
  const int c = p.VoiceColumn;
  const int r = p.VoiceRow;
  if (!ScoreGrid.InRange(c, kSlotOccupancy, r) || ScoreGrid.Get(c, kSlotOccupancy, r).SymbolCode == 0) return;

  // A chord on a numbered row lasts as its base note; held over by a tie,
  // only the base is queued, without time or sound of its own.
  const bool based = HasChordBase(c, r, IsQueuedNoteCode);
  const ScoreCell& base = ScoreGrid.Get(c, kChordBaseSlot, r);
  const bool heldOver = based && base.PlayLength == 0;
  bool queued = false;
  for (int i = kSlotFirstMusic; i <= kSlotBarLine; ++i) {
    const ScoreCell& cell = ScoreGrid.Get(c, i, r);
    if (cell.SymbolCode == 0 || (heldOver && i != kChordBaseSlot)) continue;
    if (i == kSlotBarLine) {
      // A bar column takes no time; it sounds nothing itself but may
      // change the instrument and, with a set of its own, the settings.
      if (!queued) {
        q.SlotColumn = c;
        q.SlotRow = r;
      }
      queued = true;
      q.PlayLength = 0;
      q.SoundLength = 0;
      if (TakeBarInstrument(voice, cell) && q.NoteCount < kQueueNotes) {
        const int n = ++q.NoteCount;
        q.NoteOn[n] = kSettingsMarker;
        q.NoteOff[n] = kSettingsMarker;
      }
      continue;
    }
    if (!IsQueuedNoteCode(cell.SymbolCode) || q.NoteCount >= kQueueNotes) continue;
    const int n = ++q.NoteCount;
    if (!queued) {
      const ScoreCell& lead = based ? base : cell;
      q.PlayLength = lead.PlayLength;
      q.SoundLength = lead.SoundLength;
    }
    queued = true;
    const int channel = ChannelMap[voice];
    int key = cell.MidiKey;
    if (ThisPlaybackEdition().MapNumberedDrumKeys && IsStaffLine(r) == 0 && channel == 9 &&
        Settings[si::VoiceDrumKey + voice - 1] == 1)
      key = std::clamp(RoundHalfEven(cell.MidiKey - 60.0 + Settings[si::VoiceProgram + voice - 1]), 0, 127);
    q.NoteOn[n] = static_cast<std::int64_t>(key) * 256 + cell.Velocity * 65536 + 0x90 + channel;
    q.NoteOff[n] = static_cast<std::int64_t>(key) * 256 + 0x90 + channel;
    q.SlotColumn = c;
    q.SlotRow = r;
  }
  if (queued) p.QueueDepth += 1;
}

}  // namespace

void LoadVoiceEvents(int voice) {
  PlayerVoiceState& p = PlayerVoices[voice];
  const int s = p.QueueDepth + 1;
  if (s >= kQueueSlots) return;
  LoadColumn(voice, p, p.Queue[s]);
  // An empty bar that starts here is heard as silence after the column,
  // the play cursor standing in the bar; not after the voice's end.
  const BarSilence silence = SilenceAfter(p.VoiceColumn, p.VoiceRow);
  const int after = p.QueueDepth + 1;
  if (silence.Ms <= 0 || p.Ended != 0 || after >= kQueueSlots) return;
  QueueSlot& rest = p.Queue[after];
  rest = QueueSlot{};
  rest.PlayLength = silence.Ms;
  rest.SlotColumn = silence.Column;
  rest.SlotRow = silence.Row;
  p.QueueDepth += 1;
}

void SendVoiceNoteOffs(int voice) {
  PlayerVoiceState& p = PlayerVoices[voice];
  if (p.NotesOffSent) return;
  p.NotesOffSent = 1;
  const QueueSlot& s = p.Queue[0];
  for (int n = 1; n <= s.NoteCount; ++n)
    if (s.NoteOn[n] != kSettingsMarker && s.NoteOn[n] / 65536 >= 1) Send(s.NoteOff[n]);
}

void SendDueEvents() {
  const int v = CurrentVoice;
  const int voices = VoiceCountForPlay();
  if (v < 1 || v > voices) return;
  LastClock = PlayClock();
  PlayerVoiceState& me = PlayerVoices[v];
  if (me.StartTime + me.Queue[0].SoundLength >= LastClock) return;
  SendVoiceNoteOffs(v);

  bool allFinished = true;
  for (int j = 1; j <= voices; ++j) {
    PlayerVoiceState& p = PlayerVoices[j];
    if (p.Ended == 1 && p.QueueDepth == 0) {
      if (p.StartTime + p.Queue[0].SoundLength < LastClock) SendVoiceNoteOffs(j);
    } else {
      allFinished = false;
    }
  }
  if (allFinished) {
    bool allOver = true;
    for (int j = 1; j <= voices && allOver; ++j) allOver = LastColumnOver(PlayerVoices[j], j);
    if (allOver) {
      Settings[si::PlaySession] = 0;
      SendProgramChanges(1);
      AllVoicesEnded = 1;
      return;
    }
  }

  if (!(me.StartTime + me.Queue[0].PlayLength < LastClock) || me.QueueDepth == 0) return;
  for (int j = 1; j <= voices; ++j)
    if (PlayerVoices[j].QueueDepth <= 0 && PlayerVoices[j].Ended != 1) return;

  if (Settings.Int(si::PlayCursorState) == 0) {
    Settings[si::PlayCursorState] = 1;
    for (int j = 1; j <= voices; ++j) PlayerVoices[j].StartTime = LastClock;
  }
  AdvancingCount = 0;
  for (int j = 1; j <= voices; ++j) {
    PlayerVoiceState& p = PlayerVoices[j];
    if (p.QueueDepth != 0 && p.StartTime + p.Queue[0].PlayLength < LastClock) {
      AdvancingVoices[AdvancingCount++] = j;
      SendVoiceNoteOffs(j);
    }
  }
  for (int a = 0; a < AdvancingCount; ++a) {
    const int j = AdvancingVoices[a];
    PlayerVoiceState& p = PlayerVoices[j];
    const QueueSlot& next = p.Queue[1];
    for (int n = 1; n <= next.NoteCount; ++n) {
      if (next.NoteOn[n] == kSettingsMarker) {
        ApplySettingsSet(next.SlotColumn, kSlotBarLine, next.SlotRow, 0);
        continue;
      }
      Send(next.NoteOn[n]);
    }
    // The schedule moves by the ended column's length, not by the
    // polling, so it does not drift.
    p.StartTime += p.Queue[0].PlayLength;
    for (int s = 0; s + 1 < kQueueSlots; ++s) p.Queue[s] = p.Queue[s + 1];
    p.Queue[kQueueSlots - 1] = QueueSlot{};
    p.NotesOffSent = 0;
    FollowPlayedColumn(p.Queue[0].SlotColumn, p.Queue[0].SlotRow);
    if (j == 1) CountCheckpointStep();
    p.QueueDepth -= 1;
  }
}

}  // namespace lor
