// Key-map files ("zdy1".."zdy4") with codes no key has, as the keyboard
// window of either program reads them: compiled into each program's
// keyboard window test.
#include <QTimer>
#include <fstream>

#include "tests/keyboard/KeyboardWindowFixture.h"

namespace lor::test {
namespace {

class KeyMapCodeRange : public KeyboardWindowTest {};

// A code outside 0..255 is refused with the side files' message and its key
// keeps its code; the keys around it are read, play and save as usual.
TEST_F(KeyMapCodeRange, CodesOutsideAByteAreRefusedWithOneMessage) {
  struct Case {
    const char* code;
    int refused;
  };
  const Case cases[] = {{"2147483647", 1}, {"-1", 1}, {"256", 1}, {"1E+38", 1}, {"255", 0}, {"0", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    dialogs::ClearAsked();
    Settings.Clear(si::KeyMap, si::KeyMap + 50);
    Settings[si::KeyMap + 11] = 50;  // the key the damaged line names
    {
      std::ofstream out(KeyMapPath(1), std::ios::binary | std::ios::trunc);
      out << "0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n49\r\n" << c.code << "\r\n51\r\n";
    }
    KeyboardWindow& w = Open();
    EXPECT_EQ(Settings.Int(si::KeyMap + 10), '1');
    EXPECT_EQ(Settings.Int(si::KeyMap + 12), '3');
    ASSERT_EQ(dialogs::Asked().size(), static_cast<std::size_t>(c.refused));
    if (c.refused) {
      EXPECT_EQ(Settings.Int(si::KeyMap + 11), 50);
      EXPECT_NE(dialogs::Asked()[0].text.find("zdy1"), std::string::npos) << dialogs::Asked()[0].text;
      EXPECT_NE(dialogs::Asked()[0].text.find("超出范围"), std::string::npos) << dialogs::Asked()[0].text;
    }
    Type(&w, Qt::Key_3);
    EXPECT_FALSE(SentWith(0x91).empty()) << "the key after the damaged line plays";
    std::string why;
    ASSERT_TRUE(SaveKeyMap(3, &why)) << why;
    std::ifstream saved(KeyMapPath(3));
    for (int i = 0; i < kPianoKeyCount; ++i) {
      int code = -1;
      saved >> code;
      EXPECT_TRUE(code >= 0 && code <= 255) << "key " << i << " saved as " << code;
    }
    CloseWindow();
  }
}

}  // namespace
}  // namespace lor::test
