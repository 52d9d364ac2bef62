/*
 * Builds the main window and holds the one pointer through which the program reaches it. The
 * constructor creates the picture, menus, tool rows, palettes and bottom bar, then connects them,
 * attaches the drawing surfaces and loads the form. Actions are filed by name in menus_ and
 * buttons_, so other code finds them through Menu and ToolButton. Tool buttons send ToolbarKey
 * with their key and bar number. The layout methods move the picture, its scroll bars and the
 * entry toolbar together, since each depends on the others' places.
 */
#include "mainwin/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <exception>
#include <optional>

#include "core/Helpers.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "core/ToolState.h"
#include "edit/ToolbarButtons.h"
#include "edit/ToolbarCommand.h"
#include "mainwin/LyricBox.h"
#include "mainwin/MainWindowLayout.h"
#include "mainwin/MainWindowHooks.h"
#include "mainwin/MenuTree.h"
#include "mainwin/ToolRows.h"
#include "mainwin/ToolbarIcons.h"
#include "mainwin/export/MidiExportTextsWindow.h"
#include "mainwin/files/RecentFiles.h"
#include "mainwin/keys/Shortcuts.h"
#include "mainwin/palette/SymbolPalette.h"
#include "mainwin/ApplyMainWindowTexts.h"
#include "mainwin/ButtonsOnFirstShow.h"
#include "mainwin/DeferredIcon.h"
#include "texts/MainWindowTexts.h"
#include "platform/GlyphNames.h"
#include "platform/qt/QtSurface.h"
#include "render/Coordinates.h"
#include "render/GlyphAtlas.h"
#include "render/RedrawPage.h"

namespace lor {

namespace {

// Three rows of 28 pixels put the top of the score at 84.
constexpr int kToolRowHeight = 28;
constexpr int kToolRows = 3;
constexpr int kPaletteWidth = 24;     // 360 twips
constexpr int kScrollWidth = 18;      // 270 twips
constexpr int kBottomBarHeight = 19;  // 285 twips

// Glyphs of the common palette's first twenty buttons in Lorfontw1.
constexpr int kCommonPaletteGlyphs[20] = {57, 58, 59, 60, 61, 62, 63, 64, 65, 66,
                                          75, 76, 77, 80, 83, 84, 85, 86, 89, 110};

// Set by the constructor and cleared by the destructor, so it does not outlive the window it
// names.
MainWindow* theForm = nullptr;

}  // namespace

// Creates the window on first use. Closing only hides it, since delete-on-close is off;
// DestroyMainForm ends it.
MainWindow& MainForm() {
  if (theForm == nullptr) {
    theForm = new MainWindow();
    theForm->setAttribute(Qt::WA_DeleteOnClose, false);
  }
  return *theForm;
}

bool MainFormExists() { return theForm != nullptr; }

// Deleting a null pointer does nothing, so this may be called without a window.
void DestroyMainForm() {
  delete theForm;
  theForm = nullptr;
}

// The order matters: the Build methods create what the Connect methods look up, and the surfaces
// are attached before Form_Load.
MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), atlas_(std::make_unique<QtSurface>(1, 1)) {
  setObjectName("Form1");
  // Set before anything else is built, so that a MainForm() call made during construction finds
  // this window instead of creating another.
  theForm = this;
  InstallDialogHooks();
  resize(1024, 768);
  auto* area = new QWidget(this);
  area->setObjectName("FormArea");
  setCentralWidget(area);

  Pic0 = new PictureBox(area);
  Pic0->setObjectName("Pic0");
  Pic0->move(0, kToolRowHeight * kToolRows);
  VScroll1 = new QScrollBar(Qt::Vertical, area);
  VScroll1->setObjectName("VScroll1");
  VScroll1->setRange(0, 16);
  VScroll1->setPageStep(4);
  VScroll1->setGeometry(0, kToolRowHeight * kToolRows, kScrollWidth, 100);
  Label1 = new QLabel(QStringLiteral("V"), Pic0);
  Label1->setObjectName("Label1");
  Label1->hide();

  BuildMenus();
  BuildPopupMenu();
  BuildToolbars();
  BuildBottomBar();
  BuildLineWidgets();
  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  // This sets the interval only; the timer does not run yet.
  Timer1->setInterval(56);
  connect(Timer1, &QTimer::timeout, this, &MainWindow::Timer1_Timer);
  connect(VScroll1, &QScrollBar::valueChanged, this, &MainWindow::VScroll1_Change);
  ConnectMenus();
  ConnectMouse();
  FollowScreenScale();
  ConnectEntryControls();
  ConnectMidiExport(*this);
  // After every command of a menu or a toolbar, and the dialogs it showed,
  // the score has the keyboard again.
  for (const auto& [name, action] : menus_) connect(action, &QAction::triggered, this, &MainWindow::GiveScoreTheKeyboard);
  // Qt runs slots in the order they were connected, so the keyboard goes back to the score after
  // the command itself. An action added to either map later would not be covered by these loops.
  for (const auto& [key, action] : buttons_)
    connect(action, &QAction::triggered, this, &MainWindow::GiveScoreTheKeyboard);
  AttachRenderSurfaces();
  Form_Load();
}

