#include "playback/BarSilences.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"

namespace lor {

namespace {

struct BarMeasure {
  double Quarters = 0;       // of music the bar held
  double MetreQuarters = 0;  // of the metre in force
  double MsPerQuarter = 0;   // at the tempo in force
  // Closed by a repeat's end or a D.C.: with a pickup at the start, the
  // two make a bar together.
  bool LeadsBack = false;
  BarSilence Silence;
  std::pair<int, int> SilenceStart;  // (row, column) of where its silence is heard
  bool Empty = false;                // its silence opens the bar, else closes it
};

// Less than this is no gap: a thirty-second triplet note is 1/12.
constexpr double kNoGap = 1.0 / 96;

// Where a thing stands in the order of the score: (system, column).
using ScorePosition = std::pair<int, int>;
constexpr ScorePosition kBeforeTheScore{-1, 0};

// The bars of the last compile by (row, column) of their closing bar line.
std::map<std::pair<int, int>, BarMeasure> Bars;
ScorePosition LastNote = kBeforeTheScore;
// The silences by (row, column) of where they are heard: of the short bars
// at their bar lines, of the empty bars where they start.
std::map<std::pair<int, int>, BarSilence> Closing, Opening;
bool FirstBarPickup = false;
std::vector<ScorePlace> ShortFirstBars;

ScorePosition PositionOf(int column, int row) { return {row / VoicesPerSystem(), column}; }

}  // namespace

void BeginBarMeasures() {
  Bars.clear();
  Closing.clear();
  Opening.clear();
  LastNote = kBeforeTheScore;
  FirstBarPickup = false;
  ShortFirstBars.clear();
}

void MeasureNote(int column, int row) { LastNote = std::max(LastNote, PositionOf(column, row)); }

void MeasureBar(int column, int row, double quarters) {
  BarMeasure& bar = Bars[{row, column}];
  bar = BarMeasure{};
  bar.Quarters = quarters;
  const double numerator = Settings[si::MeterNumerator], denominator = Settings[si::MeterDenominator];
  if (numerator > 0 && denominator > 0) bar.MetreQuarters = numerator * 4.0 / denominator;
  if (Settings[si::Tempo] > 0) bar.MsPerQuarter = 60000.0 / Settings[si::Tempo];
  if (ScoreGrid.InRange(column, kSlotBarLine, row)) {
    const std::int16_t code = ScoreGrid.Get(column, kSlotBarLine, row).SymbolCode;
    bar.LeadsBack = code == kCodeRepeatEnd || code == kCodeRepeatEndAndStart || code == kCodeDaCapo;
  }
}

void SettleBarSilences() {
  Closing.clear();
  Opening.clear();
  const int voices = VoicesPerSystem();
  // A bar lasts as long as the longest of the system's voices holds it,
  // and never less than its metre: the voices go on together, and a bar
  // short of its metre is silent for the rest. A pickup at the start keeps
  // its length, and so does a bar that ends a repeat or leads back to the
  // start of a piece that starts with one (the two make a bar together).
  // Where no voice holds music in a bar, it lasts its metre.
  // A voice's first bar is where a pickup stands: the bar its first bar
  // line closes, which may run on from the voice's rows before.
  std::set<std::pair<int, int>> firstBarLines;
  std::set<int> voicesBarred;
  for (const auto& [where, bar] : Bars)
    if (voicesBarred.insert(where.first % voices).second) firstBarLines.insert(where);
  const auto pickupPlace = [&firstBarLines](const std::pair<int, int>& where) {
    return firstBarLines.count(where) != 0;
  };
  bool startsWithPickup = false;
  double firstBar = 0, firstMetre = 0;
  for (const auto& [where, bar] : Bars) {
    if (!pickupPlace(where) || !std::isfinite(bar.Quarters)) continue;
    if (bar.Quarters > kNoGap && bar.Quarters < bar.MetreQuarters - kNoGap) startsWithPickup = true;
    firstBar = std::max(firstBar, bar.Quarters);
    firstMetre = std::max(firstMetre, bar.MetreQuarters);
  }
  FirstBarPickup = firstBar > kNoGap && firstBar < firstMetre - kNoGap;
  // A first bar that holds music, but less than another voice's, is short.
  ShortFirstBars.clear();
  for (const auto& [where, bar] : Bars) {
    if (pickupPlace(where) && std::isfinite(bar.Quarters) && bar.Quarters > kNoGap && bar.Quarters < firstBar - kNoGap)
      ShortFirstBars.push_back({where.second, where.first});
  }
  // The map's order is the rows' order: the bar line before a bar on its
  // row is the entry before it. A row's first bar starts at the row's
  // first note column and is taken up where the road enters the row.
  std::pair<int, int> before{-1, 0};
  for (auto& [where, bar] : Bars) {
    const auto [row, column] = where;
    const bool barLineBefore = before.first == row;
    const int firstColumn = barLineBefore ? before.second + 1 : FirstNoteColumn;
    before = where;
    if (!std::isfinite(bar.Quarters)) continue;
    const bool empty = bar.Quarters == 0;
    // Silence matters only where music follows: after the start of an
    // empty bar; after the end of a short one, or where the road jumps
    // from its bar line.
    const ScorePosition after = empty ? PositionOf(firstColumn - 1, row) : PositionOf(column, row);
    const bool followed = LastNote > after;
    if (empty && (column <= firstColumn || !followed)) continue;
    double quarters = 0;
    const int system = row / voices * voices;
    for (int other = system; other < system + voices; ++other) {
      const auto found = Bars.find({other, column});
      if (found != Bars.end() && std::isfinite(found->second.Quarters))
        quarters = std::max(quarters, found->second.Quarters);
    }
    const bool keepsItsLength = pickupPlace(where) || (startsWithPickup && bar.LeadsBack);
    if (!keepsItsLength || quarters == 0) quarters = std::max(quarters, bar.MetreQuarters);
    const double rest = quarters - bar.Quarters;
    if (rest < kNoGap) continue;
    const bool fullBar = empty && quarters == bar.MetreQuarters;
    bar.Silence = {rest, rest * bar.MsPerQuarter, empty ? firstColumn : column, row, fullBar, followed};
    bar.Empty = empty;
    bar.SilenceStart = {row, empty ? (barLineBefore ? firstColumn - 1 : FirstColumn) : column};
    (empty ? Opening : Closing)[bar.SilenceStart] = bar.Silence;
  }
}

bool FirstBarTakenAsPickup() { return FirstBarPickup; }

const std::vector<ScorePlace>& FirstBarsShorterThanAnother() { return ShortFirstBars; }

BarSilence SilenceClosingAt(int column, int row, bool jumped) {
  const auto found = Closing.find({row, column});
  if (found == Closing.end() || !(found->second.MusicFollows || jumped)) return {};
  return found->second;
}

BarSilence SilenceOpeningAt(int column, int row) {
  const auto found = Opening.find({row, column});
  return found != Opening.end() ? found->second : BarSilence{};
}

void LengthenBarSilence(int column, int row, double quarters) {
  const auto bar = Bars.find({row, column});
  if (bar == Bars.end() || bar->second.Silence.Quarters <= 0) return;
  const double ms = quarters * bar->second.MsPerQuarter;
  std::map<std::pair<int, int>, BarSilence>& heard = bar->second.Empty ? Opening : Closing;
  for (BarSilence* silence : {&bar->second.Silence, &heard[bar->second.SilenceStart]}) {
    silence->Quarters += quarters;
    silence->Ms += ms;
  }
}

std::vector<EmptyBar> SilentBars() {
  std::vector<EmptyBar> bars;
  for (const auto& [where, bar] : Bars)
    if (bar.Silence.Quarters > 0) bars.push_back({where.second, where.first, bar.Silence});
  return bars;
}

}  // namespace lor
