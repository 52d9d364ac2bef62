// The reference scores imported from MIDI files (Lornum's import).
#include <string>

#include "core/Helpers.h"
#include "core/Initialisation.h"
#include "midi/MidiFileReader.h"
#include "tests/render/ReferenceScores.h"

namespace lor::test {

namespace {

void ImportFixture(const char* name) {
    ResetScore();
    ResetVoiceNotation(1);
    ReadMidiFile(std::string(LOR_SOURCE_DIR) + "/tests/midi/fixtures/" + name);
}

}  // namespace

void ImportMinuet() { ImportFixture("minuet.mid"); }

void ImportTriplets() { ImportFixture("triplets.mid"); }

void ImportPiece(const char* name) { ImportFixture((std::string("pieces/") + name).c_str()); }

}  // namespace lor::test
