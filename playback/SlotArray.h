// One value per music slot -3..44, as the performance compilers keep their
// per-slot memories.
#pragma once

#include <array>

namespace lor {

inline constexpr int kCompilerSlotLo = -3;
inline constexpr int kCompilerSlotHi = 44;
inline constexpr int kCompilerSlots = kCompilerSlotHi - kCompilerSlotLo + 1;

// True for a slot the compilers keep memories for.
inline bool IsCompilerSlot(int slot) { return slot >= kCompilerSlotLo && slot <= kCompilerSlotHi; }

template <typename T>
class SlotArray {
 public:
  T& operator[](int slot) { return values_[slot - kCompilerSlotLo]; }
  T operator[](int slot) const { return values_[slot - kCompilerSlotLo]; }
  void Clear() { values_.fill(T{}); }

 private:
  std::array<T, kCompilerSlots> values_{};
};

}  // namespace lor
