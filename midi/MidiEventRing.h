// MIDI event list node ("循环链表节点"): one track of an imported MIDI file
// as a circular, doubly linked list of events. The head node opens and
// closes the ring; a walk over a track starts after it and stops when it
// comes back to it. The ring owns its nodes in one store, so the cycles of
// references never keep anything alive, and a removed node stays readable
// (it still points at its old neighbours) until the ring goes.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "marks/PitchSpelling.h"

namespace lor {

// Kind (类别) of an event node.
inline constexpr std::uint8_t kMidiOther = 0;  // any event but a note's start or end
inline constexpr std::uint8_t kMidiNote = 1;   // a sounding note (note-on with velocity above 0)
inline constexpr std::uint8_t kMidiEnd = 8;    // the end of a note, or a rest

// Event type code (指令) of an event node.
inline constexpr std::uint8_t kCommandNoteOff = 8;
inline constexpr std::uint8_t kCommandNoteOn = 9;
inline constexpr std::uint8_t kCommandControl = 10;
inline constexpr std::uint8_t kCommandProgram = 11;
inline constexpr std::uint8_t kCommandPressure = 12;
inline constexpr std::uint8_t kCommandPitchBend = 13;
inline constexpr std::uint8_t kCommandSystem = 14;  // system exclusive or meta event
inline constexpr std::uint8_t kCommandOther = 15;

// Tie part (延长) and beat-group mark (组合) of a node.
inline constexpr std::uint8_t kTieNone = 0, kTieFirst = 1, kTieLast = 2, kTieMiddle = 3;
inline constexpr std::uint8_t kGroupNone = 0, kGroupFirst = 1, kGroupLast = 2, kGroupInside = 3;

struct MidiEventNode {
  std::uint8_t Kind = kMidiOther;  // 类别
  std::uint8_t Command = 0;        // 指令
  std::uint8_t Key = 0;            // 音高: key, program or controller
  std::uint8_t Channel = 0;        // the channel of a channel message
  std::uint8_t TiePart = kTieNone; // 延长
  std::uint8_t Velocity = 0;       // 力度: the second data byte + 100
  std::int32_t Ticks = 0;          // 时间: to the next event; on the head, before the first event
  std::uint8_t Flag = 0;           // 标志: 0 head, 1 event, 2 merged to a standard length
  std::uint8_t Group = kGroupNone; // 组合
  std::uint8_t BarAfter = 0;       // 后小节线: 1 when a bar line follows
  std::uint8_t Triplet = kGroupNone; // part of a beat played in three: first, inside or last
  std::uint8_t TripletSixths = 6;    // the sixths of a beat the triplet shares: 6, 12 (quarter triplets in 4/4), 3 or 2
  std::uint8_t TupletNotes = 3;      // its notes: 3, or 5 to 7 in the time of 4 (midi/BarTuplets.h)
  std::int32_t Filled = 0;           // ticks a note played short took from the silence after it
  bool BeforeMusic = false;          // a rest of the beats put before a pickup, which staves leave out
  std::array<std::uint8_t, 4> Graces{};  // keys of the grace notes played just before this note
  std::uint8_t GraceCount = 0;
  SpellingLean Lean = SpellingLean::None;  // how the notes around a note lead its spelling (midi/ImportSpelling.h)
  // A part of a note tied over (midi/HeldLines.h): the tie it goes on
  // from, not struck again, and the tie it goes on in; 0 for none. The two
  // ends of a tie may stand in two tracks, the melodies of one staff.
  std::uint32_t TieFrom = 0;
  std::uint32_t TieOn = 0;
  MidiEventNode* Prev = this;      // 上节点
  MidiEventNode* Next = this;      // 下节点

  MidiEventNode() = default;
  MidiEventNode(const MidiEventNode&) = delete;
  MidiEventNode& operator=(const MidiEventNode&) = delete;

  bool IsHead() const { return Flag == 0; }
};

class MidiEventRing {
 public:
  MidiEventRing() { nodes_.emplace_back(); }
  MidiEventRing(MidiEventRing&&) noexcept = default;
  MidiEventRing& operator=(MidiEventRing&&) noexcept = default;
  MidiEventRing(const MidiEventRing&) = delete;
  MidiEventRing& operator=(const MidiEventRing&) = delete;

  MidiEventNode& Head() { return nodes_.front(); }
  const MidiEventNode& Head() const { return nodes_.front(); }
  bool Empty() const { return Head().Next == &Head(); }

  // 插入为下一节点: a new node with every value 0, linked directly after
  // `node`; the caller reaches it as node.Next.
  MidiEventNode& InsertAfter(MidiEventNode& node);
  // 删除本节点: unlinks the node from the ring; its own links stay as they
  // were. The head is never unlinked: the ring would lose its bounds.
  void Remove(MidiEventNode& node);
  // Links a node of the ring that Remove unlinked directly after `node` again.
  void PutBackAfter(MidiEventNode& removed, MidiEventNode& node);
  // The ring holds the nodes `order` (its own, the head aside), in that
  // order after the head; nodes of the ring not in it are unlinked.
  void Relink(const std::vector<MidiEventNode*>& order);

 private:
  // A deque keeps every node where it was made while the store grows, and
  // moving the ring moves the store, not the nodes.
  std::deque<MidiEventNode> nodes_;
};

}  // namespace lor
