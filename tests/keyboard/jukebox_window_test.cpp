// The jukebox window on the offscreen platform: it takes the main window's
// place and gives it back, plays the listed files themselves, reports a
// damaged one, keeps discs, and its hidden corners, keys and scenery.
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "keyboard/JukeboxDiscFiles.h"
#include "keyboard/JukeboxMediaControl.h"
#include "platform/AtomicFile.h"
#include "tests/keyboard/JukeboxTestSupport.h"

namespace lor {
namespace {

using test::AskedAbout;
using test::Fixture;
using test::JukeboxWindowTest;
using test::Packed;
using test::Scratch;
using test::WaitFor;
namespace fs = std::filesystem;

TEST_F(JukeboxWindowTest, TakesTheMainWindowsPlaceAndAlwaysGivesItBack) {
  const fs::path folder = Scratch("handover");
  fs::copy_file(Fixture("bends.mid"), folder / "song.mid");
  for (const int reset : {1, 0}) {
    SCOPED_TRACE(reset);
    Settings[si::JukeboxMidiReset] = static_cast<float>(reset);
    MainWindow& form = MainForm();
    JukeboxWindow& w = Open(folder);
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.Timer1->isActive());
    EXPECT_FALSE(form.Pic0->isEnabled());
    EXPECT_EQ(MidiOutIsOpen, 0);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle().toStdString(), "快乐点歌台");
    // Opening again brings the same window forward.
    OpenJukebox();
    EXPECT_EQ(Jukebox(), &w);

    // A song playing in loop mode when the window closes.
    w.SSCommand5_Click();
    w.Timer1_Timer();
    ASSERT_EQ(w.Player().Mode(), JukeboxMode::Playing);
    sink.Clear();
    w.close();
    QApplication::processEvents();
    EXPECT_EQ(Jukebox(), nullptr);
    const std::vector<MidiMessage> sent = sink.Messages();
    ASSERT_GE(sent.size(), 32u);
    EXPECT_TRUE(
        std::all_of(sent.end() - 32, sent.end(), [](const MidiMessage& m) { return test::IsSilence(m.bytes); }));
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.Timer1->isActive());
    EXPECT_TRUE(form.Pic0->isEnabled());
    EXPECT_EQ(MidiOutIsOpen, 1);
    // The flag tells the truth: the output takes messages.
    EXPECT_EQ(midiOutShortMsg(hMidiOut, 0x00403C90u), MMSYSERR_NOERROR);
    EXPECT_EQ(Settings.Int(si::JukeboxToggle), 0);
    EXPECT_EQ(Settings.Int(si::JukeboxSongOpen), 0);
    EXPECT_EQ(Settings.Int(si::JukeboxPage), 0);
  }
}

TEST_F(JukeboxWindowTest, AClickPlaysTheListedFileWhateverItsName) {
  const fs::path folder = Scratch("names");
  const char* const names[] = {"a.b.c.mid", "LOUD.MID", "with blank.mid", "中文歌曲.mid"};
  for (const char* name : names) fs::copy_file(Fixture("bends.mid"), folder / name);
  JukeboxWindow& w = Open(folder);
  EXPECT_EQ(Caption(w, 0), "a");
  EXPECT_EQ(Caption(w, 3), "中文歌曲");
  EXPECT_EQ(Caption(w, 4), "");
  for (int b = 0; b < 4; ++b) {
    SCOPED_TRACE(names[b]);
    sink.Clear();
    w.mnusounds[static_cast<std::size_t>(b)]->click();
    EXPECT_EQ(w.Player().File(), folder / names[b]);
    EXPECT_EQ(w.Player().Mode(), JukeboxMode::Playing);
    EXPECT_EQ(w.windowTitle().toStdString(), "快乐点歌台 - " + (folder / names[b]).string());
    // The clicked button is underlined, and only it.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(w.mnusounds[static_cast<std::size_t>(i)]->font().underline(), i == b) << i;
    EXPECT_TRUE(w.MMControl1->isEnabled());
    // The program change at the start of the file goes out.
    EXPECT_TRUE(WaitFor(
        [this] {
          const std::vector<MidiMessage> sent = sink.Messages();
          return std::any_of(sent.begin(), sent.end(), [](const MidiMessage& m) { return Packed(m.bytes) == 0x49C0u; });
        },
        1000));
  }
  // An empty button does nothing.
  w.mnusounds[10]->click();
  EXPECT_EQ(w.Player().File(), folder / names[3]);
}