MainWindow::~MainWindow() {
  // The surfaces are detached while Pic0 and atlas_ still exist; both go after this body ends.
  DetachRenderSurfaces();
  if (theForm == this) theForm = nullptr;
  // The palette object works on this window.
  DestroySymbolPaletteObject();
}

void MainWindow::ShowSymbolLibrary(bool western) { SymbolPaletteObject(*this).ShowSet(western); }

// Sizes are reported in twips, 15 to a pixel: a width of 1024 pixels gives 15360.
int MainWindow::ScaleWidth() const { return centralWidget()->width() * 15; }
int MainWindow::ScaleHeight() const { return centralWidget()->height() * 15; }
int MainWindow::OuterHeight() const { return frameGeometry().height() * 15; }

// Null for an unknown name. Callers that use the result unchecked rely on the name being in one of
// the menu trees.
QAction* MainWindow::Menu(const QString& name) const {
  const auto it = menus_.find(name);
  return it == menus_.end() ? nullptr : it->second;
}

QAction* MainWindow::ToolButton(const QString& key) const {
  const auto it = buttons_.find(key);
  return it == buttons_.end() ? nullptr : it->second;
}

// Adds the shortcut to a tip unless the text already names one or none exists. A button listed in
// kMenuOfButton takes the keys from its menu item, the rest from the number in their key, so "a33"
// asks for 33.
QString MainWindow::ToolTipWithShortcut(const QString& key, const QString& text) const {
  if (text.contains(QString::fromUtf8("快捷键"))) return text;
  // Buttons whose command is also a menu item with a Ctrl shortcut.
  static const std::map<QString, QString> kMenuOfButton = {
      {"a1", "m14"}, {"a2", "m12"}, {"a19", "kusjcu"}, {"a53", "undofh"}, {"a54", "redofh"}};
  QString keys;
  if (const auto menu = kMenuOfButton.find(key); menu != kMenuOfButton.end()) {
    // Read at the time of the call, so the item's shortcut must be set before the tip is made.
    if (const QAction* item = Menu(menu->second)) keys = item->shortcut().toString(QKeySequence::NativeText);
  } else {
    keys = QString::fromStdString(ToolShortcutKeyNames(key.mid(1).toInt()));
  }
  if (keys.isEmpty()) return text;
  return text.trimmed() + QString::fromUtf8("（快捷键 ") + keys + QString::fromUtf8("）");
}

// -1 stands both for an unknown key and for the keys of Toolbar2, which belong to no numbered bar.
int MainWindow::ToolbarIndexOf(const QString& key) const {
  const auto it = buttonToolbar_.find(key);
  return it == buttonToolbar_.end() ? -1 : it->second;
}

