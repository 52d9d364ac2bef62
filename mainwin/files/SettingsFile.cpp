/*
 * Saves and loads the user's options as one line of items that carry no names, so an item is known
 * only by its position. WriteSettingsFile and Loadini must therefore go through the same sequence,
 * placeholders included; adding, dropping or moving an item on one side shifts everything after
 * it. Loading also checks values against ranges and counts those replaced, reporting the count
 * once at the end. Saveini and Saveini1 differ only in the running flag they write.
 */
#include "mainwin/files/SettingsFile.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "core/ProgramState.h"
#include "core/Settings.h"
#include "core/SideFile.h"
#include "mainwin/MainWindowOptions.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "platform/ItemFile.h"
#include "render/PageOptions.h"

namespace lor {

namespace {

constexpr int kShowTimbreOption = si::LayoutOptions + 2;

std::string& BackgroundPicturePath() { return PathVariants[kPathBackgroundPicture]; }

// The values each item may hold, and what an item outside them becomes:
// the file is ours, so anything else is damage or a hand edit gone wrong,
// and would reach loops, divisions and integer conversions unchecked.
struct ItemRange {
  int index;
  // Both bounds are inclusive. The fallback is a default, not the nearest bound: an AccentStrength
  // of 12 becomes 1.1, not 10.
  float lo, hi, fallback;
};
// An index without a row here is stored unchecked by num() in Loadini, so a newly saved item needs
// its own row.
constexpr ItemRange kItemRanges[] = {
    {si::ClefAddManual, 0, 1, 0},
    {si::InsertDeleteCount, 1, 2000, 1},
    {si::AccentFactor, 0, 10, 1},
    {si::StaccatoLengthEighths, 0, 8, 3},
    {si::StaccatoLengthRatio, 0, 1, 0.375f},
    {si::KeepSessionOptions, 0, 1, 0},
    {si::NormalLengthEighths, 0, 8, 7},
    {si::NormalLengthRatio, 0, 1, 0.875f},
    {si::TieProcessPasses, 0, 1, 1},
    {si::LineColourChoice, 0, 1, 0},
    {si::OptimiseMemory, 0, 1, 0},
    {si::AccentStrength, 0, 10, 1.1f},
    {si::FermataFactor, 0, 10, 1.5f},
    {si::ShowCover, 0, 1, 0},
    {si::ShowRuler, 0, 1, 0},
    {si::AutoFlip, 0, 1, 0},
    {si::MarqueeStepMs, 0, 10000, 500},
    {si::TieStyle, 0, 1, 1},
    {si::SessionRunning, 0, 1, 0},
    {si::SafetyOff, 0, 1, 0},
    {si::ScrollByVoices, 0, 1, 0},
    {si::BarsPerLine, -1, 100, 1},
    {kShowTimbreOption, 0, 1, 1},
    {si::StackIntoChords, 0, 1, 0},
};
// Largest 24-bit colour value, the upper bound for both colours read below.
constexpr std::int32_t kMaxColour = 0xFFFFFF;

bool WriteSettingsFile(int runningFlag) {
  MainWindowOptionSet& o = MainWindowOptions;
  ItemWriter w;
  for (int index : {si::ClefAddManual, si::InsertDeleteCount, si::AccentFactor, si::StaccatoLengthEighths,
                    si::StaccatoLengthRatio, si::KeepSessionOptions, si::NormalLengthEighths,
                    si::NormalLengthRatio})
    w.Num(Settings[index]);
  w.Int(o.BackgroundColour);
  w.Empty();
  w.Str(BackgroundPicturePath());
  for (int index : {si::TieProcessPasses, si::LineColourChoice, si::OptimiseMemory, si::AccentStrength,
                    si::FermataFactor, si::ShowCover})
    w.Num(Settings[index]);
  w.Empty();
  for (int index : {si::ShowRuler, si::AutoFlip, si::MarqueeStepMs, si::TieStyle}) w.Num(Settings[index]);
  w.Int(o.ExtensionLineColour);
  // The flag comes from the caller, not from Settings[si::SessionRunning], which keeps what
  // Loadini read about the previous run.
  w.Int(runningFlag);
  w.Num(Settings[si::SafetyOff]);
  w.Num(Settings[si::ScrollByVoices]);
  w.Num(Settings[si::BarsPerLine]);
  w.Int(ShowBarNumbers);
  // A placeholder that holds its position; Loadini skips it, as it does the empty items and the
  // three closing zeros.
  w.Int(0);
  w.Num(Settings[kShowTimbreOption]);
  w.Int(BarlinesApart);
  // ScrollByVoices, BarsPerLine and ShowBarNumbers stand in the line twice. Loadini reads both
  // places and the later one wins, so both must be written with the same value.
  w.Num(Settings[si::ScrollByVoices]);
  w.Num(Settings[si::StackIntoChords]);
  w.Num(Settings[si::BarsPerLine]);
  w.Int(ShowBarNumbers);
  w.Int(o.KeptItem);
  w.Int(0);
  w.Int(0);
  w.Int(0);
  w.EndLine();
  std::string why;
  const bool saved = WriteFileAtomic(SettingsFilePath(), w.Bytes(), &why);
  return ReportSideFileSave(SettingsFilePath(), saved, why);
}

}  // namespace

std::filesystem::path SettingsFilePath() { return ProgramFolder() / "rira.ini"; }

// Must run before Saveini1 if the previous run's flag is to be seen, because that call overwrites
// it in the file with 1.
void Loadini() {
  std::string bytes;
  if (!ReadSideFile(SettingsFilePath(), bytes)) return;
  ItemReader r(std::move(bytes));
  SideFileNumbers items(r);
  MainWindowOptionSet& o = MainWindowOptions;
  int outOfRange = 0;
  // Each value is stored only when its item was read; the first failure
  // leaves the rest as they were. A value outside its range takes its
  // default.
  auto num = [&items, &outOfRange](int index) {
    double v = 0;
    if (!items.Next(v)) return;
    for (const ItemRange& range : kItemRanges) {
      // Skips rows for other items and the matching row when the value fits. A NaN fails both
      // comparisons and so takes the fallback too.
      if (range.index != index || (v >= range.lo && v <= range.hi)) continue;
      Settings[index] = range.fallback;
      ++outOfRange;
      return;
    }
    Settings[index] = static_cast<float>(v);
  };
  auto integer = [&items, &outOfRange](std::int32_t& target, std::int32_t lo, std::int32_t hi, std::int32_t fallback) {
    double v = 0;
    if (!items.Next(v)) return;
    // Rounded before the test, so 0.7 counts as 1. The test is made on the double, because
    // converting one that does not fit an int32 is undefined.
    v = std::nearbyint(v);
    const bool inRange = v >= lo && v <= hi;
    outOfRange += !inRange;
    target = inRange ? static_cast<std::int32_t>(v) : fallback;
  };
  auto skip = [&items] {
    std::string ignored;
    items.NextText(ignored);
  };
  for (int index : {si::ClefAddManual, si::InsertDeleteCount, si::AccentFactor, si::StaccatoLengthEighths,
                    si::StaccatoLengthRatio, si::KeepSessionOptions, si::NormalLengthEighths,
                    si::NormalLengthRatio})
    num(index);
  integer(o.BackgroundColour, 0, kMaxColour, MainWindowOptionSet{}.BackgroundColour);
  skip();
  // The path is replaced only when its item was read; an empty item that was read clears it.
  if (std::string path; items.NextText(path)) BackgroundPicturePath() = path;
  for (int index : {si::TieProcessPasses, si::LineColourChoice, si::OptimiseMemory, si::AccentStrength,
                    si::FermataFactor, si::ShowCover})
    num(index);
  skip();
  for (int index : {si::ShowRuler, si::AutoFlip, si::MarqueeStepMs, si::TieStyle}) num(index);
  // Read into a copy, since whether the line is complete is known only after the last item.
  std::int32_t extensionColour = o.ExtensionLineColour;
  integer(extensionColour, 0, kMaxColour, MainWindowOptionSet{}.ExtensionLineColour);
  num(si::SessionRunning);
  num(si::SafetyOff);
  num(si::ScrollByVoices);
  num(si::BarsPerLine);
  integer(ShowBarNumbers, 0, 1, 0);
  skip();
  num(kShowTimbreOption);
  integer(BarlinesApart, INT32_MIN, INT32_MAX, 0);
  num(si::ScrollByVoices);
  num(si::StackIntoChords);
  num(si::BarsPerLine);
  integer(ShowBarNumbers, 0, 1, 0);
  integer(o.KeptItem, INT32_MIN, INT32_MAX, MainWindowOptionSet{}.KeptItem);
  skip();
  skip();
  skip();
  // Checked after the three closing skips, so a line cut short even there leaves the old colour.
  if (!r.Failed() && !items.Stopped()) o.ExtensionLineColour = extensionColour;
  if (outOfRange > 0) ReportSideFileValuesOutOfRange(SettingsFilePath(), outOfRange);
}

bool Saveini() { return WriteSettingsFile(0); }
bool Saveini1() { return WriteSettingsFile(1); }

}  // namespace lor
