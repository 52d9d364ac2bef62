/*
 * Lets the user set three globals of the page drawing: whether bar numbers show, whether they are
 * boxed, and at what interval. The constructor copies the two switches into the check boxes and
 * then connects handlers that write straight to the globals, so there is nothing to confirm or
 * cancel.
 */
#include "dialogs/linestyle/BarNumberStyleDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QVBoxLayout>

#include "dialogs/DialogPlacement.h"
#include "texts/WindowTexts.h"
#include "render/PageOptions.h"

namespace lor {

namespace {

// List index k numbers every (k + 1)-th bar.
constexpr const char* kIntervalNames[] = {"显示所有", "隔一显示", "隔二显示", "隔三显示",
                                          "隔四显示", "隔五显示", "隔六显示", "行首显示"};

}  // namespace

BarNumberStyleDialog::BarNumberStyleDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("小节号风格"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  show_ = new QCheckBox(this);
  show_->setObjectName(QStringLiteral("Check2"));
  boxed_ = new QCheckBox(this);
  boxed_->setObjectName(QStringLiteral("Check1"));
  interval_ = new QComboBox(this);
  interval_->setObjectName(QStringLiteral("Combo1"));
  for (const char* name : kIntervalNames) interval_->addItem(QString::fromUtf8(name));
  // The list opens with nothing selected, and its handler ignores -1, so BarNumberInterval keeps
  // its value until an entry is picked.
  interval_->setCurrentIndex(-1);
  layout->addWidget(show_);
  layout->addWidget(boxed_);
  layout->addWidget(interval_);

  ApplyTexts小节号风格(*this);
  adjustSize();
  CentreOnScreen(*this);
  show_->setChecked(ShowBarNumbers == 1);
  // The global has the opposite sense of the box: 1 means plain numbers, so the tick is inverted
  // here and in the handler.
  boxed_->setChecked(BarNumberNoBox != 1);

  connect(show_, &QCheckBox::clicked, this, [](bool ticked) {
    // The drawing reads the first, the settings file keeps the second.
    ShowBarNumbers = ticked ? 1 : 0;
  });
  connect(boxed_, &QCheckBox::clicked, this, [](bool ticked) { BarNumberNoBox = ticked ? 0 : 1; });
  connect(interval_, &QComboBox::currentIndexChanged, this, [](int index) {
    if (index >= 0) BarNumberInterval = index;
  });
}

void ShowBarNumberStyleDialog(QWidget* parent) {
  BarNumberStyleDialog window(parent);
  window.exec();
}

}  // namespace lor
