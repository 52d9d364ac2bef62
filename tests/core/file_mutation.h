#pragma once
// Random damage to a file's bytes for the readers' fuzz tests.
#include <algorithm>
#include <random>
#include <string>

namespace lor {

// One random change: the kinds of damage a disk, a transfer or a careless
// editor does, and values chosen to sit on or just past the limits.
inline void Mutate(std::string& bytes, std::mt19937& rng) {
  static const char* const kPieces[] = {",",        "\r\n",       "\n",          "\"",     "-",    "9",  "99999",
                                        "1E+38",    "2147483648", "-2147483649", "3001",   "5001", "46", "\x80",
                                        "\xA3\xA2", "\xFF",       " ",           "#TRUE#", ".5"};
  auto pick = [&rng](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
  if (bytes.empty()) {
    bytes = kPieces[pick(std::size(kPieces))];
    return;
  }
  const std::size_t at = pick(bytes.size());
  switch (pick(7)) {
    case 0: bytes[at] = static_cast<char>(pick(256)); break;
    case 1: bytes.insert(at, kPieces[pick(std::size(kPieces))]); break;
    case 2: bytes.erase(at, 1 + pick(16)); break;
    case 3: bytes.resize(at); break;
    case 4: {  // repeat a stretch, as a doubled block would
      const std::size_t length = 1 + pick(std::min<std::size_t>(200, bytes.size() - at));
      bytes.insert(at, bytes.substr(at, length));
      break;
    }
    case 5: {  // an item of the header lines replaced by a limit value
      std::size_t from = 0;
      for (std::size_t line = pick(4); line > 0 && from != std::string::npos; --line) {
        from = bytes.find('\n', from);
        if (from != std::string::npos) ++from;
      }
      if (from == std::string::npos) break;
      for (std::size_t item = pick(27); item > 0; --item) {
        const std::size_t comma = bytes.find_first_of(",\n", from);
        if (comma == std::string::npos || bytes[comma] == '\n') break;
        from = comma + 1;
      }
      const std::size_t end = std::min(bytes.find_first_of(",\r\n", from), bytes.size());
      bytes.replace(from, end - from, kPieces[5 + pick(8)]);
      break;
    }
    default: {  // a number replaced by a limit value
      std::size_t end = at;
      while (end < bytes.size() && bytes[end] >= '0' && bytes[end] <= '9') ++end;
      bytes.replace(at, end - at, kPieces[5 + pick(8)]);
      break;
    }
  }
}

}  // namespace lor
