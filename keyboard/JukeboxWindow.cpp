// The jukebox window (快乐点歌台, Form2): its controls, loading, opening from
// the main window, the player's pump and closing.
#include "keyboard/JukeboxWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDrag>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>

#include "core/CoreHooks.h"
#include "core/MidiPorts.h"
#include "core/Settings.h"
#include "dialogs/DialogPlacement.h"
#include "keyboard/JukeboxDiscFiles.h"
#include "keyboard/JukeboxFolderList.h"
#include "keyboard/JukeboxMediaControl.h"
#include "keyboard/JukeboxPictures.h"
#include "keyboard/JukeboxRunState.h"
#include "texts/WindowTexts.h"
#include "platform/qt/KeyMap.h"

namespace lor {

namespace {

constexpr int kSongButtonWidth = 1095;
constexpr int kSongButtonHeight = 315;
// The first four lefts are 1380 twips apart and the last only 1350, so they cannot be computed
// from a single step.
constexpr int kSongColumnLeft[5] = {375, 1755, 3135, 4515, 5865};
constexpr int kSongRowTop = 840;
constexpr int kSongRowStep = 480;
constexpr int kStatusPollMs = 500;
// PicChange moves the pictures by height / (speed * 80) at each tick: at speed 1 a picture climbs
// its own height in 80 ticks, about 4.5 seconds, at speed 10 in 800 ticks, about 45 seconds.
constexpr int kSceneryStepMs = 56;
// The media type of a song button dragged with the right mouse button.
constexpr const char* kSongDragType = "application/x-lor-jukebox-song";

// The QPointer turns null by itself when the window is destroyed, so OpenJukebox then builds a new
// one.
QPointer<JukeboxWindow>& Instance() {
  static QPointer<JukeboxWindow> window;
  return window;
}

}  // namespace

// The controls must exist before the event filters and Form_Load, which use them. The repeating
// timers start last, after Form_Load has restored the scenery and the folder.
JukeboxWindow::JukeboxWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("Form2"));
  // Closing destroys the window, so whatever must reach the next opening has to live in JukeboxRun
  // or Settings.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  // ShowSceneryOnlyView has to lift this limit before it maximises the window, and sets it again
  // afterwards.
  setFixedSize(TwipsSize(kClientWidth, kClientHeight));
  setMouseTracking(true);
  BuildScenery();
  BuildSongButtons();
  BuildBar();
  BuildCornerControls();

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(kStatusPollMs);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
  Timer2 = new QTimer(this);
  Timer2->setObjectName(QStringLiteral("Timer2"));
  Timer2->setInterval(kSceneryStepMs);
  connect(Timer2, &QTimer::timeout, this, [this] {
    // The timer keeps running in the other scenery states; skipping the step leaves the boxes
    // where they are.
    if (Settings.Int(si::JukeboxSceneryState) == 1) PicChange();
  });
  // Single shot, because PumpPlayer gets a new delay from the player each time. It is set up
  // before Form_Load, whose call to PlayerChanged already pumps.
  pumpTimer_.setSingleShot(true);
  pumpTimer_.setTimerType(Qt::PreciseTimer);
  connect(&pumpTimer_, &QTimer::timeout, this, [this] { PumpPlayer(); });

  // Key preview: the window sees every key before the control that has the focus.
  installEventFilter(this);
  // findChildren goes down through all levels, so the buttons inside Picture2 are covered too. A
  // control created after this loop would miss the filter.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
  Form_Load();
  Timer1->start();
  Timer2->start();
}

JukeboxWindow::~JukeboxWindow() = default;

