#include "dialogs/titles/TitlesWindow.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "dialogs/DialogPlacement.h"
#include "texts/MessageTexts.h"
#include "texts/WindowTexts.h"
#include "render/RedrawPage.h"

namespace lor {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

TitlesWindow::TitlesWindow(QWidget* parent) : QDialog(parent) {
  setObjectName("Sezi2");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  auto* grid = new QGridLayout(this);
  for (std::size_t i = 0; i < Label1.size(); ++i) {
    Label1[i] = new QLabel(this);
    Label1[i]->setObjectName(QStringLiteral("Label1(%1)").arg(i));
  }
  // The title label keeps its design caption; the text module has none.
  Label1[2]->setText("曲名");
  Text1 = new QLineEdit(this);
  Text1->setObjectName("Text1");
  Text1->setText("作曲：");
  Text2 = new QLineEdit(this);
  Text2->setObjectName("Text2");
  Text2->setText("作词：");
  Text3 = new QLineEdit(this);
  Text3->setObjectName("Text3");
  const std::array<QLineEdit*, 3> boxes = {Text1, Text2, Text3};
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const int line = static_cast<int>(i);
    grid->addWidget(Label1[i], line, 0);
    grid->addWidget(boxes[i], line, 1, 1, 2);
  }
  Command1 = new QPushButton(this);
  Command1->setObjectName("Command1");
  Command1->setDefault(true);
  Command2 = new QPushButton(this);
  Command2->setObjectName("Command2");
  grid->addWidget(Command1, 3, 1);
  grid->addWidget(Command2, 3, 2);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(2, 1);

  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

  ApplyTextsSezi2(*this);
  // 4185 x 3240 twips at 15 twips a pixel.
  setFixedSize(QSize(279, 216).expandedTo(sizeHint()));
  CentreOnScreen(*this);

  if (ComposerText.empty()) ComposerText = MessageTexts.MsgDefaultComposer;
  if (LyricistText.empty()) LyricistText = MessageTexts.MsgDefaultLyricist;
  Text1->setText(Q(ComposerText));
  Text2->setText(Q(LyricistText));
  Text3->setText(Q(ScoreTitle));
}

void TitlesWindow::Command1_Click() {
  const std::string composer = Text1->text().toStdString();
  const std::string lyricist = Text2->text().toStdString();
  const std::string title = Text3->text().toStdString();
  // The heading is saved with the score: a change must not be lost to a
  // close without the save question.
  if (composer != ComposerText || lyricist != LyricistText || title != ScoreTitle) Settings[si::ScoreModified] = 1;
  ComposerText = composer;
  LyricistText = lyricist;
  ScoreTitle = title;
  accept();
}

void TitlesWindow::done(int result) {
  QDialog::done(result);
  // A whole redraw rather than the heading alone: drawn over the page as it
  // is, a changed heading would stand on top of the old one.
  RedrawPage(0);
}

void ShowTitlesWindow(QWidget* parent) {
  TitlesWindow window(parent);
  window.exec();
}

}  // namespace lor
