// The electronic keyboard window (FORMDZQ): its controls at their twip
// positions, its menus, and the routing of keys and mouse to the handlers.
#include "keyboard/KeyboardWindow.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegion>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <optional>

#include "core/Settings.h"
#include "dialogs/DialogPlacement.h"
#include "keyboard/KeyboardPlay.h"
#include "keyboard/PianoKeys.h"
#include "platform/qt/KeyMap.h"

namespace lor {

namespace {

// The window's measures are in twips; TwipsSize and TwipsRect turn them into widget geometry.
constexpr int kWidth = 11355;
constexpr int kKeysTop = 2130;
// Room for the whole length of the white keys below their top.
constexpr int kHeight = kKeysTop + 1545 + 120;
constexpr int kInitialBeatMs = 833;  // 60000 / 72, the tempo bar's design value

// One sound control: the object names of its bar and two labels, its left edge, its range and its
// page step. The row number in kBars is the control's KeyboardWindow::Bar value, so the rows and
// that enum must keep the same order.
struct BarDesign {
  const char* bar;
  const char* caption;
  const char* value;
  int left;
  int min;
  int max;
  int largeStep;
};
// In window order: HScroll0 .. HScroll5, HScroll11, HScroll6.
constexpr std::array<BarDesign, KeyboardWindow::kBarCount> kBars = {{
    {"HScroll0", "Label1(0)", "Label2(0)", 870, 0, 127, 1},
    {"HScroll1", "Label1(1)", "Label2(1)", 2040, -3, 3, 1},
    {"HScroll2", "Label1(2)", "Label2(2)", 3255, -12, 12, 1},
    {"HScroll3", "Label1(3)", "Label2(3)", 4440, 1, 4, 1},
    {"HScroll4", "Label1(4)", "Label2(4)", 5610, 1, 4, 1},
    {"HScroll5", "Label1(5)", "Label2(5)", 6795, 0, 127, 10},
    {"HScroll11", "Label1(11)", "Label2(6)", 7995, 20, 500, 10},
    {"HScroll6", "Label1(6)", "Label2(7)", 9165, 20, 127, 10},
}};

constexpr int kBlackKeyInset = 3;  // pixels on each side
// Left edges of the black keys. Black keys are numbered after all the white ones, so entry n
// belongs to piano key kWhiteKeyCount + n.
constexpr std::array<int, 22> kBlackKeyLefts = {720,  1050, 1380, 2010, 2340, 3000, 3330, 3660,
                                                4320, 4650, 5310, 5640, 5970, 6645, 6975, 7650,
                                                7980, 8310, 8970, 9300, 9930, 10260};

// The pressed colour also shows on a key put down by setDown, which is how keys played from the
// computer keyboard light up.
const char* const kWhiteKeyStyle =
    "QPushButton { background: white; border: 1px solid #404040; }"
    "QPushButton:pressed { background: #b0b0b0; }"
    "QPushButton:disabled { background: #e8e8e8; }";
const char* const kBlackKeyStyle =
    "QPushButton { background: black; border: 1px solid #606060; }"
    "QPushButton:pressed { background: #707070; }"
    "QPushButton:disabled { background: #505050; }";

// Holds the one loaded window: the constructor enters it, the destructor takes it out.
KeyboardWindow*& Loaded() {
  static KeyboardWindow* window = nullptr;
  return window;
}

}  // namespace

KeyboardWindow* LoadedKeyboardWindow() { return Loaded(); }

// The order matters. BuildControls places the menu bar that BuildMenus made, and ConnectControls
// needs both the widgets and the menu entries. The window is entered in Loaded() before Form_Load,
// so code called from there can already find it, and the bars are connected by then, so a value
// that Form_Load changes reaches Bar_Change.
KeyboardWindow::KeyboardWindow(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FORMDZQ"));
  MakeFixedDialog(*this);
  BuildMenus();
  BuildControls();
  ConnectControls();
  Loaded() = this;
  Form_Load();
  // The beat runs whenever the window is loaded, shown or hidden.
  Timer1->start();
}

KeyboardWindow::~KeyboardWindow() {
  // Clears the pointer only while it still names this window, so a window built later stays
  // registered.
  if (Loaded() == this) Loaded() = nullptr;
}

void KeyboardWindow::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setMenuBar(menuBar_);
  auto* face = new QWidget(this);
  face->setObjectName(QStringLiteral("face"));
  face->setFixedSize(TwipsSize(kWidth, kHeight));
  face->setAutoFillBackground(true);
  layout->addWidget(face);
  // The dialog takes its size from the layout, the fixed face plus the menu bar, and the user
  // cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  for (int b = 0; b < kBarCount; ++b) {
    const BarDesign& d = kBars[static_cast<std::size_t>(b)];
    auto* caption = new QLabel(face);
    caption->setObjectName(QString::fromUtf8(d.caption));
    caption->setGeometry(TwipsRect(d.left, 120, 780, 240));
    auto* value = new QLabel(face);
    value->setObjectName(QString::fromUtf8(d.value));
    value->setGeometry(TwipsRect(d.left + 780, 120, 390, 240));
    value->setAutoFillBackground(true);
    auto* bar = new QScrollBar(Qt::Horizontal, face);
    bar->setObjectName(QString::fromUtf8(d.bar));
    bar->setGeometry(TwipsRect(d.left, 360, 1150, 255));
    // A new bar stands at 0, and setRange moves it to the nearest end when 0 lies outside: Volume,
    // with 20 to 127, starts at 20.
    bar->setRange(d.min, d.max);
    bar->setPageStep(d.largeStep);
    // Neither bars, buttons nor piano keys take the focus. Otherwise an arrow key would move a
    // bar, or the space bar click a button, and the key press would not reach the window as a
    // note.
    bar->setFocusPolicy(Qt::NoFocus);
    CaptionLabels[static_cast<std::size_t>(b)] = caption;
    ValueLabels[static_cast<std::size_t>(b)] = value;
    Bars[static_cast<std::size_t>(b)] = bar;
  }
  // The design values: the program bar at 0, the layout and metre bars at
  // their minimum, the tempo bar at 72.
  Bars[Tempo]->setValue(72);

  const auto button = [face](const char* name, int left) {
    auto* b = new QPushButton(face);
    b->setObjectName(QString::fromUtf8(name));
    b->setGeometry(TwipsRect(left, 1140, 1200, 405));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
  };
  Command5 = button("Command5", 870);
  Command7 = button("Command7", 2370);
  Command1 = button("Command1", 3870);
  Command4 = button("Command4", 5370);
  Command2 = button("Command2", 6870);
  Command6 = button("Command6", 8370);
  Command9 = button("Command9", 9870);

  for (int i = 0; i < kPianoKeyCount; ++i) {
    auto* key = new QPushButton(face);
    key->setObjectName(QString("SSRibbon2(%1)").arg(i));
    key->setFocusPolicy(Qt::NoFocus);
    if (IsWhitePianoKey(i)) {
      // White keys are 345 wide but stand 330 apart, so neighbours overlap by 15 twips: key 0
      // spans 870 to 1215 and key 1 begins at 1200.
      key->setGeometry(TwipsRect(870 + 330 * i, kKeysTop, 345, 1545));
      key->setStyleSheet(QString::fromUtf8(kWhiteKeyStyle));
    } else {
      key->setGeometry(TwipsRect(kBlackKeyLefts[static_cast<std::size_t>(i - kWhiteKeyCount)], kKeysTop, 345, 825));
      key->setStyleSheet(QString::fromUtf8(kBlackKeyStyle));
      // A black key's place is as wide as a white key; it shows and takes
      // clicks a little narrower, so that neighbouring black keys stand
      // apart and the white key between them can be played.
      key->setMask(QRegion(kBlackKeyInset, 0, key->width() - 2 * kBlackKeyInset, key->height()));
    }
    SSRibbon2[static_cast<std::size_t>(i)] = key;
  }
  // The black keys lie over the white ones.
  for (int i = kWhiteKeyCount; i < kPianoKeyCount; ++i) SSRibbon2[static_cast<std::size_t>(i)]->raise();

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(kInitialBeatMs);
}

