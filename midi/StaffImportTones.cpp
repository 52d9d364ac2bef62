#include "midi/StaffImportTones.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <map>
#include <span>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/Helpers.h"
#include "core/ScoreCell.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "marks/StaffPitchTables.h"
#include "midi/ImportTrackWalk.h"
#include "midi/ImportVoices.h"
#include "marks/KeyTables.h"
#include "midi/ImportLengths.h"
#include "midi/MidiImport.h"
#include "midi/StaffColumnMarks.h"
#include "render/staff/StaffChord.h"

namespace lor {

namespace {

// A staff's slots: its top line; a step; the slots of an octave.
constexpr int kOctaveSlots = 7;
// A chord whose outer note would need this many ledger lines starts a
// passage under an octave line; the passage goes on while the whole
// chord stays a slot beyond the staff (a ledger line's note or farther).
constexpr int kLedgerLinesForALine = 5;
constexpr int kPassageAbove = kSlotStaffTopLine - 2;
constexpr int kPassageBelow = kSlotStaffBottomLine + 2;

// Where a key stands on the staff; a key beyond it an octave nearer, with
// its octave mark; nothing for a key that fits neither way.
std::optional<StaffTone> WorkOutStaffTone(int clef, int keySharps, int key, SpellingLean lean) {
  const bool minor = ImportedKeyIsMinor(keySharps);
  if (const auto written = StaffSpellingOfPitch(clef, keySharps, key, lean, minor))
    return StaffTone{written->slot, written->accidental, 0};
  const bool above = key > 60;
  if (const auto written = StaffSpellingOfPitch(clef, keySharps, above ? key - 12 : key + 12, lean, minor))
    return StaffTone{written->slot, written->accidental, above ? kCodeOctaveDownMark : kCodeOctaveUpMark};
  return std::nullopt;
}

// Working a key's place out rebuilds the pitch tables twice or more; an
// import asks for the same few keys of one clef and key thousands of times,
// so the places of the last few clefs, keys and octave bases are kept, for
// each way the notes around a key may lead it. The choice of a line's clef
// asks for each note under both the treble and the bass clef in turn.
struct StaffToneMemo {
  int clef = 0;
  int keySharps = 0;
  bool minor = false;
  float octaveBase = 0;
  std::array<std::array<std::optional<std::optional<StaffTone>>, 128>, kSpellingLeans> tones{};
};

// The tones of one import's notes, by the chord's note with a length and
// the key: the layout and the placement both ask for each, and the way the
// notes around a key lead it takes a walk through the neighbouring chords.
// Made once for all notes of the import, the table is open by address: at
// most half full, a note is found a step or two from where it hashes.
struct ToneOfNote {
  const MidiEventNode* main = nullptr;
  int key = 0, clef = 0;
  bool operator==(const ToneOfNote&) const = default;
};

class ToneTable {
 public:
  // Room for that many notes; forgets the notes kept before and gives
  // back their room, which for a long piece is megabytes the page drawn
  // after the import would otherwise add to.
  void Reset(std::size_t notes) { entries_ = std::vector<Entry>(notes == 0 ? 0 : std::bit_ceil(2 * notes)); }

  void Keep(const ToneOfNote& note, const std::optional<StaffTone>& tone) {
    Entry& e = entries_[Place(note)];
    e.note = note;
    e.tone = tone;
  }

  // The kept tone of the note; nothing for a note not kept.
  const std::optional<StaffTone>* Find(const ToneOfNote& note) const {
    if (entries_.empty()) return nullptr;
    const Entry& e = entries_[Place(note)];
    return e.note.main != nullptr ? &e.tone : nullptr;
  }

 private:
  struct Entry {
    ToneOfNote note;
    std::optional<StaffTone> tone;
  };

