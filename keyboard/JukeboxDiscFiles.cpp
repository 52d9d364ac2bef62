/*
 * Turns lists of songs into lines of text and back. SongLine makes each line that is written, and
 * both writers compose the complete new content in memory before WriteFileAtomic gets it, so a
 * refused song never touches the disc. Reading is lenient instead: ReadDiscFile reports no error
 * and returns the songs it got.
 */
#include "keyboard/JukeboxDiscFiles.h"

#include <string_view>

#include "core/SideFile.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "platform/ItemFile.h"

namespace lor {

namespace {

constexpr const char* kUnstorableName = "乐曲的文件夹或文件名中有歌碟文件无法保存的字符。";
constexpr const char* kDiscFull = "歌碟已满，不能再加入乐曲。";

// The song as one line of the file; false when the text would not come back
// as it went in.
bool SongLine(const JukeboxSong& song, std::string& line) {
  ItemWriter w;
  w.Str(song.Folder);
  w.Str(song.FileName);
  w.EndLine();
  if (w.Replaced() != 0) return false;
  line = w.TakeBytes();
  return true;
}

bool LinesOf(const std::vector<JukeboxSong>& songs, std::string& bytes, std::string& why) {
  // One song that cannot be stored fails the whole list; RewriteDiscFile then stops before
  // writing, so no disc is saved with songs left out.
  for (const JukeboxSong& song : songs) {
    std::string line;
    if (!SongLine(song, line)) {
      why = kUnstorableName;
      return false;
    }
    bytes += line;
  }
  return true;
}

// Lines are cut at the line feed only, so the carriage return of a Windows line end is still there
// and has to count as blank.
bool IsBlankLine(std::string_view line) { return line.find_first_not_of(" \t\r") == std::string_view::npos; }

}  // namespace

std::filesystem::path DiscFilePath(int disc) { return ProgramFolder() / ("midi" + std::to_string(disc)); }

std::vector<JukeboxSong> ReadDiscFile(const std::filesystem::path& file) {
  std::vector<JukeboxSong> songs;
  std::string bytes;
  if (!ReadSideFile(file, bytes)) return songs;
  std::string_view rest = bytes;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    // Without a final line feed, end is npos and substr takes all that remains, so an unterminated
    // last line is still read.
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (IsBlankLine(line)) continue;
    ItemReader r{std::string(line)};
    JukeboxSong song;
    song.Folder = r.Str();
    song.FileName = r.Str();
    if (r.Failed() || song.Empty()) break;
    songs.push_back(std::move(song));
  }
  return songs;
}

bool AppendToDiscFile(const std::filesystem::path& file, const JukeboxSong& song, std::string& why) {
  std::string line;
  if (!SongLine(song, line)) {
    why = kUnstorableName;
    return false;
  }
  std::string bytes;
  std::error_code ec;
  bool tooLarge = false;
  if (std::filesystem::exists(file, ec) && !ReadWholeFileUpTo(file, kMaxSideFileBytes, bytes, tooLarge, &why)) {
    if (tooLarge) why = kDiscFull;
    return false;
  }
  // An unterminated last line is closed first, or the new song would run on in it.
  if (!bytes.empty() && bytes.back() != '\n') bytes += "\r\n";
  // The disc is read back as a side file: it never grows past what that reads.
  if (bytes.size() + line.size() > kMaxSideFileBytes) {
    why = kDiscFull;
    return false;
  }
  return WriteFileAtomic(file, bytes + line, &why);
}

bool RewriteDiscFile(const std::filesystem::path& file, const std::vector<JukeboxSong>& songs, std::string& why) {
  std::string bytes;
  return LinesOf(songs, bytes, why) && WriteFileAtomic(file, bytes, &why);
}

}  // namespace lor
