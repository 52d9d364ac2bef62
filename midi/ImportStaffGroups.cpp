#include "midi/ImportStaffGroups.h"

#include <algorithm>
#include <cstddef>

#include "core/Settings.h"
#include "core/SettingsSet.h"
#include "midi/MidiImportState.h"
#include "render/PageOptions.h"

namespace lor {

namespace {

// The instrument families of the General MIDI programs that a score
// groups: keyboards (pianos and organs; program 0 is also what a track
// without a program plays), strings, winds (woodwinds and brass) and
// voices.
enum class Family { kKeyboard, kStrings, kWinds, kVoices, kOther };

Family FamilyOf(int program) {
  if (program <= 7 || (program >= 16 && program <= 21)) return Family::kKeyboard;
  if ((program >= 40 && program <= 45) || (program >= 48 && program <= 51)) return Family::kStrings;
  if (program >= 52 && program <= 54) return Family::kVoices;
  if (program >= 56 && program <= 79) return Family::kWinds;
  return Family::kOther;
}

enum class Join { kNone, kBrace, kBracket };

constexpr int kBraceType = 3;
// The voices whose group types the page reads (later ones take voice 16's).
constexpr int kLastVoiceWithGroup = 16;

struct RowGroup {
  int rows = 0;
  Join join = Join::kNone;
};

// A brace joins a keyboard instrument's rows, however many numbered rows
// its hands are split over: one player reads them all.
Join KeyboardJoin(int rows) { return rows >= 2 ? Join::kBrace : Join::kNone; }

std::vector<RowGroup> GroupParts(const std::vector<ImportedPart>& parts) {
  std::vector<RowGroup> groups;
  for (std::size_t i = 0; i < parts.size();) {
    if (parts[i].Hands >= 2) {
      groups.push_back({parts[i].Rows, KeyboardJoin(parts[i].Rows)});
      ++i;
      continue;
    }
    // The run of one-handed parts of this family.
    const Family family = FamilyOf(parts[i].Program);
    std::size_t end = i;
    int rows = 0;
    while (end < parts.size() && parts[end].Hands < 2 && FamilyOf(parts[end].Program) == family)
      rows += parts[end++].Rows;
    const std::size_t count = end - i;
    if (family == Family::kKeyboard && count == 2) {
      groups.push_back({rows, KeyboardJoin(rows)});
    } else if (family != Family::kOther && count >= 2) {
      groups.push_back({rows, Join::kBracket});
    } else {
      for (std::size_t k = i; k < end; ++k) groups.push_back({parts[k].Rows, Join::kNone});
    }
    i = end;
  }
  return groups;
}

}  // namespace

std::vector<int> ImportStaffGroupTypes(const std::vector<ImportedPart>& parts) {
  std::vector<int> types;
  int bracket = 2;
  int previous = 0;
  for (const RowGroup& group : GroupParts(parts)) {
    Join join = group.join;
    // Rows of one type side by side are one group: a brace right after
    // another would join all four staves.
    if (join == Join::kBrace && previous == kBraceType) join = Join::kBracket;
    int type = 0;
    if (join == Join::kBrace) type = kBraceType;
    else if (join == Join::kBracket) type = bracket = 3 - bracket;
    types.insert(types.end(), static_cast<std::size_t>(std::max(0, group.rows)), type);
    previous = type;
  }
  return types;
}

void SetImportStaffGroups() {
  // A part's lines follow one another in the tracks, its voices in a row.
  std::vector<ImportedPart> parts;
  std::vector<int> firstVoice, lastVoice;
  std::vector<unsigned> hands;
  const std::vector<ImportTrack>& tracks = MidiImport.Tracks;
  for (std::size_t t = 0; t < tracks.size(); ++t) {
    if (t == 0 || tracks[t].Part != tracks[t - 1].Part) {
      parts.push_back({tracks[t].Program, 0, 0});
      firstVoice.push_back(tracks[t].Voice);
      lastVoice.push_back(tracks[t].Voice);
      hands.push_back(0);
    }
    lastVoice.back() = std::max(lastVoice.back(), tracks[t].Voice);
    hands.back() |= 1u << std::clamp(tracks[t].Hand, 0, 1);
  }
  for (std::size_t p = 0; p < parts.size(); ++p) {
    parts[p].Rows = lastVoice[p] - firstVoice[p] + 1;
    parts[p].Hands = hands[p] == 3u ? 2 : 1;
  }
  const std::vector<int> types = ImportStaffGroupTypes(parts);
  bool grouped = false;
  for (int voice = 0; voice <= kLastVoiceWithGroup; ++voice) {
    const int type = static_cast<std::size_t>(voice) < types.size() ? types[static_cast<std::size_t>(voice)] : 0;
    Settings[si::VoiceRowDefault + voice] = static_cast<float>(type);
    SettingsSet[0].SetRowDefault[static_cast<std::size_t>(voice)] = type;
    grouped = grouped || type != 0;
  }
  if (!grouped) return;
  // A group's bar lines run through its staves; a staff of no group keeps
  // its own. Lornum keeps the choice in OptionFlags, Lorstaff in Settings.
  OptionFlags[0] = 1;
  Settings[si::BarlinesJoined] = 1;
}

}  // namespace lor
