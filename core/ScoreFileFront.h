// What both editions' score files hold in the same form around their own
// parts: the header line, the layout values with the voice labels, the
// voice table, a cell record's first fourteen items, and the steps of a
// load (read and check in full, then replace the score). Each edition's
// reader, writer and apply (lornum/core/ScoreFile*.cpp,
// lorstaff/core/ScoreFile*.cpp) keeps only what its file does otherwise.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "core/ScoreCell.h"
#include "core/ScoreFileRecords.h"
#include "core/ScoreGrid.h"
#include "platform/ItemFile.h"

namespace lor {

// The MIDI-export texts and the header line, but for item 12 (the
// bar-line setting), which each edition reads, keeps and writes its own way.
struct ScoreFileHeader {
  std::string WorkName, Copyright, Extra;  // the MIDI-export texts in file order
  float VoiceCount = 0, HeaderReserved = 0, Tempo = 0, OctaveBase = 0, MeterNumerator = 0, MeterDenominator = 0,
        LastRow = 0;
  std::string ComposerText, LyricistText, ExtraTitleText, ScoreTitle;
  std::int32_t ImportedFromMidi = 0;
};

// Reads the texts and the header line, refusing a voice count outside
// 1..16, a last row outside the grid and a tempo, octave base or metre out
// of range; `item12` reads the bar-line setting; items 13..26 are skipped.
void ReadScoreFileHeader(ScoreItems& in, ScoreFileHeader& h, const std::function<void(ScoreItems&)>& item12);
void ApplyScoreFileHeader(const ScoreFileHeader& h);
// The tag line, the texts and the header line; `items12to26` writes what
// the edition keeps between the title and the MIDI-import flag.
void WriteScoreFileHeader(ItemWriter& w, const char* tag, void (*items12to26)(ItemWriter&));

// The 40 layout values with their voice labels, the first-line indent and
// the background picture. The fonts that follow differ by edition.
struct ScoreFileLayout {
  std::array<float, 40> Values{};
  std::array<std::string, 40> VoiceLabels;
  std::int32_t FirstLineIndent = 0;
  std::string BackgroundPicture;
};

void ReadScoreFileLayout(ScoreItems& in, ScoreFileLayout& layout);
// Into the loaded and working layout values; with `keepPrinterValues` the
// working page offset and fine note spacing (values 18, 19, 22) stay, since
// they belong to this computer's printer. The layout window takes the
// loaded values in between.
void ApplyScoreFileLayout(const ScoreFileLayout& layout, bool keepPrinterValues);
void WriteScoreFileLayout(ItemWriter& w);

// One voice's line of the voice table.
struct ScoreFileVoiceValues {
  float Program = 0, Volume = 0, BeatAccent = 0, DrumKey = 0, IsDrum = 0, RowDefault = 0;
};

// The values of one voice; `rowDefault` when the file stores the sixth.
ScoreFileVoiceValues ReadScoreFileVoice(ScoreItems& in, bool rowDefault);
void ApplyScoreFileVoice(int voice, const ScoreFileVoiceValues& v, bool rowDefault);
void WriteScoreFileVoice(ItemWriter& w, int voice);

// A cell record's place and the first `items` of its fourteen common
// items (older numbered files store 6, 7 or 9 of them), as read.
struct ScoreFileCellItems {
  int Column = 0, Slot = 0, Row = 0;
  ScoreCell Read;
};
ScoreFileCellItems ReadScoreFileCellItems(ScoreItems& in, int items);
// Stores the fields of the first `items` items into the cell; the others
// keep what an earlier record wrote there.
void StoreScoreFileCellItems(ScoreCell& cell, ScoreCell& read, int items);
// After a record is stored: a mark stored in the bar-line slot goes to the
// slot above it, and the column's record count in the occupancy slot grows.
void SettleScoreFileCell(CellGrid& grid, int column, int slot, int row);

// Runs `read` over the bytes: false with the user's message in `error`
// when the file is refused.
bool ReadScoreFileItems(std::string bytes, const std::function<void(ScoreItems&)>& read, std::string& error);
// A load: the file's bytes, `parse` reads and checks them in full; only
// when it succeeds is a new score made and `apply` called. Otherwise the
// user is told why and the current score stays as it was.
bool LoadScoreFileWith(const std::string& path, const std::function<bool(std::string bytes, std::string& why)>& parse,
                       const std::function<void()>& apply);

}  // namespace lor
