#include "platform/qt/MusicFonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QString>
#include <QStringList>
#include <array>
#include <string>
#include <system_error>

namespace lor {

namespace {

constexpr std::array<const char*, 3> kMusicFaces = {"Lorfontw1", "Lorfontw2", "Lorfontw3"};

// CJK faces in the order we prefer them; the first is what the Debian
// package fonts-wqy-zenhei installs.
constexpr std::array<const char*, 6> kCjkCandidates = {
    "WenQuanYi Zen Hei", "WenQuanYi Micro Hei", "Noto Sans CJK SC",
    "Noto Serif CJK SC", "AR PL UMing CN",      "Droid Sans Fallback"};

QString InstalledCjkFamily() {
  const QStringList families = QFontDatabase::families();
  for (const char* candidate : kCjkCandidates) {
    if (families.contains(QString::fromUtf8(candidate), Qt::CaseInsensitive)) {
      return QString::fromUtf8(candidate);
    }
  }
  for (const QString& family : families) {
    if (QFontDatabase::writingSystems(family).contains(QFontDatabase::SimplifiedChinese) &&
        !QFontDatabase::isPrivateFamily(family)) {
      return family;
    }
  }
  return {};
}

}  // namespace

bool FontFaceInstalled(std::string_view face) {
  const QString family = QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size()));
  return QFontDatabase::families().contains(family, Qt::CaseSensitive);
}

bool FontFaceAvailable(std::string_view face) {
  if (FontFaceInstalled(face)) return true;
  const QString family = QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size()));
  const QStringList installed = QFontDatabase::families();
  for (const QString& substitute : QFont::substitutes(family)) {
    if (installed.contains(substitute, Qt::CaseInsensitive)) return true;
  }
  return false;
}

bool AddFontFile(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return false;
  return QFontDatabase::addApplicationFont(QString::fromStdString(file.string())) >= 0;
}

bool RegisterMusicFonts(const std::filesystem::path& folder) {
  bool all = true;
  for (const char* face : kMusicFaces) {
    if (FontFaceInstalled(face)) continue;
    // A readable file under the right name may still hold another family.
    if (!AddFontFile(folder / (std::string(face) + ".ttf")) || !FontFaceInstalled(face)) {
      all = false;
    }
  }
  return all;
}

void MapChineseFaces() {
  const QString cjk = InstalledCjkFamily();
  if (cjk.isEmpty()) return;
  for (const char* face : {"宋体", "黑体", "SimSun", "SimHei"}) {
    if (FontFaceInstalled(face)) continue;
    const QString name = QString::fromUtf8(face);
    QFont::removeSubstitutions(name);
    QFont::insertSubstitution(name, cjk);
  }
}

}  // namespace lor
