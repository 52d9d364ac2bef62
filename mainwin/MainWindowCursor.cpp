// The entry cursor of keyboard entry: its toolbar, the arrow keys, the
// "V" mark, and the controls of the bottom bar that the window filters.
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>

#include "core/GridGrowth.h"
#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/Settings.h"
#include "dialogs/linestyle/LineSettingsDialog.h"
#include "edit/EditorState.h"
#include "edit/ToolbarCommand.h"
#include "mainwin/MainWindow.h"
#include "mainwin/keys/EntryCursorState.h"
#include "platform/Rounding.h"
#include "render/Coordinates.h"
#include "render/RedrawPage.h"
#include "render/VisibleRows.h"

namespace lor {

namespace {

constexpr int kVkBack = 8;
constexpr int kVkLeft = 37;
constexpr int kVkUp = 38;
constexpr int kVkRight = 39;
constexpr int kVkDown = 40;
constexpr int kVk1 = 49;
constexpr int kVk7 = 55;

// The note value of step input that the number keys 1..7 choose.
constexpr std::int32_t kStepInputValues[] = {1, 2, 3, 4, 8, 16, 32};

// The slot the "V" stands on.
constexpr double kEntryCursorSlot = 14;

// The grid row shown at a display row; -1 before the first one.
int ShownRow(int displayRow) { return displayRow < 0 ? -1 : GridRowOfDisplayRow(displayRow); }

}  // namespace

void MainWindow::ConnectEntryControls() {
  StatusPanels[5]->installEventFilter(this);
  connect(this, &MainWindow::ToolbarKey, this, [this](const QString& key, int index) {
    if (index >= 0) {
      ToolbarCommand(key.toStdString(), index);
    } else {
      光标控制(key.toStdString());
    }
  });

  // Holds the focus during keyboard entry, so the keys reach the window's
  // handlers and not a control. A hidden widget cannot take the focus.
  Slider2 = new QSlider(Qt::Horizontal, Frame2);
  Slider2->setObjectName("Slider2");
  Slider2->setGeometry(0, 0, 1, 1);
  Slider2->setFocusPolicy(Qt::StrongFocus);
  Slider2->installEventFilter(this);
  // The score holds the keyboard; a click on it takes the keys back.
  Pic0->setFocusPolicy(Qt::ClickFocus);
  Pic0->installEventFilter(this);

  static const char* const kTabKeys[] = {"打印乐曲", "屏幕设置", "排版效果"};
  for (int i = 0; i < TabStrip1->count() && i < 3; ++i) TabStrip1->setTabData(i, QString::fromUtf8(kTabKeys[i]));
  connect(TabStrip1, &QTabBar::tabBarClicked, this, [this](int index) {
    if (index < 0) return;
    TabStrip1->setCurrentIndex(index);
    TabStrip1_Click();
  });
  connect(Text3, &QLineEdit::textChanged, this, &MainWindow::Text3_Change);
  // The row buttons open the settings of the row beside them.
  for (int i = 0; i < static_cast<int>(Command1.size()); ++i)
    connect(Command1[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this, i] {
      ShowLineSettingsDialog(this, i);
      RedrawPage(0);
    });
}

void MainWindow::GiveScoreTheKeyboard() {
  QWidget* focus = QApplication::focusWidget();
  const bool bottomBar = focus != nullptr && focus != Slider2 && Frame2->isAncestorOf(focus);
  if (focus != nullptr && !bottomBar) return;
  if (isVisible()) Pic0->setFocus(Qt::OtherFocusReason);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == StatusPanels[5] && event->type() == QEvent::MouseButtonRelease) RemoveLast16Rows();
  if ((watched == Slider2 || watched == Pic0) &&
      (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
    // The slider's own keys would move it, and the picture would take Tab
    // to move the focus on; they are the window's keys, and taking them
    // here keeps them from reaching the window a second time.
    repeats_.Hand(static_cast<const QKeyEvent&>(*event));
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::光标控制(const std::string& key) {
  std::int32_t& column = KeyboardCursor.EntryCursorColumn;
  std::int32_t& row = KeyboardCursor.EntryCursorRow;
  if (column > EntryCursorMaxColumn) EntryCursorMaxColumn = column;
  if (key == "回头") {
    if (column >= FirstNoteColumn) --column;
    修正光标();
  } else if (key == "向后") {
    ++column;
    修正光标();
  } else if (key == "大回头") {
    column = -1;
  } else if (key == "大向后") {
    column = EntryCursorMaxColumn;
  } else if (key == "上一行") {
    if (row > 0) --row;
  } else if (key == "下一行") {
    ++row;
  } else if (key == "打开节拍器") {
    Settings[si::MetronomeOff] = 0;
  } else if (key == "停止节拍器") {
    Settings[si::MetronomeOff] = 1;
  } else if (key == "输入音符间距方式") {
    Settings.Toggle(si::NoteSpacingMode);
  }

  if (ShownRow(row) > Settings.Int(si::LastRow) && !GrowScoreBy16Rows()) {
    // The score cannot grow any further: the cursor stays on its last row.
    while (row > 0 && ShownRow(row) > Settings.Int(si::LastRow)) --row;
  }
  const int first = Settings.Int(si::FirstShownRow);
  if (first > row || row > first + VisibleRowCount() - 1) {
    Settings[si::FirstShownRow] = static_cast<float>(row);
    // The page is turned also when the bar already stands there, since
    // live entry moves the first shown row without the bar.
    if (VScroll1->value() == row) {
      VScroll1_Change();
    } else {
      VScroll1->setValue(row);
    }
  }
}

void MainWindow::修正光标() {
  std::int32_t& column = KeyboardCursor.EntryCursorColumn;
  std::int32_t& row = KeyboardCursor.EntryCursorRow;
  const int voices = VoiceCountNow() > 0 ? VoiceCountNow() : 1;
  const int voice = ShownRow(row) % voices;
  if (column < FirstNoteColumn) {
    for (int i = 1; i <= voices; ++i) {
      const int earlier = ShownRow(row - i);
      if (earlier < 0) {
        column = FirstNoteColumn + 1;
        break;
      }
      if (earlier % voices == voice) {
        row -= i;
        column = ColumnCount;
        break;
      }
    }
  }
  if (column > ColumnCount) {
    column = FirstNoteColumn + 1;
    for (int i = 1; i <= voices; ++i) {
      if (ShownRow(row + i) % voices == voice) {
        row += i;
        break;
      }
    }
  }
}

void MainWindow::MoveEntryCursorLabel() {
  const int row = KeyboardCursor.EntryCursorRow;
  const double x = ColumnToX(KeyboardCursor.EntryCursorColumn, ShownRow(row));
  const double y = SlotToY(kEntryCursorSlot, row);
  Label1->move(RoundHalfEven(x / 15.0), RoundHalfEven(y / 15.0));
}

void MainWindow::上下左右键动光标(int keyCode) {
  switch (keyCode) {
    case kVkLeft:
    case kVkBack: 光标控制("回头"); break;
    case kVkRight: 光标控制("向后"); break;
    case kVkUp: 光标控制("上一行"); break;
    case kVkDown: 光标控制("下一行"); break;
    default: break;
  }
  if (keyCode >= kVk1 && keyCode <= kVk7 && Settings.Int(si::MidiKeyboardEntry) == 1 && StepInputMode == 1)
    StepInputValue = kStepInputValues[keyCode - kVk1];
}

}  // namespace lor