  // Where the note is kept, or the free entry where it would be.
  std::size_t Place(const ToneOfNote& note) const {
    const std::size_t mask = entries_.size() - 1;
    std::size_t at = (reinterpret_cast<std::uintptr_t>(note.main) / alignof(MidiEventNode) * 0x9E3779B97F4A7C15u ^
                      static_cast<std::size_t>(note.key) * 31 ^ static_cast<std::size_t>(note.clef)) & mask;
    while (entries_[at].note.main != nullptr && !(entries_[at].note == note)) at = (at + 1) & mask;
    return at;
  }

  std::vector<Entry> entries_;
};
ToneTable importedTones;

// The line each position of a track stands on, once the lines are known
// (ImportTiming.Stops). A track's positions come in rising order: the walk
// carries its place among the stops along, a stop or two a chord, rather
// than searching all of them for each chord.
class TrackLines {
 public:
  // A track's walk begins.
  void Restart() { next_ = 0; }

  // The line of the last stop at or before `at`; line 0 before the first.
  std::size_t LineOf(std::int64_t at) {
    const std::vector<ImportColumnStop>& stops = MidiImport.Timing.Stops;
    if (stops.empty()) return LineWithoutStops(at);
    if (next_ > 0 && stops[next_ - 1].Position > at) {
      // A position before the last one asked for: searched afresh.
      next_ = static_cast<std::size_t>(
          std::upper_bound(stops.begin(), stops.end(), at,
                           [](std::int64_t n, const ImportColumnStop& stop) { return n < stop.Position; }) -
          stops.begin());
    }
    while (next_ < stops.size() && stops[next_].Position <= at) ++next_;
    return next_ == 0 ? 0 : static_cast<std::size_t>(std::max(0, stops[next_ - 1].Line));
  }

 private:
  static std::size_t LineWithoutStops(std::int64_t at) {
    const int voices = VoicesPerSystem();
    return static_cast<std::size_t>(std::max(0, LineForTime(MidiImport.Timing, at, 0) / voices));
  }

  std::size_t next_ = 0;  // the first stop after the last position asked for
};

// The octaves each chord's passage is written nearer the staff: 1 written
// an octave lower than it sounds, -1 an octave higher; chords written as
// they sound are not kept.
std::unordered_map<const MidiEventNode*, int> octaveShifts;

int OctaveShiftOf(const MidiEventNode& main) {
  const auto at = octaveShifts.find(&main);
  return at == octaveShifts.end() ? 0 : at->second;
}

// The passages under octave lines of each track, chord by chord: a chord
// too far beyond the staff opens one, which reaches back to the start of
// its bar over the chords there already beyond the staff and goes on
// while the chords stay beyond it. A chord can go under the line when each
// of its notes an octave nearer fits the staff and has a slot above it for
// its mark. The walk looks at each note's neighbours once for the way they
// lead its spelling; once it is over, the tones of all notes are kept.
class OctaveLineWalk : public ImportTrackWalk {
 public:
  // The tone of each note of the tracks walked, in the octave its passage
  // is written in.
  void KeepTones() const {
    importedTones.Reset(notes_.size());
    for (const Entry& e : chords_)
      for (const Note& note : NotesOf(e)) importedTones.Keep(ToneOfNote{e.main, note.key, e.clef}, Written(e, note));
  }

  // A note tied over is written on the slot of its tie's start, so the
  // chords that hold a note on, tied (the parts of a tied chord, a note
  // held from one chord into the next, also of the other melody), stand
  // under one octave line or none; else a note an octave off under the
  // line could stand on the held note's slot. Where they differ, the line
  // reaches over all of them where they fit the staff so, else they are
  // written where they sound where they fit so.
  void KeepTiesUnderOneLine() {
    GroupHeldChords();
    for (const std::vector<std::size_t>& group : heldGroups_) {
      const auto shifted = [&](int side) {
        return std::count_if(group.begin(), group.end(), [&](std::size_t c) { return Shift(chords_[c]) == side; });
      };
      const int side = shifted(1) > 0 ? 1 : -1;
      // A group under no line, under one whole, or partly under lines of
      // both sides stays as it is.
      if (shifted(side) == 0 || shifted(side) == std::ssize(group) || shifted(-side) > 0) continue;
      if (std::all_of(group.begin(), group.end(), [&](std::size_t c) {
            const Entry& e = chords_[c];
            return Shift(e) == side || (Stays(e, side) && Fits(e, side, e.clef));
          }))
        for (const std::size_t c : group) octaveShifts[chords_[c].main] = side;
      else if (std::all_of(group.begin(), group.end(), [&](std::size_t c) { return FitsWhereItSounds(c); }))
        for (const std::size_t c : group) octaveShifts.erase(chords_[c].main);
    }
  }

