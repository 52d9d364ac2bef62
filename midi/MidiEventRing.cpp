#include "midi/MidiEventRing.h"

namespace lor {

MidiEventNode& MidiEventRing::InsertAfter(MidiEventNode& node) {
  MidiEventNode& added = nodes_.emplace_back();
  added.Prev = &node;
  added.Next = node.Next;
  node.Next->Prev = &added;
  node.Next = &added;
  return added;
}

void MidiEventRing::Remove(MidiEventNode& node) {
  if (&node == &Head()) return;
  node.Prev->Next = node.Next;
  node.Next->Prev = node.Prev;
}

}  // namespace lor
