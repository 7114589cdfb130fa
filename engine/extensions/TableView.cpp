/*
 * Turns the scroll offset into a range of slots and keeps cells for just that range. reloadData
 * has measureSlots build a table of slot starts, visibleRange searches it, and layoutVisibleCells
 * takes down the cells outside the range and asks the data source for the absent ones. Every
 * offset change comes back through onContentOffsetChanged to that same layout step, which does
 * nothing until a load has set loaded_. The table holds one reference to each cell in shownCells_
 * or freeCells_, and moving a cell between the lists moves that reference. layingOut_ marks the
 * time when the data source is being asked for cells.
 */
#include "engine/extensions/TableView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/extensions/TableViewCell.h"
#include "engine/extensions/TableViewDataSource.h"
#include "engine/extensions/TableViewDelegate.h"

namespace engine {

namespace {

// Far beyond any list a screen shows; guards the slot tables against a data
// source that returns garbage.
constexpr size_t kMaxCells = 1000000;
// A data source that moves the content from inside tableCellAtIndex gets a
// few passes to settle, not an endless loop.
constexpr int kMaxLayoutPasses = 4;
// Cells kept for reuse beyond the number shown.
constexpr size_t kSpareFreeCells = 2;

} // namespace

// Without a data source nothing loads here; setDataSource and then reloadData must follow.
bool TableView::init() { return init(nullptr, Director::getInstance().getVisibleSize()); }

bool TableView::init(TableViewDataSource* dataSource, const Size& viewSize) {
    if (!ScrollView::init(viewSize)) return false;
    dataSource_ = dataSource;
    if (dataSource_) reloadData();
    return true;
}

// Gives back the one reference that each list entry stands for.
TableView::~TableView() {
    for (TableViewCell* cell : shownCells_) cell->release();
    for (TableViewCell* cell : freeCells_) cell->release();
}

void TableView::setDelegate(TableViewDelegate* delegate) {
    tableDelegate_ = delegate;
    ScrollView::setDelegate(delegate);
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
    if (fillOrder_ == order) return;
    fillOrder_ = order;
    // Set even before the first load, so that the coming load starts at the right end.
    showStartOnLoad_ = true;
    if (loaded_) reloadData();
}

void TableView::setDirection(Direction direction) {
    if (getDirection() == direction) return;
    ScrollView::setDirection(direction);
    showStartOnLoad_ = true;
    if (loaded_) reloadData();
}

void TableView::setContentSize(const Size& size) {
    ScrollView::setContentSize(size);
    // The slot range and the container's cross side both depend on the view size, so they are
    // worked out again.
    if (loaded_) reloadData();
}

// --- slots

void TableView::measureSlots() {
    size_t count = dataSource_->numberOfCellsInTableView(this);
    if (count > kMaxCells) {
        Log::warning(formatString("TableView: %zu cells asked for, showing the first %zu", count, kMaxCells));
        count = kMaxCells;
    }
    // One entry more than there are cells: heights 40, 60 and 50 give starts 0, 40, 100 and the
    // total 150.
    slotStarts_.assign(count + 1, 0.f);
    slotSizes_.assign(count, Size());
    float distance = 0.f;
    for (size_t i = 0; i < count; ++i) {
        Size size = dataSource_->tableCellSizeForIndex(this, i);
        // A negative or NaN side would break the ascending order of slotStarts_, which the binary
        // searches in visibleRange rely on.
        auto valid = [](float v) { return std::isfinite(v) && v >= 0.f; };
        if (!valid(size.width) || !valid(size.height)) {
            Log::warningOnce("TableView: the data source gave an invalid cell size; using 0 for the bad sides");
            size = Size(valid(size.width) ? size.width : 0.f, valid(size.height) ? size.height : 0.f);
        }
        slotStarts_[i] = distance;
        slotSizes_[i] = size;
        distance += isVertical() ? size.height : size.width;
    }
    slotStarts_[count] = distance;
    const Size& view = getViewSize();
    setContainerSize(isVertical() ? Size(view.width, distance) : Size(distance, view.height));
}

// Slot distances run from the top for TopDown while y grows upwards, so y is flipped: with heights
// 40, 60, 50 the content is 150 high, cell 0 gets y = 150 - 0 - 40 = 110 and cell 2 gets y = 0. An
// index past the end gives an empty rect.
Rect TableView::rectForIndex(size_t idx) const {
    if (idx >= getNumberOfCells()) return Rect();
    const Size& size = slotSizes_[idx];
    const float start = slotStarts_[idx];
    if (!isVertical()) return Rect(Vec2(start, 0.f), size);
    if (fillOrder_ == VerticalFillOrder::BottomUp) return Rect(Vec2(0.f, start), size);
    const float top = getContainer()->getContentSize().height;
    return Rect(Vec2(0.f, top - start - size.height), size);
}

// Example for TopDown with starts 0, 40, 100, total 150, a view 100 high and offset -50: the view
// covers y 50 to 150, which flips to distances 0 to 100. The result is [0, 2); slot 2 starts
// exactly at 100 and is left out.
void TableView::visibleRange(size_t& first, size_t& end) const {
    first = end = 0;
    const size_t count = getNumberOfCells();
    if (count == 0) return;
    // The view's extent in the container's space, then as distances along
    // the fill direction.
    const Vec2 offset = getContentOffset();
    const Size& view = getViewSize();
    float low = 0.f, high = 0.f;
    if (isVertical()) {
        low = -offset.y;
        high = low + view.height;
        if (fillOrder_ == VerticalFillOrder::TopDown) {
            const float top = getContainer()->getContentSize().height;
            const float nearTop = top - high;
            high = top - low;
            low = nearTop;
        }
    } else {
        low = -offset.x;
        high = low + view.width;
    }
    // Content pushed wholly out of the view, or a view without extent, gives the empty range set
    // at the top.
    if (high <= 0.f || low >= slotStarts_[count] || high <= low) return;
    const auto begin = slotStarts_.begin();
    const auto starts = begin + static_cast<std::ptrdiff_t>(count);
    // Finds the last slot starting at or before low: low 70 among starts 0, 40, 100 gives slot 1.
    // Raising low to 0 matters during a bounce: slot 0 starts at 0, so the search result is at
    // least 1 and the subtraction cannot wrap around.
    first = static_cast<size_t>(std::upper_bound(begin, starts, std::max(low, 0.f)) - begin) - 1;
    end = static_cast<size_t>(std::lower_bound(begin, starts, high) - begin);
}

// For TopDown the content's top edge meets the view's top edge, also when the list is short:
// content 60 high in a view of 100 gives y = 40.
Vec2 TableView::startOffset() const {
    if (isVertical() && fillOrder_ == VerticalFillOrder::TopDown)
        return Vec2(0.f, getViewSize().height - getContainer()->getContentSize().height);
    return clampedOffset(Vec2());
}

// --- loading and cells

void TableView::reloadData() {
    // Reloading here would take down cells and rebuild the slot tables under the loop in
    // layoutVisibleCells.
    if (layingOut_) {
        Log::warning("TableView::reloadData: called while the table asks for cells; ignored");
        return;
    }
    // Done before the data source is checked, so a table without one ends up empty, and before new
    // cells are requested, so the old ones can be dequeued.
    recycleAllCells();
    if (!dataSource_) {
        Log::warning("TableView::reloadData: no data source");
        loaded_ = false;
        slotStarts_.clear();
        slotSizes_.clear();
        return;
    }
    const Vec2 oldOffset = getContentOffset();
    // Read before measureSlots resizes the container. If a TopDown list grows from 500 to 600,
    // offset -300 becomes -400, and a view 200 high still shows the top.
    const float oldHeight = getContainer()->getContentSize().height;
    measureSlots();
    Vec2 offset = oldOffset;
    if (showStartOnLoad_) {
        offset = startOffset();
        showStartOnLoad_ = false;
    } else if (isVertical() && fillOrder_ == VerticalFillOrder::TopDown) {
        // Keep the same distance from the top when the list grows or shrinks.
        offset.y -= getContainer()->getContentSize().height - oldHeight;
    }
    // Must come before the offset is set, since layoutVisibleCells returns early while this is
    // false.
    loaded_ = true;
    setContentOffset(offset, false);
    // Also when the offset stayed: the cells were all taken down above.
    layoutVisibleCells();
}

void TableView::layoutVisibleCells() {
    if (!loaded_ || !dataSource_) return;
    // A data source that scrolls the table from inside tableCellAtIndex ends up here; the running
    // layout picks up the request with another pass.
    if (layingOut_) {
        relayoutWanted_ = true;
        return;
    }
    layingOut_ = true;
    int passes = 0;
    do {
        relayoutWanted_ = false;
        size_t first = 0, end = 0;
        visibleRange(first, end);
        // A copy, because recycleCell erases from shownCells_ during the walk.
        const std::vector<TableViewCell*> shown = shownCells_;
        for (TableViewCell* cell : shown)
            if (cell->getIdx() < first || cell->getIdx() >= end) recycleCell(cell);
        // Cells already in place are kept as they are. A slot that placeCell left empty is asked
        // for again on the next layout that covers it.
        for (size_t idx = first; idx < end; ++idx)
            if (!cellAtIndex(idx)) placeCell(idx);
    } while (relayoutWanted_ && ++passes < kMaxLayoutPasses);
    layingOut_ = false;

    // A data source that never dequeues must not make the spares pile up.
    const size_t keep = shownCells_.size() + kSpareFreeCells;
    // With 5 cells shown, 7 spares may stay; of 10, the 3 oldest go from the front, while
    // dequeueCell takes from the back.
    if (freeCells_.size() > keep) {
        const auto excess = static_cast<std::ptrdiff_t>(freeCells_.size() - keep);
        for (auto it = freeCells_.begin(); it != freeCells_.begin() + excess; ++it) (*it)->release();
        freeCells_.erase(freeCells_.begin(), freeCells_.begin() + excess);
    }
}

void TableView::placeCell(size_t idx) {
    // Checked for each cell, since the data source may have been cleared during the previous
    // request.
    if (!dataSource_) return;
    TableViewCell* cell = dataSource_->tableCellAtIndex(this, idx);
    if (!cell) {
        Log::warningOnce("TableView: the data source gave no cell; its slot stays empty");
        return;
    }
    // One cell has one index and one position, so it cannot fill two slots.
    if (std::find(shownCells_.begin(), shownCells_.end(), cell) != shownCells_.end()) {
        Log::warningOnce("TableView: the data source gave a cell that is already shown; its slot stays empty");
        return;
    }
    // Taken before the spare list's reference is released below, so the count cannot drop to zero
    // in between.
    cell->retain();
    // A cell the data source kept itself may also be waiting among the spares.
    if (auto spare = std::find(freeCells_.begin(), freeCells_.end(), cell); spare != freeCells_.end()) {
        freeCells_.erase(spare);
        cell->release();
    }
    cell->setIdx(idx);
    cell->setAnchorPoint(Vec2(0.f, 0.f));
    cell->setPosition(rectForIndex(idx).origin);
    if (cell->getParent() != getContainer()) {
        if (cell->getParent()) cell->removeFromParentAndCleanup(false);
        getContainer()->addChild(cell);
    }
    shownCells_.push_back(cell);
}

void TableView::recycleCell(TableViewCell* cell) {
    auto shown = std::find(shownCells_.begin(), shownCells_.end(), cell);
    // Ignoring a cell that is not shown keeps it from entering the spares twice.
    if (shown == shownCells_.end()) return;
    // Our reference moves from the shown list to the spares.
    shownCells_.erase(shown);
    cell->reset();
    // The table's own reference keeps the cell alive while the container lets go of it.
    if (cell->getParent() == getContainer()) getContainer()->removeChild(cell, true);
    freeCells_.push_back(cell);
}

void TableView::recycleAllCells() {
    const std::vector<TableViewCell*> shown = shownCells_;
    for (TableViewCell* cell : shown) recycleCell(cell);
}

void TableView::updateCellAtIndex(size_t idx) {
    if (!loaded_ || idx >= getNumberOfCells()) {
        Log::warning(formatString("TableView::updateCellAtIndex: no cell %zu", idx));
        return;
    }
    // Recycled first, so that the data source's next dequeueCell returns this same cell.
    if (TableViewCell* old = cellAtIndex(idx)) recycleCell(old);
    size_t first = 0, end = 0;
    visibleRange(first, end);
    if (idx >= first && idx < end && !layingOut_) {
        // Makes reloadData refuse calls from inside tableCellAtIndex, as during a full layout.
        layingOut_ = true;
        placeCell(idx);
        layingOut_ = false;
    }
}

TableViewCell* TableView::cellAtIndex(size_t idx) const {
    for (TableViewCell* cell : shownCells_)
        if (cell->getIdx() == idx) return cell;
    return nullptr;
}

TableViewCell* TableView::dequeueCell() {
    if (freeCells_.empty()) return nullptr;
    TableViewCell* cell = freeCells_.back();
    freeCells_.pop_back();
    // Hands over the table's reference: placeCell retains the cell again if the data source
    // returns it, otherwise the autorelease pool lets it go.
    cell->autorelease();
    return cell;
}

void TableView::onContentOffsetChanged() { layoutVisibleCells(); }

// --- taps

TableViewCell* TableView::cellAtViewPoint(const Vec2& point) const {
    // The offset is the container's position in the view: at offset -50, view y 90 is container y
    // 140.
    const Vec2 inContainer = point - getContentOffset();
    for (TableViewCell* cell : shownCells_)
        if (rectForIndex(cell->getIdx()).containsPoint(inContainer)) return cell;
    return nullptr;
}

void TableView::onTouchEnded(Touch* touch) {
    // Decided before the scroll view forgets the touch.
    const bool tap = touch && touch == getTrackedTouch() && !isTouchMoved();
    ScrollView::onTouchEnded(touch);
    if (!tap || !tableDelegate_) return;
    if (!Rect(Vec2(), getViewSize()).containsPoint(convertToNodeSpace(touch->getLocation()))) return;
    // The cell is picked by where the touch began; the end point just has to lie inside the view.
    TableViewCell* cell = cellAtViewPoint(convertToNodeSpace(touch->getStartLocation()));
    if (!cell) return;
    // The delegate may remove the table; it stays alive to the end of the frame.
    retain();
    autorelease();
    tableDelegate_->tableCellTouched(this, cell);
}

} // namespace engine
