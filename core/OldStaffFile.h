// Scores of the old staff program ("zuz#2.5": rows of 81 note columns,
// six-number cell records with the old symbol codes), and their import.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/ScoreLimits.h"

namespace lor {

// The first item of an old staff file.
inline constexpr const char* kOldStaffTag = "zuz#2.5";
// Note columns of a row in the old program.
inline constexpr int kOldStaffColumns = 81;
// The re-flowed rows hold fewer notes than the old ones (54 note columns
// of 57 against 78 of 81), and each voice's last system may be part
// filled: the old score may reach only as far as the current one can then
// hold in any number of voices.
inline constexpr int kOldLastRow = (kMaxLastRow + 1 - 2 * kMaxVoiceCount) * 54 / (kOldStaffColumns - 3) - 1;

class ItemReader;

// 1 when the file's first item is exactly "zuz#2.5", else 0 (also when the
// file cannot be read; the normal loader then reports that).
int IsZuz25File(const std::string& path);

// Converts the old file at `path`, saves the result under
// ConvertedScoreFileName (asking before replacing an existing file),
// reloads it and tells the user what to check by hand. On return `path`
// holds the name of the new file, or is empty when the converted score
// stayed unsaved in memory. False when the file is not an old staff file
// or cannot be read, and when it holds values out of range (the user is
// told why): then nothing has changed.
bool ImportOldStaffFile(std::string& path);

// The new file's name: "2005" inserted before the extension, whatever its
// case; ".mus" added when the name has none.
std::string ConvertedFileName(const std::string& path);

// What an old staff file holds between its tag and its cell records: the
// MIDI-export texts, the header, five values per voice 0..VoiceCount (per-
// bar entry 0 takes them), the 16 pans and the lyrics of rows 0..LastRow.
struct OldStaffPreamble {
  std::string WorkName, Copyright, Extra;  // the MIDI-export texts
  float VoiceCount = 0, HeaderReserved = 0, Tempo = 0, OctaveBase = 0, MeterNumerator = 0, MeterDenominator = 0,
        LastRow = 0;
  std::string ComposerText, LyricistText, ReservedTitleText, ScoreTitle;
  float Item12 = 0;  // which only the conversion to numbered notes keeps
  // Program, volume, accent, drum key and drum flag of each voice read.
  std::vector<std::array<float, 5>> Voices;
  std::vector<float> Pans;
  std::vector<std::string> Lyrics;
};

// Reads the preamble after the tag (the lyrics when `withLyrics`). A
// damaged part after the header ends the reading, keeping what was read;
// the voice count is held to 1..16 and the last row to 0..kOldLastRow.
// A header cut short, or a tempo, metre or voice value the score files
// would not take either, refuses the file: false, with the reason for the
// user in `why`.
bool ReadOldStaffPreamble(ItemReader& in, bool withLyrics, OldStaffPreamble& preamble, std::string& why);
// The preamble into the score, replacing what it held.
void ApplyOldStaffPreamble(const OldStaffPreamble& preamble);

// Stem side and beam role (1 start, 2 inside, 3 end) of an old note code.
int OldCodeBeamRole(int oldCode);
int OldCodeStemUp(int oldCode);

// The re-flow of the grid of 81-column rows just read: the old arc codes
// become arc marks, the note area goes through the block clipboard into a
// grid of the width `useEditionGeometry` sets, and every staff row's head
// cell takes row 0's code, key and count with its own voice's clef.
void ReflowImportedScore(const std::function<void()>& useEditionGeometry);

// Each program defines these: lornum/core/OldStaffFile.cpp,
// lorstaff/core/OldStaffFile.cpp.
//
// The current SymbolCode of an old code.
int NormaliseOldNoteCode(int oldCode);
// Converts the grid of 81-column rows just read into rows of the
// edition's width, keeping each staff row's clef and key.
void NormaliseImportedLayout();
// The name a converted score is saved under: ConvertedFileName of the old
// one, of the program's own score type, so that the program that wrote it
// lists it and opens it.
std::string ConvertedScoreFileName(const std::string& path);

}  // namespace lor
