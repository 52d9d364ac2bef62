#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "core/CoreHooks.h"
#include "core/Initialisation.h"
#include "core/MidiPorts.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/ScoreFile.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/SafetyCopies.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "platform/AtomicFile.h"
#include "platform/Dialogs.h"
#include "platform/FileLock.h"
#include "platform/MidiOut.h"
#include "tests/AnsweringDialogs.h"
#include "tests/TempFolder.h"

namespace lor {
namespace {

namespace fs = std::filesystem;

constexpr int kOk = 1, kYes = 6, kNo = 7;

// The open score: one note at (10, 23, 0) of the degree bit given.
void OpenScoreOfOneNote(std::uint8_t degreeBit) {
  InstallEngineHooks();
  InitGlobals();
  ResetScore();
  ScoreTitle = "曲";
  ScoreGrid.At(10, 23, 0).SymbolCode = kCodeNumberedNote;
  ScoreGrid.At(10, 23, 0).DegreeBit = degreeBit;
}

// Another copy of the program, a process of its own: it takes its place
// as a start does and, given a note, writes a safety copy of a score
// holding it, as its timer does; then it lives on until it is killed
// (kill -9, a crash) or ends normally.
class OtherCopy {
 public:
  explicit OtherCopy(std::uint8_t note) {
    int ready[2], end[2];
    if (::pipe(ready) != 0 || ::pipe(end) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(end[1]);
      ClaimSafetyCopyPlace(false, true);
      if (note != 0) {
        OpenScoreOfOneNote(note);
        if (!SaveSafetyCopy()) ::_exit(2);
      }
      char byte = 'r';
      if (::write(ready[1], &byte, 1) != 1) ::_exit(3);
      while (::read(end[0], &byte, 1) < 0) {
      }
      EndRunNormally();
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(end[0]);
    end_ = end[1];
    char byte = 0;
    ready_ = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
  }
  OtherCopy(const OtherCopy&) = delete;
  OtherCopy& operator=(const OtherCopy&) = delete;
  ~OtherCopy() { Kill(); }

  // It has taken its place and written its copy.
  bool Ready() const { return ready_; }
  void Kill() { Stop(SIGKILL); }
  void EndNormally() { Stop(0); }

 private:
  void Stop(int signal) {
    if (pid_ > 0) {
      if (signal != 0) ::kill(pid_, signal);
      else ::close(std::exchange(end_, -1));
      ::waitpid(pid_, nullptr, 0);
      pid_ = -1;
    }
    if (end_ >= 0) ::close(std::exchange(end_, -1));
  }

  pid_t pid_ = -1;
  int end_ = -1;
  bool ready_ = false;
};

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir_ / "data");
    ::setenv("LOR_DATA_DIR", (dir_ / "data").c_str(), 1);
    SetMidiOutTestSink(&sink_);
    dialogs::ClearQueue();
    dialogs::ClearAsked();
    steps_.clear();
    auto step = [this](const char* name) { return [this, name] { steps_.push_back(name); }; };
    StartupHooks = StartupHookSet{};
    StartupHooks.ApplyMessageTexts = step("texts");
    StartupHooks.TestPrinter = step("printer");
    StartupHooks.ShowSplash = step("splash");
    StartupHooks.HideSplash = step("splash off");
    StartupHooks.LoadSettingsFile = step("load settings");
    StartupHooks.RefreshSettingsMenu = step("settings menu");
    StartupHooks.SaveSettingsFile = step("save settings");
    StartupHooks.ShowMainWindow = step("main window");
    StartupHooks.ShowNewScoreWizard = step("wizard");
    CurrentFileName.clear();
  }
  void TearDown() override {
    CloseMidiOut();
    SetMidiOutTestSink(nullptr);
    ::unsetenv("LOR_DATA_DIR");
  }

  StartOutcome Start(const std::string& commandLine = "") {
    return Main(StartupArgs{commandLine, dir_ / "bin" / "Lornum"});
  }
  fs::path Data() const { return dir_ / "data"; }
  bool Asked(const std::string& text) const {
    for (const auto& a : dialogs::Asked())
      if (a.text.find(text) != std::string::npos) return true;
    return false;
  }

