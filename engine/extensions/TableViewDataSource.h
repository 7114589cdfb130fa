#pragma once
#include <cstddef>

#include "engine/base/Size.h"

namespace engine {

class TableView;
class TableViewCell;

// Supplies a table view's cells. Not retained by the table.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;

    virtual size_t numberOfCellsInTableView(TableView* table) = 0;
    // The cell for idx, asked for when it scrolls into view. Take a recycled
    // one from table->dequeueCell() when there is one, else make a new one.
    // The table sets the cell's anchor to (0,0) and places it in its slot.
    virtual TableViewCell* tableCellAtIndex(TableView* table, size_t idx) = 0;

    // Size of the slot for idx; by default every slot is cellSizeForTable.
    virtual Size tableCellSizeForIndex(TableView* table, size_t) { return cellSizeForTable(table); }
    virtual Size cellSizeForTable(TableView*) { return Size(); }
};

} // namespace engine
