#include "midi/FileMetres.h"

#include <algorithm>
#include <cstdlib>

#include "platform/Rounding.h"

namespace lor {

namespace {

// Ticks a time signature may stand off the end of the bar before it: a
// file whose music starts late by grace notes writes it that much later.
std::int64_t MetreTolerance(int ticksPerQuarter) { return ticksPerQuarter / 8; }

// A span of ticks on the nearest sixteenth.
std::int64_t OnSixteenths(std::int64_t ticks, int ticksPerQuarter) {
  const std::int64_t sixteenth = std::max(1, ticksPerQuarter / 4);
  return RoundHalfEven(static_cast<double>(ticks) / static_cast<double>(sixteenth)) * sixteenth;
}

// The whole bars of `bar` ticks from `from` to `to`, on the nearest sixteenth.
std::int64_t WholeBars(std::int64_t from, std::int64_t to, std::int64_t bar, int ticksPerQuarter) {
  const std::int64_t span = OnSixteenths(to - from, ticksPerQuarter);
  return span >= 0 ? span / bar : -((-span + bar - 1) / bar);
}

}  // namespace

std::int64_t FileMetreBarTicks(const FileMetre& metre, int ticksPerQuarter) {
  if (metre.Numerator < 1 || metre.Denominator < 1) return 0;
  return static_cast<std::int64_t>(metre.Numerator) * 4 * ticksPerQuarter / metre.Denominator;
}

bool ImportableMetre(const FileMetre& metre, int longestBarSixteenths) {
  return metre.Numerator >= 1 && metre.Denominator >= 1 && metre.Denominator <= 32 &&
         metre.Numerator * 16 >= metre.Denominator &&
         static_cast<std::int64_t>(metre.Numerator) * 16 <= static_cast<std::int64_t>(longestBarSixteenths) * metre.Denominator;
}

namespace {

// Which of the settled time signatures is the piece's metre (the second
// where the first writes a pickup in a metre of its own), with bars up to
// `longestBarSixteenths`.
std::size_t PieceMetreIndex(const std::vector<FileMetre>& metres, int ticksPerQuarter, int longestBarSixteenths) {
  if (metres.size() > 1 && ImportableMetre(metres[1], longestBarSixteenths)) {
    const std::int64_t first = FileMetreBarTicks(metres[0], ticksPerQuarter);
    if (std::abs(metres[1].Tick - first) <= MetreTolerance(ticksPerQuarter) &&
        first < FileMetreBarTicks(metres[1], ticksPerQuarter))
      return 1;
  }
  return 0;
}

}  // namespace

void SettleFileMetres(MidiImportInfo& info, int ticksPerQuarter) {
  std::vector<FileMetre>& metres = info.Metres;
  std::stable_sort(metres.begin(), metres.end(), [](const FileMetre& a, const FileMetre& b) { return a.Tick < b.Tick; });
  // One metre at a time, each written where it begins.
  std::vector<FileMetre> kept;
  for (const FileMetre& m : metres)
    if (kept.empty() || (m.Tick != kept.back().Tick && !m.SameMetreAs(kept.back()))) kept.push_back(m);
  metres = std::move(kept);
  info.MetreNumerator = info.MetreDenominator = 0;
  info.PickupTicks = 0;
  info.MetreChangeTick = -1;
  info.MetreLongerThanBar = FileMetre{};
  if (metres.empty()) return;
  // A metre of bars longer than the score holds is left out, and the
  // message names it: the piece, its pickup too, is written in 4/4, and
  // only a later change is named.
  const std::size_t wide = PieceMetreIndex(metres, ticksPerQuarter, kLongestFileMetreSixteenths);
  if (ImportableMetre(metres[wide], kLongestFileMetreSixteenths) && !ImportableMetre(metres[wide], kLongestMetreSixteenths)) {
    info.MetreLongerThanBar = metres[wide];
    if (wide + 1 < metres.size()) info.MetreChangeTick = metres[wide + 1].Tick;
    return;
  }
  const std::size_t piece = PieceMetreIndex(metres, ticksPerQuarter, kLongestMetreSixteenths);
  if (piece == 1) info.PickupTicks = metres[1].Tick;
  if (ImportableMetre(metres[piece], kLongestMetreSixteenths)) {
    info.MetreNumerator = metres[piece].Numerator;
    info.MetreDenominator = metres[piece].Denominator;
  }
  if (piece + 1 < metres.size()) info.MetreChangeTick = metres[piece + 1].Tick;
}

int FileBarOfTick(const MidiImportInfo& info, int ticksPerQuarter, std::int64_t tick, std::int64_t lead) {
  const std::vector<FileMetre>& metres = info.Metres;
  if (tick < 0) return 0;
  // A pickup's own time signature makes bar 1, and the piece's metre runs
  // from the bar line after it; else the piece's first bar line lies
  // `lead` before the file's start.
  const bool pickup = info.PickupTicks > 0;
  if (pickup && OnSixteenths(tick - info.PickupTicks, ticksPerQuarter) < 0) return 1;
  std::size_t k = pickup ? 1 : 0;
  std::int64_t number = pickup ? 2 : 1;
  std::int64_t origin = pickup ? info.PickupTicks : -lead;
  std::int64_t bar = FileMetreBarTicks(k < metres.size() ? metres[k] : FileMetre{0, 4, 4}, ticksPerQuarter);
  if (bar <= 0) return 0;
  // Each later time signature begins a bar of its own.
  for (++k; k < metres.size() && OnSixteenths(tick - metres[k].Tick, ticksPerQuarter) >= 0; ++k) {
    const std::int64_t next = FileMetreBarTicks(metres[k], ticksPerQuarter);
    if (next <= 0) break;
    number += std::max<std::int64_t>(1, WholeBars(origin, metres[k].Tick, bar, ticksPerQuarter));
    origin = metres[k].Tick;
    bar = next;
  }
  return static_cast<int>(number + WholeBars(origin, tick, bar, ticksPerQuarter));
}

}  // namespace lor