// The name serves as first text, object name and key in menus_, so Menu(name) finds the item
// whatever text it shows later. The action is returned so that the caller can add a shortcut or a
// check mark.
QAction* KeyboardWindow::AddItem(QMenu* menu, const char* name) {
  QAction* action = menu->addAction(QString::fromUtf8(name));
  action->setObjectName(QString::fromUtf8(name));
  menus_[name] = action;
  return action;
}

void KeyboardWindow::BuildMenus() {
  menuBar_ = new QMenuBar(this);
  // Without a parent the menu goes on the menu bar. Its own action is entered in menus_ too, so
  // Menu() also finds the submenus.
  const auto sub = [this](QMenu* parent, const char* name) {
    QMenu* menu = parent != nullptr ? parent->addMenu(QString::fromUtf8(name)) : menuBar_->addMenu(QString::fromUtf8(name));
    menu->setObjectName(QString::fromUtf8(name));
    menu->menuAction()->setObjectName(QString::fromUtf8(name));
    menus_[name] = menu->menuAction();
    return menu;
  };
  QMenu* a1 = sub(nullptr, "A1");
  AddItem(a1, "CXJL")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
  AddItem(a1, "HYJQ")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  AddItem(a1, "GQCP")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  AddItem(a1, "CXWJDZQ");
  AddItem(a1, "ZHWXP")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  a1->addSeparator();
  QMenu* recent = sub(a1, "zjqmdzq");
  for (int i = 0; i < 5; ++i) {
    // Gives "kbdzq(0)" to "kbdzq(4)"; ConnectControls builds the same strings to find these items.
    const std::string name = "kbdzq(" + std::to_string(i) + ")";
    QAction* item = recent->addAction(QString::fromStdString(name));
    item->setObjectName(QString::fromStdString(name));
    menus_[name] = item;
  }
  a1->addSeparator();
  AddItem(a1, "TCXTDZQ");

  QMenu* a2 = sub(nullptr, "A2");
  AddItem(a2, "ZDYJP")->setCheckable(true);
  AddItem(a2, "zdycp2");
  AddItem(a2, "zdycp");
  a2->addSeparator();
  QMenu* advanced = sub(a2, "xxtssz");
  for (int i = 0; i < 4; ++i) {
    const std::string name = "BZSZ(" + std::to_string(i) + ")";
    QAction* item = advanced->addAction(QString::fromStdString(name));
    item->setObjectName(QString::fromStdString(name));
    menus_[name] = item;
  }
  AddItem(a2, "YZSBZLD")->setCheckable(true);
  QMenu* mode = sub(a2, "YZFS");
  AddItem(mode, "FS0")->setCheckable(true);
  AddItem(mode, "FS1")->setCheckable(true);
  a2->addSeparator();
  AddItem(a2, "YDyd");
  AddItem(a2, "BCSZ")->setCheckable(true);
  AddItem(a2, "BZXX");
}

