/*
 * Changes how many voices a system has, either by setting the count alone, by moving every row to
 * its place under a new count, or by taking one voice out. Since a row number is system x count +
 * voice, a new count gives the same row another meaning, so cells and lyrics must move together.
 * ConvertVoiceLayout makes its checks first, then enlarges the grid, walks the rows in an order
 * that spares those still to move, and fills in key signatures last. CompactRowsForVoices closes
 * the gaps in the rows and then in the per-voice tables.
 */
#include "marks/VoiceLayout.h"

#include <algorithm>
#include <utility>

#include "core/CellOps.h"
#include "core/CoreHooks.h"
#include "core/Helpers.h"
#include "core/Initialisation.h"
#include "core/Occupancy.h"
#include "core/PageGeometry.h"
#include "core/RowContents.h"
#include "core/RowInfo.h"
#include "core/ScoreGrid.h"
#include "core/ScoreLimits.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "core/SettingsSet.h"
#include "marks/BarLines.h"
#include "marks/CellContent.h"
#include "marks/KeyTables.h"
#include "marks/MarksHooks.h"
#include "marks/MarksTexts.h"
#include "platform/Dialogs.h"
#include "platform/TextCodec.h"
#include "render/VisibleRows.h"

namespace lor {

namespace {

constexpr int kDrumVoice = 9;
constexpr int kDrumVoiceProgram = 35;

// A drum flag on any of the 16 voices leaves the settings as they are.
void MakeDrumVoiceWhenNone() {
  float drums = 0;
  for (int v = 0; v <= 15; ++v) drums += Settings[si::VoiceIsDrum + v];
  if (drums != 0) return;
  Settings[si::VoiceIsDrum + kDrumVoice] = 1;
  Settings[si::VoiceProgram + kDrumVoice] = kDrumVoiceProgram;
  Settings[si::VoiceDrumKey + kDrumVoice] = 0;
}

// Hooks may be unset, and calling an empty std::function throws.
void Run(const std::function<void()>& hook) {
  if (hook) hook();
}

bool SurplusVoicesHoldAnything(int oldCount, int newCount, int lastRow) {
  for (int row = 0; row <= lastRow; ++row)
    if (row % oldCount >= newCount && RowHoldsMusicOrLyrics(row)) return true;
  return false;
}

// The smallest 16k - 1 that holds every target row.
int ConvertedLastRow(int lastRow, int oldCount, int newCount) {
  // A last system that is cut short counts as a whole one. With lastRow 15, going from 2 to 3
  // voices, 8 systems need 24 rows; rounded up to steps of 16 that is 32, so the result is 31.
  const int needed = (lastRow / oldCount + 1) * newCount;
  return (needed + CellGrid::kGrowthRows - 1) / CellGrid::kGrowthRows * CellGrid::kGrowthRows - 1;
}

void MoveLyrics(int from, int to) {
  if (from == to || !LyricRowValid(from)) return;
  // Lyrics whose target row is not valid are dropped, as the source is emptied either way.
  std::string text = std::move(LyricsOfRow(from));
  LyricsOfRow(from).clear();
  if (LyricRowValid(to)) LyricsOfRow(to) = std::move(text);
}

// The bar cells of the system's last voice go to the voices added after it.
void CopyBarCellToAddedVoices(int column, int row, int system, int oldCount, int newCount) {
  const ScoreCell& bar = ScoreGrid.Get(column, kSlotBarLine, row);
  if (bar.SymbolCode == 0) return;
  // These are row numbers of the new layout: from 2 to 4 voices, system 1 fills rows 6 and 7.
  for (int r = system * newCount + oldCount; r < (system + 1) * newCount; ++r) {
    ScoreCell& target = ScoreGrid.At(column, kSlotBarLine, r);
    const std::int16_t code = bar.SymbolCode;
    CopyCellContent(bar, target);
    target.SymbolCode = 0;
    PutSymbol(target, code, column, r);
  }
}

void MoveRow(int row, int target) {
  for (int c = ColumnCount; c >= FirstColumn; --c) {
    for (int s = kSlotFirstMusic; s <= ScoreGrid.SlotHi(); ++s) {
      if (!ScoreGrid.LineStored(s, row)) continue;
      // Must be a copy, and the source must be cleared before the target is written: when row
      // equals target, as in system 0, the other order would erase the cell just put back.
      const ScoreCell kept = ScoreGrid.Get(c, s, row);
      if (CellContentEmpty(kept)) continue;
      ClearCell(c, s, row);
      CopyCellContent(kept, ScoreGrid.At(c, s, target));
    }
  }
  MoveLyrics(row, target);
}

// A voice without a key signature (a staff row's head cell) at a place
// gets the one of the topmost voice above it in its system; the voices
// keep their own.
void SpreadKeySignatures(int newCount, int lastRow) {
  // The last system may reach past lastRow: with lastRow 15 and 3 voices, system 5 spans rows 15
  // to 17. The caller's spare growth rows hold these.
  for (int system = 0; system <= lastRow / newCount; ++system) {
    // Going from the top down lets the topmost key win: once voice 0 has filled voice 3, a key in
    // voice 1 finds that cell taken.
    for (int v = 0; v <= newCount - 2; ++v) {
      const int row = system * newCount + v;
      for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s) {
        if (!ScoreGrid.LineStored(s, row)) continue;
        for (int c = FirstColumn; c <= ColumnCount; ++c) {
          const ScoreCell& key = ScoreGrid.Get(c, s, row);
          if (key.SymbolCode != kCodeKeySignature) continue;
          for (int r = row + 1; r < (system + 1) * newCount; ++r) {
            ScoreCell& other = ScoreGrid.At(c, s, r);
            // Any symbol blocks the copy, not just a key signature.
            if (other.SymbolCode != 0) continue;
            other.DegreeBit = key.DegreeBit;
            other.AccidentalCode = key.AccidentalCode;
            PutSymbol(other, kCodeKeySignature, c, r);
          }
        }
      }
    }
  }
}

// Copies a whole row, every cell with every field, over another.
void CopyRow(int from, int to) {
  // Lines not stored in the source are skipped below, so old cells of the target would survive
  // without this. It also means from and to must differ, or the row is lost.
  ScoreGrid.ClearRow(to);
  for (int s = ScoreGrid.SlotLo(); s <= ScoreGrid.SlotHi(); ++s) {
    if (!ScoreGrid.LineStored(s, from)) continue;
    for (int c = ScoreGrid.ColLo(); c <= ScoreGrid.ColHi(); ++c) ScoreGrid.At(c, s, to) = ScoreGrid.Get(c, s, from);
  }
  if (LyricRowValid(from) && LyricRowValid(to)) LyricsOfRow(to) = LyricsOfRow(from);
  if (RowTable::Valid(from) && RowTable::Valid(to)) RowInfo[to] = RowInfo[from];
}

void EmptyRow(int row) {
  ScoreGrid.ClearRow(row);
  if (LyricRowValid(row)) LyricsOfRow(row).clear();
  if (RowTable::Valid(row)) RowInfo[row] = RowRecord{};
}

// The values of the voices after `removed` move down one place; the last
// voice keeps its value.
template <typename Get>
void CloseVoiceGap(int removed, int lastVoice, Get&& valueOf) {
  // Runs upwards so that each value is read before it is overwritten: with voice 2 removed, 2
  // takes 3, then 3 takes 4. valueOf must return a reference.
  for (int v = removed; v < lastVoice; ++v) valueOf(v) = valueOf(v + 1);
}

void CloseVoiceGapInSettings(int removed) {
  constexpr int kLastVoice = SettingsSetEntry::kVoices - 1;
  constexpr int kLastProgramVoice = 19;  // Settings[380] is OctaveBase
  for (int base : {si::VoiceIsDrum, si::VoiceDrumKey, si::VoiceVolume, si::VoiceRowDefault})
    CloseVoiceGap(removed, kLastVoice, [base](int v) -> float& { return Settings[base + v]; });
  CloseVoiceGap(removed, kLastProgramVoice, [](int v) -> float& { return Settings[si::VoiceProgram + v]; });
  CloseVoiceGap(removed, kDrumVoices - 1, [](int v) -> auto& { return DrumMap[static_cast<std::size_t>(v)]; });
  CloseVoiceGap(removed, static_cast<int>(VoiceNotation.size()) - 1,
                [](int v) -> auto& { return VoiceNotation[static_cast<std::size_t>(v)]; });
  CloseVoiceGap(removed, static_cast<int>(VoiceKeyCodes.size()) - 1,
                [](int v) -> auto& { return VoiceKeyCodes[static_cast<std::size_t>(v)]; });
  for (int e = 0; e <= SettingsSetTable::kLast; ++e) {
    SettingsSetEntry& entry = SettingsSet[e];
    // Entries that are not active keep their voice values unmoved.
    if (entry.SetActive != 1) continue;
    for (auto* table : {&entry.SetProgram, &entry.SetDrumKey, &entry.SetIsDrum, &entry.SetVolume, &entry.SetRowDefault})
      CloseVoiceGap(removed, kLastVoice, [table](int v) -> auto& { return (*table)[static_cast<std::size_t>(v)]; });
    for (int slot = SettingsSetEntry::kDrumSlotLo; slot < SettingsSetEntry::kDrumSlotLo + SettingsSetEntry::kDrumSlots;
         ++slot)
      CloseVoiceGap(removed, kLastVoice, [&entry, slot](int v) -> auto& { return entry.DrumKey(slot, v); });
  }
}

}  // namespace