TEST_F(JukeboxWindowTest, ADamagedSongIsReportedAndTheJukeboxStaysAsItWas) {
  const fs::path folder = Scratch("damaged");
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(Fixture("bends.mid"), bytes));
  ASSERT_TRUE(WriteFileAtomic(folder / "broken.mid", bytes.substr(0, 60)));
  JukeboxWindow& w = Open(folder);
  dialogs::ClearAsked();
  dialogs::QueueMsgBoxAnswer(vbOK);
  w.mnusounds[0]->click();
  EXPECT_TRUE(AskedAbout((folder / "broken.mid").string()));
  EXPECT_EQ(w.Player().Mode(), JukeboxMode::NothingOpen);
  // The jukebox keeps the main window's place and the device.
  EXPECT_FALSE(MainForm().isVisible());
  EXPECT_FALSE(MainForm().Timer1->isActive());
  EXPECT_EQ(MidiOutIsOpen, 0);
  EXPECT_EQ(w.windowTitle().toStdString(), "快乐点歌台");
}

TEST_F(JukeboxWindowTest, LoopModeOverSongsThatAllFailStopsAfterOneRound) {
  const fs::path folder = Scratch("all damaged");
  for (const char* name : {"bad1.mid", "bad2.mid"}) ASSERT_TRUE(WriteFileAtomic(folder / name, "MThd"));
  JukeboxWindow& w = Open(folder);
  w.SSCommand5_Click();
  dialogs::ClearAsked();
  for (int tick = 0; tick < 4; ++tick) {
    dialogs::QueueMsgBoxAnswer(vbOK);
    w.Timer1_Timer();
  }
  dialogs::ClearQueue();
  // Each song said why once, then the loop gave up instead of repeating.
  EXPECT_EQ(dialogs::Asked().size(), 2u);
  EXPECT_TRUE(AskedAbout((folder / "bad1.mid").string()));
  EXPECT_TRUE(AskedAbout((folder / "bad2.mid").string()));
  EXPECT_EQ(Settings.Int(si::JukeboxToggle), 0);
  EXPECT_FALSE(w.SSCommand5->isChecked());
  EXPECT_EQ(w.Player().Mode(), JukeboxMode::NothingOpen);
}

TEST_F(JukeboxWindowTest, DiscsKeepTheirSongsAcrossARestart) {
  const fs::path folder = Scratch("disc");
  for (const char* name : {"one.mid", "two.mid", "three.mid"}) fs::copy_file(Fixture("duet.mid"), folder / name);
  fs::remove(DiscFilePath(4));
  JukeboxWindow* w = &Open(folder);
  // Choose disc 4 with a click, then back to the folder.
  w->VScroll1->setValue(4);
  EXPECT_EQ(Settings.Int(si::JukeboxDiscMode), 1);
  EXPECT_EQ(Caption(*w, 0), "");
  w->Dir1_Click();
  EXPECT_EQ(Settings.Int(si::JukeboxDiscMode), 0);
  ASSERT_EQ(Caption(*w, 2), "two");

  // Dragged onto the icon in folder mode: added to the disc, the buttons
  // keep the folder.
  for (const int button : {2, 0}) {
    ASSERT_TRUE(w->BeginSongDrag(button));
    w->Image_DragDrop();
  }
  EXPECT_EQ(Caption(*w, 0), "one");
  EXPECT_EQ(ReadDiscFile(DiscFilePath(4)),
            (std::vector<JukeboxSong>{{folder.string(), "two.mid"}, {folder.string(), "one.mid"}}));
  // Dropping on the signboard in folder mode takes nothing off.
  w->SSCommand4_DragDrop();
  EXPECT_EQ(ReadDiscFile(DiscFilePath(4)).size(), 2u);
  EXPECT_FALSE(w->BeginSongDrag(7));
  // A song of another folder joins the disc.
  const fs::path other = Scratch("disc other");
  fs::copy_file(Fixture("bends.mid"), other / "四.mid");
  w->Dir1->SetPath(other.string());
  ASSERT_TRUE(w->BeginSongDrag(0));
  w->Image_DragDrop();

  // A restart: a fresh run state and window; the disc comes from its file.
  w->close();
  QApplication::processEvents();
  JukeboxRun = JukeboxRunState{};
  w = &Open(Scratch("disc elsewhere"));
  w->VScroll1->setValue(4);
  EXPECT_EQ(Caption(*w, 0), "two");
  EXPECT_EQ(Caption(*w, 1), "one");
  EXPECT_EQ(Caption(*w, 2), "四");
  EXPECT_EQ(Caption(*w, 3), "");
  EXPECT_EQ(w->SSPanel1->text().toStdString(), "Disc 4");
  // Each song of a disc plays from its own folder, whatever folder is listed.
  w->mnusounds[1]->click();
  EXPECT_EQ(w->Player().File(), folder / "one.mid");
  w->mnusounds[2]->click();
  EXPECT_EQ(w->Player().File(), other / "四.mid");
  // Dragged onto the signboard in disc mode: taken off the disc.
  ASSERT_TRUE(w->BeginSongDrag(0));
  w->SSCommand4_DragDrop();
  EXPECT_EQ(Caption(*w, 0), "one");
  EXPECT_EQ(ReadDiscFile(DiscFilePath(4)),
            (std::vector<JukeboxSong>{{folder.string(), "one.mid"}, {other.string(), "四.mid"}}));
}