  // Where a staff carries both its melodies, the player takes an octave
  // mark for the next note below it in the column and a tie for every
  // note of its slot, whichever melody's they are: a chord under an octave
  // line whose marks or notes would stand in the way of the other
  // melody's, or take its marks, is written where it sounds, with the
  // chords holding its notes on, where they fit the staff so.
  void KeepSharedColumnsReadable() {
    std::vector<std::size_t> chordOf;                      // the walk's chord of each column chord
    std::vector<std::size_t> columnOf(chords_.size(), 0);  // and back
    std::vector<bool> inColumns(chords_.size(), false);
    std::vector<ColumnChord> columns;
    for (std::size_t k = 0; k < chords_.size(); ++k) {
      const Entry& e = chords_[k];
      if (MidiImport.Tracks[e.track].Melody == voice_mode::kFree) continue;
      columnOf[k] = columns.size();
      inColumns[k] = true;
      chordOf.push_back(k);
      columns.push_back({ImportVoiceOfTrack(static_cast<int>(e.track)), e.at, e.track, e.continues, WrittenTones(e)});
    }
    for (bool changed = true; changed;) {
      changed = false;
      std::vector<bool> moved(chords_.size(), false);  // written where it sounds in this round
      for (const std::vector<std::size_t>& wrong : MisreadColumns(columns)) {
        // A column another change reaches is looked at again next round.
        if (std::any_of(wrong.begin(), wrong.end(), [&](std::size_t c) { return moved[chordOf[c]]; })) continue;
        for (const std::size_t c : wrong) {
          const std::vector<std::size_t>& group = heldGroups_[groupOf_[chordOf[c]]];
          if (std::none_of(group.begin(), group.end(), [&](std::size_t k) { return Shift(chords_[k]) != 0; }) ||
              !std::all_of(group.begin(), group.end(), [&](std::size_t k) { return FitsWhereItSounds(k); }))
            continue;
          for (const std::size_t k : group) {
            octaveShifts.erase(chords_[k].main);
            moved[k] = true;
            if (inColumns[k]) columns[columnOf[k]].tones = WrittenTones(chords_[k]);
          }
          changed = true;
          break;
        }
      }
    }
  }

 protected:
  void StartTrack(std::size_t track) override {
    track_ = track;
    trackStart_ = barStart_ = chords_.size();
    side_ = 0;
    lines_.Restart();
  }

