#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/extensions/TableView.h"
#include "engine/extensions/TableViewCell.h"
#include "engine/extensions/TableViewDataSource.h"
#include "engine/extensions/TableViewDelegate.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

constexpr float kDt = 1.f / 60.f;
// A 720 x 350 view from y = 300 to 650: cells of 100 show three and a half at a time.
const Vec2 kViewCorner{0.f, 300.f};
const Size kViewSize{720.f, 350.f};
constexpr float kCellHeight = 100.f;

// Cells of kCellHeight; each new cell counts, reuse is optional.
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    size_t count = 100;
    bool reuse = true;
    int made = 0;
    int reused = 0;
    std::vector<size_t> touched;

    size_t numberOfCellsInTableView(TableView*) override { return count; }
    Size cellSizeForTable(TableView*) override { return Size(720.f, kCellHeight); }
    TableViewCell* tableCellAtIndex(TableView* table, size_t) override {
        TableViewCell* cell = reuse ? table->dequeueCell() : nullptr;
        if (cell) {
            ++reused;
            return cell;
        }
        ++made;
        cell = TableViewCell::create();
        cell->setContentSize(Size(720.f, kCellHeight));
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }
};

struct TableViewTest : ::testing::Test {
    Scene* scene = nullptr;
    Rows rows;

    void SetUp() override {
        Director& director = Director::getInstance();
        director.reset();
        director.setFrameSize(Size(720.f, 1280.f));
        director.setDesignResolutionSize(720.f, 1280.f, ResolutionPolicy::FixedWidth);
        scene = Scene::create();
        director.runWithScene(scene);
        step();
    }
    void TearDown() override { Director::getInstance().reset(); }

    TableView* makeTable() {
        TableView* table = TableView::create(&rows, kViewSize);
        table->setDelegate(&rows);
        table->setPosition(kViewCorner);
        scene->addChild(table);
        step();
        return table;
    }

    static void step() { Director::getInstance().mainLoop(kDt); }
    static void touch(TouchPhase phase, Vec2 at) {
        Director::getInstance().queueTouch(phase, 0, at);
        step();
    }
    static void tap(Vec2 at) {
        touch(TouchPhase::Began, at);
        touch(TouchPhase::Ended, at);
    }

    // Indices of the shown cells, checking each sits in its slot.
    static std::vector<size_t> shown(TableView* table) {
        std::vector<size_t> indices;
        for (size_t i = 0; i < table->getNumberOfCells(); ++i) {
            TableViewCell* cell = table->cellAtIndex(i);
            if (!cell) continue;
            indices.push_back(i);
            EXPECT_EQ(cell->getIdx(), i);
            EXPECT_EQ(cell->getParent(), table->getContainer());
            EXPECT_EQ(cell->getPosition(), table->rectForIndex(i).origin);
        }
        EXPECT_EQ(indices.size(), table->getContainer()->getChildrenCount());
        return indices;
    }
    // Top edge of a cell in the scene.
    static float topOf(TableView* table, size_t idx) {
        return table->cellAtIndex(idx)->convertToWorldSpace(Vec2(0.f, kCellHeight)).y;
    }
};

using Indices = std::vector<size_t>;

} // namespace

TEST_F(TableViewTest, FillOrderPutsCellZeroAtTheTopOrTheBottom) {
    TableView* table = makeTable();
    EXPECT_EQ(table->getContainerSize(), Size(720.f, 10000.f));
    // TopDown: the list opens at its top, cell 0's top edge at the view's top.
    EXPECT_EQ(shown(table), (Indices{0, 1, 2, 3}));
    EXPECT_FLOAT_EQ(topOf(table, 0), 650.f);
    EXPECT_FLOAT_EQ(topOf(table, 1), 550.f);

    table->setVerticalFillOrder(TableView::VerticalFillOrder::BottomUp);
    EXPECT_EQ(shown(table), (Indices{0, 1, 2, 3}));
    EXPECT_FLOAT_EQ(topOf(table, 0), 400.f);
    EXPECT_FLOAT_EQ(topOf(table, 1), 500.f);

    // Fewer cells than fill the view still start at the top.
    rows.count = 2;
    table->setVerticalFillOrder(TableView::VerticalFillOrder::TopDown);
    EXPECT_EQ(shown(table), (Indices{0, 1}));
    EXPECT_FLOAT_EQ(topOf(table, 0), 650.f);

    // Horizontally the cells run left to right from the view's left edge.
    rows.count = 100;
    table->setDirection(ScrollView::Direction::Horizontal);
    EXPECT_EQ(table->getContainerSize(), Size(72000.f, 350.f));
    EXPECT_EQ(shown(table), (Indices{0}));
    EXPECT_EQ(table->cellAtIndex(0)->convertToWorldSpace(Vec2()), kViewCorner);
    table->setContentOffset(Vec2(-1080.f, 0.f));
    EXPECT_EQ(shown(table), (Indices{1, 2}));
}

