// The one-note marks (accent, staccato, full length, fermata) as the
// performance compiler and the MIDI export both take them: what a mark
// sets for the note it acts on, and the marks a note takes from its chord
// in its melody line (MelodyLines.h says which marks a chord carries).
#pragma once

#include "core/ScoreCell.h"
#include "core/Settings.h"
#include "playback/MelodyLines.h"

namespace lor {

// Sets, in a compiler's state, what the mark `code` does to the note it
// acts on; an accent makes the note `accentFactor` times as loud. A
// staccato and a full-length mark undo each other.
template <typename CompilerState>
void MarkNote(CompilerState& w, int code, float accentFactor) {
  switch (code) {
    case kCodeAccent: Settings[si::AccentFactor] = accentFactor; break;
    case kCodeStaccato:
      w.StaccatoNext = 1;
      w.FullLengthNext = 0;
      break;
    case kCodeFullLength:
      w.FullLengthNext = 1;
      w.StaccatoNext = 0;
      break;
    case kCodeFermata: w.FermataNext = 1; break;
    default: break;
  }
}

// The marks written at a note's chord in its lines `lines`, above or below
// it, act on the note.
template <typename CompilerState>
void TakeOwnMarks(CompilerState& w, const NoteMarkLines& marks, MelodyLineSet lines, float accentFactor) {
  if ((marks.Accent & lines) != 0) MarkNote(w, kCodeAccent, accentFactor);
  if ((marks.Staccato & lines) != 0) MarkNote(w, kCodeStaccato, accentFactor);
  if ((marks.FullLength & lines) != 0) MarkNote(w, kCodeFullLength, accentFactor);
  if ((marks.Fermata & lines) != 0) MarkNote(w, kCodeFermata, accentFactor);
}

}  // namespace lor