void MainWindow::BuildMenus() {
  // A std::function, because the lambda calls itself for the children of each node.
  std::function<void(QMenu*, const MenuNode&)> add = [&](QMenu* parent, const MenuNode& node) {
    const QString name = QString::fromUtf8(node.name);
    QAction* action = nullptr;
    // A top node has no parent and becomes a menu even without items; deeper down an empty node is
    // a plain item.
    if (node.items.empty() && parent != nullptr) {
      action = parent->addAction(QString::fromUtf8(node.designCaption ? node.designCaption : node.name));
    } else {
      QMenu* menu = parent != nullptr ? parent->addMenu(name) : menuBar()->addMenu(name);
      menu->setObjectName(name);
      action = menu->menuAction();
      for (const MenuNode& child : node.items) add(menu, child);
      if (node.designCaption != nullptr) action->setText(QString::fromUtf8(node.designCaption));
    }
    action->setObjectName(name);
    // Disabled as well as hidden, so that its shortcut cannot fire.
    if (node.hidden) {
      action->setVisible(false);
      action->setEnabled(false);
    }
    // Names must be unique: a second node of the same name would take the first one's place in the
    // map.
    menus_[name] = action;
  };
  for (const MenuNode& top : MainMenuTree()) add(nullptr, top);
  // Set here because BuildToolbars comes next and reads shortcuts for its tips.
  Menu("opennew")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
  Menu("m12")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  Menu("m14")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  Menu("精密打印")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  // setChecked shows nothing on an item that is not checkable, so each option that gets a mark has
  // to be listed here or in the loop below.
  for (const char* checkable :
       {"CCYF",       "bzdtj",      "ssyf",       "sbyf",       "yhwxj", "Xsys",      "aqbh",       "ashyygd",
        "gjsbsjd",    "zjqd",       "zddj",       "ZDTJ",       "SDTJ",  "BZS",       "LJSE",       "CLYC",
        "CLDC",       "YHSD",       "YHNC",       "yihh",       "bbsm",  "XSFM",      "ZDDD",       "CCBZ",
        "LXTS",       "ymqh",       "PTJS",       "KSJS",       "TZJS",  "DSBYY",     "DSBECZ",     "声部设置3",
        "DSBSCZ",     "声部设置5",  "声部设置6",  "声部设置7",  "JXBCZ", "声部设置9", "声部设置10", "声部设置11",
        "声部设置12", "声部设置13", "声部设置14", "声部设置15", "slczld"})
    Menu(QString::fromUtf8(checkable))->setCheckable(true);
  for (int i = 0; i < 10; ++i) Menu(QString("crsc1(%1)").arg(i))->setCheckable(true);
}

// The popup's items go into the same map as the main menu's, so Menu finds them too and their
// names may not clash.
void MainWindow::BuildPopupMenu() {
  const MenuNode& tree = PopupMenuTree();
  tccd_ = new QMenu(QString::fromUtf8(tree.designCaption), this);
  tccd_->setObjectName(QString::fromUtf8(tree.name));
  menus_[tccd_->objectName()] = tccd_->menuAction();
  std::function<void(QMenu*, const MenuNode&)> add = [&](QMenu* parent, const MenuNode& node) {
    const QString name = QString::fromUtf8(node.name);
    const QString caption = QString::fromUtf8(node.designCaption);
    QAction* action = nullptr;
    if (node.items.empty()) {
      action = parent->addAction(caption);
    } else {
      QMenu* menu = parent->addMenu(caption);
      menu->setObjectName(name);
      action = menu->menuAction();
      for (const MenuNode& child : node.items) add(menu, child);
    }
    action->setObjectName(name);
    menus_[name] = action;
  };
  for (const MenuNode& node : tree.items) add(tccd_, node);
}

QAction* MainWindow::AddToolButton(QToolBar* bar, int index, const QString& key, const QIcon& icon,
                                  const QString& tip) {
  // NewToolAction makes and registers the action without showing it; adding it to the bar makes
  // the button. The palettes use the first step alone to put off the second.
  QAction* action = NewToolAction(bar, index, key, icon, tip);
  bar->addAction(action);
  return action;
}