QAction* KeyboardWindow::Menu(const std::string& name) const {
  // A plain index would insert an empty entry for an unknown name; find leaves the map as it is.
  const auto it = menus_.find(name);
  return it == menus_.end() ? nullptr : it->second;
}

void KeyboardWindow::ConnectControls() {
  for (int b = 0; b < kBarCount; ++b) {
    // The index is captured by value, since the connection outlives the loop.
    connect(Bars[static_cast<std::size_t>(b)], &QScrollBar::valueChanged, this,
            [this, b] { Bar_Change(static_cast<Bar>(b)); });
    // A QLabel has no click signal, so the window watches the captions' events through its
    // eventFilter.
    CaptionLabels[static_cast<std::size_t>(b)]->installEventFilter(this);
  }
  for (int i = 0; i < kPianoKeyCount; ++i) {
    QPushButton* key = SSRibbon2[static_cast<std::size_t>(i)];
    // Uses pressed and not clicked, so the note sounds when the mouse button goes down and not
    // when it comes up.
    connect(key, &QPushButton::pressed, this, [i] { PianoKeyPressed(i); });
    // In learn mode the clicked key stays down, showing which key learns.
    connect(key, &QPushButton::released, this, [key] {
      if (Settings.Int(si::KeyLearnMode) == 1) key->setDown(true);
    });
  }
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
  connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
  connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
  connect(Command1, &QPushButton::clicked, this, [this] { GQCP_Click(); });
  connect(Command4, &QPushButton::clicked, this, [this] { HYJQ_Click(); });
  connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
  connect(Command9, &QPushButton::clicked, this, [this] { close(); });

  // Connects a menu item by its registered name and drops the checked flag that triggered carries.
  // The name must match one from BuildMenus exactly: an unknown one gives nullptr, and nothing is
  // connected.
  const auto on = [this](const std::string& name, std::function<void()> handler) {
    connect(Menu(name), &QAction::triggered, this, [handler] { handler(); });
  };
  on("CXJL", [this] { CXJL_Click(); });
  on("HYJQ", [this] { HYJQ_Click(); });
  on("GQCP", [this] { GQCP_Click(); });
  on("CXWJDZQ", [this] { CXWJDZQ_Click(); });
  on("ZHWXP", [this] { Command2_Click(); });
  for (int i = 0; i < 5; ++i) on("kbdzq(" + std::to_string(i) + ")", [this, i] { kbdzq_Click(i); });
  on("TCXTDZQ", [this] { close(); });
  on("ZDYJP", [this] { ZDYJP_Click(); });
  // The argument is the layout number that SaveKeyMapCommand takes, 3 or 4, not a menu index.
  on("zdycp2", [this] { SaveKeyMapCommand(3); });
  on("zdycp", [this] { SaveKeyMapCommand(4); });
  for (int i = 0; i < 4; ++i) on("BZSZ(" + std::to_string(i) + ")", [this, i] { BZSZ_Click(i); });
  on("YZSBZLD", [this] { YZSBZLD_Click(); });
  on("FS0", [this] { FS_Click(0); });
  on("FS1", [this] { FS_Click(1); });
  on("YDyd", [this] { YDyd_Click(); });
  on("BCSZ", [this] { BCSZ_Click(); });
  on("BZXX", [this] { BZXX_Click(); });
}

