#include "mainwin/export/MidiExportTextsWindow.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "core/ProgramState.h"
#include "core/ScoreTables.h"
#include "dialogs/marksdialogs/StereoWindow.h"
#include "mainwin/MainWindow.h"
#include "mainwin/export/MeasuredTextBox.h"
#include "texts/WindowTexts.h"
#include "platform/EventLoop.h"
#include "playback/PlayCommands.h"
#include "playback/Player.h"

namespace lor {

namespace {

// The most each text holds: the copyright text's, the title's and the
// extra text's.
constexpr std::array<int, 3> kTextLimits = {100, 125, 125};
// The boxes' places are those of the window's design, in pixels.
constexpr std::array<int, 3> kBoxHeights = {62, 31, 57};
constexpr int kBoxWidth = 209;

}  // namespace

MidiExportTextsWindow::MidiExportTextsWindow(QWidget* parent) : QDialog(parent) {
  setObjectName("Formbanquan");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  auto* grid = new QGridLayout(this);
  // The title box stands first, as the user is asked for the name first.
  int line = 0;
  for (int i : {1, 0, 2}) {
    const auto k = static_cast<std::size_t>(i);
    Label1[k] = new QLabel(this);
    Label1[k]->setObjectName(QStringLiteral("Label1(%1)").arg(i));
    txtNote[k] = new MeasuredTextBox(kTextLimits[k], this);
    txtNote[k]->setObjectName(QStringLiteral("txtNote(%1)").arg(i));
    txtNote[k]->setText(QString::fromStdString(MidiExportInfo[k]));
    txtNote[k]->setFixedSize(kBoxWidth, kBoxHeights[k]);
    grid->addWidget(Label1[k], line++, 0, 1, 2);
    grid->addWidget(txtNote[k], line++, 0, 1, 2);
  }
  Command3 = new QPushButton(this);
  Command3->setObjectName("Command3");
  connect(Command3, &QPushButton::clicked, this, [this] { ShowStereoWindow(this); });
  grid->addWidget(Command3, line++, 0, 1, 2, Qt::AlignHCenter);
  Command1 = new QPushButton(this);
  Command1->setObjectName("Command1");
  Command1->setDefault(true);
  Command2 = new QPushButton(this);
  Command2->setObjectName("Command2");
  grid->addWidget(Command1, line, 0);
  grid->addWidget(Command2, line, 1);

  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

  ApplyTextsFormbanquan(*this);
  setFixedSize(sizeHint());
  txtNote[1]->setFocus();
  txtNote[1]->selectAll();
}

void MidiExportTextsWindow::Command1_Click() {
  for (std::size_t i = 0; i < txtNote.size(); ++i) {
    MidiExportInfo[i] = txtNote[i]->text().toStdString();
    PathVariants[kPathMidiExportInfo + i] = MidiExportInfo[i];
  }
  accept();
}

bool ShowMidiExportTextsWindow(MainWindow& form) {
  // The export compiles the score and walks its repeats itself; a paused
  // play must keep what it has compiled and taken.
  if (PlayerRunning() || PlaySessionOpen()) return false;
  {
    MidiExportTextsWindow dialog(&form);
    if (dialog.exec() != QDialog::Accepted) return false;
  }
  DoEvents();
  return form.DoneMIDI();
}

void ConnectMidiExport(MainWindow& form) {
  QAction* item = form.Menu("zhmidi");
  // Connected once, however often this is called: a second connection
  // would show the dialog twice.
  constexpr const char* kConnected = "lorMidiExportConnected";
  if (!item || item->property(kConnected).toBool()) return;
  item->setProperty(kConnected, true);
  QObject::connect(item, &QAction::triggered, &form, [&form] { ShowMidiExportTextsWindow(form); });
}

}  // namespace lor
