/*
 * Small helpers that answer questions about the score's voices, look through window lists and take
 * texts apart. The notation tests read the voice count from Settings and the notation per voice
 * from VoiceNotation, mapping rows to voices by remainder. The text helpers work on their
 * arguments alone and give an empty, zero or fallback result for input they cannot use.
 */
#include "core/Helpers.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "core/CoreHooks.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "core/Utf8.h"
#include "platform/Dialogs.h"

namespace lor {

namespace {

std::string UpperAscii(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

// Notations other than 0, 1 and 5 count for neither side. The voice count is cut to the table's
// size because NotationOfVoice throws beyond it.
int ScoreNotationKind() {
  bool numbered = false;
  bool staff = false;
  const int voices = std::min(VoiceCountNow(), static_cast<int>(VoiceNotation.size()));
  for (int v = 0; v < voices; ++v) {
    const std::uint8_t n = NotationOfVoice(v);
    if (n == 1) numbered = true;
    else if (n == 0 || n == 5) staff = true;
  }
  if (numbered && staff) return 3;
  if (staff) return 2;
  return 1;
}

void ResetVoiceNotation(int notation) {
  for (int v = 0; v <= 15; ++v) VoiceNotation[v] = static_cast<std::uint8_t>(notation);
}

// Without voices it answers before VoiceOfRow would divide by zero. Any notation but 1 counts as
// staff here, a wider test than the one in ScoreNotationKind.
int IsStaffLine(int row) {
  const int voices = VoiceCountNow();
  if (voices == 0) return kFalse;
  return NotationOfVoice(VoiceOfRow(row, voices)) != 1 ? kTrue : kFalse;
}

// Compares the raw notation values, so neighbouring voices with 0 and 5 count as mixed here while
// ScoreNotationKind calls them staff only. The loop stops one short of LastRow because each step
// also reads the row after.
int HasMixedNotation() {
  const int voices = VoiceCountNow();
  if (voices < 1) return kFalse;
  const int lastRow = Settings.Int(si::LastRow);
  for (int i = 0; i < lastRow; ++i)
    if (NotationOfVoice(VoiceOfRow(i, voices)) != NotationOfVoice(VoiceOfRow(i + 1, voices))) return kTrue;
  return kFalse;
}

std::optional<int> KeySharpsFromTonic(int keyIndex) {
  // Neighbouring indices are a semitone apart: 2 is C major with 0, 3 is D flat with -5, 4 is D
  // with 2.
  static constexpr int kSharps[12] = {-2, 5, 0, -5, 2, -3, 4, -1, -6, 1, -4, 3};
  if (keyIndex < 0 || keyIndex > 11) return std::nullopt;
  return kSharps[keyIndex];
}

int IsBarLineCode(int code) { return code == 4 || (code >= 241 && code <= 251) || code == 253 ? 1 : 0; }

int AskYesNoCancel(const std::string& prompt, const std::string& title) { return MsgBox(prompt, 563, title); }

std::uintptr_t FindWindowByTitle(const std::vector<TopLevelWindow>& windows, const std::string& text, int mode) {
  const std::string wanted = UpperAscii(text);
  for (const TopLevelWindow& w : windows) {
    if (w.hasParent || w.title.empty()) continue;
    const std::string title = UpperAscii(w.title);
    const std::size_t at = title.find(wanted);
    // A mode other than 0 and 1 matches nothing, so the search ends with 0.
    if (mode == 0 ? at == 0 : (mode == 1 && at != std::string::npos)) return w.handle;
  }
  return 0;
}

int IsInternetConnected(int& flags, std::string& name) {
  // Emptied first, so that the caller gets no stale values when no hook is set.
  flags = 0;
  name.clear();
  if (!Hooks.QueryInternetConnection) return kFalse;
  return Hooks.QueryInternetConnection(flags, name) ? kTrue : kFalse;
}

// Cuts the last four bytes without looking for a dot, so it expects a dot and three letters:
// "song.lor" with ".mid" gives "song.mid".
std::string ReplaceExtension(const std::string& path, const std::string& extension) {
  if (path.empty()) return {};
  return path.substr(0, path.size() >= 4 ? path.size() - 4 : 0) + extension;
}

std::string TitleFromPath(const std::string& path) {
  if (path.empty()) return "新曲(存盘取名)";
  std::string name = path;
  // Each pass removes one leading folder, up to 20 of them.
  for (int i = 0; i < 20; ++i) {
    const std::size_t sep = name.find_first_of("\\/");
    if (sep == std::string::npos) break;
    name.erase(0, sep + 1);
  }
  // The title ends at the first dot, so "a.b.lor" gives "a".
  return name.substr(0, name.find('.'));
}

// Finds where field n starts, counting from 0: in "ab~cd~ef" field 1 starts at 3 and field 2 at 6.
// With fewer than n separators it stays at the start of the last field.
std::size_t TildeFieldPos(const std::string& text, const std::string& separator, int n) {
  std::size_t restStart = 0;
  for (int i = 0; i < n; ++i) {
    const std::size_t at = text.find(separator, restStart);
    if (at != std::string::npos) restStart = at + separator.size();
  }
  return restStart;
}

// With a = b + 1 this is the length of field b: in "ab~cd~ef", a = 2 and b = 1 give 6 - 3 - 1 = 2.
// The 1 taken off is a one-byte separator. For the last field both positions are equal and the
// result is -1.
long TildeFieldLen(const std::string& text, const std::string& separator, int a, int b) {
  return static_cast<long>(TildeFieldPos(text, separator, a)) - static_cast<long>(TildeFieldPos(text, separator, b)) - 1;
}

bool TextStyleFlagOn(const std::string& field) {
  if (field.empty() || field == "0" || field == "假") return false;
  std::string lower = field;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower != "false";
}

// The format gives the digit counts: "00.0" has two before the point and one after, so the padded
// width is 4 and 3.25 becomes "+03.3".
std::string SignedFormat(double value, const std::string& format) {
  const std::size_t point = format.find('.');
  const int decimals = point == std::string::npos ? 0 : static_cast<int>(format.size() - point - 1);
  const int intDigits = static_cast<int>(point == std::string::npos ? format.size() : point);
  // Halves round away from zero, as number formats do.
  const double scale = std::pow(10.0, decimals);
  // Rounded before printing because snprintf may round an exact half to even: 0.125 with two
  // decimals becomes 0.13 here, not 0.12.
  const double magnitude = std::round(std::fabs(value) * scale) / scale;
  const int width = intDigits + (decimals > 0 ? decimals + 1 : 0);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%0*.*f", width, decimals, magnitude);
  return std::string(value > 0 ? "+" : "-") + buffer;
}

std::string StripLineMarker(const std::string& line) {
  if (Utf8Length(line) < 3) return {};
  return Utf8DropFront(line, line[0] == ' ' ? 2 : 1);
}

// Splits at each CR and drops the character after it, the LF of a pair. Ten line ends come out
// whatever the input, with missing lines left empty. Each run strips a marker from every line, so
// text already treated would lose further characters.
std::string NormaliseTextBlock(const std::string& text) {
  std::string lines[16];
  std::string rest = text;
  for (int k = 0; k <= 10; ++k) {
    const std::size_t cr = rest.find('\r');
    if (cr == std::string::npos) {
      lines[k] = rest;
      break;
    }
    lines[k] = rest.substr(0, cr);
    rest = Utf8DropFront(rest.substr(cr + 1), 1);
    if (rest.find('\r') == std::string::npos) {
      lines[k + 1] = rest;
      break;
    }
  }
  std::string out;
  for (int k = 0; k < 10; ++k) out += StripLineMarker(lines[k]) + "\r\n";
  return out;
}

int LeadingNumber(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long value = 0;
  // Stops once the value has six digits, which keeps it within an int: "1234567" gives 123456.
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && value < 100000)
    value = value * 10 + (text[i++] - '0');
  return static_cast<int>(negative ? -value : value);
}

}  // namespace lor