TEST_F(JukeboxWindowTest, CornersShowTheirControlsButOnlyAClickChoosesADisc) {
  const fs::path folder = Scratch("corners");
  fs::copy_file(Fixture("duet.mid"), folder / "tune.mid");
  JukeboxWindow& w = Open(folder);
  // At first only the folder list shows.
  EXPECT_FALSE(w.Dir1->isHidden());
  EXPECT_TRUE(w.Drive1->isHidden());
  EXPECT_TRUE(w.VScroll1->isHidden());
  const struct {
    int x, y;
    bool folders, discs, speed;
  } cases[] = {
      {600, 5800, true, false, false}, {7100, 6000, false, true, false},  {300, 100, false, false, true},
      {6900, 100, false, false, true}, {3000, 3000, false, false, false}, {1200, 5800, false, false, false},
  };
  for (const auto& c : cases) {
    w.Form_MouseMove(c.x, c.y);
    EXPECT_EQ(!w.Dir1->isHidden(), c.folders) << c.x << "," << c.y;
    EXPECT_EQ(!w.Drive1->isHidden(), c.folders) << c.x << "," << c.y;
    EXPECT_EQ(!w.VScroll1->isHidden(), c.discs) << c.x << "," << c.y;
    EXPECT_EQ(!w.SSPanel1->isHidden(), c.discs) << c.x << "," << c.y;
    EXPECT_EQ(!w.Label1[0]->isHidden(), c.speed) << c.x << "," << c.y;
  }
  // Passing the disc corner leaves the folder on the buttons.
  w.Form_MouseMove(7100, 6000);
  EXPECT_EQ(Settings.Int(si::JukeboxDiscMode), 0);
  EXPECT_EQ(Caption(w, 0), "tune");
  // A click on the bar that leaves its value chooses the disc it shows.
  const QPointF inside(w.VScroll1->width() / 2.0, 2);
  QMouseEvent press(QEvent::MouseButtonPress, inside, w.VScroll1->mapToGlobal(inside), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, inside, w.VScroll1->mapToGlobal(inside), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(w.VScroll1, &press);
  QApplication::sendEvent(w.VScroll1, &release);
  EXPECT_EQ(w.VScroll1->value(), 0);
  EXPECT_EQ(Settings.Int(si::JukeboxDiscMode), 1);
  EXPECT_EQ(Settings.Int(si::JukeboxDisc), 0);
}

TEST_F(JukeboxWindowTest, NineNineEightSwitchesToTheSceneryAlone) {
  JukeboxWindow& w = Open(Scratch("keys"));
  const struct {
    std::vector<int> keys;
    bool sceneryOnly;
  } cases[] = {
      {{57, 57, 57, 56}, false},  // three nines make 171
      {{57, 57, 56}, true},
      {{57, 65, 57, 56}, true},  // another key starts the count again
      {{57, 57, 56}, false},
  };
  for (const auto& c : cases) {
    for (const int key : c.keys) w.Form_KeyDown(key);
    EXPECT_EQ(Settings.Int(si::JukeboxSceneryOnly) == 1, c.sceneryOnly);
    EXPECT_EQ(w.SSCommand4->isHidden(), c.sceneryOnly);
    EXPECT_EQ(w.Picture2->isHidden(), c.sceneryOnly);
    EXPECT_EQ(w.mnusounds[0]->isHidden(), c.sceneryOnly);
  }
  // Keys typed on a control reach the window once, before the control.
  w.mnusounds[0]->setFocus();
  for (const Qt::Key key : {Qt::Key_9, Qt::Key_9, Qt::Key_8}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(QChar(key)));
    QApplication::sendEvent(w.mnusounds[0], &press);
  }
  EXPECT_EQ(Settings.Int(si::JukeboxSceneryOnly), 1);
}