void JukeboxWindow::BuildSongButtons() {
  for (int i = 0; i < kSongButtons; ++i) {
    auto* button = new QPushButton(this);
    button->setObjectName(IndexedName("mnusounds", i));
    // Five buttons to a row: button 7 is in column 2 of row 1, so its left is 3135 and its top 840
    // + 480 = 1320.
    button->setGeometry(
        TwipsRect(kSongColumnLeft[i % 5], kSongRowTop + kSongRowStep * (i / 5), kSongButtonWidth, kSongButtonHeight));
    // A mouse click on a song leaves the focus where it was.
    button->setFocusPolicy(Qt::TabFocus);
    connect(button, &QPushButton::clicked, this, [this, i] { mnusounds_Click(i); });
    mnusounds[static_cast<std::size_t>(i)] = button;
  }
  SSCommand4 = new QPushButton(this);
  SSCommand4->setObjectName(QStringLiteral("SSCommand4"));
  SSCommand4->setGeometry(TwipsRect(2565, 285, 2205, 345));
  // Without this Qt sends the button no drag events, and eventFilter could not take a dropped
  // song.
  SSCommand4->setAcceptDrops(true);
  QFont signboard = SSCommand4->font();
  signboard.setBold(true);
  SSCommand4->setFont(signboard);
}

void JukeboxWindow::BuildBar() {
  Picture2 = new QWidget(this);
  Picture2->setObjectName(QStringLiteral("Picture2"));
  Picture2->setGeometry(TwipsRect(1700, 5730, 3990, 500));
  Picture2->setAutoFillBackground(true);
  QPalette black = Picture2->palette();
  black.setColor(QPalette::Window, Qt::black);
  Picture2->setPalette(black);
  MMControl1 = new JukeboxMediaControl(Picture2);
  MMControl1->setObjectName(QStringLiteral("MMControl1"));
  MMControl1->setGeometry(TwipsRect(0, 0, 2250, 495));
  // These handlers end with PlayerChanged, so the buttons and the pump follow the player's new
  // mode.
  MMControl1->OnPrevious = [this] {
    player_.Rewind();
    PlayerChanged();
  };
  MMControl1->OnPlay = [this] {
    // After a failed start PlayerChanged still runs, so the buttons show the mode the player is
    // really in.
    if (!player_.Play()) ShowPlayError(player_.File().string(), MsgJukeboxNoOutput);
    PlayerChanged();
  };
  // Pause and stop share one handler; the player is told the same by both.
  MMControl1->OnPause = MMControl1->OnStop = [this] {
    player_.Stop();
    PlayerChanged();
  };
  const auto barButton = [this](const char* name, int slot) {
    auto* button = new QPushButton(Picture2);
    button->setObjectName(QLatin1String(name));
    // The slots follow the control, which is 2250 wide: slot 3 starts at 2250 + 3 * 435 = 3555 and
    // ends at 3990, the width of Picture2.
    button->setGeometry(TwipsRect(2250 + 435 * slot, 0, 435, 495));
    QFont small = button->font();
    small.setPointSizeF(8);
    button->setFont(small);
    return button;
  };
  SSCommand5 = barButton("SSCommand5", 0);
  // Being checkable, the button has already flipped its checked state when SSCommand5_Click runs.
  SSCommand5->setCheckable(true);
  connect(SSCommand5, &QPushButton::clicked, this, [this] { SSCommand5_Click(); });
  SSCommand2 = barButton("SSCommand2", 1);
  SSCommand2->setIcon(JukeboxGlyphIcon(JukeboxGlyph::NextPage));
  connect(SSCommand2, &QPushButton::clicked, this, [this] { SSCommand2_Click(); });
  SSCommand3 = barButton("SSCommand3", 2);
  SSCommand3->setIcon(JukeboxGlyphIcon(JukeboxGlyph::NextSong));
  connect(SSCommand3, &QPushButton::clicked, this, [this] { SSCommand3_Click(); });
  SSCommand1 = barButton("SSCommand1", 3);
  connect(SSCommand1, &QPushButton::clicked, this, [this] { close(); });
}

