#pragma once
// The main window's words: caption, status-bar panels, tabs, toolbar
// tooltips and menu captions, keyed by the control they belong to.
#include <string>
#include <vector>

namespace lor {

struct KeyedText {
  const char* key;
  const char* text;
};

struct PanelText {
  const char* text;
  const char* tooltip;
};

// Status-bar panels 1..6 in order.
const std::vector<PanelText>& StatusPanelTexts();
// Tabs 1..3 in order.
const std::vector<const char*>& TabCaptions();
// The zoom box (Combo1).
const char* ZoomBoxTip();
// Cursor toolbar (Toolbar2): button key, tooltip.
const std::vector<KeyedText>& CursorToolbarTips();
// Tool toolbars (Toolbar1): button key, tooltip; buttons not listed keep
// the tooltip they were built with.
const std::vector<KeyedText>& ToolButtonTips();
// Menu item name, caption, in menu order; "-" makes a separator.
const std::vector<KeyedText>& MenuCaptions();

}  // namespace lor
