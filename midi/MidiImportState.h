// The state of one Standard MIDI File import, from reading the file to
// writing the score: what the file says (MidiImportInfo), its tracks as
// event rings (TrackLists), the choices of the options window
// (ImportOptions) and the metre the analysis works in. Nothing here
// touches the score until the import writes it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "midi/MidiEventRing.h"

namespace lor {

// A time signature of the file: where it stands and the metre it writes
// (the denominator as a note value: 4 a quarter, 8 an eighth).
struct FileMetre {
  std::int64_t Tick = 0;
  std::int32_t Numerator = 0;
  std::int32_t Denominator = 0;
  bool SameMetreAs(const FileMetre& other) const {
    return Numerator == other.Numerator && Denominator == other.Denominator;
  }
};

// What the file itself says about the music.
struct MidiImportInfo {
  // Key of the first key signature that names one (sf not 0), as KeyIndex
  // (C = 2) and as sharps (flats negative); C without one.
  std::int32_t KeyIndex = 2;
  bool KeyFromFile = false;
  std::int32_t KeySharps = 0;
  // The first key signature had no sharps or flats: C, unless the notes
  // fit another key better.
  bool KeyOfCStated = false;
  // The first key signature named a minor key.
  bool KeyIsMinor = false;
  // Quarter notes per minute of the first and of the last tempo event; 0
  // when the file has none.
  std::int32_t FirstTempo = 0;
  std::int32_t LastTempo = 0;
  // The first tempo as the file gives it where the score cannot hold it
  // (slower than 20 or faster than 600 quarters a minute) and FirstTempo
  // is the nearest it can; 0 otherwise.
  std::int32_t FirstTempoOutOfRange = 0;
  // The piece's metre (midi/FileMetres.h); 0 / 0 when the file has none.
  std::int32_t MetreNumerator = 0;
  std::int32_t MetreDenominator = 0;
  // The metre the file's music is in where its bars are longer than the
  // import's notation holds (left out); 0 / 0 otherwise.
  FileMetre MetreLongerThanBar;
  // The file's time signatures in the order of their times.
  std::vector<FileMetre> Metres;
  // A first bar the file writes shorter than the rest, in a metre of its
  // own: its ticks; 0 without one.
  std::int64_t PickupTicks = 0;
  // Where the file first changes what the import keeps one of for the
  // whole piece (a time signature, a key signature with other sharps or
  // flats, another tempo), in ticks from its start; -1 where it never does.
  std::int64_t MetreChangeTick = -1;
  std::int64_t KeyChangeTick = -1;
  std::int64_t TempoChangeTick = -1;
};

struct ImportTrack {
  MidiEventRing Events;
  std::int32_t Program = 0;  // the last program change
  bool Percussion = false;   // plays notes on channel 10
  // The voice the track is written in, and on a staff that carries two
  // of the voice's tracks, which melody it is (a voice mode: 2 the upper,
  // 1 the lower; 0 for a voice's only track) (midi/HeldLines.h).
  std::int32_t Voice = 0;
  std::uint8_t Melody = 0;
  // The kept track of the file it was parted from (0 the first), and the
  // hand whose staff it is written on where that track takes two (0 the
  // upper, 1 the lower).
  std::int32_t Part = 0;
  std::int32_t Hand = 0;
  // The track of the file it was read from, counted from 1.
  std::int32_t FileTrack = 0;
};

// Choices of the options window; 0 (false) = take the file's.
struct ImportOptions {
  std::int32_t KeyIndex = 0;  // 0 B flat, 1 B, 2 C, ... 11 A
  bool KeyChosen = false;
  std::int32_t Tempo = 0;
  std::int32_t Numerator = 0;
  std::int32_t Denominator = 0;
  std::int32_t StartBeats = 0;
};

// Where one line of a numbered import with room before signs starts: the
// track position, and how many of the room positions (RoomBefore) lie
// before it, so that finding a position's column looks only at the room
// of its own line; and the columns its crowded digits need beyond its own,
// which a line spread over its row leaves them (0 where the row's spare
// columns go to its beats as they are).
struct ImportLineStart {
  std::int64_t Position = 0;
  std::int64_t EarlierRoom = 0;
  std::int64_t Crowding = 0;
  // How many of the positions that take no column (Squeezed) lie before it.
  std::int64_t EarlierSqueezed = 0;
};

// Where a staff import writes the notes, rests and bar lines of one track
// position: its line (counted from the first) and its column on the line
// (0 the first note column).
struct ImportColumnStop {
  std::int64_t Position = 0;
  std::int32_t Line = 0;
  std::int32_t Column = 0;
};

// A place between two sixteenths on numbered rows: the track position of
// the sixteenth, how far into it (0.5 half way), and the columns after the
// sixteenth's column it is written in.
struct ImportSubColumn {
  std::int64_t Position = 0;
  double Part = 0;
  int Columns = 0;
};

// Lengths the analysis measures in, all in ticks of the file.
struct ImportTiming {
  std::int32_t TicksPerQuarter = 0;
  std::int32_t BarTicks = 0;   // one bar of the import's metre
  std::int32_t BeatTicks = 0;  // one beat of the metre
  bool Compound = false;       // the beat is three of the metre's note values (6/8, 9/8 ...)
  // The import writes numbered rows, each of which holds one rhythm;
  // else staves.
  bool NumberedRows = false;
  // The beat rests are split into and short notes grouped by: the metre's,
  // but on numbered rows, where a digit alone is a quarter, a quarter in a
  // simple metre of longer beats (2/2, 3/2).
  std::int32_t GroupTicks = 0;
  // A rest within a beat of a compound metre shows the beat's eighths (no
  // dotted rest shorter than the beat): numbered rows, whose player counts
  // the metre's note values.
  bool RestsShowEighths = false;
  // The shortest note value the import writes, in parts of a sixteenth: a
  // sixty-fourth (4) on staves; a thirty-second (2) on numbered rows, whose
  // digits show no shorter value. Notes closer together than that are
  // grace notes of the note after them.
  int FinestPerSixteenth = 4;
  // Track positions a sixteenth (and a bar line) takes. On numbered rows
  // 1: a column is a sixteenth. On staves 12, so that every part of a
  // triplet and every thirty-second has a position of its own; there the
  // columns come from Stops.
  int PositionsPerSixteenth = 1;
  // Columns left empty before the first line's first note on staves: room
  // for the time signature where the rows do not make it themselves.
  int LeadColumns = 0;
  // On numbered rows: track positions, in order, before which one more
  // column stands: where a note with a sign follows a close note, so that
  // the sign stands clear of it. Columns are room, not time: what plays
  // are the written values.
  std::vector<std::int64_t> RoomBefore;
  // With RoomBefore: where the lines start, bar lines moved to a later
  // line where the room no longer fits, from the first line's start (0,
  // or a pickup's first position: the beats put before it take no
  // columns), a bar's start each; where the lines share their bars out
  // evenly, the position after the final bar line closes the last. Every
  // line with a start after it spreads its spare columns between beats,
  // keeping each beat's notes a column apart. FitRoomIntoLines sets both
  // lists together.
  std::vector<ImportLineStart> LineStarts;
  // With LineStarts: the columns every line is spread to where a line's
  // bars with the room before their signs take more than whole bars do
  // (0: whole bars). Such a line runs on into the row's spare columns
  // rather than give a bar up to the next line.
  std::int64_t LineColumns = 0;
  // On staves: every track position a note, rest or bar line is written
  // at, in rising order, with its line and column. Columns are room, not
  // time: what plays are the written values.
  std::vector<ImportColumnStop> Stops;
  // On numbered rows, where a column is a sixteenth: the notes and rests
  // that stand between two sixteenths (a thirty-second after a sixteenth's
  // start), in rising order, each in a column of its own after the column
  // of its sixteenth; RoomBefore holds the columns they take.
  std::vector<ImportSubColumn> SubColumns;
  // On numbered rows, in rising order: the track positions that take no
  // column, sixteenths off the eighths' grid where no voice writes a digit.
  // A digit alone on its eighth or quarter is a symbol as wide as a
  // sixteenth's, and jianpu gives every symbol of a beat about the same
  // room: a quarter takes two columns, an eighth one, where no sixteenth
  // parts them. FitRoomIntoLines sets it with LineStarts.
  std::vector<std::int64_t> Squeezed;
  // Where the notes of every track are struck, in rising order, in ticks
  // from the first bar's start: a line whose own notes leave a beat's
  // thirds open (a note held over two parts of a triplet beside it) is in
  // three where another line strikes them.
  std::vector<std::int64_t> StruckTicks;
};

struct MidiImportState {
  // The notation the import writes its voices in (VoiceNotation's values)
  // where the program writes more than one; unset, the open score's first
  // voice's.
  std::optional<std::int32_t> Notation;
  MidiImportInfo Info;
  ImportTiming Timing;
  std::int32_t MetreNumerator = 4;
  std::int32_t MetreDenominator = 4;
  // The file's tracks in order (a format-0 file split by channel). After
  // CompactNoteTracks: the tracks that become voices, at most 16.
  std::vector<ImportTrack> Tracks;
  ImportOptions Options;
  // The key the numbered notes are written in (KeyIndex), and the key
  // signature of the staff rows (sharps, flats negative).
  std::int32_t CurrentKeyIndex = 2;
  std::int32_t ImportKeySharps = 0;
  // Ticks a time of the file lies later in the score: the beats put before
  // a pickup, less the grace notes' time before the first beat.
  std::int64_t ScoreTicksAfterFile = 0;
  // The ticks put before the music of every track: the time that completes
  // a pickup's bar.
  std::int64_t MusicStart = 0;
  // The file had percussion tracks, which are never imported.
  bool PercussionLeftOut = false;
  // The file's tracks of notes beyond the voices the score holds (FileTrack).
  std::vector<int> TracksBeyondVoices;
  // The time (ticks of the file) of every note of the kept tracks, one a
  // note, as read: what the import must write or tell as left out.
  std::vector<std::int64_t> NoteTicksOfFile;
  // Per voice, per line of the staff import, the clef its row is written
  // in (midi/StaffImportTones.h); empty before the lines are known.
  std::vector<std::vector<std::uint8_t>> RowClefs;
  // The pitch class of the lowest note of the piece's last chord, across
  // the kept tracks: a piece in a minor key ends on its tonic. -1 without
  // notes.
  int FinalBassPitchClass = -1;
};

// The one import under way (ResetMidiTables empties it).
inline MidiImportState MidiImport;

// The most voices an import makes.
inline constexpr int kMaxImportVoices = 16;

// The most tones a chord of numbered rows writes: chord slots 23, 17, 11
// and 5.
inline constexpr int kNumberedChordTones = 4;

// The voice kept track `track` is written in.
inline int ImportVoiceOfTrack(int track) { return MidiImport.Tracks.at(static_cast<std::size_t>(track)).Voice; }
// The voices the kept tracks are written in: a voice's tracks follow one
// another, the voices in rising order.
inline int ImportVoiceCount() { return MidiImport.Tracks.empty() ? 0 : MidiImport.Tracks.back().Voice + 1; }
// The track is the last of its voice: the voice's rows are complete
// once it has been written.
inline bool LastTrackOfVoice(int track) {
  const std::size_t next = static_cast<std::size_t>(track) + 1;
  return next >= MidiImport.Tracks.size() || MidiImport.Tracks[next].Voice != ImportVoiceOfTrack(track);
}

}  // namespace lor