  void Chord(std::int64_t at, const std::vector<const MidiEventNode*>& tones, const MidiEventNode& main) override {
    // A passage ends where the staff changes its clef.
    if (const int clef = ClefAt(at); clef != clef_) {
      clef_ = clef;
      side_ = 0;
    }
    const bool continues = (main.TiePart == kTieMiddle || main.TiePart == kTieLast) && chords_.size() > trackStart_;
    Entry e{&main, clef_, kSlotLastMusic + kOctaveSlots, kSlotFirstMusic - kOctaveSlots, notes_.size(), 0,
            track_, at, continues};
    const auto reach = [&](const MidiEventNode& node) {
      const SpellingLean lean = ImportedLean(node);
      const std::optional<StaffTone> tone = StaffToneOf(clef_, MidiImport.ImportKeySharps, node.Key, lean);
      notes_.push_back({node.Key, lean, tone, node.TieFrom, node.TieOn});
      ++e.count;
      if (!tone) return;
      const int slot = tone->slot + (tone->mark == kCodeOctaveDownMark ? -kOctaveSlots
                                     : tone->mark == kCodeOctaveUpMark ? kOctaveSlots
                                                                       : 0);
      e.top = std::min(e.top, slot);
      e.bottom = std::max(e.bottom, slot);
    };
    for (const MidiEventNode* tone : tones) reach(*tone);
    reach(main);
    if (continues) {
      // The held part of a tied chord is written as its first part.
      e.top = chords_.back().top;
      e.bottom = chords_.back().bottom;
      Keep(e, Shift(chords_.back()));
      return;
    }
    const std::span<const Note> notes = NotesOf(e);
    if (std::none_of(notes.begin(), notes.end(), [](const Note& n) { return n.tone.has_value(); })) {
      Keep(e, 0);
      return;
    }
    if (side_ != 0 && !(Stays(e, side_) && Fits(e, side_))) side_ = 0;
    if (side_ == 0) {
      const int side = e.top <= kSlotStaffTopLine - 2 * kLedgerLinesForALine         ? 1
                       : e.bottom >= kSlotStaffBottomLine + 2 * kLedgerLinesForALine ? -1
                                                                                     : 0;
      if (side != 0 && Stays(e, side) && Fits(e, side)) {
        side_ = side;
        for (std::size_t k = chords_.size(); k > barStart_; --k) {
          const Entry& before = chords_[k - 1];
          if (Shift(before) != 0 || !Stays(before, side) || !Fits(before, side)) break;
          octaveShifts[before.main] = side;
        }
      }
    }
    Keep(e, side_);
  }

  void Rest(std::int64_t, const MidiEventNode&) override {}

  void BarLine(std::int64_t) override { barStart_ = chords_.size(); }

 private:
  struct Note {
    int key;
    SpellingLean lean;  // the way its neighbours lead its spelling
    // Where it stands on the staff where it sounds: nothing when it has no
    // place there.
    std::optional<StaffTone> tone;
    std::uint32_t tieFrom, tieOn;  // the ties it goes on from and in (MidiEventNode)
  };
  struct Entry {
    const MidiEventNode* main;
    int clef;
    int top, bottom;  // its highest and lowest note's slot where it sounds
    std::size_t first, count;  // its notes
    std::size_t track;
    std::int64_t at;
    bool continues;  // the held part of a tied chord, written as the chord before it
  };

  std::span<const Note> NotesOf(const Entry& e) const { return {notes_.data() + e.first, e.count}; }

  static int Shift(const Entry& e) { return OctaveShiftOf(*e.main); }

  // Where the note of the chord is written: in the octave of its passage.
  static std::optional<StaffTone> Written(const Entry& e, const Note& note) {
    const int shift = Shift(e);
    if (shift == 0) return note.tone;
    std::optional<StaffTone> tone = StaffToneOf(e.clef, MidiImport.ImportKeySharps, note.key - 12 * shift, note.lean);
    if (tone) tone->mark = shift > 0 ? kCodeOctaveDownMark : kCodeOctaveUpMark;
    return tone;
  }

  // Where the chord's notes are written.
  std::vector<StaffTone> WrittenTones(const Entry& e) const {
    std::vector<StaffTone> tones;
    for (const Note& note : NotesOf(e))
      if (const std::optional<StaffTone> tone = Written(e, note)) tones.push_back(*tone);
    return tones;
  }

