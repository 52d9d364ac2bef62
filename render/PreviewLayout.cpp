/*
 * Caches one page layout between the jobs of a preview, in a single state shared by the functions
 * here. A job takes the layout out at its start and hands one in at its end; it is reused only if
 * a snapshot of its inputs still matches. The same state counts the open scopes and holds a screen
 * compile put off until the last scope ends.
 */
#include "render/PreviewLayout.h"

#include <exception>
#include <utility>

#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"

namespace lor {

namespace {

// What a layout is made from, as it stood when the job that made it ended.
// The page a preview shows is not part of it.
struct LayoutInputs {
  SettingsArray settings;
  std::uint64_t gridChanges = 0;
  std::int32_t rowSpacingBase = 0;
  std::int32_t printOffsetX = 0;
  std::int32_t printOffsetY = 0;
  std::int32_t pageHeight = 0;
  std::int32_t lineWidth = 0;
  std::int32_t columnCount = 0;
  float fontScale = 0;

  static LayoutInputs Now() {
    LayoutInputs in;
    in.settings = Settings;
    in.settings[si::PreviewPage] = 0;
    in.gridChanges = ScoreGrid.Changes();
    in.rowSpacingBase = RowSpacingBase;
    in.printOffsetX = PrintOffsetX;
    in.printOffsetY = PrintOffsetY;
    in.pageHeight = WorkPageHeight;
    in.lineWidth = WorkLineWidth;
    in.columnCount = ColumnCount;
    in.fontScale = FontScale;
    return in;
  }

  bool operator==(const LayoutInputs& other) const {
    if (gridChanges != other.gridChanges || rowSpacingBase != other.rowSpacingBase ||
        printOffsetX != other.printOffsetX || printOffsetY != other.printOffsetY || pageHeight != other.pageHeight ||
        lineWidth != other.lineWidth || columnCount != other.columnCount || fontScale != other.fontScale)
      return false;
    for (int i = 0; i <= SettingsArray::kLast; ++i)
      if (settings[i] != other.settings[i]) return false;
    return true;
  }
};

struct Kept {
  int scopes = 0;
  std::optional<PreviewLayout> layout;
  LayoutInputs inputs;
  std::function<void()> owedCompile;
};

Kept& State() {
  static Kept kept;
  return kept;
}

}  // namespace

PreviewLayoutScope::PreviewLayoutScope() { ++State().scopes; }

PreviewLayoutScope::~PreviewLayoutScope() {
  Kept& kept = State();
  // Scopes may overlap: with two alive, the first to end leaves 1 and changes nothing else.
  if (--kept.scopes > 0) return;
  kept.layout.reset();
  // Emptied before the call, so that the same compile is not owed again even if it throws.
  const std::function<void()> compile = std::exchange(kept.owedCompile, nullptr);
  // With the duration check off, the owed compile is dropped without running.
  if (!compile || Settings[si::ShowDurationCheck] != 1) return;
  // An exception leaving a destructor would end the program.
  try {
    compile();
  } catch (const std::exception&) {
    // The next edit or play compiles again; the screen keeps the paper's marks meanwhile.
  }
}

void DropPreviewLayout() { State().layout.reset(); }

bool KeepingPreviewLayouts() { return State().scopes > 0; }

std::optional<PreviewLayout> TakePreviewLayout() {
  Kept& kept = State();
  // Taken out whatever the checks below say, so a stale layout is not compared again; the next job
  // finds one only after KeepPreviewLayout.
  std::optional<PreviewLayout> layout = std::exchange(kept.layout, std::nullopt);
  if (!layout || kept.scopes == 0 || !(kept.inputs == LayoutInputs::Now())) return std::nullopt;
  return layout;
}

void KeepPreviewLayout(PreviewLayout layout) {
  Kept& kept = State();
  if (kept.scopes == 0) return;
  kept.layout = std::move(layout);
  kept.inputs = LayoutInputs::Now();
}

// Replaces a compile owed earlier, so stepping through ten pages still leaves one to run.
void OweScreenCompile(std::function<void()> compile) { State().owedCompile = std::move(compile); }

void ScreenCompileDone() { State().owedCompile = nullptr; }

}  // namespace lor
