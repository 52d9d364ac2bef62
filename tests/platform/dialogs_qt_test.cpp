/*
 * Checks that the program's message, input, file, colour and font dialogs, once the Qt provider is
 * installed, show what the caller asked for and return what the user chose. The dialog calls block
 * until their dialog closes, so each test that opens one first sets up a WhenModal driver whose
 * callback inspects the open dialog and then accepts, rejects or clicks it. After the call
 * returns, the test compares the result and asks acted() whether the callback ran at all. The
 * fixtures install the provider and clear the queued answers before each test, because a queued
 * answer is taken instead of opening a dialog.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QFontDatabase>
#include <QFontDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "platform/Dialogs.h"
#include "tests/WhenModal.h"
#include "platform/qt/QtDialogs.h"

namespace lor {
namespace {

// The provider, the answer queue and the default title are shared by the whole process, so they
// are set afresh for each test and the provider is taken away afterwards. A test that needs a
// default title sets its own.
class QtDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallQtDialogs();
    dialogs::ClearQueue();
    dialogs::ClearAsked();
    SetDefaultDialogTitle("");
  }
  void TearDown() override { SetDialogProvider(nullptr); }
};

// Maps a Qt button to the answer code MsgBox returns for it. A button outside the table gives -1,
// so an unexpected one shows up as a mismatch in the compared set instead of passing unnoticed.
int AnswerOfStandard(QMessageBox::StandardButton b) {
  static const std::map<QMessageBox::StandardButton, int> codes = {
      {QMessageBox::Ok, vbOK},       {QMessageBox::Cancel, vbCancel}, {QMessageBox::Abort, vbAbort},
      {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}, {QMessageBox::Yes, vbYes},
      {QMessageBox::No, vbNo}};
  auto it = codes.find(b);
  return it == codes.end() ? -1 : it->second;
}

// One style number with the box it must produce and the answer that must come back after the given
// click. The answers are a set, so the order of the buttons is not checked.
struct BoxCase {
  int style;
  std::set<int> answers;
  int defaultAnswer;
  QMessageBox::Icon icon;
  int click;  // 0: close the box instead
  int expected;
};

TEST_F(QtDialogsTest, MessageBoxHasTheStyleButtonsIconAndDefault) {
  // A style is a sum of the button set, the icon and the default button: 563 = 512 + 48 + 3 gives
  // the third button as default, the warning icon, and Yes, No and Cancel. Likewise 292 = 256 + 32
  // + 4 is a question with Yes and No whose second button is the default. The rows with click 0
  // fix what closing the box returns: OK when it is the sole button, No for style 308, and Cancel
  // for 563.
  const BoxCase cases[] = {
      {0, {vbOK}, vbOK, QMessageBox::NoIcon, vbOK, vbOK},
      {16, {vbOK}, vbOK, QMessageBox::Critical, 0, vbOK},
      {48, {vbOK}, vbOK, QMessageBox::Warning, vbOK, vbOK},
      {68, {vbYes, vbNo}, vbYes, QMessageBox::Information, vbNo, vbNo},
      {292, {vbYes, vbNo}, vbNo, QMessageBox::Question, vbYes, vbYes},
      {308, {vbYes, vbNo}, vbNo, QMessageBox::Warning, 0, vbNo},
      {563, {vbYes, vbNo, vbCancel}, vbCancel, QMessageBox::Warning, vbNo, vbNo},
      {563, {vbYes, vbNo, vbCancel}, vbCancel, QMessageBox::Warning, 0, vbCancel},
      {2, {vbAbort, vbRetry, vbIgnore}, vbAbort, QMessageBox::NoIcon, vbIgnore, vbIgnore},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << c.style << " click " << c.click);
    test::WhenModal<QMessageBox> driver([&](QMessageBox* box) {
      std::set<int> answers;
      for (QAbstractButton* b : box->buttons()) answers.insert(AnswerOfStandard(box->standardButton(b)));
      EXPECT_EQ(answers, c.answers);
      ASSERT_NE(box->defaultButton(), nullptr);
      EXPECT_EQ(AnswerOfStandard(box->standardButton(box->defaultButton())), c.defaultAnswer);
      EXPECT_EQ(box->icon(), c.icon);
      if (c.click == 0) {
        box->close();
        return;
      }
      for (QAbstractButton* b : box->buttons())
        if (AnswerOfStandard(box->standardButton(b)) == c.click) b->click();
    });
    EXPECT_EQ(MsgBox("提示", c.style, "标题"), c.expected);
    EXPECT_TRUE(driver.acted());
  }
}

// The carriage return in the prompt must arrive as a line feed, the leading spaces must survive,
// and the tags must stay visible as typed. No title is passed to MsgBox, so the default one set
// here has to appear.
TEST_F(QtDialogsTest, MessageBoxShowsThePromptLinesAsPlainTextUnderTheTitle) {
  SetDefaultDialogTitle("Lorvane简谱专业版");
  test::WhenModal<QMessageBox> driver([](QMessageBox* box) {
    EXPECT_EQ(box->text(), QString::fromUtf8(" MIDI设备被占用或者不存在\n <b>需要</b>继续启动本系统吗？"));
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->windowTitle(), QString::fromUtf8("Lorvane简谱专业版"));
    box->button(QMessageBox::Yes)->click();
  });
  EXPECT_EQ(MsgBox(" MIDI设备被占用或者不存在\r <b>需要</b>继续启动本系统吗？", 308), vbYes);
  EXPECT_TRUE(driver.acted());
}

TEST_F(QtDialogsTest, AShortPromptUnderALongTitleGetsABoxWideEnoughForTheTitle) {
  const QString title = QString::fromUtf8("Lorvane2005专业版");
  test::WhenModal<QMessageBox> driver([&](QMessageBox* box) {
    QFont font = box->font();
    // The prompt is a single character, so the width has to come from the title. The bound
    // measures the title in a font 1.2 times the size of the box's own and adds 100 pixels on top.
    font.setPointSizeF(font.pointSizeF() * 1.2);
    EXPECT_GT(box->width(), QFontMetrics(font).horizontalAdvance(title) + 100) << "the title is not cut";
    box->button(QMessageBox::Ok)->click();
  });
  EXPECT_EQ(MsgBox("好", vbOKOnly, title.toStdString()), vbOK);
  EXPECT_TRUE(driver.acted());
}

// Cancelling returns an empty string and not the default "120", so a caller cannot tell a
// cancelled box from one accepted with its text deleted.
TEST_F(QtDialogsTest, InputBoxReturnsTheTextOrEmptyOnCancel) {
  {
    test::WhenModal<QInputDialog> driver([](QInputDialog* dialog) {
      EXPECT_EQ(dialog->labelText(), "tempo\nquarter notes");
      EXPECT_EQ(dialog->textValue(), "120");
      EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("速度"));
      dialog->setTextValue("96");
      dialog->accept();
    });
    EXPECT_EQ(InputBox("tempo\rquarter notes", "速度", "120"), "96");
    EXPECT_TRUE(driver.acted());
  }
  {
    test::WhenModal<QInputDialog> driver([](QInputDialog* dialog) { dialog->reject(); });
    EXPECT_EQ(InputBox("tempo", "速度", "120"), "");
    EXPECT_TRUE(driver.acted());
  }
}

TEST_F(QtDialogsTest, FiltersReadAsWrittenAndMatchByTheirPatterns) {
  // The filter string is read in pairs of label and patterns. Semicolons become spaces, blanks
  // around a pattern go, and "*.*" turns into "*", which also matches names without a dot. An
  // empty label is replaced by its pattern. A label with no pattern gives no entry, and a pair
  // whose pattern is just ";" is dropped without upsetting the pair after it.
  const std::pair<std::string, QStringList> cases[] = {
      {"简谱文件(*.mjp)|*.mjp|所有文件(*.*)|*.*|", {"简谱文件(*.mjp) (*.mjp)", "所有文件(*.*) (*)"}},
      {"MIDI Files (*.mid)|*.mid", {"MIDI Files (*.mid) (*.mid)"}},
      {"Graphic Files (*.BMP;*.Gif;*.JPG)|*.BMP;*.GIF;*.JPG|All Files(*.*)|*.*",
       {"Graphic Files (*.BMP;*.Gif;*.JPG) (*.BMP *.GIF *.JPG)", "All Files(*.*) (*)"}},
      {"|*.pan|", {"*.pan (*.pan)"}},
      {"录音文件|*.pan; *.txt |", {"录音文件 (*.pan *.txt)"}},
      {"", {}},
      {"no pattern", {}},
      {"empty|;|ok|*.ok|", {"ok (*.ok)"}},
  };
  for (const auto& [filter, expected] : cases) EXPECT_EQ(QtNameFilters(filter), expected) << filter;
}

// Adds a temporary folder with real files, since the open dialog takes only existing ones and the
// overwrite test needs a name that is already there.
class FileDialogTest : public QtDialogsTest {
 protected:
  void SetUp() override {
    QtDialogsTest::SetUp();
    ASSERT_TRUE(dir_.isValid());
    for (const char* name : {"a.mjp", "B.MJP", "c.txt"}) {
      QFile file(dir_.filePath(name));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
  }
  // Gives the expected result in the platform's own separators, the form in which the dialog calls
  // return a path.
  QString Path(const char* name) const { return QDir::toNativeSeparators(dir_.filePath(QString::fromUtf8(name))); }
  QTemporaryDir dir_;
};

TEST_F(FileDialogTest, OpenDialogStartsInTheFolderWithTheFiltersAndReturnsTheChoice) {
  test::WhenModal<QFileDialog> driver([&](QFileDialog* dialog) {
    EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("调入旧曲"));
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(QDir(dialog->directory()), QDir(dir_.path()));
    EXPECT_EQ(dialog->nameFilters(), QtNameFilters("Lorvane文件(*.mjp)|*.mjp|AllFiles(*.*)|*.*|"));
    dialog->selectFile(dir_.filePath("B.MJP"));
    // QFileDialog declares accept() protected, while it is public in QDialog. The call through the
    // base is virtual and still runs the file dialog's own version.
    static_cast<QDialog*>(dialog)->accept();
  });
  EXPECT_EQ(ShowOpenDialog("Lorvane文件(*.mjp)|*.mjp|AllFiles(*.*)|*.*|", "调入旧曲", dir_.path().toStdString()),
            Path("B.MJP").toStdString());
  EXPECT_TRUE(driver.acted());
}

// The third argument may be a pattern instead of a path; it must not end up as the preselected
// name.
TEST_F(FileDialogTest, AnInitialPatternIsNotTakenForAFileName) {
  test::WhenModal<QFileDialog> driver([](QFileDialog* dialog) {
    for (const QString& f : dialog->selectedFiles()) EXPECT_FALSE(f.contains('*')) << f.toStdString();
    dialog->reject();
  });
  EXPECT_EQ(ShowOpenDialog("music Files (*.mid)|*.mid", "调入旧曲", "*.mid"), "");
  EXPECT_TRUE(driver.acted());
}

TEST_F(FileDialogTest, SaveDialogPreselectsTheNameAndNeverAsksAboutOverwriting) {
  test::WhenModal<QFileDialog> driver([&](QFileDialog* dialog) {
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(QDir(dialog->directory()), QDir(dir_.path()));
    ASSERT_FALSE(dialog->selectedFiles().isEmpty());
    EXPECT_TRUE(dialog->selectedFiles().first().endsWith("a.mjp"));
    // Without this option, accepting an existing name would open a second, nested question that
    // nobody answers, and the test would hang. It therefore records the failure and rejects the
    // dialog.
    if (!dialog->testOption(QFileDialog::DontConfirmOverwrite)) {
      ADD_FAILURE() << "the dialog would ask before overwriting";
      dialog->reject();
      return;
    }
    static_cast<QDialog*>(dialog)->accept();  // a.mjp exists
  });
  EXPECT_EQ(ShowSaveDialog("简谱文件 (*.mjp)|*.mjp", "存 新 文 件", dir_.filePath("a.mjp").toStdString()),
            Path("a.mjp").toStdString());
  EXPECT_TRUE(driver.acted());
}

// The toolkit's own texts (the file dialog's buttons and labels) are in
// Chinese like the rest of the interface.
TEST_F(FileDialogTest, FileDialogButtonsAndLabelsAreInChinese) {
  // One character from U+4E00 to U+9FFF is enough, so a text that also holds Latin letters, such
  // as a shortcut key, still passes.
  const auto chinese = [](const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF; });
  };
  for (const bool save : {false, true}) {
    test::WhenModal<QFileDialog> driver([&](QFileDialog* dialog) {
      int buttons = 0;
      for (const QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->text().isEmpty()) continue;
        ++buttons;
        EXPECT_TRUE(chinese(button->text())) << button->text().toStdString();
      }
      // Guards against the loop passing because it found no buttons with text.
      EXPECT_GE(buttons, 2);
      for (const QLabel* label : dialog->findChildren<QLabel*>()) {
        if (label->text().isEmpty()) continue;
        EXPECT_TRUE(chinese(label->text())) << label->text().toStdString();
      }
      dialog->reject();
    });
    if (save) {
      ShowSaveDialog("简谱文件 (*.mjp)|*.mjp", "存 新 文 件", dir_.path().toStdString());
    } else {
      ShowOpenDialog("简谱文件 (*.mjp)|*.mjp", "调入旧曲", dir_.path().toStdString());
    }
    EXPECT_TRUE(driver.acted());
  }
}

TEST_F(FileDialogTest, CancelledSaveGivesEmpty) {
  test::WhenModal<QFileDialog> driver([](QFileDialog* dialog) { dialog->reject(); });
  // The suggested name must not come back from a cancelled dialog.
  EXPECT_EQ(ShowSaveDialog("MIDI Files (*.mid)|*.mid", "转换MIDI文件", "Example.mid"), "");
  EXPECT_TRUE(driver.acted());
}

TEST_F(QtDialogsTest, ColourDialogSpeaksBlueGreenRed) {
  // Colours are held with red in the lowest byte: red 0x12, green 0x34 and blue 0x56 come back as
  // 0x563412. The cancelled dialog below is first moved to white, to show that rejecting leaves
  // the caller's value alone.
  std::uint32_t colour = 0x0000FF;  // red
  {
    test::WhenModal<QColorDialog> driver([](QColorDialog* dialog) {
      EXPECT_EQ(dialog->currentColor(), QColor(255, 0, 0));
      dialog->setCurrentColor(QColor(0x12, 0x34, 0x56));
      dialog->accept();
    });
    EXPECT_TRUE(ShowColorDialog(colour));
    EXPECT_TRUE(driver.acted());
  }
  EXPECT_EQ(colour, 0x563412u);
  {
    test::WhenModal<QColorDialog> driver([](QColorDialog* dialog) {
      dialog->setCurrentColor(Qt::white);
      dialog->reject();
    });
    EXPECT_FALSE(ShowColorDialog(colour));
    EXPECT_TRUE(driver.acted());
  }
  EXPECT_EQ(colour, 0x563412u);
}

TEST_F(QtDialogsTest, FontDialogStartsAtTheFontAndReturnsTheChoice) {
  // A family with bold and italic faces, so that both flags can travel.
  QString family;
  QString boldStyle;  // the upright bold face, by the name the dialog lists
  // Takes the first family that has an upright bold face and some italic one, which may be bold as
  // well. What is installed differs between machines, so the test is skipped when no family
  // qualifies.
  for (const QString& f : QFontDatabase::families()) {
    QString bold;
    bool italic = false;
    for (const QString& style : QFontDatabase::styles(f)) {
      if (QFontDatabase::bold(f, style) && !QFontDatabase::italic(f, style)) bold = style;
      italic = italic || QFontDatabase::italic(f, style);
    }
    if (!bold.isEmpty() && italic) {
      family = f;
      boldStyle = bold;
      break;
    }
  }
  if (family.isEmpty()) GTEST_SKIP() << "no font family with bold and italic faces";
  // Starts as italic and not bold at 12 points, the opposite of the bold upright 15 points chosen
  // below, so each of these fields has to change on the way back.
  FontChoice font{family.toStdString(), 12, false, true};
  {
    test::WhenModal<QFontDialog> driver([&](QFontDialog* dialog) {
      EXPECT_EQ(dialog->currentFont().family(), family);
      EXPECT_TRUE(dialog->currentFont().italic());
      QFont chosen(family);
      chosen.setPointSizeF(15);
      chosen.setBold(true);
      chosen.setStyleName(boldStyle);
      dialog->setCurrentFont(chosen);
      dialog->accept();
    });
    EXPECT_TRUE(ShowFontDialog(font));
    EXPECT_TRUE(driver.acted());
  }
  EXPECT_EQ(font.name, family.toStdString());
  EXPECT_DOUBLE_EQ(font.size, 15);
  EXPECT_TRUE(font.bold);
  EXPECT_FALSE(font.italic);
  {
    test::WhenModal<QFontDialog> driver([](QFontDialog* dialog) { dialog->reject(); });
    EXPECT_FALSE(ShowFontDialog(font));
    EXPECT_TRUE(driver.acted());
  }
  EXPECT_DOUBLE_EQ(font.size, 15);
  // Accepted as it opens, the dialog hands back the face it was given.
  for (const bool italic : {false, true}) {
    // The first pass opens with bold upright, the second with italic that is not bold, so a flag
    // that is lost or swapped shows in one of them.
    FontChoice kept{family.toStdString(), 12, !italic, italic};
    test::WhenModal<QFontDialog> driver([](QFontDialog* dialog) { dialog->accept(); });
    EXPECT_TRUE(ShowFontDialog(kept));
    EXPECT_TRUE(driver.acted());
    EXPECT_EQ(kept.bold, !italic);
    EXPECT_EQ(kept.italic, italic);
  }
}

// No driver is set up here: both calls must return from the queue without opening anything, and a
// dialog that did open would block the test.
TEST_F(QtDialogsTest, QueuedAnswersStillWinWithTheToolkitInstalled) {
  dialogs::QueueMsgBoxAnswer(vbYes);
  dialogs::QueueFileAnswer("/queued.mjp");
  EXPECT_EQ(MsgBox("q", 563), vbYes);
  EXPECT_EQ(ShowSaveDialog("a|*.a"), "/queued.mjp");
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace lor
