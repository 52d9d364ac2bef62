// Lornum's player: a polling loop that yields to the window on every
// pass and sends the compiled score on the MIDI output.
#include "playback/Player.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/Helpers.h"
#include "core/MidiPorts.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "lornum/playback/PerformanceCompiler.h"
#include "lornum/playback/Player.h"
#include "lornum/playback/VoiceEvents.h"
#include "playback/Checkpoints.h"
#include "playback/PerformanceCompiler.h"
#include "playback/PerformanceSettings.h"
#include "playback/PlayClock.h"
#include "playback/PlayerState.h"
#include "playback/PlayerWindow.h"

namespace lor::lornum {

namespace {

// Plays the compiled score by polling: each pass sends the events now due and moves a voice one
// column on while its queue has room, so reading runs ahead of sounding. A step wraps lines,
// follows jump marks and repeats, then loads the column it ends on. Progress lives in
// PlayerVoices, but marks also count passes in their own grid cells, and the repeat counters in
// Settings are common to the voices. ResetPlayState must precede a fresh run; a resumed one keeps
// its state and shifts its start times.
constexpr int kJumpMarkSlot = 16;
constexpr int kRepeatSignSlot = 23;

// Voices are numbered from 1 up to this count. It can be 0, so a caller that divides by it must
// raise it first.
int VoicesInPlay() { return std::clamp(Settings.Int(si::VoiceCount), 0, 16); }

const ScoreCell* CellAt(int column, int slot, int row) {
  return ScoreGrid.InRange(column, slot, row) ? &ScoreGrid.Get(column, slot, row) : nullptr;
}

void JumpTo(int v, const RepeatRecord& e) {
  PlayerVoiceState& p = PlayerVoices[v];
  // VoiceRow is LineOffset + v - 1 everywhere, so the offset is worked back from the target: voice
  // 2 sent to row 5 gets offset 4.
  p.LineOffset = e.Row - v + 1;
  p.VoiceColumn = e.Column;
  p.VoiceRow = p.LineOffset + v - 1;
}

void CountPassToTop(int v) {
  const PlayerVoiceState& p = PlayerVoices[v];
  if (p.VoiceColumn == FirstColumn && p.VoiceRow == 0) Settings[si::RepeatPassCount] += 1;
}

// A jump mark counts the passes of its voice and jumps to its target on
// the passes its route names.
void TakeJumpMark(int v, int column, int row) {
  ScoreCell& m = ScoreGrid.At(column, kJumpMarkSlot, row);
  const ScoreCell& b = ScoreGrid.Get(column, kSlotBarLine, row);
  const float repeats = Settings[si::RepeatPassCount];
  const float segnoJumps = Settings[si::RepeatPassCount + 1];
  const float topJumps = Settings[si::RepeatPassCount + 2];
  // The mark's cell remembers the counters it last saw. A new pass from the top takes one off the
  // count, so the visit below leaves the pass number as it was.
  if (repeats != m.Velocity) {
    m.Velocity = static_cast<std::uint8_t>(RoundHalfEven(repeats));
    if (m.MidiKey > 1) m.MidiKey -= 1;
  }
  // After a jump by code 245 or 246 the count starts again, so this visit is pass 1.
  if (segnoJumps != m.SoundLength) {
    m.SoundLength = static_cast<std::int16_t>(RoundHalfEven(segnoJumps));
    m.MidiKey = 1;
  }
  if (topJumps != m.PlayLength) {
    m.PlayLength = topJumps;
    m.MidiKey = 1;
  }
  if (m.MidiKey < 255) m.MidiKey += 1;
  // MidiKey holds the pass plus one: from 1, the first visit makes it 2, which is pass 1.
  const int pass = m.MidiKey - 1;
  bool wanted = false;
  // The route has one digit at every other character, so "1,3" names passes 1 and 3.
  for (std::size_t pos : {0u, 2u, 4u, 6u}) {
    if (pos >= m.CellText.size()) continue;
    const unsigned char ch = static_cast<unsigned char>(m.CellText[pos]);
    const int value = std::isdigit(ch) ? ch - '0' : 0;
    if (value == pass) wanted = true;
  }
  if (wanted && RepeatEntry(9, b.TupletNumber, v).Taken == 0) JumpTo(v, RepeatEntry(10, b.DegreeBit, v));
}

void TakeBarCode(int v, const ScoreCell& b) {
  PlayerVoiceState& p = PlayerVoices[v];
  switch (b.SymbolCode) {
    case 242: {
      RepeatRecord& end = RepeatEntry(2, b.TupletNumber, v);
      if (end.Taken == 0) {
        // Set before the jump, so the next arrival at this end goes straight on instead of
        // looping.
        end.Taken = 1;
        JumpTo(v, RepeatEntry(1, b.DegreeBit, v));
        CountPassToTop(v);
      }
      break;
    }
    case 249: {
      RepeatRecord& end = RepeatEntry(2, b.Velocity, v);
      if (end.Taken == 0) {
        end.Taken = 1;
        JumpTo(v, RepeatEntry(1, RepeatStartOfEnd(v, b.Velocity), v));
        CountPassToTop(v);
      }
      break;
    }
    case 243: {
      RepeatRecord& mark = RepeatEntry(3, 0, v);
      if (mark.Taken == 0) {
        mark.Taken = 1;
        JumpTo(v, RepeatEntry(2, 0, v));
      }
      break;
    }
    case 244:
      // Ends the voice only after it has jumped by code 245 or 246; before that the music plays
      // past it.
      if (RepeatEntry(5, 0, v).Taken == 1 || RepeatEntry(6, 0, v).Taken == 1) p.Ended = 1;
      break;
    case 245: {
      // Cleared on each arrival, so the repeat end and code 243 mark at index 0 can act again on
      // the replay.
      RepeatEntry(2, 0, v).Taken = 0;
      RepeatEntry(3, 0, v).Taken = 0;
      RepeatRecord& ds = RepeatEntry(5, 0, v);
      if (ds.Taken == 0) {
        ds.Taken = 1;
        JumpTo(v, RepeatEntry(7, 0, v));
        Settings[si::RepeatPassCount + 1] += 1;
      }
      break;
    }
    case 246: {
      RepeatEntry(2, 0, v).Taken = 0;
      RepeatEntry(3, 0, v).Taken = 0;
      RepeatRecord& dc = RepeatEntry(6, 0, v);
      if (dc.Taken == 0) {
        dc.Taken = 1;
        p.VoiceColumn = FirstColumn;
        p.LineOffset = 0;
        p.VoiceRow = v - 1;
        Settings[si::RepeatPassCount + 2] += 1;
      }
      break;
    }
    default: break;
  }
}

// One column further for voice v: line wraps, jumps and repeats, then the
// column reached is loaded.
void VoiceStep(int v) {
  PlayerVoiceState& p = PlayerVoices[v];
  const int voices = VoicesInPlay();
  p.VoiceColumn += 1;
  if (p.VoiceColumn > ColumnCount - 1) {
    p.VoiceColumn = FirstColumn;
    p.LineOffset += voices;
    // With four voices, voice 2 goes from row 1 to row 5. Past the last row the voice is marked
    // ended, and CellAt gives null for cells outside the grid.
    p.WrapRow = p.LineOffset + v - 1;
    if (p.WrapRow > Settings.Int(si::LastRow)) p.Ended = 1;
  }
  p.VoiceRow = p.LineOffset + v - 1;

  const int column = p.VoiceColumn;
  const int row = p.VoiceRow;
  const ScoreCell* mark = CellAt(column, kJumpMarkSlot, row);
  // A jump mark takes the whole step: the repeat sign and bar code of this column are not looked
  // at, even when the mark does not jump.
  if (mark && mark->SymbolCode == 34 && CellAt(column, kSlotBarLine, row)) {
    TakeJumpMark(v, column, row);
  } else {
    const ScoreCell* sign = CellAt(column, kRepeatSignSlot, row);
    if (sign && sign->SymbolCode == 96) {
      ScoreCell& s = ScoreGrid.At(column, kRepeatSignSlot, row);
      // The cell's TupletNumber is a switch: at 1 the sign jumps and clears it, otherwise it sets
      // it and lets the voice pass.
      if (s.TupletNumber == 1) {
        s.TupletNumber = 0;
        p.LineOffset = s.SoundLength - v + 1;
        p.VoiceColumn = s.Velocity;
        p.VoiceRow = s.SoundLength;
      } else {
        s.TupletNumber = 1;
      }
    }
    // Read from the voice's position, not the local column and row, because the sign above may
    // have moved it.
    if (const ScoreCell* bar = CellAt(p.VoiceColumn, kSlotBarLine, p.VoiceRow)) TakeBarCode(v, *bar);
  }
  // Must come last, so that the events loaded are those of the place the jumps led to.
  LoadVoiceEvents(v);
}

void StopEnding() {
  Settings[si::PlayControl] = 5;
  SilenceMidiOut();
}

void NaturalEnding() {
  SilenceMidiOut();
  if (PlayerWindow.HideCursorLines) PlayerWindow.HideCursorLines();
  Settings[si::PlayStatus] = 1;
}

void ResumeEntry() {
  SendProgramChanges(1);
  const double c = PlayClock();
  const int voices = VoicesInPlay();
  // Leaves out the time spent paused: with the last pass at 1000 and the clock now at 4000, a
  // start of 900 becomes 3900.
  for (int j = 1; j <= voices; ++j) PlayerVoices[j].StartTime += c - PlayClockAtRound;
  if (Settings.Int(si::ReplayRequest) == 1) {
    Settings[si::ReplayRequest] = 0;
    // With more than one checkpoint the slot flips between 0 and 1 before the snapshot is
    // restored.
    if (Settings.Int(si::CheckpointCount) != 1)
      Settings[si::CheckpointSlot] = static_cast<float>(std::abs(Settings.Int(si::CheckpointSlot) - 1));
    RestorePlaySnapshot();
  }
  Settings[si::PlayControl] = 0;
}

// Real milliseconds the loop may wait before its next pass: until shortly
// before the next note-off or step, as long as every queue is full. Passes
// are what load the queues, so a voice with room in its queue gets none.
int IdleMilliseconds() {
  constexpr int kMaxWait = 15;     // the window stays responsive
  constexpr double kMargin = 2.0;  // the last stretch is polled pass by pass
  if (Settings.Int(si::PlayCursorState) == 0 || Settings.Int(si::CheckpointRequest) == 1) return 0;
  const double now = PlayClock();
  double next = now + 1e9;
  const int voices = VoicesInPlay();
  for (int j = 1; j <= voices; ++j) {
    const PlayerVoiceState& p = PlayerVoices[j];
    // The same test as in PlayScore for calling VoiceStep; the two must agree, or the loop would
    // wait while a queue needs filling.
    if (p.Ended == 0 && p.QueueDepth <= 3) return 0;
    if (p.NotesOffSent == 0) next = std::min(next, p.StartTime + p.Queue[0].SoundLength);
    if (p.QueueDepth > 0) next = std::min(next, p.StartTime + p.Queue[0].PlayLength);
  }
  if (next <= now) return 0;
  const double rate = PlaySpeed / 4.0;
  // Clock time becomes real time: at PlaySpeed 8 the rate is 2, so an event 20 ahead is 10 ms away
  // and the wait is 8.
  const double realMs = rate > 0 ? (next - now) / rate : kMaxWait;
  return static_cast<int>(std::clamp(realMs - kMargin, 0.0, static_cast<double>(kMaxWait)));
}

// The destructor lowers the depth on every return from PlayScore; a count keeps an outer run
// marked when a nested one ends.
struct RunningScope {
  RunningScope() { ++PlayerRunDepth; }
  ~RunningScope() { --PlayerRunDepth; }
};

}  // namespace

void ResetPlayState() {
  PlayerVoices.fill(PlayerVoiceState{});
  AdvancingVoices.fill(0);
  AdvancingCount = 0;
  ChannelMap.fill(0);
  ClearPlaySnapshots();
  CurrentVoice = 0;
  AllVoicesEnded = 0;
  const std::string text = PlayerWindow.StartRowText ? PlayerWindow.StartRowText() : "1";
  const int voices = std::max(VoicesInPlay(), 1);
  // Rounds down to the first row of a system: with four voices, start row 6 gives offset 4.
  const int startLine = voices * ((LeadingNumber(text) - 1) / voices);
  for (auto& p : PlayerVoices) {
    // One before the first column, since VoiceStep moves on before it reads.
    p.VoiceColumn = FirstColumn - 1;
    p.LineOffset = startLine;
  }
}

}  // namespace lor::lornum

