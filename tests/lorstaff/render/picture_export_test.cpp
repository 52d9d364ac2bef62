// Lorstaff's "输出图片": the previewed page as a GIF file where the user
// chooses, after asking before it replaces a file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/Settings.h"
#include "platform/Dialogs.h"
#include "platform/qt/QtApplication.h"
#include "platform/qt/QtSurface.h"
#include "render/PictureExport.h"
#include "tests/TempFolder.h"

namespace lor {
namespace {

namespace fs = std::filesystem;

// Runs the picture export against a small drawn surface and compares the file it writes with the
// surface's own pixels. Answers are queued before each export, the export takes them from the
// queue, and the dialogs it asked are read back afterwards. Queue and record are shared by the
// whole process, so the fixture empties them around its tests.
class StaffPictureExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication();
    dialogs::ClearQueue();
    dialogs::ClearAsked();
    // With 15 units to a pixel, the line to 1785, 1185 ends in the last column and row, 119 and
    // 79, of the 120 by 80 picture, so a file cut short would differ.
    picture_.Line(150, 150, 1500, 900, LineShape::FilledBox, QBColor(12));
    picture_.Line(0, 0, 1785, 1185, LineShape::Line, QBColor(1));
    picture_.Circle(900, 600, 300, QBColor(2));
    Settings[si::PreviewPage] = 2;
  }
  void TearDown() override {
    dialogs::ClearQueue();
  }

  QImage Expected() const { return picture_.RetainedImage().convertToFormat(QImage::Format_RGB32); }
  static QImage Read(const fs::path& path) {
    // QImage equality also compares the format, so both sides are brought to RGB32 before they
    // meet.
    return QImage(QString::fromStdString(path.string()), "gif").convertToFormat(QImage::Format_RGB32);
  }
  static std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const auto& asked : dialogs::Asked())
      if (asked.kind == dialogs::DialogKind::MessageBox) texts.push_back(asked.text);
    return texts;
  }

  static constexpr const char* kWait = "请耐心等待 “已经保留到......” 的出现，否则可能输出来不完全。";
  const test::TempFolder scratch_{"lorstaff_export"};
  // Initialised from scratch_, so it has to stay declared after it.
  const fs::path folder_ = scratch_.path();
  QtSurface picture_{120, 80};
};

TEST_F(StaffPictureExportTest, TheChosenFileHoldsThePreviewPixelsAsGif87a) {
  // A name without an ending gets one: "b" is saved as "b.gif".
  for (const auto& [name, saved] : {std::pair{"a.gif", "a.gif"}, std::pair{"b", "b.gif"}}) {
    // Cleared each round, so the messages compared below belong to one export alone.
    dialogs::ClearAsked();
    dialogs::QueueFileAnswer((folder_ / name).string());
    ExportPicture(picture_, folder_);
    const fs::path path = folder_ / saved;
    EXPECT_EQ(Read(path), Expected()) << name;
    std::ifstream in(path, std::ios::binary);
    char signature[6] = {};
    in.read(signature, 6);
    EXPECT_EQ(std::string(signature, 6), "GIF87a");
    EXPECT_EQ(Messages(), (std::vector<std::string>{kWait, "已经保留到" + path.string()}));
  }
  // The save dialog offered GIF files only and proposed the page's name.
  const auto asked = dialogs::Asked();
  const auto save =
      std::find_if(asked.begin(), asked.end(), [](const auto& a) { return a.kind == dialogs::DialogKind::Save; });
  ASSERT_NE(save, asked.end());
  EXPECT_EQ(save->initial, (folder_ / "作曲图片 2.gif").string());
  // Exactly the two GIF files: no plain "b" and no leftover of the writing.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 2);
}

TEST_F(StaffPictureExportTest, AFileIsReplacedOnlyWhenTheUserSaysYes) {
  const fs::path path = folder_ / "old.gif";
  std::ofstream(path) << "keep";
  dialogs::QueueFileAnswer(path.string());
  // Answers are used in order: OK closes the request to wait, the next one replies to the question
  // about replacing.
  dialogs::QueueMsgBoxAnswer(vbOK);
  dialogs::QueueMsgBoxAnswer(vbNo);
  ExportPicture(picture_, folder_);
  std::string content;
  std::ifstream(path) >> content;
  EXPECT_EQ(content, "keep");

  dialogs::QueueFileAnswer(path.string());
  dialogs::QueueMsgBoxAnswer(vbOK);
  dialogs::QueueMsgBoxAnswer(vbYes);
  ExportPicture(picture_, folder_);
  EXPECT_EQ(Read(path), Expected());
}

TEST_F(StaffPictureExportTest, AFailedOrCancelledSaveWritesNothing) {
  dialogs::QueueFileAnswer((folder_ / "missing" / "page.gif").string());
  ExportPicture(picture_, folder_);
  ASSERT_EQ(Messages().size(), 2u);
  EXPECT_EQ(Messages()[0], kWait) << "the first message asks the user to wait for the last";
  // Only the start of the text is compared; what follows it may vary.
  EXPECT_EQ(Messages()[1].rfind("保存失败！", 0), 0u) << Messages()[1];

  dialogs::ClearAsked();
  dialogs::QueueFileAnswer("");
  ExportPicture(picture_, folder_);
  EXPECT_EQ(Messages(), std::vector<std::string>{kWait});
  // Covers both attempts: the failed save did not create the missing folder either.
  EXPECT_TRUE(fs::is_empty(folder_));
}

}  // namespace
}  // namespace lor
