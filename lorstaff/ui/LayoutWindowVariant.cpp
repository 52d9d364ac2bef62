// Lorstaff's parts of the page-layout window (SeZiWindow, "页面设置"): three
// font buttons, "标题字体9" (titles), "歌词字体" (lyrics) and "音符头字型" (the
// note font the glyph atlas draws), the choice of 8, 12 or 16 rows a printed
// page (`SetRowsPerPage`), and the bars `清除老版面` resets for a new score.
#include <QComboBox>
#include <QGridLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "dialogs/layout/LayoutWindow.h"
#include "lorstaff/render/PrintJob.h"
#include "texts/WindowTextTables.h"
#include "platform/Rounding.h"
#include "render/GlyphAtlas.h"

namespace lor::lorstaff {

namespace {

// The font slot each button edits: titles, lyrics, the note font.
constexpr int kFontSlotOfButton[] = {1, 2, 3};

constexpr std::int32_t kRowsOfChoice[] = {8, 12, 16};
constexpr int kSixteenRows = 2;

int ChoiceOfRows(std::int32_t rows) {
  for (int choice = 0; choice < 3; ++choice)
    if (kRowsOfChoice[choice] == rows) return choice;
  return 0;
}

void EnableSixteenK(LayoutCentreWindow& window, bool enabled) {
  if (auto* option = window.findChild<QRadioButton*>(QStringLiteral("Option1(1)"))) option->setEnabled(enabled);
}

// Rows per printed page: 0 eight, 1 twelve, 2 sixteen (not on 16K paper).
// The preview starts again at the first page, which the new count moves.
void SetRowsPerPage(LayoutCentreWindow& window, int choice) {
  EnableSixteenK(window, true);
  Settings[si::PreviewPage] = 0;
  if (choice < 0 || choice > 2) return;
  const std::int32_t rows = kRowsOfChoice[choice];
  Settings[si::RowsPerPage] = static_cast<float>(rows);
  if (const auto offset = PrintOffsetYForRows(rows, Settings.Int(si::PaperKind))) PrintOffsetY = *offset;
  if (choice == kSixteenRows) EnableSixteenK(window, false);
}

}  // namespace

}  // namespace lor::lorstaff

namespace lor {

using namespace lorstaff;

void LayoutCentreWindow::AddEditionControls(QGridLayout& rows) {
  for (int i = 0; i < 3; ++i) {
    auto* font = new QPushButton(this);
    font->setObjectName(QStringLiteral("Command10(%1)").arg(i));
    font->setAutoDefault(false);
    connect(font, &QPushButton::clicked, this, [this, i] { Command10_Click(i); });
    rows.addWidget(font, 0, i + 1);
  }
  auto* rowsPerPage = new QComboBox(this);
  rowsPerPage->setObjectName(QStringLiteral("RowsPerPage"));
  rowsPerPage->addItems({QStringLiteral("每页八行"), QStringLiteral("每页十二行"), QStringLiteral("每页十六行")});
  connect(rowsPerPage, &QComboBox::activated, this, [this](int choice) { SetRowsPerPage(*this, choice); });
  rows.addWidget(rowsPerPage, 1, 0);
}

void LayoutCentreWindow::FillEditionControls() {
  const std::int32_t rows = Settings.Int(si::RowsPerPage);
  if (auto* rowsPerPage = findChild<QComboBox*>(QStringLiteral("RowsPerPage"))) {
    const QSignalBlocker quiet(rowsPerPage);
    rowsPerPage->setCurrentIndex(ChoiceOfRows(rows));
  }
  EnableSixteenK(*this, rows != 16);
}

void LayoutCentreWindow::Command10_Click(int index) {
  if (index < 0 || index > 2) return;
  FontSlot& slot = FontSlots[static_cast<std::size_t>(kFontSlotOfButton[index])];
  if (!AskSlotFont(slot, true)) return;
  slot.size = static_cast<float>(RoundHalfEven(slot.size));
  // The atlas holds the note glyphs and the measured text sizes.
  BuildGlyphAtlas();
}

const char* NoteFontButtonCaption() { return "音符头字型"; }

void LayoutCentreWindow::清除老版面() {
  for (const char* name : {"VScroll4", "VScroll1", "HScroll2", "HScroll5"}) SetScroll(name, 0);
}

}  // namespace lor
