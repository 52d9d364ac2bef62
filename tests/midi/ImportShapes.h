// MIDI files of the shapes whose import must cost in proportion to their
// notes, for the import benchmarks and the tests that count the steps of
// the import's scans: ordinary notes in four voices with uneven timing, as
// a played-in file has them; one chord of many notes struck at one tick;
// notes never ended beside note-offs that end nothing; one voice of
// sixteenths leaping over a few keys or two octaves; two tracks of eighths
// over notes they hold, four lines in all; bars of 4/1 and 16/1, longer
// than a row or a system, of sixteenths or of thirty-seconds; a piano's
// two hands in one track, with chords, their keys meeting and crossing.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tests/midi/SmfBytes.h"

namespace lor::test {

// Notes of `length` ticks, each starting and ending up to 6 ticks early or late.
inline std::string UnevenVoice(int channel, int notes, std::uint32_t length, int low, std::mt19937& rng) {
  std::uniform_int_distribution<int> jitter(-6, 6), step(0, 7);
  std::vector<std::pair<std::uint32_t, std::string>> events;
  for (int i = 0; i < notes; ++i) {
    const int key = low + step(rng) * 2;
    const auto start = static_cast<std::uint32_t>(std::max(0, i * static_cast<int>(length) + jitter(rng)));
    const auto end = static_cast<std::uint32_t>((i + 1) * static_cast<int>(length) - 10 + jitter(rng));
    events.push_back({start, Bytes({0x90 | channel, key, 90})});
    events.push_back({end, Bytes({0x80 | channel, key, 0})});
  }
  std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  TrackEvents t;
  t.At(0, Bytes({0xC0 | channel, 40 + channel}));
  std::uint32_t at = 0;
  for (const auto& [tick, bytes] : events) {
    t.At(tick - at, bytes);
    at = tick;
  }
  return t.End().Chunk();
}

// `notes` notes in four voices: eighths over three voices of quarters.
inline std::string OrdinaryNotes(int notes) {
  std::mt19937 rng(7);
  TrackEvents conductor;
  conductor.Tempo(0, 500000).TimeSignature(0, 4, 2).KeySignature(0, 2);
  const int fifth = notes / 5;
  return Header(1, 5, 480) + conductor.End().Chunk() + UnevenVoice(0, 2 * fifth, 240, 67, rng) +
         UnevenVoice(1, fifth, 480, 55, rng) + UnevenVoice(2, fifth, 480, 48, rng) +
         UnevenVoice(3, notes - 4 * fifth, 480, 40, rng);
}

// `notes` notes struck together at tick 0 and held for a quarter.
inline std::string ChordAtOneTick(int notes) {
  TrackEvents conductor;
  conductor.Tempo(0, 500000).TimeSignature(0, 4, 2);
  TrackEvents chord;
  for (int i = 0; i < notes; ++i) chord.At(0, Bytes({0x90, 36 + i % 60, 90}));
  for (int i = 0; i < notes; ++i) chord.At(i == 0 ? 480 : 0, Bytes({0x80, 36 + i % 60, 0}));
  return Header(1, 2, 480) + conductor.End().Chunk() + chord.End().Chunk();
}

// `notes` note-ons a sixteenth apart that are never ended, then as many
// note-offs of other keys that end nothing.
inline std::string NotesNeverEnded(int notes) {
  TrackEvents conductor;
  conductor.Tempo(0, 500000).TimeSignature(0, 4, 2);
  TrackEvents track;
  for (int i = 0; i < notes; ++i) track.At(i == 0 ? 0 : 120, Bytes({0x90, 36 + i % 24, 90}));
  for (int i = 0; i < notes; ++i) track.At(120, Bytes({0x80, 72 + i % 24, 0}));
  return Header(1, 2, 480) + conductor.End().Chunk() + track.End().Chunk();
}

// `notes` sixteenths in one voice leaping by fourths and fifths over `span`
// white keys (3 to 15) around middle C: over two octaves a staff row holds
// notes on many lines of its staff.
inline std::string LeapingSixteenths(int notes, int span) {
  static constexpr int kWhiteKeys[] = {48, 50, 52, 53, 55, 57, 59, 60, 62, 64, 65, 67, 69, 71, 72};
  TrackEvents conductor;
  conductor.Tempo(0, 500000).TimeSignature(0, 4, 2);
  TrackEvents track;
  for (int i = 0; i < notes; ++i) {
    const int key = kWhiteKeys[(15 - span) / 2 + (i * 4) % span];
    track.At(i == 0 ? 0 : 10, Bytes({0x90, key, 90}));
    track.At(110, Bytes({0x80, key, 0}));
  }
  return Header(1, 2, 480) + conductor.End().Chunk() + track.End().Chunk();
}

// `notes` notes in two tracks, each playing eighths over a note it holds
// for their two beats: four lines, two a track.
inline std::string EighthsOverHeldNotes(int notes) {
  TrackEvents conductor;
  conductor.Tempo(0, 500000).TimeSignature(0, 4, 2);
  std::string file = Header(1, 3, 480) + conductor.End().Chunk();
  for (int channel = 0; channel < 2; ++channel) {
    const int low = channel == 0 ? 60 : 36;
    TrackEvents track;
    for (int held = 0; held < notes / 10; ++held) {
      track.At(0, Bytes({0x90 | channel, low, 80}));
      for (int k = 0; k < 4; ++k) {
        const int key = low + 7 + (held + k) % 5;
        track.At(0, Bytes({0x90 | channel, key, 80}));
        track.At(240, Bytes({0x80 | channel, key, 0}));
      }
      track.At(0, Bytes({0x80 | channel, low, 0}));
    }
    file += track.End().Chunk();
  }
  return file;
}

// `notes` notes of `length` ticks (480 a quarter) in one voice in bars of
// `wholes`/1, stepping through an octave: bars of 4/1 or 16/1 run over
// rows and are shared over systems.
inline std::string NotesInLongBars(int notes, int wholes, std::uint32_t length) {
  TrackEvents conductor;
  conductor.Tempo(0, 500000).TimeSignature(0, wholes, 0);
  TrackEvents track;
  for (int i = 0; i < notes; ++i) {
    const int key = 60 + (i * 5) % 12;
    track.At(0, Bytes({0x90, key, 90}));
    track.At(length, Bytes({0x80, key, 0}));
  }
  return Header(1, 2, 480) + conductor.End().Chunk() + track.End().Chunk();
}

// `notes` sixteenths in bars of 16/1: a bar holds 256 of them.
inline std::string SixteenthsInBarsOf16(int notes) { return NotesInLongBars(notes, 16, 120); }

// `notes` thirty-seconds in bars of 16/1: a bar holds 512 of them.
inline std::string ThirtySecondsInBarsOf16(int notes) { return NotesInLongBars(notes, 16, 60); }

// `notes` sixteenths in bars of 4/1: a bar holds 64 of them.
inline std::string SixteenthsInBarsOf4(int notes) { return NotesInLongBars(notes, 4, 120); }

// Eight bars of 16/1 shared evenly by `notes` notes: quarters for 512
// notes, thirty-seconds for eight times as many, so each bar holds eight
// times the notes and runs over eight times the rows whose ends are searched.
inline std::string EightBarsOf16Holding(int notes) {
  return NotesInLongBars(notes, 16, static_cast<std::uint32_t>(8 * 16 * 4 * 480 / notes));
}

// `notes` notes of a piano's two hands in one track, played unevenly: the
// right hand eighths with a chord of three on each beat, the left a bass
// quarter and a chord of two on the off-beats, the hands' keys meeting
// around middle C and, every few bars, the right hand's chord crossing
// below the left's.
inline std::string OneTrackPiano(int notes) {
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> jitter(-4, 4), step(0, 6);
  std::vector<std::pair<std::uint32_t, std::string>> events;
  const auto note = [&](int start, int length, int key) {
    events.push_back({static_cast<std::uint32_t>(std::max(0, start + jitter(rng))), Bytes({0x90, key, 80})});
    events.push_back({static_cast<std::uint32_t>(start + length - 8 + jitter(rng)), Bytes({0x80, key, 0})});
  };
  int made = 0;
  for (int eighth = 0; made < notes; ++eighth) {
    const int at = eighth * 240, bar = eighth / 8;
    const bool crossing = bar % 5 == 4;
    const int melody = 72 + 2 * step(rng);
    note(at, 240, melody);
    ++made;
    if (eighth % 2 == 0) {
      // The right hand's chord on the beat, down to the left hand's keys.
      const int low = crossing ? 50 : 58 + step(rng);
      for (const int key : {low, low + 4}) note(at, 480, key), ++made;
      note(at, 480, 36 + step(rng) * 2);
      ++made;
    } else {
      for (const int key : {53 + step(rng), 62}) note(at, 240, key), ++made;
    }
  }
  std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  TrackEvents conductor;
  conductor.Tempo(0, 500000).TimeSignature(0, 4, 2);
  TrackEvents track;
  std::uint32_t at = 0;
  for (const auto& [tick, bytes] : events) {
    track.At(tick - at, bytes);
    at = tick;
  }
  return Header(1, 2, 480) + conductor.End().Chunk() + track.End().Chunk();
}

}  // namespace lor::test
