// scoredump FILE: loads a score file of any version through the score-file
// reader and prints what it holds as JSON: the header values, the per-bar
// settings entries in use and every non-empty cell with all its fields.
// A file the reader refuses prints the reason on stderr and exits with 1.
//
// scoredump FILE --midi OUT.mid: opens the score as the program does and
// exports it as a Standard MIDI File; prints how long the export took.
#include <chrono>
#include <iostream>
#include <string>
#include <type_traits>

#include "core/Initialisation.h"
#include "core/ScoreFile.h"
#include "lornum/core/ScoreFileContent.h"
#include "lornum/render/LayoutMetrics.h"
#include "mainwin/MainWindowOptions.h"
#include "midi/MidiFileExport.h"
#include "platform/AtomicFile.h"
#include "tools/scoredump/JsonOut.h"

namespace lor {

using namespace lornum;
namespace {

// The switch has no default: a value outside the listed versions falls through to the empty string
// at the end.
const char* VersionTag(ScoreFileVersion v) {
  switch (v) {
    case ScoreFileVersion::Jianpu20: return "jianpu#2.0";
    case ScoreFileVersion::Jianpu30: return "jianpu#3.0";
    case ScoreFileVersion::Jianpu31: return "jianpu#3.1";
    case ScoreFileVersion::Jianpu40: return "jianpu#4.0";
    case ScoreFileVersion::Zuz50: return "jianpuZuz#5.0";
    case ScoreFileVersion::Zuz51: return "jianpuZuz#5.1";
    case ScoreFileVersion::Zuz60: return "jianpuZuz#6.0";
  }
  return "";
}

// Works on whatever container a range-for can walk, so the fixed tables and lists of the score
// content share one way out.
template <typename Array>
void Numbers(JsonOut& j, const char* key, const Array& values) {
  j.BeginArray(key);
  for (auto v : values) {
    // Chosen at compile time from the element type. Integers, flags and the like are widened to 64
    // bits first, so a byte holding 65 goes out as the number 65 and not as a character.
    if constexpr (std::is_floating_point_v<decltype(v)>) {
      j.Element(v);
    } else {
      j.Element(static_cast<std::int64_t>(v));
    }
  }
  j.EndArray();
}

// Writes into the object the caller has already opened, and closes each object it opens itself, so
// the tables and cells can follow at the same level.
void DumpHeader(JsonOut& j, const ScoreFileContent& f) {
  j.Value("version", VersionTag(f.Version));
  // These three texts come from the same header struct as the "header" object below, but are
  // printed apart under keys of their own.
  j.BeginObject("midiExport");
  const ScoreFileHeader& h = f.Header;
  j.Value("title", h.WorkName);
  j.Value("notice", h.Copyright);
  j.Value("extra", h.Extra);
  j.EndObject();
  j.BeginObject("header");
  j.Value("VoiceCount", h.VoiceCount);
  j.Value("HeaderReserved", h.HeaderReserved);
  j.Value("Tempo", h.Tempo);
  j.Value("OctaveBase", h.OctaveBase);
  j.Value("MeterNumerator", h.MeterNumerator);
  j.Value("MeterDenominator", h.MeterDenominator);
  j.Value("LastRow", h.LastRow);
  j.Value("ComposerText", h.ComposerText);
  j.Value("LyricistText", h.LyricistText);
  // The printed key differs from the field name here. Keys are plain strings, so renaming a field
  // leaves the output as it was, while changing a key changes what readers of the JSON must look
  // for.
  j.Value("ReservedTitleText", h.ExtraTitleText);
  j.Value("ScoreTitle", h.ScoreTitle);
  // From here on the values come partly from the content itself and partly from its header struct,
  // though they share one JSON object.
  j.Value("BarlinesApart", f.BarlinesApart);
  j.Value("ImportedFromMidi", h.ImportedFromMidi);
  j.Value("FirstColumn", f.FirstColumn);
  j.Value("ColumnCount", f.ColumnCount);
  j.Value("TitleFromFileName", f.TitleFromFileName);
  j.Value("LargestArcPair", f.LargestArcPair);
  j.EndObject();
  // Without stored geometry the whole object is left out, so a reader of the JSON has to test for
  // the key instead of expecting zeros.
  if (f.HasGeometry) {
    const ScoreFileGeometry& g = f.Geometry;
    j.BeginObject("geometry");
    j.Value("FirstNoteColumn", g.FirstNoteColumn);
    j.Value("NominalColumnWidth", g.NominalColumnWidth);
    j.Value("DefaultColumnWidth", g.DefaultColumnWidth);
    j.Value("WorkLineWidth", g.WorkLineWidth);
    j.Value("WorkBaseLineWidth", g.WorkBaseLineWidth);
    j.Value("WorkSecondMargin", g.WorkSecondMargin);
    j.Value("WorkPageHeight", g.WorkPageHeight);
    j.Value("WorkPageWidth", g.WorkPageWidth);
    j.Value("WorkFooterBand", g.WorkFooterBand);
    j.Value("WorkLeftMargin", g.WorkLeftMargin);
    j.Value("PaperOrientation", g.PaperOrientation);
    j.EndObject();
  }
  if (f.HasLayout) {
    j.BeginObject("layout");
    Numbers(j, "values", f.Layout.Values);
    j.BeginArray("voiceLabels");
    for (const auto& label : f.Layout.VoiceLabels) j.Value({}, label);
    j.EndArray();
    j.Value("FirstLineIndent", f.Layout.FirstLineIndent);
    j.Value("backgroundPicture", f.Layout.BackgroundPicture);
    j.BeginArray("fonts");
    // Fonts are indexed by slot number from 1. When slot 4 is absent it is skipped, and the fourth
    // element is then slot 5, which is why the slot is printed with each font.
    for (int slot = 1; slot <= 8; ++slot) {
      if (slot == 4 && !f.HasFontSlot4) continue;
      j.BeginObject();
      j.Value("slot", slot);
      j.Value("face", f.Fonts[slot].Face);
      j.Value("size", f.Fonts[slot].Size);
      j.Value("bold", f.Fonts[slot].Bold);
      j.EndObject();
    }
    j.EndArray();
    j.EndObject();
  }
}

// Like the header, this adds its arrays to the object already open.
void DumpTables(JsonOut& j, const ScoreFileContent& f) {
  j.BeginArray("voices");
  // No voice number is printed; the position in the array, from 0, tells the voices apart.
  for (const ScoreFileVoice& v : f.Voices) {
    j.BeginObject();
    j.Value("Program", v.Program);
    j.Value("Volume", v.Volume);
    j.Value("BeatAccent", v.BeatAccent);
    j.Value("DrumKey", v.DrumKey);
    j.Value("IsDrum", v.IsDrum);
    j.Value("RowDefault", v.RowDefault);
    j.Value("Notation", static_cast<int>(v.Notation));
    j.EndObject();
  }
  j.EndArray();
  j.BeginArray("settingsSet");
  for (const ScoreFileBarEntry& e : f.BarEntries) {
    j.BeginObject();
    // The entry carries its own index, which is printed because its position in this array need
    // not match it.
    j.Value("index", e.Index);
    j.Value("SetActive", e.SetActive);
    j.Value("SetMeterNumerator", e.SetMeterNumerator);
    j.Value("SetMeterDenominator", e.SetMeterDenominator);
    j.Value("SetTempo", e.SetTempo);
    j.Value("SetOctaveBase", e.SetOctaveBase);
    Numbers(j, "SetBeatAccent", e.SetBeatAccent);
    Numbers(j, "SetProgram", e.SetProgram);
    Numbers(j, "SetDrumKey", e.SetDrumKey);
    Numbers(j, "SetIsDrum", e.SetIsDrum);
    Numbers(j, "SetVolume", e.SetVolume);
    // The key is missing, not empty, for an entry that has no row defaults.
    if (e.HasRowDefaults) Numbers(j, "SetRowDefault", e.SetRowDefault);
    j.BeginArray("drumMaps");
    for (const auto& [voice, keys] : e.DrumMaps) {
      j.BeginObject();
      j.Value("voice", voice);
      Numbers(j, "keys", keys);
      j.EndObject();
    }
    j.EndArray();
    j.EndObject();
  }
  j.EndArray();
  j.BeginArray("rows");
  for (const ScoreFileRow& r : f.Rows) {
    j.BeginObject();
    j.Value("row", r.Row);
    j.Value("RowKind", r.Fields.RowKind);
    j.Value("ExtraHeight", r.Fields.ExtraHeight);
    j.Value("RowHeight", r.Fields.RowHeight);
    j.Value("SystemRowCount", r.Fields.SystemRowCount);
    j.Value("SystemRowIndex", r.Fields.SystemRowIndex);
    j.Value("RowReserved", r.Fields.RowReserved);
    j.Value("GroupStyle", r.Fields.GroupStyle);
    j.Value("UseGroupStyle", r.Fields.UseGroupStyle);
    j.EndObject();
  }
  j.EndArray();
  Numbers(j, "pans", f.Pans);
  j.BeginArray("lyrics");
  // The position in Lyrics is the row number. Empty rows are skipped, so the number goes out with
  // the text: lyrics on rows 0 and 3 alone give two objects, with row 0 and row 3.
  for (std::size_t row = 0; row < f.Lyrics.size(); ++row) {
    if (f.Lyrics[row].empty()) continue;
    j.BeginObject();
    j.Value("row", static_cast<std::int64_t>(row));
    j.Value("text", f.Lyrics[row]);
    j.EndObject();
  }
  j.EndArray();
}

// Walks the grid by row, then column, then slot, with both ends of each range included. The bounds
// are asked of the grid, so the dump follows whatever size the file gave it.
void DumpCells(JsonOut& j, const CellGrid& grid) {
  j.BeginArray("cells");
  for (int row = grid.RowLo(); row <= grid.RowHi(); ++row) {
    for (int column = grid.ColLo(); column <= grid.ColHi(); ++column) {
      for (int slot = grid.SlotLo(); slot <= grid.SlotHi(); ++slot) {
        // Storage is asked for by slot and row, whatever the column; a line that is not stored is
        // passed over before its cell is fetched.
        if (!grid.LineStored(slot, row)) continue;
        const ScoreCell& c = grid.Get(column, slot, row);
        // A cell equal to a freshly made one counts as empty. One differing value is enough to
        // print the cell, and its zero fields are then printed too.
        if (c == ScoreCell{}) continue;
        j.BeginObject();
        j.Value("column", column);
        j.Value("slot", slot);
        j.Value("row", row);
        // The casts hand the small number fields over as plain int, so they are written as numbers
        // whatever their own type is.
        j.Value("TupletNumber", static_cast<int>(c.TupletNumber));
        j.Value("SymbolCode", static_cast<int>(c.SymbolCode));
        j.Value("DegreeBit", static_cast<int>(c.DegreeBit));
        j.Value("CellText", c.CellText);
        j.Value("AccidentalCode", static_cast<int>(c.AccidentalCode));
        j.Value("ValueCode", static_cast<int>(c.ValueCode));
        j.Value("ExtraValue", static_cast<int>(c.ExtraValue));
        j.Value("BeamRole", static_cast<int>(c.BeamRole));
        j.Value("StemFlag", static_cast<int>(c.StemFlag));
        j.Value("DotCount", static_cast<int>(c.DotCount));
        j.Value("VoiceMode", static_cast<int>(c.VoiceMode));
        j.Value("CrossRowMark", static_cast<int>(c.CrossRowMark));
        j.Value("BeamLineOffset", static_cast<int>(c.BeamLineOffset));
        j.Value("ArcFlags", static_cast<int>(c.ArcFlags));
        j.EndObject();
      }
    }
  }
  j.EndArray();
}

// Loads through the program's own loader instead of the parser used for the dump, because
// SaveMidiFile is given only a target path and takes the score from the program's state.
int ExportMidi(const std::string& score, const std::string& target) {
  // The set-up and the reset have to come before the load; run after it, ResetScore would act on
  // the score just read.
  InitGlobals();
  预定1();
  ResetScore();
  if (!LoadScoreFile(score)) {
    std::cerr << score << ": cannot be read\n";
    return 1;
  }
  // Started after the load, so the time printed covers the export alone. The steady clock is not
  // moved by changes to the system time.
  const auto start = std::chrono::steady_clock::now();
  std::string why;
  if (!SaveMidiFile(target, &why)) {
    std::cerr << target << ": " << why << '\n';
    return 1;
  }
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  // The timing goes to stderr, as the errors do; this function itself prints nothing on stdout.
  std::cerr << target << ": exported in " << took.count() << " ms\n";
  return 0;
}

// Returns the exit code: 0 when done, 1 when a file cannot be read, parsed or written, 2 for wrong
// arguments.
int Run(int argc, char** argv) {
  // argc counts the program name, so 4 means FILE, --midi and OUT.mid. A missing target gives 3
  // and ends at the usage line, as does another word in place of --midi.
  if (argc == 4 && std::string(argv[2]) == "--midi") return ExportMidi(argv[1], argv[3]);
  if (argc != 2) {
    std::cerr << "usage: scoredump FILE [--midi OUT.mid]\n";
    return 2;
  }
  std::string bytes;
  std::string error;
  if (!ReadWholeFile(argv[1], bytes, &error)) {
    std::cerr << argv[1] << ": " << error << '\n';
    return 1;
  }
  ScoreFileContent content;
  // The bytes are moved into the parser and must not be used afterwards. The shape passes in the
  // program's default first column and column count.
  if (!ParseScoreFile(std::move(bytes), ScoreFileShape{DefaultFirstColumn, DefaultColumnCount},
                      content, error)) {
    std::cerr << argv[1] << ": " << error << '\n';
    return 1;
  }
  // Output begins only once the parse has succeeded, so a refused file leaves stdout empty instead
  // of holding half a JSON object. The outer object stays open across the three dump calls.
  JsonOut j(std::cout);
  j.BeginObject();
  DumpHeader(j, content);
  DumpTables(j, content);
  DumpCells(j, content.Grid);
  j.EndObject();
  return 0;
}

}  // namespace
}  // namespace lor

int main(int argc, char** argv) { return lor::Run(argc, argv); }
