// The tags of the arc items of a cell text ("~延音头~0012~U~..."): kind
// (slur, tie, tuplet) and end (head, tail), and whether a text holds one;
// the items themselves are read and written by marks/ArcTag.h. Here so
// that the page's drawers can tell a tied note without reading its item.
#pragma once

#include <string>

namespace lor {

inline constexpr const char* kSlurHead = "~圆滑头";
inline constexpr const char* kSlurTail = "~圆滑尾";
inline constexpr const char* kTieHead = "~延音头";
inline constexpr const char* kTieTail = "~延音尾";
inline constexpr const char* kTupletHead = "~连音头";
inline constexpr const char* kTupletTail = "~连音尾";

// True when the text contains the tag, anywhere among its other items.
inline bool HasArcTag(const std::string& text, const char* tag) { return text.find(tag) != std::string::npos; }

}  // namespace lor
