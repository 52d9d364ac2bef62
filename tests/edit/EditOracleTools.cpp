// The edits of the seeded pieces made with the tools that set what they
// name: an octave line, a metre key, a staff's clef and key signature and
// a numbered key, each chosen as its window's OK leaves the choice and
// clicked where a musician puts it. Each must change the notes it names
// and nothing else.
#include <string>
#include <vector>

#include "core/PageGeometry.h"
#include "core/ToolState.h"
#include "edit/EditorUi.h"
#include "edit/PlaceSymbolAtPoint.h"
#include "marks/KeyPlacement.h"
#include "platform/Dialogs.h"
#include "tests/edit/EditOracle.h"

namespace lor::test {

namespace {

constexpr int kMetreThreeFourKey = 48, kMetreFourFourKey = 72;
constexpr int kTrebleClef = 0, kAltoClef = 1, kBassClef = 2;

// The letters C D E F G A B by their place in the sharps' and the flats'
// order of a key signature.
constexpr int kSharpOrder[] = {3, 0, 4, 1, 5, 2, 6};  // F C G D A E B
constexpr int kFlatOrder[] = {6, 2, 5, 1, 4, 0, 3};   // B E A D G C F

// The key a staff slot sounds under a clef and a key signature: the C
// of the clef's middle octave and every letter the signature names raised
// or lowered.
int StaffKeyOf(int slot, int clef, int sharps) {
  static const int kScale[] = {0, 2, 4, 5, 7, 9, 11};
  const int cSlot = clef == kBassClef ? 24 : clef == kAltoClef ? 23 : 22;
  const int cKey = clef == kBassClef ? 48 : clef == kAltoClef ? 60 : 72;
  const int steps = cSlot - slot;
  const int octave = steps >= 0 ? steps / 7 : -((6 - steps) / 7);
  const int letter = steps - 7 * octave;
  int altered = 0;
  for (int i = 0; i < (sharps > 0 ? sharps : -sharps); ++i)
    if ((sharps > 0 ? kSharpOrder : kFlatOrder)[i] == letter) altered = sharps > 0 ? 1 : -1;
  return cKey + 12 * octave + kScale[letter] + altered;
}

// The numbered keys a seed chooses from: their index in the key window,
// the semitones their do lies above C, and their staff signature.
struct NumberedKeyChoice {
  int index, tonic, sharps;
  const char* name;
};
constexpr NumberedKeyChoice kNumberedKeys[] = {{4, 2, 2, "1=D"}, {7, 5, -1, "1=F"}, {0, -2, -2, "1=bB"}};

// The key window's OK and the main window's hand-over of the click, as
// the program installs them.
void ChooseInKeyWindows(int staffClef, int sharps, int scope, int numberedIndex, bool numberedWanted, bool mixed) {
  EditorUi.ShowStaffKeyDialog = [staffClef, sharps, scope](int) {
    KeyDialogClef = 10 + staffClef;
    KeyDialogSharps = sharps;
    KeyDialogScope = scope;
  };
  EditorUi.PresetStaffKeyChoice = [](int chosen) { KeyDialogClef = chosen; };
  EditorUi.ShowNumberedKeyDialog = [numberedIndex] { CurrentDegree = static_cast<std::int16_t>(numberedIndex); };
  PlaceUi.ConvertVoiceToPercussion = [](int column, int slot, int row) { PlaceKeySignature(column, slot, row); };
  // A score of both kinds asks which key is meant.
  if (mixed) dialogs::QueueMsgBoxAnswer(numberedWanted ? vbYes : vbNo);
}

}  // namespace

int GeneratedPiece::MidBarColumn(int bar, int voice) const {
  int at = 1;
  for (const OracleNote& n : bars_[static_cast<std::size_t>(bar)].notes)
    if (n.voice == voice && n.at > 0) at = n.at;
  return FirstColumnOf(bar) + at;
}

OracleEdit GeneratedPiece::OctaveLine(const Place& at, int voice, bool midBar, bool up, bool above) const {
  const int column = midBar ? MidBarColumn(at.bar, voice) : FirstColumnOf(at.bar);
  const int from = column - FirstColumnOf(at.bar);
  const int displayRow = SystemOf(at.bar) * Voices() + voice;
  OracleEdit edit;
  edit.name = std::string("an octave line ") + (up ? "up" : "down") + (above ? " above" : " below") + " voice " +
              std::to_string(voice) + (midBar ? " from the middle of " : " from the start of ") + at.what;
  edit.make = [=](const EditorHands& hands) {
    hands.key(up ? kOctaveUpKey : kOctaveDownKey);
    hands.click(column, above ? 12 : 26, displayRow);
  };
  // A note tied from a note before the line goes on sounding its head's
  // pitch: an octave line starting on it moves only the notes after it.
  const auto tiedFromBefore = [this, voice, from, &at](const OracleNote& n) {
    if (from != 0 || at.bar == 0 || n.at != 0) return false;
    for (const OracleNote& m : bars_[static_cast<std::size_t>(at.bar - 1)].notes)
      if (m.voice == voice && m.tiedOn && (m.melody == n.melody || m.unison || n.unison)) return true;
    return false;
  };
  std::vector<OracleBar> bars = bars_;
  for (std::size_t b = static_cast<std::size_t>(at.bar); b < bars.size(); ++b)
    for (OracleNote& n : bars[b].notes)
      if (n.voice == voice && (b > static_cast<std::size_t>(at.bar) || (n.at >= from && !tiedFromBefore(n))))
        n.key += up ? 12 : -12;
  edit.sounds = SoundsOf(bars);
  return edit;
}

OracleEdit GeneratedPiece::MetreKey(int key) const {
  OracleEdit edit;
  edit.name = std::string("the metre key ") + (key == kMetreThreeFourKey ? "3/4" : "4/4") + " pressed";
  edit.make = [key](const EditorHands& hands) { hands.key(key); };
  edit.sounds = SoundsOf(bars_, key == kMetreThreeFourKey ? 3 : 4);
  return edit;
}

OracleEdit GeneratedPiece::StaffHead(const Place& at, int voice, int clef, int sharps, bool laterRows,
                                     bool inBar) const {
  const int system = SystemOf(at.bar);
  const int column = MidBarColumn(at.bar, voice);
  const int displayRow = system * Voices() + voice;
  const bool mixed = shape_.staves[0] == StaffKind::Numbered;
  OracleEdit edit;
  edit.name = "clef " + std::to_string(clef) + " and " + std::to_string(sharps) + " sharps on voice " +
              std::to_string(voice) + (laterRows ? " from the system of " : " in the system of ") + at.what +
              (inBar ? ", clicked in the bar" : ", clicked at the row's head");
  edit.make = [=](const EditorHands& hands) {
    ChooseInKeyWindows(clef, sharps, laterRows ? 0 : -1, 2, false, mixed);
    hands.key(kKeyToolKey);
    if (inBar)
      hands.click(column, 23, displayRow);
    else
      hands.clickHead(23, displayRow);
  };
  std::vector<OracleBar> bars = bars_;
  for (std::size_t b = 0; b < bars.size(); ++b) {
    const int s = SystemOf(static_cast<int>(b));
    if (s < system || (s > system && !laterRows)) continue;
    for (OracleNote& n : bars[b].notes)
      if (n.voice == voice) n.key = StaffKeyOf(n.slot, clef, sharps);
  }
  edit.sounds = SoundsOf(bars);
  return edit;
}

OracleEdit GeneratedPiece::NumberedKey(const Place* at, int choice, bool onNote) const {
  const NumberedKeyChoice& key = kNumberedKeys[choice];
  // On a note: the column where voice 0's last note of the bar starts (a
  // column inside a held note holds no note).
  int column = at != nullptr ? MidBarColumn(at->bar, 0) : FirstNoteColumn;
  if (at != nullptr && onNote)
    for (const OracleNote& n : bars_[static_cast<std::size_t>(at->bar)].notes)
      if (n.voice == 0) column = FirstColumnOf(at->bar) + n.at;
  const int displayRow = at != nullptr ? SystemOf(at->bar) * Voices() : 0;
  const bool mixed = Voices() > 1;
  OracleEdit edit;
  edit.name = std::string("the numbered key ") + key.name +
              (at != nullptr ? std::string(onNote ? " clicked on" : " written above") + " a note in the middle of " + at->what
                             : std::string(" at the piece's head"));
  edit.make = [=](const EditorHands& hands) {
    ChooseInKeyWindows(kTrebleClef, 0, 0, key.index, true, mixed);
    hands.key(kKeyToolKey);
    if (at != nullptr)
      hands.click(column, onNote ? 23 : 20, displayRow);
    else
      hands.clickHead(23, displayRow);
  };
  // A note is no place for the key: it is refused, and the note stays.
  if (onNote) {
    edit.sounds = Sounds();
    return edit;
  }
  std::vector<OracleBar> bars = bars_;
  const int from = at != nullptr ? column - FirstColumnOf(at->bar) : 0;
  for (std::size_t b = at != nullptr ? static_cast<std::size_t>(at->bar) : 0; b < bars.size(); ++b) {
    for (OracleNote& n : bars[b].notes) {
      const StaffKind kind = shape_.staves[static_cast<std::size_t>(n.voice)];
      if (kind == StaffKind::Numbered && (at == nullptr || b > static_cast<std::size_t>(at->bar) || n.at >= from))
        n.key += key.tonic;
      // Staves standing in the piece's old key take its new one.
      else if (kind != StaffKind::Numbered && at == nullptr)
        n.key = StaffKeyOf(n.slot, kind == StaffKind::Bass ? kBassClef : kTrebleClef, key.sharps);
    }
  }
  edit.sounds = SoundsOf(bars);
  return edit;
}

std::vector<OracleEdit> GeneratedPiece::ToolEdits(const std::vector<Place>& places) const {
  std::vector<OracleEdit> edits;
  std::vector<int> staves, numbered;
  for (int v = 0; v < Voices(); ++v)
    (shape_.staves[static_cast<std::size_t>(v)] == StaffKind::Numbered ? numbered : staves).push_back(v);
  int turn = 0;
  for (const Place& place : places) {
    const int voice = shape_.emptyVoice >= 0 && turn % 3 == 0 ? shape_.emptyVoice : turn % Voices();
    edits.push_back(OctaveLine(place, voice, turn % 2 == 1, turn % 4 < 2, turn % 3 != 1));
    if (!staves.empty()) {
      const int staff = staves[static_cast<std::size_t>(turn) % staves.size()];
      const int own = shape_.staves[static_cast<std::size_t>(staff)] == StaffKind::Bass ? kBassClef : kTrebleClef;
      // Now the key signature alone, now the clef as well.
      const int clef = turn % 2 == 0 ? own : own == kBassClef ? kTrebleClef : turn % 4 == 1 ? kAltoClef : kBassClef;
      const int sharps = turn % 5 - 2;
      edits.push_back(StaffHead(place, staff, clef, sharps, turn % 3 == 0, turn % 2 == 1));
    }
    if (!numbered.empty() && place.bar > 0) edits.push_back(NumberedKey(&place, turn % 3, turn % 2 == 0));
    ++turn;
  }
  if (!numbered.empty()) edits.push_back(NumberedKey(nullptr, shape_.seed % 3, false));
  edits.push_back(MetreKey(kMetreThreeFourKey));
  edits.push_back(MetreKey(kMetreFourFourKey));
  return edits;
}

}  // namespace lor::test