TEST_F(TableViewTest, OnlyVisibleCellsExistAndLeavingOnesAreReused) {
    TableView* table = makeTable();
    EXPECT_EQ(rows.made, 4);

    // Cell 2 at the top, cell 5 partly in view at the bottom.
    table->setContentOffset(table->minContainerOffset() + Vec2(0.f, 250.f));
    EXPECT_EQ(shown(table), (Indices{2, 3, 4, 5}));
    EXPECT_EQ(table->cellAtIndex(0), nullptr);
    // The cells that left were the ones handed out again.
    EXPECT_EQ(rows.made, 4);
    EXPECT_EQ(rows.reused, 2);
    table->setContentOffset(table->minContainerOffset() + Vec2(0.f, 4500.f));
    EXPECT_EQ(shown(table), (Indices{45, 46, 47, 48}));
    EXPECT_EQ(rows.made, 4);
    EXPECT_EQ(rows.reused, 6);

    // At the very end the last cell's bottom meets the view's bottom.
    table->setContentOffset(table->maxContainerOffset());
    EXPECT_EQ(shown(table), (Indices{96, 97, 98, 99}));
    // Scrolled right out of the list nothing shows.
    table->setContentOffset(Vec2(0.f, 400.f));
    EXPECT_EQ(shown(table), Indices{});

    // A data source that never reuses cells must not make spares pile up.
    rows.reuse = false;
    table->setContentOffset(table->minContainerOffset());
    AutoreleasePool::getInstance().clear();
    const long live = Ref::liveObjectCount();
    for (int y = 0; y < 9000; y += 100) {
        table->setContentOffset(table->minContainerOffset() + Vec2(0.f, float(y)));
        AutoreleasePool::getInstance().clear();
    }
    table->setContentOffset(table->minContainerOffset());
    AutoreleasePool::getInstance().clear();
    // At most a handful of spares, not one per row passed.
    EXPECT_LT(Ref::liveObjectCount(), live + 10);
}

TEST_F(TableViewTest, ReloadAndUpdateAskTheDataSourceAgain) {
    TableView* table = makeTable();
    table->setContentOffset(table->minContainerOffset() + Vec2(0.f, 1000.f));
    const float top = topOf(table, 10);

    // A longer list keeps the rows in view where they were.
    rows.count = 120;
    table->reloadData();
    EXPECT_EQ(table->getNumberOfCells(), 120u);
    EXPECT_EQ(shown(table), (Indices{10, 11, 12, 13}));
    EXPECT_FLOAT_EQ(topOf(table, 10), top);

    TableViewCell* before = table->cellAtIndex(11);
    rows.reuse = false;
    table->updateCellAtIndex(11);
    EXPECT_NE(table->cellAtIndex(11), before);
    EXPECT_EQ(shown(table), (Indices{10, 11, 12, 13}));
    // Out of view or out of the list: nothing is made.
    const int made = rows.made;
    table->updateCellAtIndex(50);
    table->updateCellAtIndex(500);
    EXPECT_EQ(rows.made, made);
    EXPECT_EQ(shown(table), (Indices{10, 11, 12, 13}));
}

