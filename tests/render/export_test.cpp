/*
 * Exports a small drawn picture to GIF and BMP files and to the clipboard and checks what arrives.
 * The fixture draws the picture and empties the shared dialog queue; a test then queues its
 * answers, calls the export, and compares the file Qt reads back with the picture's pixels, or the
 * recorded message boxes with the expected texts. Answers have to be queued before the call that
 * asks for them.
 */
#include <string>
#include <unistd.h>
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <fstream>

#include "core/Settings.h"
#include "platform/Dialogs.h"
#include "platform/qt/QtApplication.h"
#include "platform/qt/QtSurface.h"
#include "render/PictureExport.h"
#include "tests/TempFolder.h"

namespace lor {
namespace {

namespace fs = std::filesystem;

class PictureExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication();
    dialogs::ClearQueue();
    dialogs::ClearAsked();
    // Few flat colours: more than the 256 a GIF can hold would not come back exactly, and the
    // tests compare pixel for pixel.
    picture_.Line(150, 150, 1500, 900, LineShape::FilledBox, QBColor(12));
    picture_.Line(0, 0, 1785, 1185, LineShape::Line, QBColor(1));
    picture_.Circle(900, 600, 300, QBColor(2));
    // The proposed file name takes its number from here: page 2 gives 作曲图片2.gif.
    Settings[si::PreviewPage] = 2;
  }
  void TearDown() override {
    dialogs::ClearQueue();
  }

  QImage Expected() const { return picture_.RetainedImage().convertToFormat(QImage::Format_RGB32); }
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const auto& asked : dialogs::Asked())
      if (asked.kind == dialogs::DialogKind::MessageBox) texts.push_back(asked.text);
    return texts;
  }

  // Must stay above folder_, which is initialised from it in declaration order.
  const test::TempFolder scratch_{"lor_export_test"};
  const fs::path folder_ = scratch_.path();
  QtSurface picture_{120, 80};
};

// The name's extension chooses the format: one save dialog, no separate
// format question.
TEST_F(PictureExportTest, GifAndBmpHoldThePreviewPixels) {
  // b.BMP keeps its upper-case extension and is still written as a bitmap; c has none and becomes
  // c.gif.
  for (const auto& [name, saved] : {std::pair{"a.gif", "a.gif"}, std::pair{"b.BMP", "b.BMP"},
                                    std::pair{"c", "c.gif"}}) {
    dialogs::ClearAsked();
    dialogs::QueueFileAnswer((folder_ / name).string());
    ExportPicture(picture_, folder_);
    const fs::path path = folder_ / saved;
    const QImage image(QString::fromStdString(path.string()));
    ASSERT_FALSE(image.isNull()) << name;
    EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32), Expected()) << name;
    ASSERT_EQ(Messages().size(), 1u) << name;
    // rfind from position 0 matches only a prefix, because the time that follows differs from run
    // to run.
    EXPECT_EQ(Messages()[0].rfind("已经保留到" + path.string() + "\r时间：", 0), 0u) << Messages()[0];
  }
  // Qt can recognise a picture by its content whatever the name, so the format itself is read from
  // the first bytes.
  std::ifstream bmp(folder_ / "b.BMP", std::ios::binary);
  char magic[2] = {};
  bmp.read(magic, 2);
  EXPECT_EQ(std::string(magic, 2), "BM");
  // The save dialog proposed the page's picture name in the given folder.
  const auto asked = dialogs::Asked();
  const auto save = std::find_if(asked.begin(), asked.end(),
                                 [](const auto& a) { return a.kind == dialogs::DialogKind::Save; });
  ASSERT_NE(save, asked.end());
  EXPECT_EQ(save->initial, (folder_ / "作曲图片2.gif").string());
  // Nothing but the pictures was left in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 3);
}

TEST_F(PictureExportTest, ExistingFileIsKeptUnlessReplacingIsConfirmed) {
  const fs::path path = folder_ / "old.gif";
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // export looks.
  std::ofstream(path) << "keep";
  dialogs::QueueFileAnswer(path.string());
  dialogs::QueueMsgBoxAnswer(vbNo);
  ExportPicture(picture_, folder_);
  std::ifstream in(path);
  std::string content;
  in >> content;
  EXPECT_EQ(content, "keep");

  dialogs::QueueFileAnswer(path.string());
  dialogs::QueueMsgBoxAnswer(vbYes);
  ExportPicture(picture_, folder_);
  EXPECT_EQ(QImage(QString::fromStdString(path.string())).convertToFormat(QImage::Format_RGB32), Expected());
}

TEST_F(PictureExportTest, FailureSaysSoAndNothingElse) {
  for (const char* name : {"page.gif", "page.bmp"}) {
    dialogs::ClearAsked();
    dialogs::QueueFileAnswer((folder_ / "missing" / name).string());
    ExportPicture(picture_, folder_);
    const auto messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "保存失败！");
  }
  EXPECT_FALSE(fs::exists(folder_ / "missing"));
}

TEST_F(PictureExportTest, CancelWritesNothing) {
  dialogs::QueueFileAnswer("");
  ExportPicture(picture_, folder_);
  EXPECT_TRUE(fs::is_empty(folder_));
  EXPECT_TRUE(Messages().empty());
}

TEST_F(PictureExportTest, ClipboardReceivesThePicture) {
  PixelImage copied;
  PutImageOnClipboard = [&copied](const PixelImage& image) { copied = image; };
  CopyPictureToClipboard(picture_);
  // The hook outlives this test while its lambda refers to a local; it is unset before the
  // assertions, which may return early.
  PutImageOnClipboard = nullptr;
  ASSERT_EQ(copied.width, 120);
  ASSERT_EQ(copied.height, 80);
  const QImage expected = Expected();
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 120; ++x) ASSERT_EQ(copied.At(x, y) & 0xFFFFFF, expected.pixel(x, y) & 0xFFFFFF);
}

TEST(PictureExport, SecondsAreShownWithGroupsAndFourDecimals) {
  // 999.99996 rounds up to 1,000.0000, so the grouping has to follow the rounding.
  const std::pair<double, const char*> cases[] = {
      {0.0312, "0.0312"}, {0, "0.0000"}, {999.99996, "1,000.0000"}, {1234567.5, "1,234,567.5000"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(FormatSeconds(seconds), text) << seconds;
}

}  // namespace
}  // namespace lor