void JukeboxWindow::BuildCornerControls() {
  Drive1 = new JukeboxDriveList(this);
  Drive1->setObjectName(QStringLiteral("Drive1"));
  Drive1->setGeometry(TwipsRect(30, 5475, 1590, 285));
  Drive1->OnChange = [this] { Drive1_Change(); };
  Dir1 = new JukeboxFolderList(this);
  Dir1->setObjectName(QStringLiteral("Dir1"));
  Dir1->setGeometry(TwipsRect(30, 5760, 1590, 930));
  Dir1->OnChange = [this] { Dir1_Change(); };
  Dir1->OnClick = [this] { Dir1_Click(); };

  VScroll1 = new QScrollBar(Qt::Vertical, this);
  VScroll1->setObjectName(QStringLiteral("VScroll1"));
  VScroll1->setGeometry(TwipsRect(6975, 5670, 315, 885));
  // One position for each disc, counted from 0. The range is set before the connection, so it
  // cannot run VScroll1_Change.
  VScroll1->setRange(0, kJukeboxDiscCount - 1);
  VScroll1->setPageStep(1);
  connect(VScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });
  SSPanel1 = new QLabel(this);
  SSPanel1->setObjectName(QStringLiteral("SSPanel1"));
  SSPanel1->setGeometry(TwipsRect(6285, 6330, 630, 255));
  SSPanel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  SSPanel1->setAlignment(Qt::AlignCenter);
  SSPanel1->setAutoFillBackground(true);
  SSPanel1->setText(QStringLiteral("Disc 0"));

  for (int i = 0; i < 2; ++i) {
    auto* icon = new QLabel(this);
    icon->setObjectName(i == 0 ? QStringLiteral("Image1") : QStringLiteral("Image2"));
    // Both icons fill the same rectangle, so Image2, made later, covers Image1 when both are
    // visible.
    icon->setGeometry(TwipsRect(6360, 5730, 480, 480));
    icon->setPixmap(JukeboxIconFrame(i));
    icon->setAcceptDrops(true);
    (i == 0 ? Image1 : Image2) = icon;
  }
  const int labelLeft[2] = {0, 6645};
  const int labelTop[2] = {15, 0};
  // Slow, then fast. Label1_Click goes by this index: 0 raises si::SignboardSpeed, which makes the
  // scenery's steps smaller.
  const char* const labelText[2] = {"慢", "快"};
  for (int i = 0; i < 2; ++i) {
    auto* label = new QLabel(QString::fromUtf8(labelText[i]), this);
    label->setObjectName(IndexedName("Label1", i));
    label->setGeometry(TwipsRect(labelLeft[i], labelTop[i], 630, 210));
    QFont font(QStringLiteral("宋体"));
    font.setPointSizeF(9.75);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: white;"));
    Label1[static_cast<std::size_t>(i)] = label;
  }
}

void JukeboxWindow::BuildScenery() {
  // Made first, so they lie under every other control.
  for (int i = 0; i < 2; ++i) {
    auto* box = new QLabel(this);
    box->setObjectName(IndexedName("Picture1", i));
    // Has no picture or size until LoadSceneryPicture succeeds, and is shown by ShowSceneryOrIcons
    // in scenery states 1 and 2.
    box->hide();
    Picture1[static_cast<std::size_t>(i)] = box;
  }
}

