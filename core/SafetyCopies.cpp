#include "core/SafetyCopies.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/FileLock.h"
#include "platform/Folders.h"

namespace lor {

namespace {

namespace fs = std::filesystem;

constexpr const char* kCopyExtension = ".mus";
constexpr const char* kLockExtension = ".lock";
constexpr const char* kRunningExtension = ".running";
// More copies than anyone runs at once: past it the run keeps the first
// place's copy without a place of its own, as the program did before.
constexpr int kMostPlaces = 1000;

struct Place {
  int number = 0;  // 0: none taken
  FileLock lock;
};

Place& Taken() {
  static Place place;
  return place;
}

fs::path PlaceFile(int number, const char* extension) {
  const std::string stem = number == 1 ? std::string("temp") : "temp" + std::to_string(number);
  return ProgramFolder() / (stem + extension);
}

bool IsFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

// The place a running mark's name stands for; 0 for any other name.
int PlaceOfRunningMark(const std::string& name) {
  const std::string tail = kRunningExtension;
  if (name.size() < 4 + tail.size() || name.compare(0, 4, "temp") != 0 ||
      name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
    return 0;
  const std::string digits = name.substr(4, name.size() - 4 - tail.size());
  if (digits.empty()) return 1;
  if (digits.size() > 4 || digits[0] == '0' ||
      !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
    return 0;
  const int number = std::stoi(digits);
  return number >= 2 ? number : 0;
}

// The places whose running mark is there, lowest first: running copies'
// and those of copies that did not end normally.
std::vector<int> MarkedPlaces() {
  std::vector<int> places;
  std::error_code ec;
  for (fs::directory_iterator it(ProgramFolder(), ec), end; !ec && it != end; it.increment(ec))
    if (const int number = PlaceOfRunningMark(it->path().filename().string())) places.push_back(number);
  std::sort(places.begin(), places.end());
  return places;
}

void Take(int number, FileLock lock) {
  Place& place = Taken();
  place.number = number;
  place.lock = std::move(lock);
  // Without the mark (a folder it cannot write in) a crash goes unnoticed,
  // as the safety copy cannot be written either.
  WriteFileAtomic(PlaceFile(number, kRunningExtension), "");
}

// A place left by a run that did not end normally, with its safety copy.
bool TakeCrashedPlace(const std::vector<int>& marked) {
  for (int number : marked) {
    if (!IsFile(PlaceFile(number, kCopyExtension))) continue;
    FileLock lock;
    if (lock.TryLock(PlaceFile(number, kLockExtension)) != FileLock::Result::Taken) continue;
    // Its copy may have ended normally in the meantime.
    if (!IsFile(PlaceFile(number, kRunningExtension))) continue;
    Take(number, std::move(lock));
    return true;
  }
  return false;
}

}  // namespace

bool ClaimSafetyCopyPlace(bool settingsSayRunning, bool offerCopies) {
  Taken().lock.Release();
  Taken().number = 0;
  const std::vector<int> marked = MarkedPlaces();
  if (offerCopies && TakeCrashedPlace(marked)) return true;
  // The first place's copy, of a run of the earlier layout that did not
  // end normally.
  const bool earlierCopyLeft =
      offerCopies && marked.empty() && settingsSayRunning && IsFile(PlaceFile(1, kCopyExtension));
  for (int number = 1; number <= kMostPlaces; ++number) {
    FileLock lock;
    const FileLock::Result result = lock.TryLock(PlaceFile(number, kLockExtension));
    if (result == FileLock::Result::HeldElsewhere) continue;
    // A folder without room for the lock: the run goes on as the earlier
    // layout's did, in the first place.
    if (result == FileLock::Result::Unavailable) return earlierCopyLeft;
    Take(number, std::move(lock));
    return number == 1 && earlierCopyLeft;
  }
  return earlierCopyLeft;
}

fs::path SafetyCopyPath() { return PlaceFile(std::max(Taken().number, 1), kCopyExtension); }

void EndRunNormally() {
  Place& place = Taken();
  if (place.number == 0) return;
  std::error_code ec;
  fs::remove(PlaceFile(place.number, kRunningExtension), ec);
  place.lock.Release();
  place.number = 0;
}

}  // namespace lor