// A key of -1, the look's default, means there is nothing to show, so the handlers can pass their
// result on unchecked. setDown changes only the look: it emits no pressed signal, so a key shown
// down here does not sound a second time through PianoKeyPressed.
void KeyboardWindow::ShowKeyLook(const PianoKeyLook& look) {
  if (look.key < 0 || look.key >= kPianoKeyCount) return;
  SSRibbon2[static_cast<std::size_t>(look.key)]->setDown(look.down);
}

void KeyboardWindow::KeyEvent(const QKeyEvent& event) {
  // The stamp must be a named local that lives to the end of the function, because the handlers
  // called below read the event's time while it exists.
  const KeyEventStamp stamp(event.timestamp());
  const std::optional<KeyStroke> stroke = KeyStrokeOf(event);
  // A key without a KeyStroke is dropped here and reaches neither handler.
  if (!stroke) return;
  if (event.type() == QEvent::KeyPress)
    Form_KeyDown(stroke->keyCode, stroke->shift);
  else
    Form_KeyUp(stroke->keyCode, stroke->shift);
}

// Every key is the keyboard's, as the window previews them all.
void KeyboardWindow::keyPressEvent(QKeyEvent* event) {
  // The event goes through repeats_, which calls KeyEvent, and not to QDialog. The dialog's own
  // key handling therefore never runs, and Escape does not close the window from here.
  repeats_.Hand(*event);
  event->accept();
}

void KeyboardWindow::keyReleaseEvent(QKeyEvent* event) {
  repeats_.Hand(*event);
  event->accept();
}

void KeyboardWindow::changeEvent(QEvent* event) {
  // Qt sends ActivationChange on gaining as well as on losing activation; isActiveWindow picks out
  // the loss. From then on key releases go to another window, so notes still held would have no
  // end. The repeat filter is flushed first, then the keys still held are released.
  if (event->type() == QEvent::ActivationChange && !isActiveWindow()) {
    repeats_.Flush();
    ReleaseHeldKeys();
  }
  QDialog::changeEvent(event);
}

}  // namespace lor
