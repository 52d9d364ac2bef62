// What a staff page draws besides its cells: the five lines of a staff row
// (from `DrawPageFurniture`), the title block of the first system
// (`DrawTitleBlock`) and the tempo mark above the first note column of the
// first page (`DrawTempoMark`).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace lor {

// The five lines (slots 19, 21, 23, 25, 27) of the staff row shown at the
// display row, from its start to the end of its last column, or to
// closingBarEnd (twips), where the edition draws its closing bar line.
void DrawStaffLines(std::int32_t displayRow, std::optional<double> closingBarEnd = std::nullopt);

// The title centred over the page and, on the first page, the composer and
// lyricist lines near its right end, each as the layout shows it ("显示曲名",
// "显示词曲作者"). Nothing on a page that starts after the first system. The
// page redraw of a staff score draws it on every full redraw, so that it
// survives the clearing of the picture; a print draws it on each page the
// same way.
void DrawStaffTitleBlock();

// The tempo mark: a quarter-note glyph and the starting tempo, on the
// first page only and unless the layout hides it ("显示速度"), clear of
// the first notes below it and of the ink `arcsTop` tells the top of over
// a span of twips (the slurs above them). Draw it once per page.
void DrawTempoMark(const std::function<double(double left, double right)>& arcsTop = {});

}  // namespace lor
