// The safety copy of each running copy of the program, and the mark that
// tells the next start whether that copy ended normally.
//
// Every running copy has a place of its own in the program folder: the
// first place's safety copy is "temp.mus", the next ones' "temp2.mus",
// "temp3.mus" …, each with a lock file ("temp.lock", "temp2.lock" …) that
// its copy holds while it runs, and a running mark ("temp.running" …)
// that is there while it runs and that a normal end removes. A copy
// started beside running ones takes a free place and hears of no crash; a
// copy that crashed leaves its running mark with no holder of the lock,
// and the next start takes its place and offers its safety copy. A copy
// that crashed before it wrote a safety copy of its own has nothing to
// offer: the copy in its place is an earlier run's, which ended normally.
#pragma once

#include <filesystem>

namespace lor {

// Takes this run's place, giving up one this process held before: the
// first place left by a run that did not end normally with its safety
// copy, when `offerCopies`; else the first free place. True when the place
// taken holds such a copy.
//
// A program folder without running marks was last used by a program that
// kept one safety copy for all its copies, and whose settings file held
// whether the run ended normally: `settingsSayRunning` is that flag, and
// the first place's "temp.mus" that run's copy.
bool ClaimSafetyCopyPlace(bool settingsSayRunning, bool offerCopies);

// The safety copy of this run's place; the first place's before a place
// is taken.
std::filesystem::path SafetyCopyPath();

// Writes the open score as this run's safety copy; true when written. From
// the first copy on, the copy in its place is this run's work, to be
// offered should it not end normally.
bool SaveSafetyCopy();

// A normal end: the place's running mark goes and its lock is released.
// The safety copy stays.
void EndRunNormally();

}  // namespace lor
