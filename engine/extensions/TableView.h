#pragma once
#include <cstddef>
#include <vector>

#include "engine/extensions/ScrollView.h"

namespace engine {

class TableViewCell;
class TableViewDataSource;
class TableViewDelegate;

// A scroll view of cells in one column (vertical) or one row (horizontal,
// left to right). Only the cells that show in the view exist: a cell that
// scrolls out is taken off the container and kept for dequeueCell; a cell
// that scrolls in is asked of the data source. Cells are placed by their
// bottom-left corner in their slot.
//
// Vertically, TopDown puts cell 0 at the top of the content and the first
// load shows the top; BottomUp puts cell 0 at the bottom and the first load
// shows the bottom.
//
// A tap (a touch that never became a drag) that begins and ends inside the
// view on a cell calls the delegate's tableCellTouched.
class TableView : public ScrollView {
public:
    enum class VerticalFillOrder { TopDown, BottomUp };

    // Loads the cells at once when dataSource is set.
    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize) {
        return createRef<TableView>(dataSource, viewSize);
    }
    bool init() override;
    bool init(TableViewDataSource* dataSource, const Size& viewSize);
    ~TableView() override;
    const char* getClassName() const override { return "TableView"; }

    // Neither is retained. A new data source shows after reloadData.
    void setDataSource(TableViewDataSource* dataSource) { dataSource_ = dataSource; }
    TableViewDataSource* getDataSource() const { return dataSource_; }
    // Also the scroll delegate.
    void setDelegate(TableViewDelegate* delegate);
    TableViewDelegate* getDelegate() const { return tableDelegate_; }

    // Changing the order or the direction reloads and shows the start again.
    void setVerticalFillOrder(VerticalFillOrder order);
    VerticalFillOrder getVerticalFillOrder() const { return fillOrder_; }
    void setDirection(Direction direction) override;

    // Asks the data source again for the count, the sizes and the visible
    // cells. The content keeps its place (for TopDown: measured from the top).
    void reloadData();
    // Re-asks the data source for the cell at idx when it shows.
    void updateCellAtIndex(size_t idx);
    // The cell shown at idx, or null when idx is out of view.
    TableViewCell* cellAtIndex(size_t idx) const;
    // A cell that left the view, for the data source to fill again; null
    // when none waits. The caller gets it autoreleased.
    TableViewCell* dequeueCell();
    size_t getNumberOfCells() const { return slotStarts_.empty() ? 0 : slotStarts_.size() - 1; }
    // The slot of idx in the container's space.
    Rect rectForIndex(size_t idx) const;

    // A new view size re-lays the cells.
    void setContentSize(const Size& size) override;
    void onTouchEnded(Touch* touch) override;

protected:
    void onContentOffsetChanged() override;

private:
    bool isVertical() const { return getDirection() != Direction::Horizontal; }
    // Slot distances run from the content's start (top for TopDown).
    void measureSlots();
    // The cells whose slots overlap the view: [first, end).
    void visibleRange(size_t& first, size_t& end) const;
    void layoutVisibleCells();
    void placeCell(size_t idx);
    void recycleCell(TableViewCell* cell);
    void recycleAllCells();
    // The cell of the slot under a point in the view's space, or null.
    TableViewCell* cellAtViewPoint(const Vec2& point) const;
    Vec2 startOffset() const;

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* tableDelegate_ = nullptr;
    VerticalFillOrder fillOrder_ = VerticalFillOrder::TopDown;
    // Start distance of each slot along the fill direction, plus the total.
    std::vector<float> slotStarts_;
    std::vector<Size> slotSizes_;
    // Shown cells, retained; children of the container.
    std::vector<TableViewCell*> shownCells_;
    // Retained while waiting to be dequeued.
    std::vector<TableViewCell*> freeCells_;
    bool loaded_ = false;
    bool showStartOnLoad_ = true;
    bool layingOut_ = false;
    bool relayoutWanted_ = false;
};

} // namespace engine
