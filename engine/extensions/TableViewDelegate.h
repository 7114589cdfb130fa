#pragma once
#include "engine/extensions/ScrollViewDelegate.h"

namespace engine {

class TableView;
class TableViewCell;

// Told about taps on a table view's cells (and, as a scroll view delegate,
// about its movement). Not retained by the table.
class TableViewDelegate : public ScrollViewDelegate {
public:
    // A touch that began and ended on the cell without becoming a drag. The
    // table may be removed from its parent inside this call.
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
};

} // namespace engine
