/*
 * Builds the new-score dialog and owns its single window between showings. Choices of template,
 * style and bars per line go into the score as they are clicked, while the title boxes are read
 * only by the OK handler. Finishing the dialog runs QueryUnload, which marks the window for
 * ShowNewScoreWizard to destroy once exec() returns; going to the voice dialog merely hides it, so
 * the next showing reuses it. The voice dialog and the layout centre are reached through hooks,
 * and a button whose hook is empty is disabled.
 */
#include "dialogs/wizard/NewScoreWizard.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <memory>

#include "dialogs/DialogPlacement.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "dialogs/layout/LayoutWindowHooks.h"
#include "dialogs/wizard/WizardStyles.h"
#include "dialogs/wizard/WizardTemplates.h"
#include "dialogs/wizard/WizardTitles.h"
#include "marks/MarksHooks.h"
#include "marks/VoiceLayout.h"
#include "platform/Dialogs.h"
#include "render/RedrawPage.h"

namespace lor {

namespace {

// Template captions by index, and the order they stand in from the top.
constexpr const char* kTemplateCaptions[6] = {"单谱表", "钢琴曲", "二声部乐曲", "领唱与合唱", "四部含打击乐", "三部-钢琴伴唱"};
constexpr int kTemplateOrder[6] = {0, 1, 5, 2, 3, 4};

std::unique_ptr<NewScoreWizard>& Instance() {
  static std::unique_ptr<NewScoreWizard> wizard;
  return wizard;
}

QString Utf8(const char* text) { return QString::fromUtf8(text); }

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption, QRect place) {
  auto* button = new QPushButton(Utf8(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(place);
  return button;
}

QLineEdit* MakeBox(QWidget* parent, const char* name, const char* text, int y) {
  auto* box = new QLineEdit(Utf8(text), parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setGeometry(190, y, 176, 22);
  return box;
}

QRadioButton* MakeStyleOption(QGroupBox* frame, const char* name, const char* caption, int x) {
  auto* option = new QRadioButton(Utf8(caption), frame);
  option->setObjectName(QString::fromLatin1(name));
  option->setGeometry(x, 22, 64, 20);
  option->setToolTip(Utf8(caption));
  return option;
}

}  // namespace

NewScoreWizard::NewScoreWizard(QWidget* parent) : QDialog(parent) {
  setObjectName(Utf8("向导"));
  setWindowTitle(Utf8("Lorvane向导"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(true);
  setFixedSize(378, 264);

  auto* templates = new QButtonGroup(this);
  for (int k = 0; k < 6; ++k) {
    // k is the place from the top, i the template's index: at k = 2 template 5 stands at y = 62,
    // and a click on it still calls Option1_Click(5).
    const int i = kTemplateOrder[k];
    auto* option = new QRadioButton(Utf8(kTemplateCaptions[i]), this);
    option->setObjectName(QStringLiteral("Option1(%1)").arg(i));
    option->setGeometry(36, 10 + 26 * k, 140, 22);
    templates->addButton(option, i);
    Option1[static_cast<std::size_t>(i)] = option;
    connect(option, &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
  }
  // setChecked() doesn't emit clicked(), so no template is applied here; Form_Load sets the
  // matching one-voice start.
  Option1[0]->setChecked(true);

  Label1 = new QLabel(Utf8("更多设定请详阅说明书"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(36, 172, 150, 18);

  // The two page styles, side by side with their names, inside the window.
  Frame1 = new QGroupBox(Utf8("排版风格"), this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  Frame1->setGeometry(30, 194, 150, 50);
  Option3 = MakeStyleOption(Frame1, "Option3", "风格1", 8);
  Option4 = MakeStyleOption(Frame1, "Option4", "风格2", 78);
  Option3->setChecked(true);
  connect(Option3, &QRadioButton::clicked, this, [this] { Option3_Click(); });
  connect(Option4, &QRadioButton::clicked, this, [this] { Option4_Click(); });

  Text4 = MakeBox(this, "Text4", kTitlePrompt, 10);
  Text1 = MakeBox(this, "Text1", "作曲:", 38);
  Text2 = MakeBox(this, "Text2", "作词:", 66);

  Combo1 = new QComboBox(this);
  Combo1->setObjectName(QStringLiteral("Combo1"));
  Combo1->setGeometry(190, 94, 176, 22);
  for (const char* entry : {"不自动添加(手动)", "一行三小节(4/4)", "一行四小节(3/4)", "一行六小节(2/4)"})
    Combo1->addItem(Utf8(entry));
  Combo1->setPlaceholderText(Utf8("小节线间隔(照旧)"));
  // No entry is selected at first, so the placeholder shows and BarsPerLine stays untouched until
  // the user picks one.
  Combo1->setCurrentIndex(-1);
  connect(Combo1, &QComboBox::activated, this, [this](int index) { Combo1_Click(index); });

  Command4 = MakeButton(this, "Command4", "选择纸张类型和版面要素", QRect(190, 126, 176, 26));
  Command1 = MakeButton(this, "Command1", "设定音色及节拍", QRect(190, 156, 176, 26));
  Command3 = MakeButton(this, "Command3", "调性设定", QRect(190, 186, 176, 26));
  OKButton = MakeButton(this, "OKButton", "确定", QRect(266, 226, 100, 28));
  OKButton->setDefault(true);
  connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
  connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
  EnableConnectedButtons();
}

void NewScoreWizard::Form_Load() {
  CentreOnScreen(*this);
  WizardLoadDefaults();
}

void NewScoreWizard::Option1_Click(int index) { ApplyWizardTemplate(index); }

void NewScoreWizard::Combo1_Click(int listIndex) { ApplyBarsPerLineChoice(listIndex); }

void NewScoreWizard::Option3_Click() {
  设置风格1();
  RedrawPage(0);
}

void NewScoreWizard::Option4_Click() {
  设置风格2();
  RedrawPage(0);
}

void NewScoreWizard::Command1_Click() {
  if (!MarksHooks.ShowVoiceDialog) return;
  // Hiding ends the modal showing; the voice dialog brings the window back.
  hide();
  // Must be 1 before ChangeVoiceCount runs, so that a voice dialog closed during that call finds
  // it in ReturnFromVoiceDialog.
  ReturnToWizard = 1;
  ChangeVoiceCount(Settings.Int(si::VoiceCount));
}

void NewScoreWizard::Command3_Click() { MsgBox(KeySignatureHint(), vbOKOnly); }

void NewScoreWizard::Command4_Click() {
  if (WizardHooks.ShowLayoutCentre) WizardHooks.ShowLayoutCentre();
}

void NewScoreWizard::OKButton_Click() {
  ApplyWizardTitles(Text1->text().toStdString(), Text2->text().toStdString(), Text4->text().toStdString());
  // accept() doesn't pass through reject(), so the window has to be marked as finished here;
  // otherwise ShowNewScoreWizard would keep it and show its old texts next time.
  QueryUnload();
  accept();
  ResetFontsAndAtlas();
}

void NewScoreWizard::showEvent(QShowEvent* event) {
  // The hooks may have been filled since the constructor ran or since the window was hidden.
  EnableConnectedButtons();
  QDialog::showEvent(event);
}

void NewScoreWizard::closeEvent(QCloseEvent* event) {
  QueryUnload();
  QDialog::closeEvent(event);
}

// Escape arrives here without a close event, so the marking is needed in both places. The close
// button can pass through both; QueryUnload only sets fixed values, so a second run changes
// nothing.
void NewScoreWizard::reject() {
  QueryUnload();
  QDialog::reject();
}

void NewScoreWizard::QueryUnload() {
  // With the flag at 0, a voice dialog opened later from elsewhere doesn't bring the wizard back.
  ReturnToWizard = 0;
  unloaded_ = true;
}

void NewScoreWizard::EnableConnectedButtons() {
  Command1->setEnabled(static_cast<bool>(MarksHooks.ShowVoiceDialog));
  Command4->setEnabled(static_cast<bool>(WizardHooks.ShowLayoutCentre));
}

void ShowNewScoreWizard() {
  std::unique_ptr<NewScoreWizard>& wizard = Instance();
  // Form_Load resets the score to one voice and style 1, so it runs only for a new window; one
  // coming back from the voice dialog must keep the template already applied.
  if (!wizard) {
    wizard = std::make_unique<NewScoreWizard>();
    wizard->Form_Load();
  }
  wizard->exec();
  // Destroying waits until exec() is back, because OKButton_Click still runs code after accept().
  // A merely hidden window isn't marked and stays for the next call.
  if (wizard->Unloaded()) wizard.reset();
}

NewScoreWizard* LoadedWizard() { return Instance().get(); }

void ReturnFromVoiceDialog() {
  if (ReturnToWizard == 1) ShowNewScoreWizard();
}

void InstallWizardHooks() {
  StartupHooks.ShowNewScoreWizard = ShowNewScoreWizard;
  WizardHooks.ShowLayoutCentre = ShowLayoutWindow;
}

}  // namespace lor
