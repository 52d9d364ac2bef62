#pragma once
// The symbol palettes (扩充字体类): their two symbol sets (Chinese and
// Western): the tool a palette key arms, the code a placed symbol gets,
// the set switch and the button icons, drawn in memory from the palette
// fonts.
#include <QFont>
#include <QPixmap>
#include <QString>
#include <map>
#include <optional>

namespace lor {

class MainWindow;

class SymbolPalette {
 public:
  explicit SymbolPalette(MainWindow& form);

  // 0 with the Chinese set, 512 with the Western set.
  long PaletteInputOffset = 0;

  // The tool of palette key n: 900 + n.
  long 计算按钮偏移(long n) const;
  // The symbol code a palette tool writes with the set active now. The
  // common symbols (tools up to 1020) have no Western glyphs and keep
  // their code in either set.
  long 计算输入偏移(long tool) const;
  // Switches to the other set (WesternPalette) and shows it.
  void 处理中西按钮();
  // Builds the icons of one set: "中" Chinese, "西" Western; any other
  // text keeps the font of the last build.
  void 工具栏图标对应(const QString& mode);

  // Shows a set that WesternPalette already names: switch button, icons,
  // offset and group tooltips (the dispatcher toggles the flag itself).
  void ShowSet(bool western);

  // ImageList2: one icon per character 33..254 of the palette font, keyed
  // "a33" … "a254". Drawn when first asked for, as the buttons' icons are
  // drawn when first shown: most palettes start hidden.
  const std::map<QString, QPixmap>& ImageList2() const;
  // The font family of the last build.
  const QString& IconFamily() const { return family_; }

 private:
  MainWindow& form_;
  QString family_ = QStringLiteral("Lorfontw2");
  // The face of the last build, at the size it had then; none before one.
  std::optional<QFont> font_;
  mutable std::map<QString, QPixmap> images_;
};

// The main window's one instance, created on first use.
SymbolPalette& SymbolPaletteObject(MainWindow& form);
void DestroySymbolPaletteObject();

// Character `code` of `family` drawn centred on a transparent square.
QPixmap RenderPaletteGlyph(const QString& family, int code, int pixels);
// The face RenderPaletteGlyph draws `family` in at today's font scale.
QFont PaletteGlyphFont(const QString& family, int pixels);

}  // namespace lor