  // The chords that hold a note on, tied, together (heldGroups_): the
  // parts of a tied chord, the chords a note is held from and into.
  void GroupHeldChords() {
    std::vector<std::size_t> root(chords_.size());
    for (std::size_t c = 0; c < root.size(); ++c) root[c] = c;
    const auto find = [&](std::size_t c) {
      while (root[c] != c) c = root[c] = root[root[c]];
      return c;
    };
    const auto join = [&](std::size_t a, std::size_t b) { root[find(a)] = find(b); };
    std::map<std::uint32_t, std::size_t> struckIn;  // the chord whose note goes on in the tie
    for (std::size_t c = 0; c < chords_.size(); ++c) {
      if (chords_[c].continues) join(c, c - 1);
      for (const Note& note : NotesOf(chords_[c]))
        if (note.tieOn != 0) struckIn[note.tieOn] = c;
    }
    for (std::size_t c = 0; c < chords_.size(); ++c)
      for (const Note& note : NotesOf(chords_[c]))
        if (const auto from = struckIn.find(note.tieFrom); note.tieFrom != 0 && from != struckIn.end())
          join(c, from->second);
    std::map<std::size_t, std::size_t> groupOfRoot;
    heldGroups_.clear();
    groupOf_.assign(chords_.size(), 0);
    for (std::size_t c = 0; c < chords_.size(); ++c) {
      const auto [at, added] = groupOfRoot.try_emplace(find(c), heldGroups_.size());
      if (added) heldGroups_.emplace_back();
      groupOf_[c] = at->second;
      heldGroups_[at->second].push_back(c);
    }
  }

  // Each note of the chord fits the staff where it sounds.
  bool FitsWhereItSounds(std::size_t c) const {
    const std::span<const Note> notes = NotesOf(chords_[c]);
    return std::all_of(notes.begin(), notes.end(), [](const Note& note) { return note.tone && note.tone->mark == 0; });
  }

  // The clef the track's chord at a track position is written in.
  int ClefAt(std::int64_t at) {
    const std::size_t v = static_cast<std::size_t>(ImportVoiceOfTrack(static_cast<int>(track_)));
    const int voice = VoiceKeyCodes.at(v);
    if (v >= MidiImport.RowClefs.size()) return voice;
    const std::vector<std::uint8_t>& lines = MidiImport.RowClefs[v];
    const std::size_t line = lines_.LineOf(at);
    return line < lines.size() ? lines[line] : voice;
  }

  void Keep(const Entry& e, int shift) {
    if (shift != 0) octaveShifts[e.main] = shift;
    chords_.push_back(e);
  }

  // The whole chord lies beyond the staff on that side.
  static bool Stays(const Entry& e, int side) { return side > 0 ? e.bottom <= kPassageAbove : e.top >= kPassageBelow; }

  // An octave nearer, each note fits the staff without another mark, and
  // no two notes stand a step apart (the lower one would leave no slot for
  // its mark).
  bool Fits(const Entry& e, int side) const { return Fits(e, side, clef_); }
  bool Fits(const Entry& e, int side, int clef) const {
    std::vector<int> slots;
    for (const Note& note : NotesOf(e)) {
      if (!note.tone) continue;
      const std::optional<StaffTone> tone = StaffToneOf(clef, MidiImport.ImportKeySharps, note.key - 12 * side, note.lean);
      if (!tone || tone->mark != 0) return false;
      slots.push_back(tone->slot);
    }
    std::sort(slots.begin(), slots.end());
    return std::adjacent_find(slots.begin(), slots.end(), [](int a, int b) { return b - a == 1; }) == slots.end();
  }