TEST_F(JukeboxWindowTest, SceneryPicturesScrollUpAndTakeTurns) {
  const fs::path folder = Scratch("scenery");
  const Qt::GlobalColor colours[] = {Qt::red, Qt::green};
  std::vector<std::string> pictures;
  for (int i = 0; i < 2; ++i) {
    QImage image(100, 80, QImage::Format_RGB32);
    image.fill(colours[i]);
    const fs::path path = folder / ("p" + std::to_string(i) + ".png");
    ASSERT_TRUE(image.save(QString::fromStdString(path.string())));
    pictures.push_back(path.string());
  }
  JukeboxWindow& w = Open(folder);
  // Another button before any picture: the states pass with empty boxes.
  w.SSCommand4_OtherClick();
  EXPECT_EQ(Settings.Int(si::JukeboxSceneryState), 1);
  w.PicChange();
  EXPECT_EQ(JukeboxRun.SceneryPhase, 0);
  w.SSCommand4_OtherClick();
  w.SSCommand4_OtherClick();
  EXPECT_EQ(Settings.Int(si::JukeboxSceneryState), 3);
  EXPECT_TRUE(w.Picture1[0]->isHidden());
  EXPECT_FALSE(w.Image1->isHidden());

  // A cancelled dialog and an unreadable file change nothing.
  dialogs::QueueFileAnswer("");
  w.SSCommand4_LeftClick();
  dialogs::QueueFileAnswer((folder / "missing.png").string());
  w.SSCommand4_LeftClick();
  EXPECT_EQ(JukeboxRun.SceneryCount, 0);
  for (const std::string& p : pictures) {
    dialogs::QueueFileAnswer(p);
    w.SSCommand4_LeftClick();
  }
  EXPECT_EQ(JukeboxRun.SceneryCount, 2);
  EXPECT_EQ(JukeboxRun.SceneryList[1], pictures[1]);  // the latest first
  EXPECT_EQ(Settings.Int(si::JukeboxSceneryState), 1);
  EXPECT_FALSE(w.Picture1[0]->isHidden());
  EXPECT_TRUE(w.Image1->isHidden());

  w.PicChange();  // the first picture at the top
  w.PicChange();  // a second box right under it
  EXPECT_EQ(w.Picture1[0]->pos(), QPoint(0, 0));
  EXPECT_EQ(w.Picture1[1]->pos(), QPoint(0, 80));
  // Speed 1 (the fastest): a box's height in 80 steps.
  Settings[si::SignboardSpeed] = 2;
  w.Label1_Click(1);
  w.Label1_Click(1);
  EXPECT_EQ(Settings.Int(si::SignboardSpeed), 1);
  for (int i = 0; i < 40; ++i) w.PicChange();
  EXPECT_EQ(w.Picture1[0]->y(), -40);
  EXPECT_EQ(w.Picture1[1]->y(), 40);
  for (int i = 0; i < 40; ++i) w.PicChange();
  // The upper picture has gone out of sight and waits under the other,
  // with the next picture of the list.
  EXPECT_EQ(JukeboxRun.SceneryUpper, 1);
  EXPECT_EQ(w.Picture1[1]->y(), 0);
  EXPECT_EQ(w.Picture1[0]->y(), std::lround(80 - 25 / 15.0));
  EXPECT_EQ(JukeboxRun.SceneryBoxes[0].Picture, pictures[0]);

  // Reopened, the boxes stand where they were.
  const QPoint upper = w.Picture1[1]->pos();
  w.close();
  QApplication::processEvents();
  JukeboxWindow& again = Open(folder);
  EXPECT_EQ(again.Picture1[1]->pos(), upper);
  EXPECT_FALSE(again.Picture1[1]->isHidden());
  for (int i = 0; i < 12; ++i) again.Label1_Click(0);
  EXPECT_EQ(Settings.Int(si::SignboardSpeed), 10);
}

}  // namespace
}  // namespace lor

