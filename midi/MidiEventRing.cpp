/*
 * Splices nodes into and out of a circular list whose head stands at both ends, so no splice meets
 * a null neighbour or treats an empty ring apart.
 */
#include "midi/MidiEventRing.h"

namespace lor {

MidiEventNode& MidiEventRing::InsertAfter(MidiEventNode& node) {
  MidiEventNode& added = nodes_.emplace_back();
  added.Prev = &node;
  added.Next = node.Next;
  // The old follower is reached through node.Next, so this must come before node.Next is
  // overwritten.
  node.Next->Prev = &added;
  node.Next = &added;
  return added;
}

void MidiEventRing::Remove(MidiEventNode& node) {
  if (&node == &Head()) return;
  node.Prev->Next = node.Next;
  node.Next->Prev = node.Prev;
}

void MidiEventRing::PutBackAfter(MidiEventNode& removed, MidiEventNode& node) {
  removed.Prev = &node;
  removed.Next = node.Next;
  node.Next->Prev = &removed;
  node.Next = &removed;
}

void MidiEventRing::Relink(const std::vector<MidiEventNode*>& order) {
  MidiEventNode* before = &Head();
  for (MidiEventNode* node : order) {
    before->Next = node;
    node->Prev = before;
    before = node;
  }
  before->Next = &Head();
  Head().Prev = before;
}

}  // namespace lor
