#include "playback/Checkpoints.h"

#include <algorithm>
#include <cmath>

#include "core/PageGeometry.h"
#include "core/RowInfo.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "marks/BarGroupSpans.h"
#include "playback/PerformanceSettings.h"
#include "playback/PlayClock.h"
#include "playback/PlayerState.h"
#include "playback/PlayerWindow.h"
#include "render/Coordinates.h"
#include "render/VisibleRows.h"

namespace lor {

namespace {

constexpr int kCursorLines = 7;

// Everything a replay needs: the whole queues are kept, chords included.
struct PlayCheckpoint {
  float PlayedLineCount = 0;
  std::array<PlayerVoiceState, kPlayerVoices> Voices{};
  std::array<std::int32_t, 17> Channels{};
  std::array<std::int32_t, kPlayerVoices> Advancing{};
  std::int32_t AdvancingCount = 0;
};

std::array<PlayCheckpoint, 2> Checkpoint{};
std::array<double, 2> CheckpointClock{};

int CurrentSlot() { return Settings.Int(si::CheckpointSlot) == 1 ? 1 : 0; }

bool HasBarCode(int column, int row) {
  return ScoreGrid.InRange(column, kSlotBarLine, row) && ScoreGrid.Get(column, kSlotBarLine, row).SymbolCode != 0;
}

bool NormalRow(int row) { return RowTable::Valid(row) && RowInfo[row].RowKind == 0; }

void SetLine(int line, double x) {
  if (line >= 0 && line < kCursorLines && PlayerWindow.SetCursorLineEnd) PlayerWindow.SetCursorLineEnd(line, x);
}

// The cursor line of a grid row: its place among the shown rows, through
// the visible-row map, or -1 when the row is not on the page.
int CursorLineOfRow(int row) {
  const int d = DisplayRowOfGridRow(row) - Settings.Int(si::FirstShownRow);
  return d >= 0 && d < std::min(VisibleRowCount(), kCursorLines) ? d : -1;
}

// Cursor x of a column when the lines are placed from stored positions.
double StoredColumnX(int column) {
  double x = RoundHalfEven(NominalColumnWidth * column);
  const double first = NominalColumnWidth * FirstColumn;
  if (first > x) x = RoundHalfEven(first);
  return x + ScoreLeft;
}

// Whether the follow step draws a line to the column: a note column of a
// normal row.
bool FollowsColumn(int c, int r) { return c != 0 && NormalRow(r) && !HasBarCode(c, r); }

// After a page turn every voice already sounding on the new page shows its
// line at its column, wherever its row stands on the page: the voice that
// turned it need not be the first of its system.
void ShowSoundingColumnsOnNewPage() {
  const int voices = VoicesInPlay();
  for (int j = 1; j <= voices; ++j) {
    const QueueSlot& s = PlayerVoices[j].Queue[0];
    const int d = CursorLineOfRow(s.SlotRow);
    if (d >= 0 && FollowsColumn(s.SlotColumn, s.SlotRow)) SetLine(d, ColumnToX(s.SlotColumn, s.SlotRow));
  }
}

}  // namespace

void ClearPlaySnapshots() {
  Checkpoint.fill(PlayCheckpoint{});
  CheckpointClock.fill(0);
}

void SavePlaySnapshot() {
  PlayCheckpoint& c = Checkpoint[CurrentSlot()];
  c.PlayedLineCount = Settings[si::PlayedLineCount];
  c.Voices = PlayerVoices;
  c.Channels = ChannelMap;
  c.Advancing = AdvancingVoices;
  c.AdvancingCount = AdvancingCount;
}

void RestorePlaySnapshot() {
  // Before the first checkpoint there is nothing to go back to.
  if (Settings.Int(si::CheckpointCount) <= 0) return;
  const int slot = CurrentSlot();
  const PlayCheckpoint& c = Checkpoint[slot];
  const double now = PlayClock();
  Settings[si::PlayedLineCount] = c.PlayedLineCount;
  const int voices = VoicesInPlay();
  for (int j = 1; j <= voices; ++j) {
    PlayerVoices[j] = c.Voices[j];
    ShiftPlayTimes(PlayerVoices[j], now - CheckpointClock[slot]);
    ChannelMap[j] = c.Channels[j];
  }
  AdvancingVoices = c.Advancing;
  AdvancingCount = c.AdvancingCount;
  for (int j = 1; j <= voices; ++j) {
    const QueueSlot& s = PlayerVoices[j].Queue[0];
    const int d = CursorLineOfRow(s.SlotRow);
    if (d >= 0 && s.SlotColumn != 0) SetLine(d, StoredColumnX(s.SlotColumn));
  }
}

void UpdateCursorLines() {
  if (Settings.Int(si::FollowPlayback) != 0) return;
  const int voices = VoicesInPlay();
  for (int v = 1; v <= voices; ++v) {
    const QueueSlot& s = PlayerVoices[v].Queue[1];
    const int d = CursorLineOfRow(s.SlotRow);
    if (d >= 0 && s.SlotColumn != 0) SetLine(d, NominalColumnWidth * s.SlotColumn + ScoreLeft);
  }
}

void RefreshPlayCursor() {
  if (Settings.Int(si::PlaySession) != 1) return;
  if (Settings.Int(si::ReplayRequest) != 1) {
    UpdateCursorLines();
    return;
  }
  // A replay goes back to the checkpoint of the other slot once there are
  // two of them; the slot in use stays as it was.
  if (Settings.Int(si::CheckpointCount) != 1) Settings.Toggle(si::CheckpointSlot);
  RestorePlaySnapshot();
  if (Settings.Int(si::CheckpointCount) != 1) Settings.Toggle(si::CheckpointSlot);
}

void CountCheckpointStep() {
  Settings[si::PlayedLineCount] += 1;
  const int interval = std::clamp(Settings.Int(si::CheckpointInterval), 5, 100);
  const int played = Settings.Int(si::PlayedLineCount);
  if (played % interval != 1) return;
  const int slot = (played / interval) % 2;
  Settings[si::CheckpointSlot] = static_cast<float>(slot);
  Settings[si::CheckpointRequest] = 1;
  Settings[si::CheckpointCount] += 1;
  CheckpointClock[slot] = LastClock;
}

void FollowPlayedColumn(int c, int r) {
  if (Settings.Int(si::FollowPlayback) != 0) return;
  const int firstShown = Settings.Int(si::FirstShownRow);
  const int shownRow = DisplayRowOfGridRow(r);
  const int d = shownRow - firstShown;
  if (d >= 0 && d < VisibleRowCount()) {
    if (FollowsColumn(c, r)) SetLine(d, ColumnToX(c, r));
    return;
  }
  if (Settings.Int(si::PageSwitch) != 0 || HasBarCode(c, r)) return;
  const int voices = VoicesInPlay();
  if (voices <= 0) return;
  const int s0 = (firstShown / voices) * voices;
  const int g0 = GridRowOfDisplayRow(firstShown);
  const int gs = (g0 / voices) * voices;
  if (!(shownRow < s0 || r - gs >= voices)) return;
  const int k = static_cast<int>(std::floor(static_cast<double>(shownRow - s0) / voices));
  if (k == 0) return;
  if (VisibleRowCount() - 1 == voices) SavedBarDrawRow() -= 1;
  const int systems = static_cast<int>(std::floor(static_cast<double>(r - gs) / voices));
  if (PlayerWindow.ScrollPageTo) PlayerWindow.ScrollPageTo(DisplayRowOfGridRow(g0 + systems * voices));
  if (PlayerWindow.ResetCursorLines) PlayerWindow.ResetCursorLines();
  ShowSoundingColumnsOnNewPage();
}

}  // namespace lor
