#pragma once
// Reading the program's side files ("rira.ini", "savefilej.ini",
// "MidiPort.ini" …): small files of our own, so one of more than
// kMaxSideFileBytes is not ours, or damaged, and is not read into memory.
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/ItemFile.h"

namespace lor {

inline constexpr std::uintmax_t kMaxSideFileBytes = 64 * 1024;

// Reads the side file at `path` into `bytes`. False when it is missing or
// unreadable (the caller keeps its defaults, as on a first start) and when
// it is too large, which the user is told, naming the file.
bool ReadSideFile(const std::filesystem::path& path, std::string& bytes);

// The number items of a side file: each value, or NaN for an item that is
// no number or lies past what a single holds, so that it fits no range and
// counts as damage like any value out of range. After an item that is no
// number the reading stops, since where the items stand is lost.
class SideFileNumbers {
 public:
  explicit SideFileNumbers(ItemReader& reader) : r_(reader) {}
  // False at the end of the file, and once the reading has stopped.
  bool Next(double& value);
  // The next item as text; false as Next.
  bool NextText(std::string& text);
  bool Stopped() const { return stopped_; }

 private:
  ItemReader& r_;
  bool stopped_ = false;
};

// Tells the user, once for the file, that `count` of its values were out of
// range and have taken their defaults.
void ReportSideFileValuesOutOfRange(const std::filesystem::path& path, int count);

// Tells the user, once for the file, that it ended `missing` values short
// (and that `outOfRange` of the values it has were out of range), and that
// those values have taken their defaults.
void ReportSideFileShort(const std::filesystem::path& path, int missing, int outOfRange);

// After a save of the side file at `path`: when it failed, tells the user
// (`why`: the path and the system's reason) that the options kept in it are
// lost. A failure is told once until a save of the file succeeds again, so a
// disk that stays full does not bring the same message at every later save
// while a failure after the disk was freed is told. Returns `saved`.
bool ReportSideFileSave(const std::filesystem::path& path, bool saved, const std::string& why);

}  // namespace lor
