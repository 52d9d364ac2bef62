// The text face the surface tests draw with: installed with the fonts the
// tests need, and the same on every machine.
#pragma once

namespace lor::test {

inline constexpr const char* kTestFace = "DejaVu Sans";

}  // namespace lor::test
