/*
 * Lets the player drive the main window through callbacks, without holding a reference to that
 * window. Each callback looks the window up when it is called. Cursor positions live in the
 * window's Line1 entries, in twips; the callbacks change those entries first and then bring the
 * thin overlay widgets into line with them. Play state changes go to the buttons, the status text
 * and the window's timer together.
 */
#include "mainwin/PlayerWindowHooks.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "core/Settings.h"
#include "edit/ToolbarButtons.h"
#include "mainwin/MainWindow.h"
#include "mainwin/MainWindowLayout.h"
#include "mainwin/ToolRows.h"
#include "mainwin/ToolbarButtonIcons.h"
#include "playback/PlayerWindow.h"

namespace lor {

namespace {

constexpr double kTwipsPerPixel = 15.0;
constexpr int kLineThickness = 2;

// Rounds to the nearest pixel: 100 twips / 15 = 6.67 gives 7.
int Px(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }

// The buttons keep pictures, never words: while a piece plays the play
// button shows the stop square, while it is paused the pause button shows
// the play triangle (it resumes).
void SetButtonLook(MainWindow& form, const char* key, const QIcon& icon, const char* tooltip) {
  // A key without a button gives null here, and the call then changes nothing.
  QAction* button = form.ToolButton(QString::fromUtf8(key));
  if (button == nullptr) return;
  button->setToolTip(QString::fromUtf8(tooltip));
  button->setIcon(icon);
}

void SetLine(MainWindow& form, int line, const CursorLine& place) {
  QWidget& widget = CursorLineWidget(form, line);
  // The ends may come in either order, and a line of no length still gets one pixel. X1 = 1500 and
  // X2 = 300 give left 20 and width 80. Y2 is not used, so the stroke is always level.
  const int left = Px(std::min(place.X1, place.X2));
  const int width = std::max(1, Px(std::abs(place.X2 - place.X1)));
  widget.setGeometry(left, Px(place.Y1), width, kLineThickness);
  widget.setVisible(place.Visible);
  if (place.Visible) widget.raise();
}

template <typename F>
auto OnForm(F f) {
  // The window is looked up at each call, and a call made while there is none is dropped. The
  // wrapper returns nothing, so a hook that must give a value back cannot use it.
  return [f](auto... args) {
    if (MainFormExists()) f(MainForm(), args...);
  };
}

void SetAllVisible(MainWindow& form, bool visible) {
  for (CursorLine& line : form.Line1) line.Visible = visible;
  ShowCursorLineWidgets(form);
}

// Turns the page through the scroll bar, whose change handler redraws it;
// a scroll bar already there with the page elsewhere turns it directly.
void ScrollPageTo(MainWindow& form, int displayRow) {
  // Rows outside the scroll bar's range are pulled to its nearest end, so the comparisons below
  // use a value the bar can really take.
  const int row = std::clamp(displayRow, form.VScroll1->minimum(), form.VScroll1->maximum());
  if (form.VScroll1->value() != row) form.VScroll1->setValue(row);
  else if (Settings.Int(si::FirstShownRow) != row) form.VScroll1_Change();
  // Turning the page also resets the cursor lines, so the widgets are matched to Line1 again.
  ShowCursorLineWidgets(form);
}

}  // namespace

QWidget& CursorLineWidget(MainWindow& form, int line) {
  // The object name serves as the lookup key: a second call for the same line finds the widget
  // made by the first. Pic0 is the parent and deletes it.
  const QString name = QString("Line1(%1)").arg(line);
  if (auto* existing = form.Pic0->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly)) return *existing;
  auto* widget = new QWidget(form.Pic0);
  widget->setObjectName(name);
  // Without this the strokes would catch clicks and moves meant for the score picture beneath.
  widget->setAttribute(Qt::WA_TransparentForMouseEvents);
  widget->setAutoFillBackground(true);
  QPalette colours = widget->palette();
  colours.setColor(QPalette::Window, Qt::blue);
  widget->setPalette(colours);
  widget->hide();
  return *widget;
}

void ShowCursorLineWidgets(MainWindow& form) {
  for (int i = 0; i < static_cast<int>(form.Line1.size()); ++i) SetLine(form, i, form.Line1[static_cast<std::size_t>(i)]);
}

void ShowPlayState(MainWindow& form, PlayState state) {
  const bool idle = state == PlayState::Idle;
  const bool paused = state == PlayState::Paused;
  const QIcon play = ToolRowIcon(QStringLiteral("a3"));
  // Paused counts as not idle, so this button still offers to stop while the pause button beside
  // it offers to resume.
  SetButtonLook(form, "a3", idle ? play : StopPlayingIcon(), idle ? "演奏乐曲" : "停止演奏");
  SetButtonLook(form, "a5", paused ? play : ToolRowIcon(QStringLiteral("a5")), paused ? "继续演奏" : "暂停演奏");
  SetToolbarButtonEnabled(3, true);
  SetToolbarButtonEnabled(4, state != PlayState::Playing);
  SetToolbarButtonEnabled(5, !idle);
  SetToolbarButtonEnabled(6, paused);
  // Idle keeps the text that leaving the input lock has put there.
  if (state == PlayState::Playing) form.StatusPanels[0]->setText(QStringLiteral("系统信息：正在演奏"));
  if (paused) form.StatusPanels[0]->setText(QStringLiteral("系统信息：演奏暂停"));
  // The window's timer would compete with the player's own polling.
  if (state == PlayState::Playing) form.Timer1->stop();
  else form.Timer1->start();
}

void InstallPlayerWindowHooks() {
  PlayerWindow.SetCursorLineEnd = OnForm([](MainWindow& form, int line, double x) {
    // The player's line number is checked before it is cast to an unsigned index. Here one widget
    // is moved, not the whole set.
    if (line < 0 || line >= static_cast<int>(form.Line1.size())) return;
    CursorLine& place = form.Line1[static_cast<std::size_t>(line)];
    place.X2 = x;
    SetLine(form, line, place);
  });
  PlayerWindow.ResetCursorLines = OnForm([](MainWindow& form) {
    ResetCursorLines();
    ShowCursorLineWidgets(form);
  });
  PlayerWindow.ShowCursorLines = OnForm([](MainWindow& form) { SetAllVisible(form, true); });
  PlayerWindow.HideCursorLines = OnForm([](MainWindow& form) { SetAllVisible(form, false); });
  PlayerWindow.ScrollPageTo = OnForm([](MainWindow& form, int displayRow) { ScrollPageTo(form, displayRow); });
  // Written without OnForm because it returns a value; with no main window the start row is "1".
  PlayerWindow.StartRowText = [] { return MainFormExists() ? MainForm().Text3->text().toStdString() : std::string("1"); };
  PlayerWindow.ShowPlayState = OnForm([](MainWindow& form, PlayState state) { ShowPlayState(form, state); });
}

}  // namespace lor
