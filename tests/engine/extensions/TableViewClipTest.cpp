#include "engine/extensions/TableView.h"
#include "engine/extensions/TableViewCell.h"
#include "engine/extensions/TableViewDataSource.h"
#include "engine/scene/LayerColor.h"
#include "engine/render/RenderFixture.h"

using namespace rendertest;

namespace {

// Red rows of 100 that overhang their 400-wide slot by 100 on the left.
class RedRows : public TableViewDataSource {
public:
    size_t numberOfCellsInTableView(TableView*) override { return 20; }
    Size cellSizeForTable(TableView*) override { return Size(400.f, 100.f); }
    TableViewCell* tableCellAtIndex(TableView*, size_t) override {
        TableViewCell* cell = TableViewCell::create();
        LayerColor* fill = LayerColor::create(kRed, 600.f, 100.f);
        fill->setPosition(Vec2(-100.f, 0.f));
        cell->addChild(fill);
        return cell;
    }
};

using TableViewClipTest = RenderFixture;

} // namespace

TEST_F(TableViewClipTest, CellsDrawOnlyInsideTheViewRectangle) {
    RedRows rows;
    // The view spans x 100..500 and y 300..650; shifted by 70 so that cell 0
    // sticks out above it and cell 4 below it.
    TableView* table = TableView::create(&rows, Size(400.f, 350.f));
    table->setPosition(Vec2(100.f, 300.f));
    table->setContentOffset(table->minContainerOffset() + Vec2(0.f, 70.f));
    drawFrame(table);

    struct Probe {
        const char* name;
        Vec2 at;
        bool insideView;
    };
    const Probe probes[] = {
        {"cell 0 inside", {300.f, 640.f}, true},
        {"cell 4 inside", {300.f, 310.f}, true},
        {"cell 0 above the view", {300.f, 680.f}, false},
        {"cell 4 below the view", {300.f, 270.f}, false},
        {"overhang left of the view", {60.f, 500.f}, false},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.name);
        EXPECT_TRUE(colorNear(probe(p.at.x, p.at.y), p.insideView ? kRed : kBlack));
    }

    // Without clipping the same cells do reach those pixels.
    table->setClippingToBounds(false);
    Director::getInstance().drawScene(*target_);
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.name);
        EXPECT_TRUE(colorNear(probe(p.at.x, p.at.y), kRed));
    }
}
