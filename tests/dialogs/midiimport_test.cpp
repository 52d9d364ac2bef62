// The MIDI import options window: what the file says, and the choices
// that the import takes from it.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "dialogs/midiimport/MidiImportOptionsWindow.h"
#include "texts/MessageTexts.h"
#include "midi/MidiImportHooks.h"
#include "platform/qt/QtApplication.h"
#include "tests/WhenModal.h"

namespace lor {
namespace {

// Covers the window both built directly, with its widgets read unshown, and run modally with a
// simulated user.
class MidiImportOptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication();
    FillMessageTexts();
  }
  // Selects an item as a user would. findText matches the whole text, so " 2" needs its leading
  // space.
  static void Choose(QComboBox* box, const QString& item) {
    const int index = box->findText(item);
    ASSERT_GE(index, 0) << item.toStdString();
    box->setCurrentIndex(index);
    // Qt emits activated only for user interaction, not for setCurrentIndex, so it is sent by
    // hand.
    emit box->activated(index);
  }
};

TEST_F(MidiImportOptionsTest, ShowsWhatTheFileSays) {
  MidiImportInfo info;
  info.FirstTempo = 96;
  info.MetreNumerator = 3;
  info.MetreDenominator = 4;
  info.KeyIndex = 9;
  info.KeyFromFile = true;
  ImportOptions options;
  MidiImportOptionsWindow window(nullptr, info, options);
  EXPECT_EQ(window.windowTitle(), QStringLiteral("选择MIDI特性"));
  EXPECT_EQ(window.Label4->text(), QStringLiteral("96"));
  // Both numbers of the metre are padded to two places.
  EXPECT_EQ(window.Label6->text(), QStringLiteral(" 3/ 4"));
  EXPECT_EQ(window.Label5->text(), QStringLiteral("1=G"));
  // One entry per beat of the 3/4 metre.
  EXPECT_EQ(window.Combo4->count(), 3);
  EXPECT_EQ(window.Combo1->placeholderText(), QStringLiteral("缺省"));
  EXPECT_EQ(window.Command1->text(), QStringLiteral("开始读取"));

  // With default info the tempo and metre show as zeros, the key shows a text instead of a name,
  // and there are no start beats to choose.
  MidiImportInfo bare;
  MidiImportOptionsWindow plain(nullptr, bare, options);
  EXPECT_EQ(plain.Label4->text(), QStringLiteral("0"));
  EXPECT_EQ(plain.Label6->text(), QStringLiteral(" 0/ 0"));
  EXPECT_EQ(plain.Label5->text(), QStringLiteral("没定"));
  EXPECT_EQ(plain.Combo4->count(), 0);
}

TEST_F(MidiImportOptionsTest, KeepsTheChoicesAndLeavesTheRestToTheFile) {
  MidiImportInfo info;
  info.MetreNumerator = 4;
  info.MetreDenominator = 4;
  ImportOptions options;
  // Set up before the modal call below, which returns only once the window has closed.
  test::WhenModal<MidiImportOptionsWindow> user([](MidiImportOptionsWindow& w) {
    // The metre comes first because it decides the list of start beats: the file's 4/4 gives way
    // to 3/4, leaving three.
    Choose(w.Combo2, "3/4");
    EXPECT_EQ(w.Combo4->count(), 3) << "the start beats follow the chosen metre";
    Choose(w.Combo4, " 2");
    Choose(w.Combo1, "bB");
    Choose(w.Combo3, "110");
    w.Command1->click();
  });
  InstallMidiImportOptionsHook();
  ShowMidiImportOptions(info, options);
  // The hook is global, so it is removed again for the tests that follow.
  ShowMidiImportOptions = nullptr;
  EXPECT_TRUE(user.acted());
  EXPECT_EQ(options.Numerator, 3);
  EXPECT_EQ(options.Denominator, 4);
  EXPECT_EQ(options.StartBeats, 2);
  // bB has index 0, so the index alone cannot tell a chosen key from none; KeyChosen does.
  EXPECT_TRUE(options.KeyChosen);
  EXPECT_EQ(options.KeyIndex, 0);
  EXPECT_EQ(options.Tempo, 110);

  // Closing without a choice must leave the options at their defaults.
  ImportOptions untouched;
  test::WhenModal<MidiImportOptionsWindow> closer([](MidiImportOptionsWindow& w) { w.close(); });
  ShowMidiImportOptionsWindow(info, untouched);
  EXPECT_TRUE(closer.acted());
  EXPECT_FALSE(untouched.KeyChosen);
  EXPECT_EQ(untouched.Numerator, 0);
  EXPECT_EQ(untouched.Tempo, 0);
}

TEST_F(MidiImportOptionsTest, EveryKeyNameGivesItsKeyIndex) {
  MidiImportInfo info;
  ImportOptions options;
  MidiImportOptionsWindow window(nullptr, info, options);
  // The index counts semitones up from bB at 0, so C is 2 and A is 11. #F and bG are the same
  // pitch and share 8.
  const std::pair<const char*, int> keys[] = {{"C", 2},  {"D", 4},  {"bD", 3},  {"E", 6},  {"bE", 5},
                                              {"F", 7},  {"#F", 8}, {"G", 9},   {"bG", 8}, {"A", 11},
                                              {"bA", 10}, {"B", 1}, {"bB", 0}};
  for (const auto& [name, index] : keys) {
    Choose(window.Combo1, QString::fromUtf8(name));
    // Read right after the choice, without pressing Command1: the window writes a key to the
    // caller's options at once.
    EXPECT_EQ(options.KeyIndex, index) << name;
  }
}

}  // namespace
}  // namespace lor
