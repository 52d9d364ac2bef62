// MIDI import: the time signatures of a file. The piece's metre is the
// first one's, unless the file writes its first bar shorter than the rest
// in a metre of its own (a 3/8 bar before a song in 4/4): that bar is a
// pickup, and the metre is the one after it. The bars of the file a time
// lies in are counted as its time signatures count them, for the messages
// that name where the music changes.
#pragma once

#include <cstdint>

#include "midi/MidiImportState.h"

namespace lor {

// Ticks of one bar of a time signature as the file writes it (numerator
// and the denominator's note value); 0 for one that makes no bar.
std::int64_t FileMetreBarTicks(const FileMetre& metre, int ticksPerQuarter);

// The longest bar of a metre the score is written in (16/1), in sixteenths:
// the longest the import writes.
inline constexpr int kLongestMetreSixteenths = 256;
// The longest bar a file's time signature can write (255/1; its numerator
// is one byte), in sixteenths.
inline constexpr int kLongestFileMetreSixteenths = 255 * 16;

// Whether the import can keep the metre: bars of a sixteenth to
// `longestBarSixteenths`.
bool ImportableMetre(const FileMetre& metre, int longestBarSixteenths);

// From the time signatures read (Info.Metres, in the order of their
// times): the piece's metre (MetreNumerator, MetreDenominator; 0 / 0 when
// the file writes none the import can keep), a pickup written in a metre
// of its own (PickupTicks) and where the metre first changes after that
// (MetreChangeTick), of bars up to 16/1; a metre of longer bars, left out
// (MetreLongerThanBar). Drops each time signature that only says again
// the metre in force.
void SettleFileMetres(MidiImportInfo& info, int ticksPerQuarter);

// The bar of the file in which a time of the file lies, the first bar
// being 1, taken on the nearest sixteenth (files put a change a tick
// before its bar line). `lead` is the time the import puts before the
// file's music to complete a pickup it found without a time signature of
// its own: the first bar line lies that much earlier in the bars of the
// piece's metre.
int FileBarOfTick(const MidiImportInfo& info, int ticksPerQuarter, std::int64_t tick, std::int64_t lead);

}  // namespace lor
