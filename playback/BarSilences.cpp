#include "playback/BarSilences.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "core/PageGeometry.h"
#include "core/Settings.h"

namespace lor {

namespace {

struct BarMeasure {
  double Quarters = 0;       // of music the bar held
  double MetreQuarters = 0;  // of the metre in force
  double MsPerQuarter = 0;   // at the tempo in force
  BarSilence Silence;
};

// Where a thing stands in the order of the score: (system, column).
using ScorePosition = std::pair<int, int>;
constexpr ScorePosition kBeforeTheScore{-1, 0};

// The bars of the last compile by (row, column) of their closing bar line.
std::map<std::pair<int, int>, BarMeasure> Bars;
ScorePosition LastNote = kBeforeTheScore;
// The silences by (row, column) of where their empty bars start.
std::map<std::pair<int, int>, BarSilence> Starts;

int Voices() { return std::max(1, Settings.Int(si::VoiceCount)); }

ScorePosition PositionOf(int column, int row) { return {row / Voices(), column}; }

}  // namespace

void BeginBarMeasures() {
  Bars.clear();
  Starts.clear();
  LastNote = kBeforeTheScore;
}

void MeasureNote(int column, int row) { LastNote = std::max(LastNote, PositionOf(column, row)); }

void MeasureBar(int column, int row, double quarters) {
  BarMeasure& bar = Bars[{row, column}];
  bar = BarMeasure{};
  bar.Quarters = quarters;
  const double numerator = Settings[si::MeterNumerator], denominator = Settings[si::MeterDenominator];
  if (numerator > 0 && denominator > 0) bar.MetreQuarters = numerator * 4.0 / denominator;
  if (Settings[si::Tempo] > 0) bar.MsPerQuarter = 60000.0 / Settings[si::Tempo];
}

void SettleBarSilences() {
  Starts.clear();
  const int voices = Voices();
  // The map's order is the rows' order: the bar line before a bar on its
  // row is the entry before it. A row's first bar starts at the row's
  // first note column and is taken up where the road enters the row.
  std::pair<int, int> before{-1, 0};
  for (auto& [where, bar] : Bars) {
    const auto [row, column] = where;
    const bool barLineBefore = before.first == row;
    const int firstColumn = barLineBefore ? before.second + 1 : FirstNoteColumn;
    before = where;
    if (bar.Quarters != 0 || column <= firstColumn || !(LastNote > PositionOf(firstColumn - 1, row))) continue;
    double quarters = 0;
    const int system = row / voices * voices;
    for (int other = system; other < system + voices; ++other) {
      const auto found = Bars.find({other, column});
      if (other != row && found != Bars.end() && std::isfinite(found->second.Quarters))
        quarters = std::max(quarters, found->second.Quarters);
    }
    if (quarters == 0) quarters = bar.MetreQuarters;
    bar.Silence = {quarters, quarters * bar.MsPerQuarter, firstColumn, row, quarters == bar.MetreQuarters};
    Starts[{row, barLineBefore ? firstColumn - 1 : FirstColumn}] = bar.Silence;
  }
}

BarSilence SilenceAfter(int column, int row) {
  const auto found = Starts.find({row, column});
  return found != Starts.end() ? found->second : BarSilence{};
}

std::vector<EmptyBar> SilentBars() {
  std::vector<EmptyBar> bars;
  for (const auto& [where, bar] : Bars)
    if (bar.Silence.Quarters > 0) bars.push_back({where.second, where.first, bar.Silence});
  return bars;
}

}  // namespace lor