// Brings the new window to the state that JukeboxRun kept from the last one; while no folder has
// been listed, the working folder stands in.
void JukeboxWindow::Form_Load() {
  ApplyTextsForm2(*this);
  baseTitle_ = windowTitle();
  CentreOnScreen(*this);
  JukeboxRunState& run = JukeboxRun;
  const std::string folder = run.Folder.empty() ? QDir::currentPath().toStdString() : run.Folder;
  Drive1->SetDrive(run.Drive.empty() ? DriveOf(folder) : run.Drive);
  run.DiscFile = DiscFilePath(0);
  // The buttons show the folder: disc mode starts again with a disc choice.
  Settings[si::JukeboxDiscMode] = 0;
  SSPanel1->hide();
  Drive1->hide();
  VScroll1->hide();
  for (QLabel* label : Label1) label->hide();
  for (int i = 0; i < 2; ++i) {
    const JukeboxSceneryBox& box = run.SceneryBoxes[static_cast<std::size_t>(i)];
    // If the picture can no longer be read the box stays blank, but its place is restored all the
    // same.
    if (!box.Picture.empty()) LoadSceneryPicture(i, box.Picture);
    MoveSceneryBox(i, box.Left, box.Top);
  }
  ShowSceneryOrIcons();
  SSCommand5->setChecked(Settings.Int(si::JukeboxToggle) == 1);
  // Unlike SetDrive above, this runs the change handler, so it comes after disc mode has been
  // cleared.
  Dir1->SetPath(folder);
  PlayerChanged();
}

// To be called after anything that may change the player's mode. In loop mode ShowState gets false
// twice and the whole row is grey; otherwise an open song that is not playing gives true and
// false, so it can be played.
void JukeboxWindow::PlayerChanged() {
  const JukeboxMode mode = player_.Mode();
  const bool loop = Settings.Int(si::JukeboxToggle) == 1;
  // In loop mode the song belongs to the loop, not to the control.
  MMControl1->ShowState(!loop && mode != JukeboxMode::NothingOpen, !loop && mode == JukeboxMode::Playing);
  PumpPlayer();
}

// Lets the player do its work and sleeps for as long as it asks. A wait of 0 comes back as soon as
// the event loop is free; a negative one ends the chain until something pumps again.
void JukeboxWindow::PumpPlayer() {
  const int wait = player_.Pump();
  if (wait >= 0) {
    pumpTimer_.start(wait);
  } else {
    pumpTimer_.stop();
  }
}

void JukeboxWindow::Form_QueryUnload() {
  // The teardown runs once, even if a second close event arrives before the window is destroyed.
  if (closed_) return;
  closed_ = true;
  // The timers stop first, so no later tick reaches the closed player.
  Timer1->stop();
  Timer2->stop();
  pumpTimer_.stop();
  // The song of loop mode or of a click stops with silence.
  player_.Close();
  Settings[si::JukeboxSongOpen] = 0;
  // Reverses OpenJukebox, which closed the MIDI output and handed over the main window.
  OpenMidiOut();
  ReturnMainWindowFromJukebox();
  Settings[si::JukeboxPage] = 0;
  // The next Form_Load reads this for SSCommand5, so a new window starts with loop mode off.
  Settings[si::JukeboxToggle] = 0;
}

void JukeboxWindow::closeEvent(QCloseEvent* event) {
  Form_QueryUnload();
  event->accept();
}

void JukeboxWindow::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  // Qt reports pixels and Form_MouseMove takes twips. With mouse tracking on, this also runs while
  // no button is held.
  Form_MouseMove(at.x() * kTwipsPerPixel, at.y() * kTwipsPerPixel);
  QWidget::mouseMoveEvent(event);
}

void JukeboxWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintJukeboxBackground(painter, rect());
}

