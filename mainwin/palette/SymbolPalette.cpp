/*
 * Keeps the palette buttons in step with the chosen symbol set. ShowSet is the centre: it checks
 * the switch button, has the icons rebuilt in the set's font, sets PaletteInputOffset for later
 * placements and changes the group tooltips. Icons are drawn late, from a font fixed at the time
 * of the build.
 */
#include "mainwin/palette/SymbolPalette.h"

#include <QAction>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>
#include <memory>

#include "core/PageGeometry.h"
#include "core/Settings.h"
#include "edit/PaletteTables.h"
#include "mainwin/DeferredIcon.h"
#include "mainwin/MainWindow.h"
#include "mainwin/ToolbarIcons.h"

namespace lor {

namespace {

constexpr int kFirstIconCode = 33;
constexpr int kLastIconCode = 254;
constexpr int kFirstGlyphKey = 121;  // a101..a120 keep their own pictures
constexpr long kLastCommonTool = 1020;
constexpr int kIconPixels = 20;      // the 300-twip scratch picture
constexpr double kFontPoints = 15;

// Bound to the window of the first call; a different form passed later is ignored until the object
// is destroyed.
std::unique_ptr<SymbolPalette> theObject;

}  // namespace

QFont PaletteGlyphFont(const QString& family, int pixels) {
  QFont font(family);
  // A scale of zero or less counts as 1, so the point size stays positive.
  font.setPointSizeF(kFontPoints * (FontScale > 0 ? FontScale : 1.0f));
  // Keep the glyph inside the icon whatever the scale.
  if (QFontMetricsF(font).height() > pixels) font.setPixelSize(pixels);
  return font;
}

QPixmap RenderPaletteGlyph(const QString& family, int code, int pixels) {
  return GlyphPixmap(PaletteGlyphFont(family, pixels), code, pixels);
}

SymbolPalette::SymbolPalette(MainWindow& form) : form_(form) {}

long SymbolPalette::计算按钮偏移(long n) const { return PaletteToolOfKey(static_cast<int>(n)); }

// With the Western set, tool 1020 stays 1020 while tool 1021 becomes 1533.
long SymbolPalette::计算输入偏移(long tool) const { return tool <= kLastCommonTool ? tool : PaletteInputOffset + tool; }

void SymbolPalette::处理中西按钮() {
  // Flips the flag between 0 and 1: |0 - 1| = 1 and |1 - 1| = 0.
  Settings[si::WesternPalette] = std::abs(Settings.Int(si::WesternPalette) - 1);
  ShowSet(Settings.Int(si::WesternPalette) == 1);
}

void SymbolPalette::ShowSet(bool western) {
  if (QAction* button = form_.ToolButton(QStringLiteral("a86"))) {
    button->setCheckable(true);
    button->setChecked(western);
  }
  工具栏图标对应(western ? QStringLiteral("西") : QStringLiteral("中"));
  PaletteInputOffset = western ? kWesternPaletteOffset : 0;
  for (int key = 96; key <= 99; ++key) {
    const PaletteGroupInfo* group = PaletteGroupOfKey(key);
    QAction* button = form_.ToolButton(QString("a%1").arg(key));
    if (group == nullptr || button == nullptr) continue;
    button->setToolTip(QString::fromStdString(western ? group->westernTip : group->chineseAgainTip));
  }
}

void SymbolPalette::工具栏图标对应(const QString& mode) {
  if (mode == QStringLiteral("中")) family_ = QStringLiteral("Lorfontw2");
  if (mode == QStringLiteral("西")) family_ = QStringLiteral("Lorfontw3");
  font_ = PaletteGlyphFont(family_, kIconPixels);
  // Emptied so that ImageList2 draws its pictures again in the new font.
  images_.clear();
  for (int key = kFirstGlyphKey; key <= kLastPaletteKey; ++key) {
    QAction* button = form_.ToolButton(QString("a%1").arg(key));
    if (button == nullptr) continue;
    // The lambda holds its own copy of the font, so an icon drawn later does not depend on font_.
    // Codes start at 34, for key 121.
    button->setIcon(DeferredIcon([font = *font_, code = key - 87] { return QIcon(GlyphPixmap(font, code, kIconPixels)); },
                                 QSize(kIconPixels, kIconPixels)));
    button->setCheckable(true);
  }
}

const std::map<QString, QPixmap>& SymbolPalette::ImageList2() const {
  // Before the first build there is no font, and the map is returned empty.
  if (images_.empty() && font_) {
    for (int code = kFirstIconCode; code <= kLastIconCode; ++code)
      images_[QString("a%1").arg(code)] = GlyphPixmap(*font_, code, kIconPixels);
  }
  return images_;
}

SymbolPalette& SymbolPaletteObject(MainWindow& form) {
  if (!theObject) theObject = std::make_unique<SymbolPalette>(form);
  return *theObject;
}

void DestroySymbolPaletteObject() { theObject.reset(); }

}  // namespace lor
