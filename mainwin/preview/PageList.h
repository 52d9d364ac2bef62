#pragma once
// The page list typed into the printer dialog ("2,4", "1-3,5"), read as a
// user of a Chinese input method types it: full-width digits, commas and
// dashes, the ideographic comma "、" and blanks all separate pages as the
// ASCII comma does.
#include <optional>
#include <string>

#include "render/PrintJob.h"

namespace lor {

// The pages the text names, counted from 1; an empty choice (every page)
// for a blank text; nothing when the text cannot be read (a word, a page 0,
// a range that runs backwards).
std::optional<PageChoice> PagesFromText(const std::string& text);

}  // namespace lor
