#include "mainwin/files/SettingsFile.h"

#include <string>

#include "core/ProgramState.h"
#include "core/Settings.h"
#include "mainwin/MainWindowOptions.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "platform/ItemFile.h"
#include "render/PageOptions.h"

namespace lor {

namespace {

constexpr int kShowTimbreOption = si::LayoutOptions + 2;

std::string& BackgroundPicturePath() { return PathVariants[kPathBackgroundPicture]; }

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
  w.Int(runningFlag);
  w.Num(Settings[si::SafetyOff]);
  w.Num(Settings[si::ScrollByVoices]);
  w.Num(Settings[si::BarsPerLine]);
  w.Int(ShowBarNumbers);
  w.Int(0);
  w.Num(Settings[kShowTimbreOption]);
  w.Int(BarlinesApart);
  w.Num(Settings[si::ScrollByVoices]);
  w.Num(Settings[si::StackIntoChords]);
  w.Num(Settings[si::BarsPerLine]);
  w.Int(ShowBarNumbers);
  w.Int(o.KeptItem);
  w.Int(0);
  w.Int(0);
  w.Int(0);
  w.EndLine();
  return WriteFileAtomic(SettingsFilePath(), w.Bytes());
}

}  // namespace

std::filesystem::path SettingsFilePath() { return ProgramFolder() / "rira.ini"; }

void Loadini() {
  std::string bytes;
  if (!ReadWholeFile(SettingsFilePath(), bytes)) return;
  ItemReader r(std::move(bytes));
  MainWindowOptionSet& o = MainWindowOptions;
  // Each value is stored only when its item was read; the first failure
  // leaves the rest as they were.
  auto num = [&r](int index) {
    const float v = r.Num();
    if (!r.Failed()) Settings[index] = v;
  };
  auto integer = [&r](std::int32_t& target) {
    const std::int32_t v = r.Int();
    if (!r.Failed()) target = v;
  };
  auto skip = [&r] { r.Str(); };
  for (int index : {si::ClefAddManual, si::InsertDeleteCount, si::AccentFactor, si::StaccatoLengthEighths,
                    si::StaccatoLengthRatio, si::KeepSessionOptions, si::NormalLengthEighths,
                    si::NormalLengthRatio})
    num(index);
  integer(o.BackgroundColour);
  skip();
  {
    const std::string path = r.Str();
    if (!r.Failed()) BackgroundPicturePath() = path;
  }
  for (int index : {si::TieProcessPasses, si::LineColourChoice, si::OptimiseMemory, si::AccentStrength,
                    si::FermataFactor, si::ShowCover})
    num(index);
  skip();
  for (int index : {si::ShowRuler, si::AutoFlip, si::MarqueeStepMs, si::TieStyle}) num(index);
  std::int32_t extensionColour = o.ExtensionLineColour;
  integer(extensionColour);
  num(si::SessionRunning);
  num(si::SafetyOff);
  num(si::ScrollByVoices);
  num(si::BarsPerLine);
  integer(ShowBarNumbers);
  r.Num();
  num(kShowTimbreOption);
  integer(BarlinesApart);
  num(si::ScrollByVoices);
  num(si::StackIntoChords);
  num(si::BarsPerLine);
  integer(ShowBarNumbers);
  integer(o.KeptItem);
  r.Num();
  r.Num();
  r.Num();
  if (!r.Failed()) o.ExtensionLineColour = extensionColour;
}

bool Saveini() { return WriteSettingsFile(0); }
bool Saveini1() { return WriteSettingsFile(1); }

}  // namespace lor
