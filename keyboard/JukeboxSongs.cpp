/*
 * Finds a folder's MIDI files, sorts them and shapes the names that the jukebox shows and keeps.
 * Read errors end a listing early instead of throwing.
 */
#include "keyboard/JukeboxSongs.h"

#include <algorithm>
#include <system_error>

namespace lor {

namespace {

// Bytes outside A to Z stay as they are, so multi-byte characters are not damaged.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsMidiExtension(const std::string& extension) {
  static constexpr std::string_view kMid = ".mid";
  // The sizes are compared first, because std::equal reads as many characters from kMid as the
  // extension has.
  return extension.size() == kMid.size() && std::equal(extension.begin(), extension.end(), kMid.begin(),
                                                       [](char a, char b) { return LowerAscii(a) == b; });
}

// Letters without case, then byte by byte (so that names in other scripts
// follow the Latin ones); names equal but for case in a fixed order.
bool NameBefore(const std::string& a, const std::string& b) {
  const auto byteLess = [](char x, char y) {
    return static_cast<unsigned char>(LowerAscii(x)) < static_cast<unsigned char>(LowerAscii(y));
  };
  const bool less = std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), byteLess);
  const bool greater = std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), byteLess);
  // "Song.mid" and "song.mid" tie without case, so plain byte order puts "Song.mid" first.
  return less || (!greater && a < b);
}

}  // namespace

std::filesystem::path JukeboxSong::Path() const { return std::filesystem::path(Folder) / FileName; }

std::string SongCaption(const std::string& fileName) {
  // "01.Waltz.mid" gives "01"; ".a.mid" would give nothing and keeps its full name.
  const std::string beforeDot = fileName.substr(0, fileName.find('.'));
  return beforeDot.empty() ? fileName : beforeDot;
}

std::vector<std::string> ListMidiFiles(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  // A failed increment ends the loop with the names found so far.
  for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    std::error_code typeError;
    if (!it->is_regular_file(typeError)) continue;
    const std::filesystem::path& path = it->path();
    if (IsMidiExtension(path.extension().string())) names.push_back(path.filename().string());
  }
  std::sort(names.begin(), names.end(), NameBefore);
  return names;
}

std::string JukeboxFolderText(const std::filesystem::path& folder) {
  // "/music//" becomes "/music", while "/" is kept by the size test.
  std::string text = folder.string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

}  // namespace lor
