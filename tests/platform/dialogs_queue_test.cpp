/*
 * Checks how dialog calls get answered without a window: a queued answer comes first, then the
 * installed provider, then the box's default button or, for the other dialogs, an empty, unchanged
 * or initial value. Calls are recorded in the asked list however they were answered, so the tests
 * compare both the returned values and that record. The queue, the record, the provider and the
 * default title are shared state, which the fixture resets around each test. Style decoding and
 * line break conversion are checked directly, through tables of inputs and expected results.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/Dialogs.h"

namespace lor {
namespace {

using dialogs::DialogKind;

class DialogsTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  // Runs before and after each test, because an unused answer, a provider or a title left behind
  // would change the replies in the next one.
  static void Reset() {
    dialogs::ClearQueue();
    dialogs::ClearAsked();
    SetDialogProvider(nullptr);
    SetDefaultDialogTitle("");
  }
};

// One style number with the layout it must decode to; the buttons are compared in order as well as
// by content.
struct StyleCase {
  int style;
  std::vector<int> buttons;
  MsgBoxIcon icon;
  int defaultAnswer;
  int escapeAnswer;
};

TEST_F(DialogsTest, StyleNumbersGiveButtonsIconAndDefault) {
  // A style is a sum of independent parts. 563 is 512 + 48 + 3: 3 gives Yes, No and Cancel, 48 the
  // exclamation icon, and 512 makes the third button the default, so vbCancel. 292 is 256 + 32 +
  // 4: Yes and No, the question icon, and the second button, vbNo.
  const StyleCase cases[] = {
      {0, {vbOK}, MsgBoxIcon::None, vbOK, vbOK},
      {16, {vbOK}, MsgBoxIcon::Critical, vbOK, vbOK},
      {48, {vbOK}, MsgBoxIcon::Exclamation, vbOK, vbOK},
      {64, {vbOK}, MsgBoxIcon::Information, vbOK, vbOK},
      {68, {vbYes, vbNo}, MsgBoxIcon::Information, vbYes, vbNo},
      {292, {vbYes, vbNo}, MsgBoxIcon::Question, vbNo, vbNo},
      {308, {vbYes, vbNo}, MsgBoxIcon::Exclamation, vbNo, vbNo},
      {563, {vbYes, vbNo, vbCancel}, MsgBoxIcon::Exclamation, vbCancel, vbCancel},
      {1, {vbOK, vbCancel}, MsgBoxIcon::None, vbOK, vbCancel},
      {2 + 512, {vbAbort, vbRetry, vbIgnore}, MsgBoxIcon::None, vbIgnore, vbIgnore},
      {5 + 256, {vbRetry, vbCancel}, MsgBoxIcon::None, vbCancel, vbCancel},
      // A default button the box does not have falls back to the first.
      {4 + 768, {vbYes, vbNo}, MsgBoxIcon::None, vbYes, vbNo},
      {0 + 512, {vbOK}, MsgBoxIcon::None, vbOK, vbOK},
      // Modality and alignment bits change nothing here.
      {308 + 4096 + 65536, {vbYes, vbNo}, MsgBoxIcon::Exclamation, vbNo, vbNo},
  };
  for (const StyleCase& c : cases) {
    SCOPED_TRACE(c.style);
    const MsgBoxLayout layout = DecodeMsgBoxStyle(c.style);
    EXPECT_EQ(layout.buttons, c.buttons);
    EXPECT_EQ(layout.icon, c.icon);
    EXPECT_EQ(layout.defaultAnswer(), c.defaultAnswer);
    // The escape answer does not follow the default button: style 68 defaults to vbYes but escapes
    // to vbNo. In these rows it is the last button of the box.
    EXPECT_EQ(layout.escapeAnswer(), c.escapeAnswer);
  }
}

TEST_F(DialogsTest, WithoutProviderOrQueueTheDefaultButtonAnswersAndNothingBlocks) {
  SetDefaultDialogTitle("程序");
  EXPECT_EQ(MsgBox("文件已经修改，是否需要存盘?", 563, "保存文件信息"), vbCancel);
  EXPECT_EQ(MsgBox("继续?", 308), vbNo);
  EXPECT_EQ(MsgBox("是否继续？", 68), vbYes);
  EXPECT_EQ(MsgBox("提示"), vbOK);
  EXPECT_EQ(InputBox("速度", "", "120"), "120");
  EXPECT_EQ(ShowOpenDialog("a|*.a|"), "");
  EXPECT_EQ(ShowSaveDialog("a|*.a|"), "");
  // A colour or font dialog that is not confirmed returns false and must leave the caller's value
  // as it was, so both start from recognisable values.
  std::uint32_t colour = 0x123456;
  EXPECT_FALSE(ShowColorDialog(colour));
  EXPECT_EQ(colour, 0x123456u);
  FontChoice font{"宋体", 12, false, true};
  EXPECT_FALSE(ShowFontDialog(font));
  EXPECT_EQ(font, (FontChoice{"宋体", 12, false, true}));

  const auto asked = dialogs::Asked();
  // Four message boxes, one input box, two file dialogs, one colour and one font dialog make nine
  // records, in call order.
  ASSERT_EQ(asked.size(), 9u);
  EXPECT_EQ(asked[0].title, "保存文件信息");
  EXPECT_EQ(asked[0].style, 563);
  EXPECT_EQ(asked[1].title, "程序");  // an empty title shows the program's
  EXPECT_EQ(asked[4].kind, DialogKind::Input);
  EXPECT_EQ(asked[4].initial, "120");
}

TEST_F(DialogsTest, QueuedAnswersAreTakenInOrderEachByItsOwnKind) {
  // The kinds are queued interleaved on purpose: the first call below is a file dialog although a
  // message box answer was queued first. Open and save dialogs draw on the same file answers, so
  // the path goes to the open dialog and the empty string to the save dialog.
  dialogs::QueueMsgBoxAnswer(vbYes);
  dialogs::QueueFileAnswer("/tmp/a.mjp");
  dialogs::QueueMsgBoxAnswer(vbNo);
  dialogs::QueueFileAnswer("");
  dialogs::QueueInputAnswer("96");
  dialogs::QueueColorAnswer(0x00FF00);
  // An empty optional stands for a cancelled colour dialog. The second colour call therefore
  // returns false and keeps the 0x00FF00 set by the first.
  dialogs::QueueColorAnswer(std::nullopt);
  dialogs::QueueFontAnswer(FontChoice{"黑体", 15, true, false});
  EXPECT_EQ(dialogs::QueuedAnswerCount(), 8u);

  EXPECT_EQ(ShowOpenDialog("简谱文件(*.mjp)|*.mjp|", "调入旧曲", "*.mjp"), "/tmp/a.mjp");
  EXPECT_EQ(MsgBox("同名文件已经存在，是否需要覆盖之", 308, "储存文件信息"), vbYes);
  EXPECT_EQ(MsgBox("q", 563), vbNo);
  EXPECT_EQ(ShowSaveDialog("MIDI Files (*.mid)|*.mid", "转换MIDI文件", "Example.mid"), "");  // cancelled
  EXPECT_EQ(InputBox("p"), "96");
  std::uint32_t colour = 0xFFFFFF;
  EXPECT_TRUE(ShowColorDialog(colour));
  EXPECT_EQ(colour, 0x00FF00u);
  EXPECT_FALSE(ShowColorDialog(colour));
  EXPECT_EQ(colour, 0x00FF00u);
  FontChoice font{"宋体", 9, false, false};
  EXPECT_TRUE(ShowFontDialog(font));
  EXPECT_EQ(font, (FontChoice{"黑体", 15, true, false}));
  EXPECT_EQ(dialogs::QueuedAnswerCount(), 0u);

  const auto asked = dialogs::Asked();
  ASSERT_EQ(asked.size(), 8u);
  EXPECT_EQ(asked[0].kind, DialogKind::Open);
  EXPECT_EQ(asked[0].text, "简谱文件(*.mjp)|*.mjp|");
  EXPECT_EQ(asked[0].title, "调入旧曲");
  EXPECT_EQ(asked[0].initial, "*.mjp");
  EXPECT_EQ(asked[1].kind, DialogKind::MessageBox);
  EXPECT_EQ(asked[1].text, "同名文件已经存在，是否需要覆盖之");
  EXPECT_EQ(asked[1].style, 308);
  EXPECT_EQ(asked[3].kind, DialogKind::Save);
  EXPECT_EQ(asked[3].initial, "Example.mid");
  EXPECT_EQ(asked[7].kind, DialogKind::Font);
  // The record holds the font the caller passed in, not the queued one that replaced it.
  EXPECT_EQ(asked[7].initial, "宋体");
}

TEST_F(DialogsTest, AQueuedAnswerTheBoxHasNoButtonForIsRefused) {
  dialogs::QueueMsgBoxAnswer(vbYes);
  EXPECT_THROW(MsgBox("只有确定", 0), std::invalid_argument);
  // The refused vbYes must already have left the queue. Still in front, it would be a valid answer
  // to the Yes/No box of style 308, and the call below would not throw.
  dialogs::QueueMsgBoxAnswer(vbCancel);
  EXPECT_THROW(MsgBox("是否", 308), std::invalid_argument);
  dialogs::QueueMsgBoxAnswer(vbCancel);
  EXPECT_EQ(MsgBox("是否取消", 563), vbCancel);
}

// Stands in for real dialogs with fixed replies. It writes to a log owned by the test, which must
// outlive the provider; the colour and font calls leave no entry there.
class RecordingProvider : public DialogProvider {
 public:
  explicit RecordingProvider(std::vector<std::string>* log) : log_(log) {}
  int MessageBox(const std::string& prompt, int style, const std::string& title) override {
    log_->push_back("box " + prompt + " " + std::to_string(style) + " " + title);
    return vbRetry;
  }
  std::string Input(const std::string& prompt, const std::string& title, const std::string&) override {
    log_->push_back("input " + prompt + " " + title);
    return "typed";
  }
  std::string OpenFile(const std::string& filter, const std::string&, const std::string&) override {
    log_->push_back("open " + filter);
    return "/chosen";
  }
  std::string SaveFile(const std::string& filter, const std::string&, const std::string&) override {
    log_->push_back("save " + filter);
    return "/saved";
  }
  bool Colour(std::uint32_t& c) override {
    c = 7;
    return true;
  }
  bool Font(FontChoice&) override { return false; }

 private:
  std::vector<std::string>* log_;
};

TEST_F(DialogsTest, QueuedAnswersWinOverTheProviderWhichGetsTheRest) {
  std::vector<std::string> log;
  SetDialogProvider(std::make_unique<RecordingProvider>(&log));
  SetDefaultDialogTitle("程序");
  // The provider would also reply vbRetry, so the return value alone cannot tell who answered; the
  // empty log below does.
  dialogs::QueueMsgBoxAnswer(vbRetry);
  dialogs::QueueFileAnswer("/queued");

  EXPECT_EQ(MsgBox("first", 5), vbRetry);
  EXPECT_EQ(ShowOpenDialog("f|*.f|"), "/queued");
  EXPECT_TRUE(log.empty());

  EXPECT_EQ(MsgBox("second", 5), vbRetry);
  EXPECT_EQ(InputBox("p"), "typed");
  EXPECT_EQ(ShowOpenDialog("f|*.f|"), "/chosen");
  EXPECT_EQ(ShowSaveDialog("g|*.g|"), "/saved");
  std::uint32_t colour = 0;
  EXPECT_TRUE(ShowColorDialog(colour));
  EXPECT_EQ(colour, 7u);
  // The box was called without a title, so the entry shows that the default title is filled in
  // before the provider is called.
  EXPECT_EQ(log, (std::vector<std::string>{"box second 5 程序", "input p 程序", "open f|*.f|", "save g|*.g|"}));
  EXPECT_EQ(dialogs::Asked().size(), 7u);  // queued and shown calls alike

  // Installing a provider hands back the one it replaces.
  auto previous = SetDialogProvider(nullptr);
  EXPECT_NE(previous, nullptr);
  EXPECT_EQ(MsgBox("third", 5), vbRetry);  // back to the default button
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(DialogsTest, PromptLineBreaksBecomeLineFeeds) {
  // CR LF counts as one break and a lone CR as one, so "\r\r" gives two line feeds. In "\n\r" the
  // order is reversed, which makes two separate breaks.
  const std::pair<std::string, std::string> cases[] = {
      {"a\rb", "a\nb"},
      {"a\r\nb", "a\nb"},
      {"a\nb", "a\nb"},
      {"a\r\rb\r", "a\n\nb\n"},
      {"\n\r", "\n\n"},
      {" MIDI设备被占用或者不存在\r 或者您已经启动了本系统，", " MIDI设备被占用或者不存在\n 或者您已经启动了本系统，"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(NormaliseLineBreaks(in), out) << in;
}

}  // namespace
}  // namespace lor
