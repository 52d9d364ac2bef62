/*
 * Turns released keys into toolbar commands by table lookup. A table row pairs a key code with a
 * toolbar key, and Route sends the first row that matches, through Send, as "a" plus that number.
 * The numbered map handles two button-releasing keys itself, then tries its own table before the
 * shared one; the staff map turns digits into negative toolbar keys and looks up the rest in the
 * shared table. The key names for tooltips come from the same tables read backwards, so a changed
 * row changes both.
 */
#include "mainwin/keys/Shortcuts.h"

#include <string>

#include "core/Helpers.h"
#include "core/Settings.h"
#include "edit/ToolbarButtons.h"
#include "edit/ToolbarCommand.h"

namespace lor {

namespace {

// The staff map's digit keys 1..7 arm the note values a-1..a-7.
constexpr int kFirstValueDigit = 49;
constexpr int kLastValueDigit = 55;

struct KeyRoute {
  int keyCode;
  int toolKey;
  int toolbar;
  bool pressedTest;
};

// Keys shared by both editions of the first voice.
constexpr KeyRoute kCommonKeys[] = {
    {76, 39, 1, false},  {186, 11, 1, false}, {222, 12, 1, false}, {188, 27, 1, false}, {190, 51, 2, false},
    {191, 19, 0, false}, {73, 26, 1, false},  {79, 49, 2, false},  {80, 50, 2, false},  {219, 13, 1, false},
    {192, 37, 1, false},
};

constexpr KeyRoute kNumberedKeys[] = {
    {81, 8, 0, true},   {87, 7, 0, true},   {82, 9, 0, true},   {84, 10, 0, true},  {89, 56, 0, true},
    {85, 6, 0, true},   {90, 22, 2, true},  {88, 21, 2, true},  {86, 82, 2, true},  {66, 67, 2, true},
    {78, 68, 2, true},  {77, 23, 2, true},  {75, 37, 1, false}, {49, 31, 1, false}, {50, 32, 1, false},
    {51, 33, 1, false}, {52, 34, 1, false}, {53, 35, 1, false}, {54, 36, 1, false}, {55, 30, 1, false},
    {65, 31, 1, false}, {83, 32, 1, false}, {68, 33, 1, false}, {70, 34, 1, false}, {71, 35, 1, false},
    {72, 36, 1, false}, {74, 30, 1, false},
};

void Send(int toolKey, int toolbar, bool pressedTest) {
  // A key whose button is already down sends nothing, so pressing it again keeps the mode armed.
  // ReleasePressed relies on the same command to let a pressed button go.
  if (pressedTest && ToolbarButtonPressed(toolKey)) return;
  ToolbarCommand("a" + std::to_string(toolKey), toolbar);
}

template <std::size_t N>
bool Route(const KeyRoute (&table)[N], int keyCode) {
  // A match returns true even when Send held the command back, so 快捷键 does not go on to the shared
  // table.
  for (const KeyRoute& route : table) {
    if (route.keyCode != keyCode) continue;
    Send(route.toolKey, route.toolbar, route.pressedTest);
    return true;
  }
  return false;
}

void ReleasePressed(std::initializer_list<int> keys, int toolbar) {
  for (int key : keys)
    if (ToolbarButtonPressed(key)) ToolbarCommand("a" + std::to_string(key), toolbar);
}

// The printed name of a virtual-key code of the tables above.
std::string KeyName(int keyCode) {
  if ((keyCode >= 48 && keyCode <= 57) || (keyCode >= 65 && keyCode <= 90)) return std::string(1, static_cast<char>(keyCode));
  switch (keyCode) {
    case 186: return ";";
    case 222: return "'";
    case 188: return ",";
    case 190: return ".";
    case 191: return "/";
    case 219: return "[";
    case 192: return "`";
    default: return "";
  }
}

template <std::size_t N>
void AddKeyNames(const KeyRoute (&table)[N], int toolKey, std::string& names) {
  for (const KeyRoute& route : table) {
    if (route.toolKey != toolKey) continue;
    const std::string name = KeyName(route.keyCode);
    // Blanks around both strings make this a whole-name test: with "1 A" collected, "A" is found
    // and not added again.
    if (name.empty() || (" " + names + " ").find(" " + name + " ") != std::string::npos) continue;
    names += (names.empty() ? "" : " ") + name;
  }
}

}  // namespace

std::string ShortcutKeyNames(int toolKey) {
  std::string names;
  AddKeyNames(kNumberedKeys, toolKey, names);
  AddKeyNames(kCommonKeys, toolKey, names);
  return names;
}

std::string StaffShortcutKeyNames(int toolKey) {
  std::string names;
  // Toolbar keys -1..-7 map back to digits: -3 gives 48 + 3 = 51, the key "3", while -8 gives 56
  // and gets no digit.
  const int keyCode = kFirstValueDigit - 1 - toolKey;
  if (toolKey < 0 && keyCode <= kLastValueDigit) names = KeyName(keyCode);
  AddKeyNames(kCommonKeys, toolKey, names);
  return names;
}

void 还原高低钮() { ReleasePressed({7, 8, 55, 9, 10, 56}, 0); }
void 还原时间钮() { ReleasePressed({21, 22, 23, 82, 67, 68}, 2); }

void 快捷键(int keyCode) {
  if (keyCode == 69) {
    还原高低钮();
    return;
  }
  if (keyCode == 67) {
    还原时间钮();
    return;
  }
  if (Route(kNumberedKeys, keyCode)) return;
  Route(kCommonKeys, keyCode);
}

void 五线谱快捷键(int keyCode) {
  if (keyCode >= kFirstValueDigit && keyCode <= kLastValueDigit) {
    // Key 51 sends "a-3", since 51 - 49 + 1 = 3.
    ToolbarCommand("a-" + std::to_string(keyCode - kFirstValueDigit + 1), 30);
    return;
  }
  Route(kCommonKeys, keyCode);
}

void MainWindowKeyUp(int keyCode, int shift) {
  if (Settings.Int(si::KeyboardWindowActive) == 1) return;
  if (shift != 0) return;
  RouteShortcutKey(keyCode);
}

}  // namespace lor
