// The keyboard windows' fixture: a case starts with nothing of the case
// before it still on its way, whatever windows that case showed and closed.
#include <QEvent>
#include <QObject>

#include "tests/OneCase.h"
#include "tests/keyboard/KeyboardWindowFixture.h"

namespace lor::test {
namespace {

// A case of the fixture whose body opens and closes the keyboard window.
class KeyboardCase : public OneCase<KeyboardWindowTest> {
 public:
  using KeyboardWindowTest::CloseWindow;
  using KeyboardWindowTest::Open;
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
  KeyboardCase::SetUpSuite();
  for (const Earlier& e : earlier) {
    SCOPED_TRACE(e.what);
    KeyboardCase first;
    first.Run([&e, &first] {
      MainForm().show();
      MainForm().activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&MainForm()));
      KeyboardWindow& w = first.Open();
      if (e.play) QTest::keyClick(&w, Qt::Key_1);
      if (e.closeWindow) first.CloseWindow();
    });
    KeyboardCase next;
    next.Run([] {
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
