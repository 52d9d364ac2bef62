// The symbol palette's two sets: tool and symbol codes, the set switch and
// the icons drawn from the palette fonts.
#include <QAction>
#include <QImage>
#include <filesystem>

#include "core/Settings.h"
#include "mainwin/MainWindow.h"
#include "mainwin/palette/SymbolPalette.h"
#include "platform/Folders.h"
#include "tests/mainwin/MainWindowFixture.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

// The tests share one window, and a switch of the set changes its icons, tooltips and button.
// SetUp therefore goes back to the Chinese set each time, so no test depends on which set the last
// one left.
class Palette : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::StartMainWindow(); }
  void SetUp() override {
    Settings[si::WesternPalette] = 0;
    palette().ShowSet(false);
  }
  static SymbolPalette& palette() { return SymbolPaletteObject(MainForm()); }
  static QImage IconOf(const char* key) {
    // QImage equality takes the pixel format into account, so icons and glyphs are both brought to
    // ARGB32 at 20 pixels before they are compared.
    return MainForm().ToolButton(key)->icon().pixmap(20, 20).toImage().convertToFormat(QImage::Format_ARGB32);
  }
  static QImage Glyph(const char* family, int code) {
    return RenderPaletteGlyph(family, code, 20).toImage().convertToFormat(QImage::Format_ARGB32);
  }
};

// A tool is 900 plus the key number, so key 150 gives 1050. In the Western set its symbol code is
// 512 higher, 1562, while key 110 stays at 1010 in both sets.
TEST_F(Palette, KeysGiveToolsAndToolsGiveSymbolCodesOfTheActiveSet) {
  const struct {
    int key;
    long chinese;
    long western;
  } cases[] = {
      {150, 1050, 1562},  // a set symbol follows the switch
      {340, 1240, 1752},
      {110, 1010, 1010},  // the common symbols have no Western glyphs
      {76, 976, 976},     // not a palette symbol tool
      {77, 977, 977},
  };
  for (const auto& c : cases) {
    const long tool = palette().计算按钮偏移(c.key);
    EXPECT_EQ(tool, 900 + c.key);
    // Only tools above 999 go through the conversion. Key 76 gives 976, which is used as the code
    // unchanged.
    const long code = tool > 999 ? palette().计算输入偏移(tool) : tool;
    EXPECT_EQ(code, c.chinese) << "key a" << c.key;
  }
  palette().处理中西按钮();
  for (const auto& c : cases) {
    const long tool = palette().计算按钮偏移(c.key);
    const long code = tool > 999 ? palette().计算输入偏移(tool) : tool;
    EXPECT_EQ(code, c.western) << "key a" << c.key;
  }
}

TEST_F(Palette, SwitchChangesIconsTooltipsAndButtonAndTwoSwitchesRestoreThem) {
  const QImage chineseFirst = IconOf("a121");
  const QImage chineseLast = IconOf("a340");
  const QString chineseTip = MainForm().ToolButton("a96")->toolTip();
  // Key number and font character differ by 87: 121 shows character 34 and 340 shows 253. Checking
  // both ends of the range would reveal a shifted mapping.
  EXPECT_EQ(chineseFirst, Glyph("Lorfontw2", 34));
  EXPECT_EQ(chineseLast, Glyph("Lorfontw2", 253));
  EXPECT_FALSE(MainForm().ToolButton("a86")->isChecked());

  palette().处理中西按钮();
  EXPECT_EQ(Settings.Int(si::WesternPalette), 1);
  // The same 512 that separates the two code columns in the test above.
  EXPECT_EQ(palette().PaletteInputOffset, 512);
  EXPECT_TRUE(MainForm().ToolButton("a86")->isChecked());
  EXPECT_EQ(IconOf("a121"), Glyph("Lorfontw3", 34));
  EXPECT_EQ(IconOf("a340"), Glyph("Lorfontw3", 253));
  EXPECT_NE(IconOf("a121"), chineseFirst) << "the two fonts draw different symbols";
  EXPECT_NE(MainForm().ToolButton("a96")->toolTip(), chineseTip);

  palette().处理中西按钮();
  EXPECT_EQ(Settings.Int(si::WesternPalette), 0);
  EXPECT_EQ(palette().PaletteInputOffset, 0);
  EXPECT_FALSE(MainForm().ToolButton("a86")->isChecked());
  EXPECT_EQ(IconOf("a121"), chineseFirst);
  EXPECT_EQ(IconOf("a340"), chineseLast);
  EXPECT_EQ(MainForm().ToolButton("a96")->toolTip(), chineseTip);
}

TEST_F(Palette, IconsAreBuiltInMemoryForEveryCharacterAndNotAsFiles) {
  palette().工具栏图标对应("西");
  const auto& images = palette().ImageList2();
  // One picture for each character from 33 to 254, and 254 - 33 + 1 is 222.
  EXPECT_EQ(images.size(), 222u);
  EXPECT_TRUE(images.count("a33") && images.count("a254"));
  int blank = 0;
  for (const auto& [key, picture] : images) {
    const QImage image = picture.toImage();
    // One pixel that is not fully transparent is enough, and the flag then ends both loops.
    bool inked = false;
    for (int y = 0; y < image.height() && !inked; ++y)
      for (int x = 0; x < image.width() && !inked; ++x) inked = qAlpha(image.pixel(x, y)) != 0;
    blank += inked ? 0 : 1;
  }
  // 111 is half of 222, so a font that failed to load and drew nothing would fail here.
  EXPECT_LT(blank, 111) << "most characters of the palette font draw something";
  for (const auto& entry : std::filesystem::directory_iterator(ProgramFolder()))
    EXPECT_NE(entry.path().extension(), ".bmp") << entry.path();
}

}  // namespace
}  // namespace lor
