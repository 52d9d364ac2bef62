#include "dialogs/layout/LayoutWindowHooks.h"

#include <vector>

#include "core/CoreHooks.h"
#include "core/PageGeometry.h"
#include "core/ScoreFile.h"
#include "core/Settings.h"
#include "dialogs/layout/LayoutWindow.h"
#include "render/Coordinates.h"

namespace lor {

namespace {

// The layout values the score file keeps: its block of forty layout slots,
// the first-line indent and the fonts.
struct SavedLayout {
  std::vector<float> values;
  std::int32_t indent = 0;
  std::array<FontSlot, 11> fonts;
};

SavedLayout CurrentLayout() {
  SavedLayout layout;
  for (int k = 0; k < 40; ++k) layout.values.push_back(Settings[si::LayoutOptions + k]);
  layout.indent = FirstLineIndent;
  layout.fonts = FontSlots;
  return layout;
}

bool SameLayout(const SavedLayout& a, const SavedLayout& b) {
  if (a.values != b.values || a.indent != b.indent) return false;
  for (std::size_t i = 0; i < a.fonts.size(); ++i)
    if (a.fonts[i].face != b.fonts[i].face || a.fonts[i].size != b.fonts[i].size || a.fonts[i].bold != b.fonts[i].bold)
      return false;
  return true;
}

}  // namespace

void InstallLayoutWindowHooks() {
  Hooks.LayoutWindowClearOffsets = [] { LayoutWindow().清除老版面(); };
  Hooks.LayoutWindowLoad = [] { LayoutWindow().Load(); };
  ScoreFileHooks.LayoutWindowKeepLoaded = [] { LayoutWindow().保留初始化(); };
  ScoreFileHooks.LayoutWindowHide = [] {
    if (LayoutCentreWindow* window = LayoutWindowIfLoaded()) window->hide();
  };
}

void ShowLayoutWindow() {
  LayoutCentreWindow& window = LayoutWindow();
  // Settings may have changed while the window was hidden (a new score
  // clears them after the window was refilled); show what is in force.
  window.Load();
  const SavedLayout before = CurrentLayout();
  window.exec();
  // The layout is saved with the score.
  if (!SameLayout(before, CurrentLayout())) Settings[si::ScoreModified] = 1;
}

}  // namespace lor