  // A score file holding one note at (10, 23, 0), a mi unless told.
  void WriteScore(const fs::path& path, std::uint8_t degreeBit = 4) {
    OpenScoreOfOneNote(degreeBit);
    ASSERT_TRUE(SaveScoreFile(path.string()));
    ResetScore();
  }
  static bool NoteLoaded(std::uint8_t degreeBit = 4) { return ScoreGrid.Get(10, 23, 0).DegreeBit == degreeBit; }

  const test::TempFolder folder_{"lor_startup"};
  const fs::path dir_ = folder_.path();
  RecordingMidiSink sink_;
  std::vector<std::string> steps_;
};

TEST_F(StartupTest, AStartWithoutArgumentsRunsEveryStepAndEndsInTheWizard) {
  ASSERT_EQ(Start(), StartOutcome::Running);
  EXPECT_EQ(steps_, (std::vector<std::string>{"texts", "printer", "splash", "load settings", "settings menu",
                                              "save settings", "main window", "splash off", "wizard"}));
  EXPECT_TRUE(dialogs::Asked().empty());
  EXPECT_EQ(MidiOutIsOpen, 1);
  EXPECT_EQ(TextFontFace, "宋体");
  EXPECT_EQ(DigitFontFace, "黑体");
  EXPECT_EQ(TipTexts[32], "感谢您使用Lorvane简谱版。");
  EXPECT_EQ(TipTexts[37], TipTexts[27]);
  bool bar = false;
  for (int c = FirstNoteColumn; c < ColumnCount; ++c) bar = bar || ScoreGrid.Get(c, kSlotBarLine, 0).SymbolCode != 0;
  EXPECT_TRUE(bar) << "the empty score has its bar lines";
}

TEST_F(StartupTest, TheFirstRunAsksOnceWhetherToGoOn) {
  struct Case {
    int answer;
    StartOutcome outcome;
  };
  for (const Case& k : {Case{kNo, StartOutcome::Ended}, Case{kYes, StartOutcome::Running}}) {
    ASSERT_TRUE(WriteFileAtomic(Data() / "setup.tmp", ""));
    dialogs::ClearAsked();
    dialogs::QueueMsgBoxAnswer(kOk);
    dialogs::QueueMsgBoxAnswer(k.answer);
    EXPECT_EQ(Start(), k.outcome) << k.answer;
    EXPECT_FALSE(fs::exists(Data() / "setup.tmp"));
    const auto asked = dialogs::Asked();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_NE(asked[0].text.find("欢迎第一次运行"), std::string::npos);
    EXPECT_EQ(asked[1].text, "是否继续？");
    EXPECT_EQ(asked[1].style, 68);
    EXPECT_EQ(asked[1].title, "Lorvane简谱专业版");
  }
  dialogs::ClearAsked();
  EXPECT_EQ(Start(), StartOutcome::Running);
  EXPECT_FALSE(Asked("是否继续？")) << "the next start does not ask again";
}

TEST_F(StartupTest, WithoutAMidiDeviceTheUserChoosesASilentProgramOrTheEndAndGoingOnIsTheDefault) {
  SetMidiOutTestSink(nullptr);
  ::setenv("LOR_AUDIO_DRIVER", "no-such-driver", 1);
  ::setenv("LOR_SOUNDFONT", "/no/such.sf2", 1);
  for (const int answer : {kNo, kYes}) {
    dialogs::ClearAsked();
    dialogs::QueueMsgBoxAnswer(answer);
    const StartOutcome outcome = Start();
    const auto asked = dialogs::Asked();
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(DecodeMsgBoxStyle(asked[0].style).defaultAnswer(), kYes) << "Enter goes on without sound";
    EXPECT_EQ(asked[0].title, "系统检测信息");
    EXPECT_NE(asked[0].text.find("MIDI设备被占用或者不存在"), std::string::npos);
    EXPECT_EQ(outcome, answer == kYes ? StartOutcome::Running : StartOutcome::Ended);
  }
  ::unsetenv("LOR_AUDIO_DRIVER");
  ::unsetenv("LOR_SOUNDFONT");
}

