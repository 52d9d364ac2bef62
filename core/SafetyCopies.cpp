#include "core/SafetyCopies.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "core/ScoreFile.h"
#include "platform/AtomicFile.h"
#include "platform/FileLock.h"
#include "platform/Folders.h"

namespace lor {

namespace {

namespace fs = std::filesystem;

constexpr const char* kCopyExtension = ".mus";
constexpr const char* kLockExtension = ".lock";
constexpr const char* kRunningExtension = ".running";
// What a running mark holds until its run has written a safety copy: the
// place's copy is still an earlier run's, which ended normally and is no
// work of this one. A mark left empty holds a copy of its run's work.
constexpr const char* kNoCopyYet = "no safety copy yet\n";
// More copies than anyone runs at once: past it the run keeps the first
// place's copy without a place of its own, as the program did before.
constexpr int kMostPlaces = 1000;

struct Place {
  int number = 0;  // 0: none taken
  FileLock lock;
  bool copyWritten = false;  // the place's safety copy holds this run's work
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

// The place's safety copy holds the work of a run that did not end
// normally: its running mark is there and says it wrote that copy.
bool HoldsCrashedWork(int number) {
  std::string mark;
  return IsFile(PlaceFile(number, kCopyExtension)) && ReadWholeFile(PlaceFile(number, kRunningExtension), mark) &&
         mark != kNoCopyYet;
}

// A place whose copy holds a crashed run's work is marked as holding this
// run's: that work stays to be offered until this run writes a copy over it.
void Take(int number, FileLock lock, bool crashedWork) {
  Place& place = Taken();
  place.number = number;
  place.lock = std::move(lock);
  place.copyWritten = crashedWork;
  // Without the mark (a folder it cannot write in) a crash goes unnoticed,
  // as the safety copy cannot be written either.
  WriteFileAtomic(PlaceFile(number, kRunningExtension), crashedWork ? "" : kNoCopyYet);
}

// A place left by a run that did not end normally, with its safety copy.
bool TakeCrashedPlace(const std::vector<int>& marked) {
  for (int number : marked) {
    if (!HoldsCrashedWork(number)) continue;
    FileLock lock;
    if (lock.TryLock(PlaceFile(number, kLockExtension)) != FileLock::Result::Taken) continue;
    // Its copy may have ended normally in the meantime.
    if (!HoldsCrashedWork(number)) continue;
    Take(number, std::move(lock), true);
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
  // A lock that is held, or that this run cannot open (another user's
  // file, a dangling link, a folder in its place), is another copy's place
  // or nobody's: the run takes the next one.
  for (int number = 1; number <= kMostPlaces; ++number) {
    FileLock lock;
    if (lock.TryLock(PlaceFile(number, kLockExtension)) != FileLock::Result::Taken) continue;
    const bool offered = number == 1 && earlierCopyLeft;
    Take(number, std::move(lock), offered || HoldsCrashedWork(number));
    return offered;
  }
  // No lock at all (a folder it cannot write in, a file system without
  // locks): the run goes on as the earlier layout's did, in the first place.
  return earlierCopyLeft;
}

fs::path SafetyCopyPath() { return PlaceFile(std::max(Taken().number, 1), kCopyExtension); }

bool SaveSafetyCopy() {
  if (!SaveScoreFile(SafetyCopyPath().string())) return false;
  Place& place = Taken();
  if (place.number != 0 && !place.copyWritten) {
    // After the copy: a crash between the two leaves the earlier run's
    // copy unoffered, never offered as this run's.
    std::error_code ec;
    fs::resize_file(PlaceFile(place.number, kRunningExtension), 0, ec);
    place.copyWritten = !ec;
  }
  return true;
}

void EndRunNormally() {
  Place& place = Taken();
  if (place.number == 0) return;
  std::error_code ec;
  fs::remove(PlaceFile(place.number, kRunningExtension), ec);
  place.lock.Release();
  place.number = 0;
}

}  // namespace lor