QAction* MainWindow::NewToolAction(QToolBar* bar, int index, const QString& key, const QIcon& icon,
                                   const QString& tip) {
  auto* action = new QAction(icon, tip, bar);
  action->setObjectName(key);
  action->setToolTip(tip);
  action->setCheckable(true);
  const std::optional<int> number = ToolbarKeyNumber(key.toStdString());
  // The command may delete its own button, for instance by rebuilding a bar. The QPointer then
  // turns null and the last step is skipped.
  connect(action, &QAction::triggered, this, [this, button = QPointer<QAction>(action), key, index, number] {
    emit ToolbarKey(key, index);
    // A click toggles the look by itself; a command key's button stays up.
    if (number && button) button->setChecked(ToolbarButtonPressed(*number));
  });
  // Registered even before the button is shown, so ToolButton finds palette buttons whose bar has
  // not been opened.
  buttons_[key] = action;
  buttonToolbar_[key] = index;
  return action;
}

// Fills bars 0 to 2 with the tool rows, 3 to 14 with symbol palettes and Toolbar2 with the keys of
// live entry. It needs the menus, since tips quote their shortcuts.
void MainWindow::BuildToolbars() {
  QWidget* area = centralWidget();
  std::map<QString, QString> tips;
  for (const KeyedText& entry : ToolButtonTips()) tips[QString::fromUtf8(entry.key)] = QString::fromUtf8(entry.text);
  // The second list is read later, so its text replaces the first list's for the same key.
  for (const KeyedText& entry : EditionToolTips()) tips[QString::fromUtf8(entry.key)] = QString::fromUtf8(entry.text);
  for (int row = 0; row < kToolRows; ++row) {
    auto* bar = new QToolBar(area);
    bar->setObjectName(QString("Toolbar1(%1)").arg(row));
    bar->setIconSize(QSize(22, 22));
    // The width of 1600 is a start value; resizeEvent fits the row to the window.
    bar->setGeometry(0, row * kToolRowHeight, 1600, kToolRowHeight);
    const QStringList keys =
        QString::fromUtf8(ToolRowKeys()[static_cast<std::size_t>(row)]).split(' ', Qt::SkipEmptyParts);
    for (const QString& key : keys) {
      if (key == "|") {
        bar->addSeparator();
        continue;
      }
      // A key without a tip shows its own name.
      const QString tip = tips.count(key) != 0 ? tips.at(key) : key;
      AddToolButton(bar, row, key, DeferredIcon([key] { return ToolRowIcon(key); }, QSize(22, 22)),
                    ToolTipWithShortcut(key, tip));
    }
    Toolbar1[static_cast<std::size_t>(row)] = bar;
  }
  for (int k = 3; k <= 14; ++k) {
    auto* bar = new QToolBar(area);
    bar->setObjectName(QString("Toolbar1(%1)").arg(k));
    bar->setOrientation(Qt::Vertical);
    bar->setIconSize(QSize(18, 18));
    bar->setStyleSheet(QStringLiteral("QToolButton { padding: 0px; margin: 0px; }"));
    bar->resize(kPaletteWidth, 20 * 26 + 8);
    // Each palette owns 20 keys in a row: bar 3 has a101 to a120, bar 4 a121 to a140 and bar 14
    // a321 to a340.
    const int firstKey = 101 + 20 * (k - 3);
    QList<QAction*> glyphs;
    for (int n = firstKey; n < firstKey + 20; ++n) {
      // Keys up to 120 look up their glyph in the table of Lorfontw1. Later ones count through
      // Lorfontw2: key 121 gives code 34, key 340 gives 253.
      const int font = n <= 120 ? 1 : 2;
      const int code = n <= 120 ? kCommonPaletteGlyphs[n - 101] : n - 87;
      const QString family = QString("Lorfontw%1").arg(font);
      const QString tip = QString::fromUtf8(std::string(PaletteGlyphName(font, code)).c_str());
      glyphs.append(NewToolAction(bar, k, QString("a%1").arg(n),
                                  DeferredIcon([family, code] { return GlyphIcon(family, code, 20); }, QSize(20, 20)),
                                  tip.isEmpty() ? QString("a%1").arg(n) : tip));
    }
    // The two palettes the window starts with get their buttons now, the
    // others when they first show.
    const bool shown = k == 3 || k == 4;
    if (shown)
      bar->addActions(glyphs);
    else
      AddActionsOnFirstShow(bar, glyphs);
    bar->setVisible(shown);
    Toolbar1[static_cast<std::size_t>(k)] = bar;
  }
  Toolbar2 = new QToolBar(area);
  Toolbar2->setObjectName("Toolbar2");
  Toolbar2->resize(700, kToolRowHeight);
  for (const char* key : {"暂停", "回头", "向后", "大回头", "大向后", "上一行", "下一行", "打开节拍器", "停止节拍器",
                          "输入音符间距方式"}) {
    const QString k = QString::fromUtf8(key);
    QAction* action = Toolbar2->addAction(k);
    action->setObjectName(k);
    // The index -1 keeps these keys out of ToolbarCommand, whose handler drops negative numbers.
    connect(action, &QAction::triggered, this, [this, k] { emit ToolbarKey(k, -1); });
    buttons_[k] = action;
    buttonToolbar_[k] = -1;
  }
  Toolbar2->hide();
  BuildEditionToolbars();
  BuildZoomBox();
}

