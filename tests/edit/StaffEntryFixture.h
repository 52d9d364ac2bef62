// A fresh score whose voices are staves, treble clef without key, with the
// grouping hooked to the bar check.
#pragma once

#include "core/Helpers.h"
#include "core/ScoreTables.h"
#include "edit/Grouping.h"
#include "marks/KeyTables.h"
#include "tests/edit/EditFixture.h"

namespace lor {

inline void MakeStaffScore() {
  VoiceNotation.fill(2);
  MarkStaffHeadCells(0);
  InstallGroupingHooks();
  CurrentNoteKind = 1;
  CurrentVoiceMode = 0;
}

inline void SetHeadCell(int row, int clef, int keySharps) {
  ScoreCell* head = HeadCellOf(row);
  ASSERT_NE(head, nullptr);
  head->NoteKind() = static_cast<std::uint8_t>(clef);
  head->AccidentalCode = static_cast<std::int16_t>(keySharps);
}

}  // namespace lor
