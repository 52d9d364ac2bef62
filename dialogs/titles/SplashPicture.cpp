/*
 * Keeps a PNG of the drawn about window with two texts inside it: a key hashed from what the
 * drawing depends on, and the label boxes. Loading checks the file, key, boxes and size before it
 * touches the window, so a refusal leaves the window ready for normal drawing. Both directions
 * rely on the order of Labels(), and the key must be taken before the labels grow, since their
 * boxes are part of it.
 */
#include "dialogs/titles/SplashPicture.h"

#include <QCryptographicHash>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QScreen>
#include <QStringList>
#include <optional>
#include <vector>
#include <system_error>

#include "dialogs/titles/AboutWindow.h"
#include "platform/Folders.h"

namespace lor {

namespace {

namespace fs = std::filesystem;

constexpr const char* kKeyText = "lor-splash-key";
constexpr const char* kPlacesText = "lor-splash-labels";
// A picture of the 376 x 352 window is some tens of kilobytes.
constexpr std::uintmax_t kLargestPicture = 4u << 20;

QString Rect(const QRect& r) { return QString("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }

// Reverses Rect: "10,20,30,40" gives x 10, y 20, width 30, height 40. Another count of parts or a
// non-integer gives no value.
std::optional<QRect> ParseRect(const QString& text) {
  const QStringList parts = text.split(',');
  if (parts.size() != 4) return std::nullopt;
  int v[4];
  for (int i = 0; i < 4; ++i) {
    bool ok = false;
    v[i] = parts[i].toInt(&ok);
    if (!ok) return std::nullopt;
  }
  return QRect(v[0], v[1], v[2], v[3]);
}

double ScreenRatio() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->devicePixelRatio() : 1.0;
}

}  // namespace

fs::path SplashPictureFile() { return ProgramFolder() / "splash.png"; }

QString SplashPictureKey(const AboutWindow& window) {
  QStringList parts{QStringLiteral("1"), QString::fromLatin1(qVersion()), Rect(window.rect()),
                    QString::number(ScreenRatio()), window.palette().color(QPalette::WindowText).name()};
  for (const QLabel* label : window.Labels()) {
    parts << label->objectName() << label->text() << label->font().toString() << Rect(label->geometry())
          << QString::number(label->wordWrap()) << QFont::substitutes(label->font().family()).join('|');
  }
  // A font installed or removed may change what a face is drawn with.
  parts << QFontDatabase::families().join('|');
  return QString::fromLatin1(QCryptographicHash::hash(parts.join('\n').toUtf8(), QCryptographicHash::Sha1).toHex());
}

bool ShowStoredSplashPicture(AboutWindow& window, const fs::path& file, const QString& key) {
  std::error_code error;
  // A missing file sets error, so a first start ends here.
  const std::uintmax_t size = fs::file_size(file, error);
  if (error || size > kLargestPicture) return false;
  QImageReader reader(QString::fromStdString(file.string()), "png");
  if (reader.text(kKeyText) != key) return false;
  const QStringList places = reader.text(kPlacesText).split(';');
  const std::vector<QLabel*> labels = window.Labels();
  // Boxes are matched to labels by position, so the counts must agree.
  if (places.size() != static_cast<qsizetype>(labels.size())) return false;
  std::vector<QRect> rects;
  for (const QString& place : places) {
    const std::optional<QRect> rect = ParseRect(place);
    if (!rect) return false;
    rects.push_back(*rect);
  }
  QImage picture = reader.read();
  if (picture.isNull()) return false;
  // The ratio must be set before sizes are compared: at 1.5, a 564 x 528 pixel picture counts as
  // 376 x 352.
  picture.setDevicePixelRatio(ScreenRatio());
  if (picture.deviceIndependentSize().toSize() != window.size()) return false;
  // ShowPicture hides the labels, but LabelAt still uses their boxes to decide which clicks close
  // the window.
  for (std::size_t i = 0; i < labels.size(); ++i) labels[i]->setGeometry(rects[i]);
  window.ShowPicture(std::move(picture));
  return true;
}

void StoreSplashPicture(AboutWindow& window, const fs::path& file, const QString& key) {
  // Grabbing paints the window, which grows the label boxes if that is still due, so the boxes are
  // read only afterwards.
  QImage picture = window.grab().toImage();
  picture.setText(kKeyText, key);
  QStringList places;
  for (const QLabel* label : window.Labels()) places << Rect(label->geometry());
  picture.setText(kPlacesText, places.join(';'));
  // Written under another name first, so a start never reads half a file.
  const fs::path partial = fs::path(file).concat(".partial");
  std::error_code error;
  {
    // The writer lives in its own block so that the file is closed before the rename.
    QImageWriter writer(QString::fromStdString(partial.string()), "png");
    if (!writer.write(picture)) {
      fs::remove(partial, error);
      return;
    }
  }
  fs::rename(partial, file, error);
  if (error) fs::remove(partial, error);
}

}  // namespace lor