TEST_F(StartupTest, AfterAnAbnormalEndTheSafetyCopyIsOffered) {
  WriteScore(Data() / "temp.mus");
  struct Case {
    float safetyOff;
    bool reloaded;
  };
  for (const Case& k : {Case{0, true}, Case{1, false}}) {
    StartupHooks.LoadSettingsFile = [&k] {
      Settings[si::SessionRunning] = 1;
      Settings[si::SafetyOff] = k.safetyOff;
    };
    steps_.clear();
    dialogs::ClearAsked();
    ASSERT_EQ(Start(), StartOutcome::Running);
    EXPECT_EQ(NoteLoaded(), k.reloaded);
    EXPECT_EQ(Asked("很高兴又见到您，上次您没有正常退出，这是我为您保留的文件。"), k.reloaded);
    EXPECT_EQ(steps_.back() == "wizard", !k.reloaded);
    EXPECT_TRUE(CurrentFileName.empty()) << "saving must not go to the safety copy";
    EXPECT_EQ(Settings.Int(si::ScoreModified) == 1, k.reloaded) << "the reopened copy is saved nowhere else";
  }
}

// A run that ended abnormally left a safety copy, and the program starts
// with a file (as the desktop starts it): the user chooses between the
// copy and the file, and the copy is kept from the timer until then.
TEST_F(StartupTest, WithAFileNamedTheSafetyCopyIsOfferedToo) {
  WriteScore(Data() / "temp.mus");
  const fs::path file = dir_ / "song.mjp";
  WriteScore(file);
  // The file's note is a do in column 12, the copy's a mi in column 10.
  {
    ResetScore();
    ASSERT_TRUE(LoadScoreFile(file.string()));
    ScoreGrid.At(10, 23, 0) = ScoreCell{};
    ScoreGrid.At(12, 23, 0).SymbolCode = kCodeNumberedNote;
    ScoreGrid.At(12, 23, 0).DegreeBit = 1;
    ASSERT_TRUE(SaveScoreFile(file.string()));
  }
  struct Case {
    int answer;
    bool copyOpened;
  };
  for (const Case& k : {Case{kYes, true}, Case{kNo, false}}) {
    SCOPED_TRACE(k.answer);
    StartupHooks.LoadSettingsFile = [] {
      Settings[si::SessionRunning] = 1;
      Settings[si::SafetyOff] = 0;
    };
    // The box notes whether the copy was still waiting for its answer.
    std::vector<bool> unanswered;
    auto previous = SetDialogProvider(std::make_unique<test::AnsweringDialogs>([&](const std::string&) {
      unanswered.push_back(SafetyCopyUnanswered);
      return k.answer;
    }));
    dialogs::ClearAsked();
    ASSERT_EQ(Start(file.string()), StartOutcome::Running);
    SetDialogProvider(std::move(previous));
    ASSERT_FALSE(unanswered.empty()) << "the copy is offered";
    EXPECT_TRUE(unanswered.front()) << "not to be written over while the question is up";
    EXPECT_FALSE(SafetyCopyUnanswered) << "answered";
    EXPECT_TRUE(Asked(file.string())) << "the question names the file";
    EXPECT_EQ(NoteLoaded(), k.copyOpened);
    EXPECT_EQ(ScoreGrid.Get(12, 23, 0).DegreeBit == 1, !k.copyOpened);
    EXPECT_EQ(CurrentFileName, k.copyOpened ? std::string() : file.string());
    EXPECT_EQ(Settings.Int(si::ScoreModified), k.copyOpened ? 1 : 0);
  }
}

