// Searches along one voice of the score: the columns that hold something,
// over that voice's rows (one in every system), in reading order.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "core/ScorePlace.h"

namespace lor {

using ColumnTest = bool (*)(std::int32_t column, std::int32_t row);

// The first column after (fromColumn, fromRow) and before (column, row),
// over the rows of that voice in between, that holds something and passes
// `test`; none when no such column stands there. LastColumnBetween: the
// last such column.
std::optional<ScorePlace> FirstColumnBetween(int fromColumn, int fromRow, int column, int row, ColumnTest test);
std::optional<ScorePlace> LastColumnBetween(int fromColumn, int fromRow, int column, int row, ColumnTest test);

// Visits the columns that hold something after `from`, over the rows of
// that voice to the grid's end, in reading order, while `visit` asks for
// the next one.
void WalkVoiceAfter(ScorePlace from, const std::function<bool(ScorePlace)>& visit);

// The first row of the voice that `row` belongs to, and its last row in
// the grid.
int VoiceFirstRow(int row);
int VoiceLastRow(int row);

}  // namespace lor