  std::size_t track_ = 0;
  int clef_ = -1;
  std::vector<std::vector<std::size_t>> heldGroups_;  // the chords holding notes on together, each in order
  std::vector<std::size_t> groupOf_;                  // each chord's group
  // The chords of every track walked, track after track.
  std::vector<Entry> chords_;
  std::vector<Note> notes_;
  std::size_t trackStart_ = 0;  // the track's first chord
  std::size_t barStart_ = 0;    // the bar's first chord
  int side_ = 0;                // the passage the chords are in: 1 above, -1 below, 0 none
  TrackLines lines_;
};

}  // namespace

std::optional<StaffTone> StaffToneOf(int clef, int keySharps, int key, SpellingLean lean) {
  if (key < 0 || key >= 128) return WorkOutStaffTone(clef, keySharps, key, lean);
  static std::array<StaffToneMemo, 4> memos;
  static std::size_t replaceNext = 0;
  const float octaveBase = Settings[si::OctaveBase];
  const bool minor = ImportedKeyIsMinor(keySharps);
  const auto kept = std::find_if(memos.begin(), memos.end(), [&](const StaffToneMemo& m) {
    return m.clef == clef && m.keySharps == keySharps && m.minor == minor && m.octaveBase == octaveBase;
  });
  StaffToneMemo& memo = kept != memos.end() ? *kept : memos[replaceNext];
  if (kept == memos.end()) {
    memo = StaffToneMemo{clef, keySharps, minor, octaveBase, {}};
    replaceNext = (replaceNext + 1) % memos.size();
  }
  std::optional<std::optional<StaffTone>>& tone =
      memo.tones[static_cast<std::size_t>(lean)][static_cast<std::size_t>(key)];
  if (!tone) tone = WorkOutStaffTone(clef, keySharps, key, lean);
  return *tone;
}

void PrepareImportedTones(const std::vector<ImportTrack>& tracks) {
  importedTones.Reset(0);
  octaveShifts = {};
  OctaveLineWalk walk;
  walk.Walk(tracks);
  walk.KeepTiesUnderOneLine();
  walk.KeepSharedColumnsReadable();
  walk.KeepTones();
}

std::optional<StaffTone> ImportedToneOf(int clef, const MidiEventNode& main, const MidiEventNode& note) {
  // The walk before kept the tones of the notes it saw under their clef.
  if (const std::optional<StaffTone>* kept = importedTones.Find(ToneOfNote{&main, note.Key, clef})) return *kept;
  const int shift = OctaveShiftOf(main);
  std::optional<StaffTone> tone =
      StaffToneOf(clef, MidiImport.ImportKeySharps, note.Key - 12 * shift, ImportedLean(note));
  if (tone && shift != 0) tone->mark = shift > 0 ? kCodeOctaveDownMark : kCodeOctaveUpMark;
  return tone;
}

void ForgetImportedTones() {
  importedTones.Reset(0);
  octaveShifts = {};
}

namespace {

// Notes of a line too far beyond the staff of a clef: what makes a line
// take the other clef.
class LineClefWalk : public ImportTrackWalk {
 public:
  explicit LineClefWalk(std::vector<std::vector<std::uint8_t>>& clefs) : clefs_(clefs) {}

 protected:
  // The tracks of a voice (a staff's two melodies) count together.
  void StartTrack(std::size_t track) override {
    lines_.Restart();
    const std::size_t voice = static_cast<std::size_t>(ImportVoiceOfTrack(static_cast<int>(track)));
    if (voice == voiceIndex_ && !clefs_.empty()) return;
    voiceIndex_ = voice;
    voice_ = VoiceKeyCodes.at(voice);
    other_ = voice_ == 2 ? 0 : 2;
    clefs_.resize(voice + 1);
    farthest_.clear();
    for (auto& keys : beyond_) keys.fill(-1);
  }

  void Chord(std::int64_t at, const std::vector<const MidiEventNode*>& tones, const MidiEventNode& main) override {
    const std::size_t line = lines_.LineOf(at);
    std::vector<std::uint8_t>& lines = clefs_[voiceIndex_];
    if (lines.size() <= line) {
      lines.resize(line + 1, static_cast<std::uint8_t>(voice_));
      farthest_.resize(line + 1, {0, 0});
    }
    int& onVoice = farthest_[line].first;
    int& onOther = farthest_[line].second;
    const auto look = [&](const MidiEventNode& node) {
      onVoice = std::max(onVoice, Beyond(0, node.Key));
      onOther = std::max(onOther, Beyond(1, node.Key));
    };
    for (const MidiEventNode* tone : tones) look(*tone);
    look(main);
    const bool tooFar = onVoice > 2 * (kLedgerLinesForALine - 1);
    lines[line] = static_cast<std::uint8_t>(tooFar && onOther < onVoice ? other_ : voice_);
  }

  void Rest(std::int64_t, const MidiEventNode&) override {}
  void BarLine(std::int64_t) override {}