// Copies of the program running at once: each keeps its own safety copy,
// one started beside a running one is told of no crash (the settings
// file's running flag is every copy's), and after a copy crashed the next
// start offers that copy's work, whichever place it had. Another copy is
// played here by a lock and a running mark of the test's own.
TEST_F(StartupTest, EachRunningCopyKeepsItsOwnSafetyCopyAndTheNextStartOffersACrashedOnes) {
  constexpr std::uint8_t kFirstCopysNote = 4, kSecondCopysNote = 16;
  StartupHooks.LoadSettingsFile = [] {
    Settings[si::SessionRunning] = 1;
    Settings[si::SafetyOff] = 0;
  };
  auto runOtherCopyIn = [this](FileLock& lock, const char* stem, std::uint8_t note) {
    ASSERT_EQ(lock.TryLock(Data() / (std::string(stem) + ".lock")), FileLock::Result::Taken);
    ASSERT_TRUE(WriteFileAtomic(Data() / (std::string(stem) + ".running"), ""));
    WriteScore(Data() / (std::string(stem) + ".mus"), note);
  };
  auto start = [this] {
    steps_.clear();
    dialogs::ClearAsked();
    EXPECT_EQ(Start(), StartOutcome::Running);
  };

  // A copy runs and has written its safety copy; this one starts beside it.
  FileLock first;
  runOtherCopyIn(first, "temp", kFirstCopysNote);
  start();
  EXPECT_TRUE(dialogs::Asked().empty()) << "no crash to tell of: " << dialogs::Asked()[0].text;
  EXPECT_EQ(steps_.back(), "wizard");
  EXPECT_EQ(SafetyCopyPath(), Data() / "temp2.mus") << "a safety copy of its own";
  EndRunNormally();
  EXPECT_FALSE(fs::exists(Data() / "temp2.running")) << "a normal end takes its running mark away";

  // The first copy crashes (the system drops its lock): the next start
  // offers its work and takes its place.
  first.Release();
  start();
  EXPECT_TRUE(Asked("很高兴又见到您，上次您没有正常退出，这是我为您保留的文件。"));
  EXPECT_TRUE(NoteLoaded(kFirstCopysNote));
  EXPECT_EQ(SafetyCopyPath(), Data() / "temp.mus");

  // While this run holds the first place, a copy in the second crashes;
  // this run ends normally; the next start offers the second copy's work.
  FileLock second;
  runOtherCopyIn(second, "temp2", kSecondCopysNote);
  second.Release();
  EndRunNormally();
  start();
  EXPECT_TRUE(Asked("上次您没有正常退出"));
  EXPECT_TRUE(NoteLoaded(kSecondCopysNote));
  EXPECT_EQ(SafetyCopyPath(), Data() / "temp2.mus");
  EndRunNormally();

  // With the safety copy off nothing is offered: the first free place is taken.
  runOtherCopyIn(second, "temp2", kSecondCopysNote);
  second.Release();
  StartupHooks.LoadSettingsFile = [] {
    Settings[si::SessionRunning] = 1;
    Settings[si::SafetyOff] = 1;
  };
  start();
  EXPECT_FALSE(Asked("上次您没有正常退出"));
  EXPECT_EQ(steps_.back(), "wizard");
  EXPECT_EQ(SafetyCopyPath(), Data() / "temp.mus");
  EndRunNormally();
}