TEST_F(TableViewTest, TapTouchesTheCellUnderTheFingerAndDragDoesNot) {
    TableView* table = makeTable();
    tap({200.f, 640.f});
    tap({200.f, 420.f});
    // A small wobble is still a tap.
    touch(TouchPhase::Began, {200.f, 520.f});
    touch(TouchPhase::Moved, {206.f, 524.f});
    touch(TouchPhase::Ended, {206.f, 524.f});
    EXPECT_EQ(rows.touched, (Indices{0, 2, 1}));

    // A drag, even one that comes back to where it began, touches nothing.
    touch(TouchPhase::Began, {200.f, 520.f});
    touch(TouchPhase::Moved, {200.f, 560.f});
    touch(TouchPhase::Moved, {200.f, 520.f});
    touch(TouchPhase::Ended, {200.f, 520.f});
    for (int i = 0; i < 60; ++i) step();
    // Below the view (where nothing is drawn) is not a cell.
    tap({200.f, 280.f});
    EXPECT_EQ(rows.touched.size(), 3u);

    // The delegate may take the table off the screen from inside the call.
    struct Closer : Rows {
        void tableCellTouched(TableView* table, TableViewCell*) override {
            ++closed;
            table->removeFromParent();
        }
        int closed = 0;
    } closer;
    table->setDelegate(&closer);
    tap({200.f, 640.f});
    EXPECT_EQ(closer.closed, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(TableViewTest, MenusOnCellsThatForwardTouchesShareThemWithTheTable) {
    // As the level buttons do: a menu on each cell, asked after the table,
    // that passes every touch on to it before handling it.
    class ForwardingMenu : public Menu {
    public:
        TableView* table = nullptr;
        bool onTouchBegan(Touch* t) override {
            table->onTouchBegan(t);
            return Menu::onTouchBegan(t);
        }
        void onTouchMoved(Touch* t) override {
            table->onTouchMoved(t);
            Menu::onTouchMoved(t);
        }
        void onTouchEnded(Touch* t) override {
            table->onTouchEnded(t);
            // A finger that dragged the list presses no button.
            if (table->isTouchMoved()) {
                Menu::onTouchCancelled(t);
            } else {
                Menu::onTouchEnded(t);
            }
        }
        void onTouchCancelled(Touch* t) override {
            table->onTouchCancelled(t);
            Menu::onTouchCancelled(t);
        }
    };
    struct ButtonRows : Rows {
        std::vector<std::string> pressed;
        TableViewCell* tableCellAtIndex(TableView* table, size_t idx) override {
            TableViewCell* cell = TableViewCell::create();
            cell->setContentSize(Size(720.f, kCellHeight));
            MenuItem* button = MenuItem::create([this, idx](Ref*) { pressed.push_back(std::to_string(idx)); });
            button->setContentSize(Size(600.f, 80.f));
            button->setPosition(Vec2(360.f, 50.f));
            auto* menu = createRef<ForwardingMenu>();
            menu->table = table;
            menu->addChild(button);
            menu->setPosition(Vec2());
            menu->setTouchPriority(20);
            cell->addChild(menu);
            return cell;
        }
    };
    ButtonRows buttons;
    TableView* table = TableView::create(&buttons, kViewSize);
    table->setDelegate(&buttons);
    table->setPosition(kViewCorner);
    scene->addChild(table);
    step();

    const Vec2 start = table->getContentOffset();
    touch(TouchPhase::Began, {200.f, 500.f});
    for (int i = 1; i <= 4; ++i) touch(TouchPhase::Moved, {200.f, 500.f + 30.f * float(i)});
    EXPECT_EQ(table->getContentOffset(), start + Vec2(0.f, 120.f));
    for (int i = 0; i < 10; ++i) step();
    touch(TouchPhase::Ended, {200.f, 620.f});
    for (int i = 0; i < 60; ++i) step();
    EXPECT_EQ(table->getContentOffset(), start + Vec2(0.f, 120.f));
    EXPECT_TRUE(buttons.touched.empty());
    EXPECT_TRUE(buttons.pressed.empty());

    // Cell 1 now spans y 570..670 on screen (its top 20 units cut off).
    tap({200.f, 600.f});
    EXPECT_EQ(buttons.touched, (Indices{1}));
    EXPECT_EQ(buttons.pressed, (std::vector<std::string>{"1"}));
}

TEST_F(TableViewTest, BadDataSourceAnswersAreLoggedAndLeaveEmptySlots) {
    struct Broken : Rows {
        TableViewCell* tableCellAtIndex(TableView* table, size_t idx) override {
            return idx == 1 ? nullptr : Rows::tableCellAtIndex(table, idx);
        }
        Size tableCellSizeForIndex(TableView*, size_t idx) override {
            return idx == 2 ? Size(720.f, -50.f) : Size(720.f, kCellHeight);
        }
    };
    std::vector<std::string> warnings;
    Log::resetOnceMemory();
    Log::setSink([&](LogLevel level, const std::string& text) {
        if (level >= LogLevel::Warning) warnings.push_back(text);
    });
    Broken broken;
    TableView* table = TableView::create(&broken, kViewSize);
    scene->addChild(table);
    step();
    Log::setSink(nullptr);

    EXPECT_EQ(table->getContainerSize(), Size(720.f, 9900.f));
    EXPECT_EQ(table->cellAtIndex(1), nullptr);
    EXPECT_EQ(shown(table), (Indices{0, 2, 3, 4}));
    EXPECT_EQ(table->rectForIndex(2).size.height, 0.f);
    EXPECT_EQ(warnings.size(), 2u);
}
