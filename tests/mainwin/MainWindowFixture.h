#pragma once
// One main window for a whole test program, on the offscreen platform, with
// its side files in a scratch folder.
#include <filesystem>
#include <string>

namespace lor::test {

// The button codes the score's mouse handlers take.
inline constexpr int kLeftButton = 1, kRightButton = 2;

// The scratch folder that stands in for the program folder.
std::filesystem::path DataFolder();

// Sets up the program-wide state and the window once.
void StartMainWindow();

// A fresh empty numbered score, unmodified and untitled; dialog queues empty.
void FreshScore();

// Puts a numbered note of `degree` (1..7) and value code into a cell.
void PutNote(int column, int row, int degree, int value);

}  // namespace lor::test
