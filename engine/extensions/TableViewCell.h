#pragma once
#include <cstddef>

#include "engine/scene/Node.h"

namespace engine {

// One row (or column) of a table view. Its index is set by the table while
// the cell is in use and invalid while it waits to be reused.
class TableViewCell : public Node {
public:
    static constexpr size_t kInvalidIndex = static_cast<size_t>(-1);

    static TableViewCell* create() { return createRef<TableViewCell>(); }
    const char* getClassName() const override { return "TableViewCell"; }

    size_t getIdx() const { return idx_; }
    void setIdx(size_t idx) { idx_ = idx; }
    // Forgets the index when the table takes the cell out of view.
    virtual void reset() { idx_ = kInvalidIndex; }

private:
    size_t idx_ = kInvalidIndex;
};

} // namespace engine
