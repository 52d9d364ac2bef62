// The keyboard windows' fixture: a case starts with nothing of the case
// before it still on its way, whatever windows that case showed and closed.
#include <QEvent>
#include <QObject>

#include "tests/keyboard/KeyboardWindowFixture.h"

namespace lor::test {
namespace {

// One case of the fixture, set up and torn down as GoogleTest does.
class OneCase : public KeyboardWindowTest {
 public:
  using KeyboardWindowTest::CloseWindow;
  using KeyboardWindowTest::Open;
  using KeyboardWindowTest::SetUpTestSuite;
  template <class Body>
  void Run(Body body) {
    SetUp();
    ASSERT_FALSE(HasFatalFailure());
    body(*this);
    TearDown();
  }
  void TestBody() override {}
};

// Counts the activation changes a window hears.
class ActivationChanges : public QObject {
 public:
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::ActivationChange) ++count;
    return false;
  }
};

// The main window losing its activation in a case ends the keys held for
// entry there: an earlier case's window must not make it lose it.
TEST(KeyboardWindowFixture, ACaseHearsNoActivationOfTheWindowsOfTheCaseBefore) {
  struct Earlier {
    const char* what;
    bool closeWindow;  // else the fixture removes it
    bool play;
  };
  const Earlier earlier[] = {
      {"the keyboard window shown over the active main window and closed", true, false},
      {"played, then closed", true, true},
      {"left open for the fixture to remove", false, true},
  };
  OneCase::SetUpTestSuite();
  for (const Earlier& e : earlier) {
    SCOPED_TRACE(e.what);
    OneCase first;
    first.Run([&e](OneCase& c) {
      MainForm().show();
      MainForm().activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&MainForm()));
      KeyboardWindow& w = c.Open();
      if (e.play) QTest::keyClick(&w, Qt::Key_1);
      if (e.closeWindow) c.CloseWindow();
    });
    OneCase next;
    next.Run([](OneCase&) {
      ActivationChanges heard;
      MainForm().installEventFilter(&heard);
      QApplication::processEvents();
      MainForm().removeEventFilter(&heard);
      EXPECT_EQ(heard.count, 0);
    });
  }
}

}  // namespace
}  // namespace lor::test