namespace lor {

using namespace lornum;

void PlayScore() {
  RunningScope running;
  if (Settings.Int(si::PlayControl) == 2) {
    ResumeEntry();
  } else {
    ResetPlayState();
    Settings[si::PlayCursorState] = 0;
    ApplyInitialSettings(0);
  }
  for (;;) {
    if (Settings.Int(si::CheckpointRequest) == 1) {
      Settings[si::CheckpointRequest] = 0;
      SavePlaySnapshot();
    }
    WaitBeforeNextPass(IdleMilliseconds());
    YieldToWindow();
    PlayClockAtRound = PlayClock();
    Settings[si::PlayClockAtRound] = static_cast<float>(PlayClockAtRound);
    // Tested after the window has had its turn, so a stop requested there takes effect before more
    // events are sent.
    if (Settings.Int(si::PlayControl) == 1) {
      StopEnding();
      return;
    }
    const int voices = VoicesInPlay();
    // CurrentVoice is shared state: SendDueEvents takes no argument, so it must be set before the
    // call.
    for (CurrentVoice = 1; CurrentVoice <= voices; ++CurrentVoice) {
      SendDueEvents();
      if (AllVoicesEnded == 1) {
        NaturalEnding();
        return;
      }
      PlayerVoiceState& p = PlayerVoices[CurrentVoice];
      if (p.QueueDepth <= 3 && p.Ended == 0) VoiceStep(CurrentVoice);
    }
    // Without voices the loop above never reaches its ending test, so the run has to end here.
    if (voices == 0) {
      NaturalEnding();
      return;
    }
  }
}

}  // namespace lor
