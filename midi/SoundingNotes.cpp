#include "midi/SoundingNotes.h"

#include <algorithm>
#include <optional>

#include "core/ScanSteps.h"

namespace lor {

namespace {

// The notes waiting for their ends, one queue a channel and key, the
// earliest first: a note-off finds its note in one step, however many
// notes are open.
class OpenNotes {
 public:
  void Open(const MidiEventNode& start, std::size_t note) { QueueOf(start).push_back(note); }

  // The earliest open note of the end's channel and key, taken out of its
  // queue; nothing when none is open.
  std::optional<std::size_t> Close(const MidiEventNode& end) {
    ++ScanSteps;
    Queue& queue = QueueOf(end);
    if (queue.size() == queue.first) return std::nullopt;
    const std::size_t note = queue[queue.first++];
    if (queue.first == queue.size()) {
      queue.clear();
      queue.first = 0;
    }
    return note;
  }

 private:
  struct Queue : std::vector<std::size_t> {
    std::size_t first = 0;
  };
  Queue& QueueOf(const MidiEventNode& node) { return queues_[(node.Channel & 0x0F) * 128u + (node.Key & 0x7Fu)]; }

  std::vector<Queue> queues_ = std::vector<Queue>(16 * 128);
};

}  // namespace

std::vector<SoundingNote> SoundingNotesOf(MidiEventRing& track, std::int64_t until) {
  std::vector<SoundingNote> notes;
  OpenNotes open;
  std::size_t unended = 0;
  bool past = false;  // a note after `until` is taken
  std::int64_t now = track.Head().Ticks;
  std::size_t at = 0;
  for (MidiEventNode* c = track.Head().Next; !c->IsHead(); c = c->Next, ++at) {
    if (c->Kind == kMidiNote && !past) {
      notes.push_back({c, nullptr, now, now, at, at});
      open.Open(*c, notes.size() - 1);
      ++unended;
      past = now > until;
    } else if (c->Kind == kMidiEnd && c->Key != 0) {
      if (const std::optional<std::size_t> match = open.Close(*c)) {
        notes[*match].end = c;
        notes[*match].off = now;
        notes[*match].endAt = at;
        --unended;
      }
    }
    if (past && unended == 0) break;
    now += c->Ticks;
  }
  notes.erase(std::remove_if(notes.begin(), notes.end(), [](const SoundingNote& n) { return n.end == nullptr; }),
              notes.end());
  return notes;
}

}  // namespace lor
