// The player's queues (`LoadVoiceEvents`) and the sending of what is due
// (`SendDueEvents`).
#include "playback/VoiceEvents.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <vector>

#include "core/Helpers.h"
#include "core/MidiPorts.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/SettingsSet.h"
#include "playback/BarSilences.h"
#include "playback/Checkpoints.h"
#include "playback/ChordBase.h"
#include "playback/MelodyLines.h"
#include "playback/PerformanceSettings.h"
#include "playback/PlayClock.h"
#include "playback/PlaybackEdition.h"
#include "playback/PlayerState.h"
#include "playback/TimingCompiler.h"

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

bool IsQueuedNote(int code) { return IsQueuedNoteCode(code); }

int VoiceCountForPlay() { return std::clamp(Settings.Int(si::VoiceCount), 0, 16); }

void Send(std::int64_t msg) { midiOutShortMsg(hMidiOut, static_cast<std::uint32_t>(msg)); }

// The bar of a staff row each voice loads its columns from.
std::array<StaffBarTimeline, kPlayerVoices> LoadedBars;

// A note-on and the note-off of the same key on the same channel.
bool SameKey(std::int64_t a, std::int64_t b) { return (a & 0xFFFF) == (b & 0xFFFF); }

// Sends the voice's messages whose time has passed, in the order of their
// times, a note-off before a note-on of the same time. A key struck while
// it sounds (the two melodies of a staff on one key) sounds on until the
// last of its notes ends: struck at the same moment it is one sound, later
// it is struck again, the sounding note ended first.
void SendDuePending(PlayerVoiceState& p, double clock) {
  std::vector<PendingMessage>& pending = p.Pending;
  for (;;) {
    std::size_t next = pending.size();
    for (std::size_t i = 0; i < pending.size(); ++i) {
      const PendingMessage& m = pending[i];
      if (m.At >= clock) continue;
      if (next == pending.size() || m.At < pending[next].At ||
          (m.At == pending[next].At && m.OffAfter < 0 && pending[next].OffAfter >= 0))
        next = i;
    }
    if (next == pending.size()) return;
    const PendingMessage m = pending[next];
    pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(next));
    double offAt = m.At + m.OffAfter;
    double struckAt = m.At;
    bool sounding = false;
    if (m.Message / 65536 >= 1) {
      for (std::size_t i = 0; i < pending.size();) {
        const PendingMessage off = pending[i];
        if (off.OffAfter < 0 && SameKey(off.Message, m.Message)) {
          offAt = std::max(offAt, off.At);
          if (off.StruckAt == m.At) {
            sounding = true;
            struckAt = off.StruckAt;
          } else {
            Send(off.Message);
          }
          pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
          ++i;
        }
      }
    }
    if (!sounding) Send(m.Message);
    if (m.OffAfter >= 0) pending.push_back({offAt, m.Off, -1, 0, struckAt});
  }
}

// The notes of a column that starts at `start`: each is due at its own
// time; the settings of a bar column apply at once.
void StartColumn(PlayerVoiceState& p, const QueueSlot& q, double start) {
  for (int n = 1; n <= q.NoteCount; ++n) {
    if (q.NoteOn[n] == kSettingsMarker) {
      ApplySettingsSet(q.SlotColumn, kSlotBarLine, q.SlotRow, 0);
      continue;
    }
    const bool sounds = q.NoteOn[n] / 65536 >= 1;
    p.Pending.push_back({start + q.OnDelay[n], q.NoteOn[n], sounds ? q.OffAt[n] - q.OnDelay[n] : -1, q.NoteOff[n]});
  }
  SendDuePending(p, LastClock);
}

// Adds a note of the cell to the column's slot.
void QueueNote(int voice, int row, const ScoreCell& cell, QueueSlot& q) {
  const int n = ++q.NoteCount;
  const int channel = ChannelMap[voice];
  const int key = SoundingKey(voice, row, channel, cell.MidiKey);
  q.NoteOn[n] = static_cast<std::int64_t>(key) * 256 + cell.Velocity * 65536 + 0x90 + channel;
  q.NoteOff[n] = static_cast<std::int64_t>(key) * 256 + 0x90 + channel;
}

// A column of a staff row: each note starts and sounds in its melody
// line's own time (MelodyLines.h); the column lasts until the next column
// of the bar starts. False when the column holds no note or rest that is
// timed.
bool LoadStaffColumn(int voice, int c, int r, QueueSlot& q) {
  StaffBarTimeline& bar = LoadedBars[static_cast<std::size_t>(voice)];
  if (!bar.Covers(c, r)) bar.Build(c, r, IsQueuedNote, CompiledOwnLength);
  const std::span<const StaffBarTimeline::Note> notes = bar.NotesAt(c);
  if (notes.empty()) return false;
  const double start = bar.ColumnStart(c);
  q.PlayLength = bar.NextStart(c) - start;
  q.SoundLength = 0;
  for (const StaffBarTimeline::Note& note : notes) {
    const double onDelay = note.Onset - start;
    const double offAt = onDelay + ScoreGrid.Get(c, SoundSlotOf(note, c, r, CompiledOwnLength), r).SoundLength;
    q.SoundLength = std::max(q.SoundLength, static_cast<std::int32_t>(std::ceil(offAt)));
    const ScoreCell& cell = ScoreGrid.Get(c, note.Slot, r);
    // A rest or the continuation of a tie takes its time and sends nothing,
    // which would end a note of the same key in the other melody.
    if (cell.Velocity == 0 || q.NoteCount >= kQueueNotes) continue;
    QueueNote(voice, r, cell, q);
    q.OnDelay[q.NoteCount] = onDelay;
    q.OffAt[q.NoteCount] = offAt;
  }
  q.SlotColumn = c;
  q.SlotRow = r;
  return true;
}