// A copy killed before its first safety copy left no work: the copy in
// its place is an earlier run's, which ended normally, and the next start
// offers nothing. A copy killed after one is offered that work, also where
// another copy lives on beside it and where it had itself reopened a
// crashed copy's work. Each case starts in a fresh folder.
TEST_F(StartupTest, TheNextStartOffersOnlyWorkThatTheCrashedCopysOwnSafetyCopyHolds) {
  constexpr std::uint8_t kEarlier = 1, kCrashed = 4, kLiving = 16, kNone = 0;
  StartupHooks.LoadSettingsFile = [] {
    Settings[si::SessionRunning] = 1;
    Settings[si::SafetyOff] = 0;
  };
  struct Case {
    const char* what;
    std::uint8_t endedNormally;  // the copy of a run before, which ended normally
    std::uint8_t living;         // a copy running beside the crashed one
    std::uint8_t reopened;       // work of a crash before, which the crashed copy reopened
    std::uint8_t crashed;        // what the crashed copy's safety copy holds
    std::uint8_t offered;
  };
  for (const Case& k : {
           Case{"killed before its first copy, an earlier run's copy left", kEarlier, kNone, kNone, kNone, kNone},
           Case{"killed before its first copy, no earlier copy", kNone, kNone, kNone, kNone, kNone},
           Case{"killed after its first copy", kEarlier, kNone, kNone, kCrashed, kCrashed},
           Case{"killed before its first copy beside a living copy", kEarlier, kLiving, kNone, kNone, kNone},
           Case{"killed after its first copy beside a living copy", kEarlier, kLiving, kNone, kCrashed, kCrashed},
           Case{"killed before its first copy, with reopened work", kNone, kNone, kEarlier, kNone, kEarlier},
       }) {
    SCOPED_TRACE(k.what);
    fs::remove_all(Data());
    fs::create_directories(Data());
    if (k.endedNormally != kNone) {
      OtherCopy earlier(k.endedNormally);
      ASSERT_TRUE(earlier.Ready());
      earlier.EndNormally();
    }
    if (k.reopened != kNone) {
      OtherCopy earlier(k.reopened);
      ASSERT_TRUE(earlier.Ready());
      earlier.Kill();
    }
    std::unique_ptr<OtherCopy> living;
    std::string livingCopy;
    if (k.living != kNone) {
      living = std::make_unique<OtherCopy>(k.living);
      ASSERT_TRUE(living->Ready());
      ASSERT_TRUE(ReadWholeFile(Data() / "temp.mus", livingCopy));
    }
    {
      OtherCopy crashed(k.crashed);
      ASSERT_TRUE(crashed.Ready());
      crashed.Kill();
    }
    steps_.clear();
    dialogs::ClearAsked();
    ASSERT_EQ(Start(), StartOutcome::Running);
    if (k.offered == kNone) {
      EXPECT_TRUE(dialogs::Asked().empty()) << dialogs::Asked()[0].text;
      EXPECT_EQ(steps_.back(), "wizard");
    } else {
      EXPECT_TRUE(Asked("很高兴又见到您，上次您没有正常退出，这是我为您保留的文件。"));
      EXPECT_TRUE(NoteLoaded(k.offered));
    }
    if (living) {
      EXPECT_EQ(SafetyCopyPath(), Data() / "temp2.mus") << "the living copy's place is its own";
      std::string copy;
      EXPECT_TRUE(ReadWholeFile(Data() / "temp.mus", copy));
      EXPECT_EQ(copy, livingCopy);
    }
    EndRunNormally();
  }
}

// A lock this run cannot open is no place for it, nor the end of its own
// place: it takes the next place whose lock it can hold, as every copy
// does, and a copy started beside a living one is told of no crash. When
// the living copy is killed, its work is offered.
TEST_F(StartupTest, ALockThatCannotBeOpenedIsPassedOverAndALivingCopysWorkIsNeverOffered) {
  constexpr std::uint8_t kLiving = 16;
  StartupHooks.LoadSettingsFile = [] {
    Settings[si::SessionRunning] = 1;
    Settings[si::SafetyOff] = 0;
  };
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> spoil;
  };
  for (const Case& k : {Case{"a dangling link", [](const fs::path& lock) { fs::create_symlink("/nonexistent/lock", lock); }},
                        Case{"a folder", [](const fs::path& lock) { fs::create_directory(lock); }}}) {
    SCOPED_TRACE(k.what);
    fs::remove_all(Data());
    fs::create_directories(Data());
    k.spoil(Data() / "temp.lock");
    OtherCopy living(kLiving);
    ASSERT_TRUE(living.Ready());

    steps_.clear();
    dialogs::ClearAsked();
    ASSERT_EQ(Start(), StartOutcome::Running);
    EXPECT_TRUE(dialogs::Asked().empty()) << dialogs::Asked()[0].text;
    EXPECT_EQ(steps_.back(), "wizard");
    EXPECT_EQ(SafetyCopyPath(), Data() / "temp3.mus") << "the place after the living copy's";
    EndRunNormally();

    living.Kill();
    dialogs::ClearAsked();
    ASSERT_EQ(Start(), StartOutcome::Running);
    EXPECT_TRUE(Asked("很高兴又见到您，上次您没有正常退出，这是我为您保留的文件。"));
    EXPECT_TRUE(NoteLoaded(kLiving));
    EXPECT_EQ(SafetyCopyPath(), Data() / "temp2.mus");
    EndRunNormally();
  }
}