// Returning true keeps an event from the control it was meant for; everything else, key presses
// included, goes on to it.
bool JukeboxWindow::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      // A key a control leaves goes on to the window: count it once, where
      // it was first sent.
      QWidget* focus = QApplication::focusWidget();
      // With the focus on a song button, the press counts there; if it then moves up to the
      // window, the focus is still a child, so it is not counted again. Counted twice, a single 9
      // would bring JukeboxKeyTally to 114, the sum that stands for 9, 9.
      const bool firstStop = watched == focus || (watched == this && (!focus || !isAncestorOf(focus)));
      if (firstStop)
        if (const auto stroke = KeyStrokeOf(*static_cast<QKeyEvent*>(event))) Form_KeyDown(stroke->keyCode);
      break;
    }
    case QEvent::MouseButtonPress: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      for (int i = 0; i < kSongButtons; ++i) {
        // A left press passes through and ends as mnusounds_Click; any other mouse button starts a
        // drag.
        if (watched != mnusounds[static_cast<std::size_t>(i)] || mouse->button() == Qt::LeftButton) continue;
        StartDrag(i);
        return true;
      }
      // The filter runs before the bar handles the press, so this is the old value. An arrow that
      // moves it from 3 to 4 is released at 4, and only valueChanged runs the handler.
      if (watched == VScroll1) VScroll1->setProperty("pressedAt", VScroll1->value());
      break;
    }
    case QEvent::MouseButtonRelease: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (watched == SSCommand4 && SSCommand4->rect().contains(mouse->position().toPoint())) {
        if (mouse->button() == Qt::LeftButton) {
          // The release is swallowed below, so the button would stay pressed without this. A
          // release outside its rectangle is left to Qt.
          SSCommand4->setDown(false);
          SSCommand4_LeftClick();
        } else {
          SSCommand4_OtherClick();
        }
        return true;
      }
      for (int i = 0; i < 2; ++i)
        if (watched == Label1[static_cast<std::size_t>(i)] && mouse->button() == Qt::LeftButton) Label1_Click(i);
      // Choosing the disc the bar already shows is a click that changes nothing.
      if (watched == VScroll1 && VScroll1->property("pressedAt").toInt() == VScroll1->value()) VScroll1_Change();
      break;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
      // Qt delivers a drop only where the drag was accepted. The cast holds because the enter and
      // move events derive from QDropEvent.
      if ((watched == Image1 || watched == Image2 || watched == SSCommand4) &&
          static_cast<QDropEvent*>(event)->mimeData()->hasFormat(QLatin1String(kSongDragType))) {
        static_cast<QDropEvent*>(event)->acceptProposedAction();
        return true;
      }
      break;
    case QEvent::Drop:
      if (watched == Image1 || watched == Image2) {
        static_cast<QDropEvent*>(event)->acceptProposedAction();
        Image_DragDrop();
        return true;
      }
      if (watched == SSCommand4) {
        static_cast<QDropEvent*>(event)->acceptProposedAction();
        SSCommand4_DragDrop();
        return true;
      }
      break;
    default: break;
  }
  return QWidget::eventFilter(watched, event);
}

// Does nothing when BeginSongDrag refuses the button. exec returns only when the drag has ended.
void JukeboxWindow::StartDrag(int button) {
  if (!BeginSongDrag(button)) return;
  // Qt deletes the drag object afterwards, and the drag owns its mime data, so neither is freed
  // here.
  auto* drag = new QDrag(mnusounds[static_cast<std::size_t>(button)]);
  auto* data = new QMimeData;
  data->setData(QLatin1String(kSongDragType), QByteArray::number(button));
  drag->setMimeData(data);
  drag->setPixmap(JukeboxIconFrame(0));
  drag->exec(Qt::CopyAction | Qt::MoveAction);
}

// Keeps to one jukebox: a second call only brings the open window to the front, without handing
// over the main window or closing the MIDI output again.
void OpenJukebox() {
  QPointer<JukeboxWindow>& window = Instance();
  if (window) {
    window->raise();
    window->activateWindow();
    return;
  }
  window = new JukeboxWindow(nullptr);
  window->show();
  // After the jukebox shows, so that the program never has no window.
  HandMainWindowToJukebox();
  // Form_QueryUnload opens the output again.
  CloseMidiOut();
}

// Null while no jukebox exists, so callers must test the result.
JukeboxWindow* Jukebox() { return Instance().data(); }

// Lets code that knows only Hooks list the start folder, even before a jukebox window exists.
void InstallJukeboxHooks() { Hooks.JukeboxRefresh = ListStartFolder; }

}  // namespace lor
