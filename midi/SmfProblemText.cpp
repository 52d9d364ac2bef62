/*
 * Turns a problem code from reading a MIDI file into the text shown to the user, passing the track
 * number on only for problems that lie in a track.
 */
#include "midi/SmfProblemText.h"

#include "midi/MidiImportTexts.h"

namespace lor {

std::string SmfProblemText(SmfProblem problem, int track) {
  switch (problem) {
    case SmfProblem::NotMidi: return MsgMidiNotMidi;
    case SmfProblem::HeaderLength: return MsgMidiBadHeader;
    case SmfProblem::UnknownFormat: return MsgMidiUnknownFormat;
    case SmfProblem::SeveralTracksInFormat0: return MsgMidiFormat0Tracks;
    case SmfProblem::ZeroDivision: return MsgMidiZeroDivision;
    case SmfProblem::TimeCodeDivision: return MsgMidiTimeCode;
    case SmfProblem::TrackMissing: return MsgMidiDamagedTrack(track, MsgMidiTrackMissing);
    case SmfProblem::TrackTruncated: return MsgMidiDamagedTrack(track, MsgMidiTrackTruncated);
    case SmfProblem::LongVarLength: return MsgMidiDamagedTrack(track, MsgMidiLongNumber);
    case SmfProblem::EventTruncated: return MsgMidiDamagedTrack(track, MsgMidiEventTruncated);
    // A missing running status and a status byte among data bytes read the same to the user: bad
    // data in the track.
    case SmfProblem::NoStatus:
    case SmfProblem::MisplacedStatus: return MsgMidiDamagedTrack(track, MsgMidiBadData);
    // There is no default label, so a code without a case here also ends in the empty text below.
    case SmfProblem::None: break;
  }
  return {};
}

}  // namespace lor