void MainWindow::BuildBottomBar() {
  QWidget* area = centralWidget();
  Frame2 = new QWidget(area);
  Frame2->setObjectName("Frame2");
  Frame2->setGeometry(0, 0, 1600, kBottomBarHeight);
  TabStrip1 = new QTabBar(Frame2);
  TabStrip1->setObjectName("TabStrip1");
  for (int i = 0; i < 3; ++i) TabStrip1->addTab(QStringLiteral("Tab%1").arg(i + 1));
  TabStrip1->setGeometry(0, 0, 240, kBottomBarHeight);
  StatusBar1 = new QWidget(Frame2);
  StatusBar1->setObjectName("StatusBar1");
  StatusBar1->setGeometry(244, 0, 640, kBottomBarHeight);
  // Each panel starts where the one before it ends: 0, 170, 260, 350, 440 and 530. Together they
  // take 630 of the bar's 640 pixels.
  static const int kPanelWidths[6] = {170, 90, 90, 90, 90, 100};
  int x = 0;
  for (int i = 0; i < 6; ++i) {
    auto* panel = new QLabel(QStringLiteral("Panel%1").arg(i + 1), StatusBar1);
    panel->setObjectName(QString("StatusPanel%1").arg(i + 1));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setGeometry(x, 0, kPanelWidths[i], kBottomBarHeight);
    x += kPanelWidths[i];
    StatusPanels[static_cast<std::size_t>(i)] = panel;
  }
  StatusPanels[5]->setProperty("key", QStringLiteral("TOTALPAGE"));
  Slider1 = new QSlider(Qt::Horizontal, Frame2);
  Slider1->setObjectName("Slider1");
  // The slider counts quarters of the normal speed, so its start at 4 is single speed.
  Slider1->setRange(1, 16);
  Slider1->setValue(4);
  Slider1->setGeometry(888, 0, 100, kBottomBarHeight);
  Text2 = new QLineEdit(Frame2);
  Text2->setObjectName("Text2");
  Text2->setReadOnly(true);
  Text2->setGeometry(990, 0, 60, kBottomBarHeight);
  Text3 = new QLineEdit(QStringLiteral("1"), Frame2);
  Text3->setObjectName("Text3");
  Text3->setMaxLength(4);
  Text3->setGeometry(1052, 0, 40, kBottomBarHeight);
  HScroll1 = new QScrollBar(Qt::Horizontal, Frame2);
  HScroll1->setObjectName("HScroll1");
  HScroll1->setGeometry(1094, 0, 100, kBottomBarHeight);
  // The page fits the window until a zoom or a wide paper says otherwise.
  HScroll1->setRange(0, 0);
  // Connected after the start values are set, so building the bar does not set off the handlers.
  connect(Slider1, &QSlider::valueChanged, this, &MainWindow::Slider1_Change);
  connect(HScroll1, &QScrollBar::valueChanged, this, &MainWindow::FitScorePicture);
  // The range matters too, because FitScorePicture takes the picture's width from the maximum.
  connect(HScroll1, &QScrollBar::rangeChanged, this, &MainWindow::FitScorePicture);
}

