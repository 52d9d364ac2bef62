/*
 * Decodes pictures from memory, so Qt tells the format by content, not file name.
 */
#include "platform/qt/PictureFile.h"

#include <string>

#include "platform/AtomicFile.h"

namespace lor {

QImage ReadPictureFile(const std::filesystem::path& path) {
  std::string bytes;
  bool tooLarge = false;
  if (!ReadWholeFileUpTo(path, kMaxPictureFileBytes, bytes, tooLarge)) return {};
  // The cap, 67108864 bytes, fits an int.
  return QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
}

}  // namespace lor