 private:
  // The slots a note stands beyond the clef's staff, after an octave line
  // brings a note five or more ledger lines away an octave nearer.
  static int SlotsBeyond(int clef, int key) {
    const std::optional<StaffTone> tone = StaffToneOf(clef, MidiImport.ImportKeySharps, key, SpellingLean::None);
    if (!tone) return kSlotLastMusic - kSlotFirstMusic;
    int beyond = tone->slot < kSlotStaffTopLine      ? kSlotStaffTopLine - tone->slot
                 : tone->slot > kSlotStaffBottomLine ? tone->slot - kSlotStaffBottomLine
                                                     : 0;
    if (tone->mark != 0) beyond += kOctaveSlots;
    if (beyond >= 2 * kLedgerLinesForALine) beyond -= kOctaveSlots;
    return beyond;
  }

  // SlotsBeyond under the voice's clef (0) or the other (1), worked out
  // once for each key of the track.
  int Beyond(int which, int key) {
    const int clef = which == 0 ? voice_ : other_;
    if (key < 0 || key >= 128) return SlotsBeyond(clef, key);
    int& beyond = beyond_[static_cast<std::size_t>(which)][static_cast<std::size_t>(key)];
    if (beyond < 0) beyond = SlotsBeyond(clef, key);
    return beyond;
  }

  std::vector<std::vector<std::uint8_t>>& clefs_;
  // Per line of the voice: the farthest its notes stand beyond the
  // voice's clef's staff and the other's.
  std::vector<std::pair<int, int>> farthest_;
  std::size_t voiceIndex_ = 0;
  int voice_ = 0, other_ = 2;
  TrackLines lines_;
  std::array<std::array<int, 128>, 2> beyond_{};  // -1 where not yet worked out
};

}  // namespace

bool ChooseImportedRowClefs(const std::vector<ImportTrack>& tracks) {
  MidiImport.RowClefs.clear();
  LineClefWalk(MidiImport.RowClefs).Walk(tracks);
  for (std::size_t t = 0; t < MidiImport.RowClefs.size(); ++t)
    for (const std::uint8_t clef : MidiImport.RowClefs[t])
      if (clef != VoiceKeyCodes.at(t)) return true;
  return false;
}

int ImportedClefOfRow(int voice, int row) {
  const int voices = VoicesPerSystem();
  const int clef = VoiceKeyCodes.at(static_cast<std::size_t>(voice));
  if (static_cast<std::size_t>(voice) >= MidiImport.RowClefs.size()) return clef;
  const std::vector<std::uint8_t>& lines = MidiImport.RowClefs[static_cast<std::size_t>(voice)];
  const std::size_t line = static_cast<std::size_t>(std::max(0, row / voices));
  return line < lines.size() ? lines[line] : clef;
}

bool StandsWithoutALine(int top, int bottom) {
  return top > kSlotStaffTopLine - 2 * kLedgerLinesForALine && bottom < kSlotStaffBottomLine + 2 * kLedgerLinesForALine;
}

int SlotsBetweenClefs(int from, int to) {
  if (from == to) return 0;
  // Any letter tells it: each clef's slots step through the letters alike.
  // Read without a key signature, the staff's top line is a natural.
  const int pitch = StaffSlotToPitch(from, 0, kSlotStaffTopLine, 0);
  int flat = 0;
  return StaffPitchToSlot(to, 0, pitch, flat) - kSlotStaffTopLine;
}

void WriteImportedRowClef(int row) {
  const int voice = row % VoicesPerSystem();
  const int clef = ImportedClefOfRow(voice, row);
  if (clef == VoiceKeyCodes.at(static_cast<std::size_t>(voice)) || IsStaffLine(row) == 0) return;
  if (ScoreCell* head = HeadCellOf(row)) head->DegreeBit = static_cast<std::uint8_t>(clef);
}

int OctaveMarkSlot(int slot, int above) {
  if (slot - above >= 3) return slot - 2;
  return slot - above == 2 ? slot - 1 : 0;
}

}  // namespace lor
