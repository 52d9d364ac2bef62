// The beams of an imported staff bar, set as the bar check sets them after
// an edit, also for the parts of a bar that runs over several systems.
#pragma once

namespace lor {

// The bar that ends at the bar line just written in `column` of the row.
void GroupImportedBar(int column, int row);
// The part of a bar after the row's last bar line, which runs on to the
// voice's next system: its beats as far as the row goes.
void GroupOpenBarAtRowEnd(int row);

}  // namespace lor
