// Key-map files ("zdy1".."zdy4") with codes no key has, as the keyboard
// window of either program reads them: compiled into each program's
// keyboard window test.
#include <QScrollBar>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/keyboard/KeyboardWindowFixture.h"

namespace lor::test {
namespace {

class KeyMapCodeRange : public KeyboardWindowTest {};

// A code that is no whole number of 0..255 is refused with the side files'
// message, as the message says its key takes its default (layout 1's own
// code, none in layout 3); the keys around it are read, play and save as
// usual.
TEST_F(KeyMapCodeRange, CodesNoKeyHasGiveTheirKeyItsDefaultWithOneMessage) {
  struct Case {
    int layout;
    const char* code;
    int refused;
    int key11;  // what the damaged line's key holds afterwards
  };
  const int shipped = kNumberedKeyMap[11];
  const Case cases[] = {{1, "2147483647", 1, shipped}, {1, "-1", 1, shipped}, {1, "256", 1, shipped},
                        {1, "1E+38", 1, shipped},      {1, "1.5", 1, shipped}, {3, "77.25", 1, 0},
                        {1, "255", 0, 255},            {1, "0", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " in layout " + std::to_string(c.layout));
    dialogs::ClearAsked();
    Settings.Clear(si::KeyMap, si::KeyMap + 50);
    Settings[si::KeyMap + 11] = 90;  // the previous map's code of the damaged line's key
    Settings[si::KeyboardLayout] = 1;
    std::filesystem::remove(KeyMapPath(1));  // the window reads layout 1 as it opens
    {
      std::ofstream out(KeyMapPath(c.layout), std::ios::binary | std::ios::trunc);
      out << "0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n49\r\n" << c.code << "\r\n51\r\n";
      for (int key = 13; key < kPianoKeyCount; ++key) out << "0\r\n";  // a whole map
    }
    KeyboardWindow& w = Open();
    if (c.layout != 1) w.Bars[KeyboardWindow::Layout]->setValue(c.layout);
    EXPECT_EQ(Settings.Int(si::KeyMap + 10), '1');
    EXPECT_EQ(Settings.Int(si::KeyMap + 12), '3');
    EXPECT_EQ(Settings.Int(si::KeyMap + 11), c.key11);
    ASSERT_EQ(dialogs::Asked().size(), static_cast<std::size_t>(c.refused));
    if (c.refused) {
      const std::string file = "zdy" + std::to_string(c.layout);
      EXPECT_NE(dialogs::Asked()[0].text.find(file), std::string::npos) << dialogs::Asked()[0].text;
      EXPECT_NE(dialogs::Asked()[0].text.find("恢复为预定值"), std::string::npos) << dialogs::Asked()[0].text;
    }
    Type(&w, Qt::Key_3);
    EXPECT_FALSE(SentWith(0x91).empty()) << "the key after the damaged line plays";
    std::string why;
    ASSERT_TRUE(SaveKeyMap(4, &why)) << why;
    std::ifstream saved(KeyMapPath(4));
    for (int i = 0; i < kPianoKeyCount; ++i) {
      std::string code;
      saved >> code;
      EXPECT_EQ(code.find_first_not_of("0123456789"), std::string::npos) << "key " << i << " saved as " << code;
      EXPECT_LE(std::stoi(code), 255) << "key " << i;
    }
    CloseWindow();
  }
}

}  // namespace
}  // namespace lor::test