// Widens the picture by the whole scroll range and shifts it left by the scrolled part, so at the
// maximum its right edge meets the window's. With a maximum of 0 and a window of 1024 pixels it is
// 1006 wide and starts at 0.
void MainWindow::FitScorePicture() {
  const int shown = centralWidget()->width() - kScrollWidth;
  Pic0->setGeometry(-HScroll1->value() * kScrollStepPixels, Pic0->y(),
                    shown + HScroll1->maximum() * kScrollStepPixels, Pic0->height());
}

void MainWindow::BuildLineWidgets() {
  for (int i = 0; i < 7; ++i) {
    // The boxes are children of the central area created after Pic0, so they lie above the picture
    // when shown.
    auto* box = new LyricBox(centralWidget());
    box->setObjectName(QString("Text1(%1)").arg(i));
    box->resize(600, 20);
    box->hide();
    Text1[static_cast<std::size_t>(i)] = box;
    // The first six row buttons sit on the picture, the seventh on the window.
    QWidget* parent = i < 6 ? static_cast<QWidget*>(Pic0) : centralWidget();
    auto* button = new QPushButton(QStringLiteral("行设置"), parent);
    button->setObjectName(QString("Command1(%1)").arg(i));
    button->resize(60, 20);
    button->hide();
    Command1[static_cast<std::size_t>(i)] = button;
  }
}

// The picture's height is set first; FitScorePicture then keeps that height and sets position and
// width.
void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  const int top = Pic0->y();
  // At least one pixel is kept, however low the window. A central area 740 high gives 740 - 84 -
  // 19 = 637.
  Pic0->resize(Pic0->width(), std::max(1, centralWidget()->height() - top - kBottomBarHeight));
  FitScorePicture();
  Frame2->resize(centralWidget()->width(), kBottomBarHeight);
  // A row wider than the window keeps its last buttons behind its
  // extension button.
  for (int row = 0; row < kToolRows; ++row)
    Toolbar1[static_cast<std::size_t>(row)]->resize(centralWidget()->width(), kToolRowHeight);
  try {
    LayoutMainWindow();
    RedrawPage(0);
  } catch (const std::exception&) {
    // A window too small for the layout keeps its old arrangement.
  }
}

void MainWindow::ShowEntryToolbar(bool shown) {
  // The row of live entry's cursor keys takes the top of the score's
  // place, and the score moves down by a row for it.
  if (Toolbar2->isHidden() != shown) return;
  const int row = kToolRowHeight;
  // Showing moves the score from 84 to 112 and the bar takes the freed strip at 84; hiding brings
  // the score back to 84.
  const int top = Pic0->y() + (shown ? row : -row);
  Toolbar2->setGeometry(0, shown ? Pic0->y() : top, 700, row);
  Toolbar2->setVisible(shown);
  Toolbar2->raise();
  Pic0->setGeometry(Pic0->x(), top, Pic0->width(), std::max(1, centralWidget()->height() - top - kBottomBarHeight));
  VScroll1->move(VScroll1->x(), top);
  try {
    LayoutMainWindow();
    RedrawPage(0);
  } catch (const std::exception&) {
    // A window too small for the layout keeps its old arrangement.
  }
}

void MainWindow::ShowRecentFiles() {
  for (int i = 0; i < 5; ++i) {
    // RecentFiles counts from 1 and the menu items from 0. An empty entry leaves its item's text
    // as it was.
    const std::string& entry = RecentFiles[static_cast<std::size_t>(i + 1)];
    if (entry.empty()) continue;
    Menu(QString("KSLQM(%1)").arg(i))->setText(QString::fromStdString(entry));
  }
}

// The maximum comes first, since a value above the old maximum would be cut. No signal is sent, so
// VScroll1_Change does not run and the caller must update FirstShownRow and the page itself.
void MainWindow::SetScoreScroll(int value, int max) {
  const QSignalBlocker quiet(VScroll1);
  VScroll1->setMaximum(max);
  VScroll1->setValue(value);
}

// PlaySpeed keeps the slider's quarters while the text shows the factor: 4 reads 1倍速 and 6 reads
// 1.5倍速.
void MainWindow::Slider1_Change() {
  PlaySpeed = Slider1->value();
  Text2->setText(QString::number(PlaySpeed / 4.0) + QStringLiteral("倍速"));
}

}  // namespace lor
