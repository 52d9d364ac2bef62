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

// The faces a Chinese face name resolves to, in the order we prefer them:
// Song (Ming) faces for "宋体", sans faces for "黑体". The first of each list
// is what the Debian packages fonts-arphic-uming and fonts-wqy-zenhei
// install.
constexpr std::array<const char*, 4> kSongCandidates = {"AR PL UMing CN", "Noto Serif CJK SC", "Source Han Serif SC",
                                                        "AR PL SungtiL GB"};
constexpr std::array<const char*, 4> kHeiCandidates = {"WenQuanYi Zen Hei", "WenQuanYi Micro Hei", "Noto Sans CJK SC",
                                                       "Droid Sans Fallback"};

struct FaceName {
  const char* name;
  const std::array<const char*, 4>& candidates;
};
constexpr std::array<FaceName, 4> kChineseFaces = {FaceName{"宋体", kSongCandidates}, FaceName{"SimSun", kSongCandidates},
                                                   FaceName{"黑体", kHeiCandidates}, FaceName{"SimHei", kHeiCandidates}};

// The first installed candidate, else any installed family that writes
// simplified Chinese, else nothing.
QString InstalledCjkFamily(const std::array<const char*, 4>& candidates) {
  const QStringList families = QFontDatabase::families();
  for (const char* candidate : candidates) {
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
  for (const FaceName& face : kChineseFaces) {
    if (FontFaceInstalled(face.name)) continue;
    const QString cjk = InstalledCjkFamily(face.candidates);
    if (cjk.isEmpty()) continue;
    const QString name = QString::fromUtf8(face.name);
    QFont::removeSubstitutions(name);
    QFont::insertSubstitution(name, cjk);
  }
}

}  // namespace lor