TEST_F(StartupTest, TheCommandLineFileIsOpenedAsGiven) {
  fs::create_directories(dir_ / "my songs");
  WriteScore(dir_ / "my songs" / "a b.mjp");
  WriteScore(dir_ / "x.mjp");
  const fs::path cwd = fs::current_path();
  fs::current_path(dir_);
  struct Case {
    std::string commandLine;
    std::string opened;
  };
  for (const Case& k : {Case{(dir_ / "x.mjp").string(), (dir_ / "x.mjp").string()},
                        Case{"x.mjp", "x.mjp"},
                        Case{"\"" + (dir_ / "my songs" / "a b.mjp").string() + "\"",
                             (dir_ / "my songs" / "a b.mjp").string()}}) {
    steps_.clear();
    ASSERT_EQ(Start(k.commandLine), StartOutcome::Running);
    EXPECT_EQ(CurrentFileName, k.opened) << k.commandLine;
    EXPECT_TRUE(NoteLoaded()) << k.commandLine;
    EXPECT_NE(steps_.back(), "wizard");
  }
  fs::current_path(cwd);
}

TEST_F(StartupTest, TheFileTypesAreRegisteredOnceAndAFailureDoesNotStopTheStart) {
  ASSERT_EQ(Start(), StartOutcome::Running);
  std::string desktop, mime;
  ASSERT_TRUE(ReadWholeFile(Data() / "share" / "applications" / "lornum.desktop", desktop));
  ASSERT_TRUE(ReadWholeFile(Data() / "share" / "mime" / "packages" / "lornum.xml", mime));
  EXPECT_NE(desktop.find("Exec=\"" + (dir_ / "bin" / "Lornum").string() + "\" %f\n"), std::string::npos);
  EXPECT_NE(desktop.find("MimeType=application/x-lornum-score;"), std::string::npos);
  for (const char* glob : {"*.mjp", "*.mus", "*.mjw"}) EXPECT_NE(mime.find(glob), std::string::npos) << glob;
  EXPECT_TRUE(fs::exists(Data() / "config" / "lornum" / "icon2005j.mus"));

  fs::remove(Data() / "share" / "applications" / "lornum.desktop");
  ASSERT_EQ(Start(), StartOutcome::Running);
  EXPECT_FALSE(fs::exists(Data() / "share" / "applications" / "lornum.desktop")) << "the marker skips it";

  fs::remove_all(Data() / "config");
  fs::remove_all(Data() / "share");
  ASSERT_TRUE(WriteFileAtomic(Data() / "share", "a file where the folder should be"));
  dialogs::ClearAsked();
  EXPECT_EQ(Start(), StartOutcome::Running);
  EXPECT_TRUE(Asked("无法注册乐谱文件类型"));
  EXPECT_FALSE(fs::exists(Data() / "config" / "lornum" / "icon2005j.mus")) << "the next start tries again";
}

TEST_F(StartupTest, DesktopExecLinesQuoteEveryPath) {
  struct Case {
    const char* path;
    const char* exec;
  };
  for (const Case& k : {Case{"/opt/lor/Lornum", R"("/opt/lor/Lornum" %f)"},
                        Case{"/opt/my lor/Lornum", R"("/opt/my lor/Lornum" %f)"},
                        Case{"/opt/a\"b$c`d/L", R"("/opt/a\\"b\\$c\\`d/L" %f)"},
                        Case{"/opt/100%/a\\b", R"("/opt/100%%/a\\\\b" %f)"}})
    EXPECT_EQ(DesktopExecLine(k.path), k.exec) << k.path;
}

}  // namespace
}  // namespace lor