// A bar takes the instrument of its own set, or of the set in force at it:
// program, percussion flag and drum-key mode, which the notes loaded after
// it are sent with. Returns true when the bar carries a set of its own.
bool TakeBarInstrument(int voice, const ScoreCell& bar) {
  const int b = RoundHalfEven(bar.PlayLength);
  if (!SettingsSetTable::Valid(b)) return false;
  const bool own = SettingsSet[b].SetActive == 1;
  const int k = own ? b : SettingsSet[b].InheritFrom;
  if (SettingsSetTable::Valid(k) && SettingsSet[k].SetActive == 1) {
    Settings[si::VoiceProgram + voice - 1] = static_cast<float>(SettingsSet[k].SetProgram[voice - 1]);
    Settings[si::VoiceIsDrum + voice - 1] = static_cast<float>(SettingsSet[k].SetIsDrum[voice - 1]);
    Settings[si::VoiceDrumKey + voice - 1] = static_cast<float>(SettingsSet[k].SetDrumKey[voice - 1]);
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
  if (IsStaffLine(r) != 0 && ScoreGrid.Get(c, kSlotBarLine, r).SymbolCode == 0) {
    if (LoadStaffColumn(voice, c, r, q)) p.QueueDepth += 1;
    return;
  }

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
    if (!queued) {
      const ScoreCell& lead = based ? base : cell;
      q.PlayLength = lead.PlayLength;
      q.SoundLength = lead.SoundLength;
    }
    queued = true;
    QueueNote(voice, r, cell, q);
    q.SlotColumn = c;
    q.SlotRow = r;
  }
  // The notes of the column start with it and end together.
  for (int n = 1; n <= q.NoteCount; ++n) {
    q.OnDelay[n] = 0;
    q.OffAt[n] = q.SoundLength;
  }
  if (queued) p.QueueDepth += 1;
}

// A silence as a slot of its own, the play cursor standing where it shows
// it; none after the voice's end.
void QueueSilence(PlayerVoiceState& p, const BarSilence& silence) {
  const int s = p.QueueDepth + 1;
  if (silence.Ms <= 0 || p.Ended != 0 || s >= kQueueSlots) return;
  QueueSlot& rest = p.Queue[s];
  rest = QueueSlot{};
  rest.PlayLength = silence.Ms;
  rest.SlotColumn = silence.Column;
  rest.SlotRow = silence.Row;
  p.QueueDepth += 1;
}

}  // namespace

void LoadVoiceEvents(int voice) {
  PlayerVoiceState& p = PlayerVoices[voice];
  if (p.QueueDepth + 1 >= kQueueSlots) return;
  // The short bar whose bar line the step reached ends in silence, also
  // when a repeat or jump there leads elsewhere; an empty bar that starts
  // where the voice stands is heard after the column.
  const bool jumped = p.VoiceColumn != p.ReachedColumn || p.VoiceRow != p.ReachedRow;
  QueueSilence(p, SilenceClosingAt(p.ReachedColumn, p.ReachedRow, jumped));
  const int s = p.QueueDepth + 1;
  if (s >= kQueueSlots) return;
  LoadColumn(voice, p, p.Queue[s]);
  QueueSilence(p, SilenceOpeningAt(p.VoiceColumn, p.VoiceRow));
}

void ForgetLoadedBars() {
  for (StaffBarTimeline& bar : LoadedBars) bar.Forget();
}

double NextPendingTime(const PlayerVoiceState& p) {
  double next = std::numeric_limits<double>::infinity();
  for (const PendingMessage& m : p.Pending) next = std::min(next, m.At);
  return next;
}

void ShiftPlayTimes(PlayerVoiceState& p, double ms) {
  p.StartTime += ms;
  for (PendingMessage& m : p.Pending) m.At += ms;
}

void SendDueEvents() {
  const int v = CurrentVoice;
  const int voices = VoiceCountForPlay();
  if (v < 1 || v > voices) return;
  LastClock = PlayClock();
  PlayerVoiceState& me = PlayerVoices[v];
  SendDuePending(me, LastClock);

  bool allFinished = true;
  for (int j = 1; j <= voices; ++j) {
    PlayerVoiceState& p = PlayerVoices[j];
    if (p.Ended == 1 && p.QueueDepth == 0)
      SendDuePending(p, LastClock);
    else
      allFinished = false;
  }
  if (allFinished) {
    bool allOver = true;
    for (int j = 1; j <= voices && allOver; ++j)
      allOver = PlayerVoices[j].Pending.empty() && LastColumnOver(PlayerVoices[j], j);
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
      SendDuePending(p, LastClock);
    }
  }
  for (int a = 0; a < AdvancingCount; ++a) {
    const int j = AdvancingVoices[a];
    PlayerVoiceState& p = PlayerVoices[j];
    // The schedule moves by the ended column's length, not by the
    // polling, so it does not drift.
    p.StartTime += p.Queue[0].PlayLength;
    StartColumn(p, p.Queue[1], p.StartTime);
    for (int s = 0; s + 1 < kQueueSlots; ++s) p.Queue[s] = p.Queue[s + 1];
    p.Queue[kQueueSlots - 1] = QueueSlot{};
    FollowPlayedColumn(p.Queue[0].SlotColumn, p.Queue[0].SlotRow);
    if (j == 1) CountCheckpointStep();
    p.QueueDepth -= 1;
  }
}

}  // namespace lor
