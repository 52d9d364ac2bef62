// Lornum's parts of the layout centre (SeZiWindow): its two font buttons,
// "歌词字体" (lyrics) and "简谱音符设置" (the digits of numbered notes), and
// the bars `清除老版面` resets for a new score.
#include <QGridLayout>
#include <QPushButton>

#include "core/PageGeometry.h"
#include "dialogs/layout/LayoutWindow.h"
#include "texts/WindowTextTables.h"
#include "render/GlyphAtlas.h"

namespace lor {

namespace {

constexpr int kLyricsButton = 1;
constexpr int kDigitsButton = 2;

}  // namespace

void LayoutCentreWindow::AddEditionControls(QGridLayout& rows) {
  for (int i : {kLyricsButton, kDigitsButton}) {
    auto* font = new QPushButton(this);
    font->setObjectName(QStringLiteral("Command10(%1)").arg(i));
    font->setAutoDefault(false);
    connect(font, &QPushButton::clicked, this, [this, i] { Command10_Click(i); });
    rows.addWidget(font, 0, i);
  }
}

void LayoutCentreWindow::FillEditionControls() {}

void LayoutCentreWindow::Command10_Click(int index) {
  if (index != kLyricsButton && index != kDigitsButton) return;
  // The digit font keeps its size: the zoom sets it.
  const bool lyrics = index == kLyricsButton;
  if (!AskSlotFont(FontSlots[lyrics ? 2 : 3], lyrics)) return;
  BuildGlyphAtlas();
}

const char* NoteFontButtonCaption() { return "简谱音符设置"; }

void LayoutCentreWindow::清除老版面() {
  for (const char* name : {"VScroll4", "VScroll1", "HScroll2", "HScroll3", "HScroll4", "HScroll5"}) SetScroll(name, 0);
}

}  // namespace lor