namespace lor::test {
namespace {

// A long name keeps its start and its end on the button, the whole name in
// the tooltip.
TEST_F(JukeboxWindowTest, ALongSongNameIsShortenedInTheMiddleAndGivenWholeAsTooltip) {
  const fs::path folder = Scratch("long names");
  const std::string name = "开头的几个字然后是很长很长很长很长很长很长很长的中间部分最后的结尾";
  fs::copy_file(Fixture("bends.mid"), folder / (name + ".mid"));
  JukeboxWindow& w = Open(folder);
  const QString caption = QString::fromStdString(Caption(w, 0));
  EXPECT_TRUE(caption.contains(QChar(0x2026))) << caption.toStdString();
  EXPECT_TRUE(caption.startsWith(QString::fromUtf8("开头"))) << caption.toStdString();
  EXPECT_TRUE(caption.endsWith(QString::fromUtf8("结尾"))) << caption.toStdString();
  EXPECT_EQ(w.mnusounds[0]->toolTip().toStdString(), name);
}

// Without an output no song can play: loop mode says so once and stops.
TEST_F(JukeboxWindowTest, LoopModeWithoutAnOutputSaysSoOnceAndStops) {
  const fs::path folder = Scratch("no output");
  for (const char* name : {"one.mid", "two.mid", "three.mid"}) fs::copy_file(Fixture("bends.mid"), folder / name);
  JukeboxWindow& w = Open(folder);
  SetMidiOutTestSink(nullptr);
  ::setenv("LOR_AUDIO_DRIVER", "no-such-driver", 1);
  ::setenv("LOR_SOUNDFONT", "/no/such.sf2", 1);
  w.SSCommand5_Click();
  // The user clicks the third song: the message is about that song, and no
  // other song is tried after it.
  const std::string first = JukeboxRun.List.At(0).Song.Path().string();
  const std::string third = JukeboxRun.List.At(2).Song.Path().string();
  w.mnusounds[2]->click();
  dialogs::ClearAsked();
  for (int tick = 0; tick < 4; ++tick) {
    dialogs::QueueMsgBoxAnswer(vbOK);
    w.Timer1_Timer();
  }
  dialogs::ClearQueue();
  ::unsetenv("LOR_AUDIO_DRIVER");
  ::unsetenv("LOR_SOUNDFONT");
  SetMidiOutTestSink(&sink);
  EXPECT_EQ(dialogs::Asked().size(), 1u);
  EXPECT_TRUE(AskedAbout(MsgJukeboxNoOutput));
  EXPECT_TRUE(AskedAbout(third)) << "the clicked song";
  EXPECT_FALSE(AskedAbout(first)) << "no song after it, the first not either";
  EXPECT_EQ(Settings.Int(si::JukeboxToggle), 0);
  EXPECT_FALSE(w.SSCommand5->isChecked());
}

// A click on a song in loop mode plays that song next.
TEST_F(JukeboxWindowTest, AClickInLoopModePlaysTheClickedSong) {
  const fs::path folder = Scratch("loop click");
  const char* const names[] = {"a1.mid", "a2.mid", "a3.mid"};
  for (const char* name : names) fs::copy_file(Fixture("bends.mid"), folder / name);
  JukeboxWindow& w = Open(folder);
  w.SSCommand5_Click();
  w.Timer1_Timer();
  ASSERT_EQ(w.Player().File(), folder / names[0]);
  w.mnusounds[2]->click();
  w.Timer1_Timer();
  EXPECT_EQ(w.Player().File(), folder / names[2]);
  EXPECT_EQ(w.Player().Mode(), JukeboxMode::Playing);
  w.SSCommand5_Click();
}

}  // namespace
}  // namespace lor::test