int ConfirmVoiceCount(int n) {
  if (n == Settings.Int(si::VoiceCount)) return 1;
  return MsgBox(MsgVoiceCountChange, vbYesNo | vbExclamation | vbDefaultButton2, MsgVoiceCountTitle) == vbYes ? 2 : 0;
}

void ChangeVoiceCount(int n) {
  if (n < 1 || n > kMaxVoiceCount) return;
  // Asked before the count is stored, because the question compares n with the stored count. When
  // n is already the count, only the reset below is left out; the ticks, the hiding and the dialog
  // still follow.
  const int answer = ConfirmVoiceCount(n);
  if (answer == 0) return;
  Settings[si::VoiceCount] = static_cast<float>(n);
  Run(MarksHooks.VoiceCountMenuTicks);
  if (answer == 2) ResetUndoAndBarCells();
  Run(MarksHooks.HideMainWindow);
  if (n > 8) MakeDrumVoiceWhenNone();
  Run(MarksHooks.ShowVoiceDialog);
}

bool ConvertVoiceLayout(int oldCount, int newCount) {
  if (oldCount < 1 || oldCount > kMaxVoiceCount || newCount < 1 || newCount > kMaxVoiceCount) return false;
  const int lastRow = Settings.Int(si::LastRow);
  // Both refusals, here and for the length, come before anything is changed, so a false result
  // leaves the score as it was.
  if (newCount < oldCount && SurplusVoicesHoldAnything(oldCount, newCount, lastRow) &&
      MsgBox(MsgDropVoices, vbYesNo | vbExclamation | vbDefaultButton2) != vbYes)
    return false;

  const int newLastRow = ConvertedLastRow(lastRow, oldCount, newCount);
  if (newLastRow > kMaxLastRow) {
    MsgBox(MsgScoreTooLongToConvert, vbOKOnly | vbExclamation);
    return false;
  }
  // Rows that are still to move must stay in the grid until they have moved.
  ScoreGrid.ResizeRows(std::max(lastRow, newLastRow) + 1 + CellGrid::kGrowthRows);
  Settings[si::LastRow] = static_cast<float>(newLastRow);
  if (Hooks.SetScoreScroll) Hooks.SetScoreScroll(Settings.Int(si::FirstShownRow), newLastRow + 1);
  InitUndoStacks();

  // Includes a last system cut short by lastRow, whose missing rows are walked as well.
  const int systems = lastRow / oldCount + 1;
  auto convertRow = [&](int system, int voice) {
    const int row = system * oldCount + voice;
    if (voice >= newCount) {
      ScoreGrid.ClearRow(row);
      if (LyricRowValid(row)) LyricsOfRow(row).clear();
      return;
    }
    // Done once per system, and before MoveRow, which takes the bar cells out of this row.
    if (voice == oldCount - 1 && newCount > oldCount)
      for (int c = ColumnCount; c >= FirstColumn; --c) CopyBarCellToAddedVoices(c, row, system, oldCount, newCount);
    MoveRow(row, system * newCount + voice);
  };
  // Growing, targets lie at or after their sources, so the score is walked
  // from its end; shrinking, they lie at or before, so from its start.
  if (newCount >= oldCount) {
    // From 2 to 3 voices, row 3 goes to row 4 before row 2 goes to row 3; the other way round, row
    // 2 would land on cells not yet moved.
    for (int s = systems - 1; s >= 0; --s)
      for (int v = oldCount - 1; v >= 0; --v) convertRow(s, v);
  } else {
    // From 3 to 2 voices, row 2 is cleared as surplus before row 3 moves into it.
    for (int s = 0; s < systems; ++s)
      for (int v = 0; v < oldCount; ++v) convertRow(s, v);
  }
  SpreadKeySignatures(newCount, newLastRow);

  Settings[si::VoiceCount] = static_cast<float>(newCount);
  Run(MarksHooks.VoiceCountMenuTicks);
  // Here a drum voice is added only at the full count, while ChangeVoiceCount does so from 9
  // voices up.
  if (newCount == kMaxVoiceCount) MakeDrumVoiceWhenNone();
  MarkScoreChanged();
  TrimEmptyPages();
  Run(MarksHooks.RedrawPage);
  return true;
}

