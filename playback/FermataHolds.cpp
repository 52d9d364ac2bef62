#include "playback/FermataHolds.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "playback/BarSilences.h"
#include "playback/CompilerState.h"
#include "playback/TimingCompiler.h"

namespace lor {

namespace {

// Two places in a bar closer than this are one moment.
constexpr double kSameMoment = 1e-6;
// The bar a note stands in before its bar line is met.
constexpr int kOpenBar = -1;
// The bar after a voice's last bar line, which no bar line closes, and the
// notes of a first row without a bar line, before its measuring pass ends.
constexpr int kUnclosedBar = INT_MAX;
constexpr int kBeforeTheFirstBar = INT_MIN;

struct TimedNote {
  int Column = 0, Slot = 0, Row = 0;
  double Onset = 0, End = 0;
  bool Fermata = false;
  double UnitsPerQuarter = 0;
  int BarColumn = kOpenBar, BarRow = 0;

  std::uint64_t Key() const { return NoteKey(Column, Slot, Row); }
  // Quarters the note's fermata holds it beyond its written value.
  double Held() const { return Fermata ? (Settings[si::FermataFactor] - 1.0) * (End - Onset) : 0.0; }
  bool SoundsAt(double moment) const { return Onset < moment - kSameMoment && End > moment - kSameMoment; }
};

std::vector<TimedNote> TimedNotes;
// Tie continuations by NoteKey: the head that sounds them.
std::unordered_map<std::uint64_t, std::uint64_t> HeadOf;

int VoiceOf(int row) { return row % VoicesPerSystem(); }

// The notes the voice of the row told last, newest first, up to the first
// one of another voice.
template <typename Act>
void ForVoiceNotesBack(int row, Act act) {
  for (auto it = TimedNotes.rbegin(); it != TimedNotes.rend() && VoiceOf(it->Row) == VoiceOf(row); ++it)
    if (!act(*it)) return;
}

// Where the note that sounds `note` stands: the head of its tie, or itself.
const TimedNote* NoteThatSounds(const TimedNote& note,
                                const std::unordered_map<std::uint64_t, const TimedNote*>& byKey) {
  const auto head = HeadOf.find(note.Key());
  if (head == HeadOf.end()) return &note;
  const auto found = byKey.find(head->second);
  return found != byKey.end() ? found->second : &note;
}

// The note waits `quarters` longer: its own time, and the sound of the
// note that sounds it (itself, or its tie's head when it takes no time).
void Lengthen(const TimedNote& note, const TimedNote& head, double quarters,
              std::unordered_map<std::uint64_t, double>& tiedOwnLength, bool soundLengthInUnits) {
  const auto own = tiedOwnLength.find(note.Key());
  if (own != tiedOwnLength.end()) own->second += quarters * note.UnitsPerQuarter;
  const bool throughHead = ScoreGrid.Get(note.Column, note.Slot, note.Row).PlayLength == 0 && &head != &note;
  const TimedNote& sounding = throughHead ? head : note;
  const double units = quarters * sounding.UnitsPerQuarter;
  ScoreCell& cell = ScoreGrid.At(sounding.Column, sounding.Slot, sounding.Row);
  // It sounds the same share of the longer time, as a fermata's own note.
  if (soundLengthInUnits && cell.PlayLength > 0)
    cell.SoundLength = ClampSoundLength(cell.SoundLength * (1.0 + units / cell.PlayLength));
  cell.PlayLength = static_cast<float>(cell.PlayLength + units);
}

struct Moment {
  double At = 0;
  double Held = 0;
};

// The held moments of a bar: where each fermata's note ends, each held as
// long as the longest fermata ending there.
std::vector<Moment> HeldMoments(const std::vector<const TimedNote*>& bar) {
  std::vector<Moment> moments;
  for (const TimedNote* n : bar) {
    if (!n->Fermata || n->Held() <= kSameMoment) continue;
    auto same = std::find_if(moments.begin(), moments.end(),
                             [n](const Moment& m) { return std::abs(m.At - n->End) <= kSameMoment; });
    if (same == moments.end())
      moments.push_back({n->End, n->Held()});
    else
      same->Held = std::max(same->Held, n->Held());
  }
  return moments;
}

}  // namespace

void BeginFermataHolds() {
  TimedNotes.clear();
  HeadOf.clear();
}

void ForgetRowHolds(int row) {
  std::erase_if(TimedNotes, [row](const TimedNote& n) { return n.Row == row; });
  std::erase_if(HeadOf, [row](const auto& entry) { return static_cast<int>(entry.first >> 32) == row; });
  // The walk counts the bar afresh: what the voice's rows before held
  // makes a bar of its own.
  ForVoiceNotesBack(row, [](TimedNote& n) {
    if (n.BarColumn != kOpenBar) return false;
    n.BarColumn = kBeforeTheFirstBar;
    n.BarRow = n.Row;
    return true;
  });
}

void HoldNoteTimed(int column, int slot, int row, double onset, double end, bool fermata, double unitsPerQuarter) {
  TimedNotes.push_back({column, slot, row, onset, end, fermata, unitsPerQuarter});
}

void HoldNoteLengthened(int column, int slot, int row, double factor) {
  ForVoiceNotesBack(row, [&](TimedNote& n) {
    if (n.Column == column && n.Slot == slot && n.Row == row) {
      n.End = n.Onset + (n.End - n.Onset) * factor;
      return false;
    }
    return n.Row == row && n.Column >= column;
  });
}

void HoldTieContinues(int column, int slot, int row, int headColumn, int headSlot, int headRow) {
  HeadOf[NoteKey(column, slot, row)] = NoteKey(headColumn, headSlot, headRow);
}

void HoldBarClosed(int column, int row) {
  ForVoiceNotesBack(row, [&](TimedNote& n) {
    if (n.BarColumn != kOpenBar) return false;
    n.BarColumn = column;
    n.BarRow = row;
    return true;
  });
}

void SettleFermataHolds(std::unordered_map<std::uint64_t, double>& tiedOwnLength, bool soundLengthInUnits) {
  if (std::none_of(TimedNotes.begin(), TimedNotes.end(), [](const TimedNote& n) { return n.Fermata; })) return;
  const int voices = VoicesPerSystem();
  // The notes of each bar of each system, by the bar line that closes it.
  std::map<std::pair<int, int>, std::vector<const TimedNote*>> bars;
  std::unordered_map<std::uint64_t, const TimedNote*> byKey;
  for (TimedNote& n : TimedNotes) {
    if (n.BarColumn == kOpenBar) {
      n.BarColumn = kUnclosedBar;
      n.BarRow = n.Row;
    }
    bars[{n.BarRow / voices, n.BarColumn}].push_back(&n);
    byKey.emplace(n.Key(), &n);
  }
  for (const auto& [where, bar] : bars) {
    const auto [system, barColumn] = where;
    for (const Moment& moment : HeldMoments(bar)) {
      for (int voice = 0; voice < voices; ++voice) {
        std::set<std::uint64_t> waiting;
        for (const TimedNote* n : bar) {
          if (VoiceOf(n->Row) != voice || !n->SoundsAt(moment.At) || !waiting.insert(n->Key()).second) continue;
          const bool ownMoment = std::abs(n->End - moment.At) <= kSameMoment;
          const double quarters = moment.Held - (ownMoment ? n->Held() : 0.0);
          if (quarters <= kSameMoment) continue;
          Lengthen(*n, *NoteThatSounds(*n, byKey), quarters, tiedOwnLength, soundLengthInUnits);
        }
        if (waiting.empty()) LengthenBarSilence(barColumn, system * voices + voice, moment.Held);
      }
    }
  }
}

}  // namespace lor