void CompactRowsForVoices(std::int32_t dialogRowIndex) {
  const int voices = VoiceCountNow();
  if (voices <= 1) return;
  const int shownRow = GridRowOfDisplayRow(dialogRowIndex + Settings.Int(si::FirstShownRow));
  const int removed = VoiceOfRow(shownRow, voices);
  const int lastRow = std::min(Settings.Int(si::LastRow), ScoreGrid.RowHi());
  // The next free row, which never passes the row being read, so no unread row is overwritten.
  // With 3 voices and voice 1 removed, rows 0, 2, 3 and 5 end up as 0, 1, 2 and 3, which is
  // already the layout for 2 voices.
  int target = 0;
  for (int row = 0; row <= lastRow; ++row) {
    if (row % voices == removed) continue;
    if (target != row) CopyRow(row, target);
    ++target;
  }
  // These rows still hold the originals of rows copied upwards, which would otherwise appear
  // twice.
  for (int row = target; row <= lastRow; ++row) EmptyRow(row);
  CloseVoiceGapInSettings(removed);
  Settings[si::VoiceCount] = static_cast<float>(voices - 1);
}

// Converted first because the byte counts differ: a common Chinese character and a Latin letter
// take 4 bytes in UTF-8 but give 3 here.
std::int32_t CountNonZero(const std::string& text) { return static_cast<std::int32_t>(Utf8ToGbk(text).size()); }

}  // namespace lor
