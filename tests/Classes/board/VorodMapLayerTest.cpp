/*
 * Checks the board's hexagonal grid and its physics bodies: where cell centres lie, which cells
 * exist and touch, how a point snaps to a free cell, what placement accepts, and how anchors, top,
 * walls and launcher slots are set up. BoardFixture supplies the board and the physics world. The
 * snapping tests take centres from getPosByRowAndCol and feed them back through GetRowColByPos, so
 * they rest on the geometry tests. Expected cells follow one rule: even rows hold eleven cells,
 * odd rows ten, shifted half a cell right.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "board/BoardConstants.h"
#include "Classes/board/BoardFixture.h"
#include "board/ContactListener.h"
#include "board/RowCol.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr float kRowStep = 65.f * 0.8657598394923444f;

struct CellCentreCase {
    int row, col;
    float offset;
    float x, y;
};

class BoardGeometryTest : public BoardFixture {};

TEST_F(BoardGeometryTest, CellCentres) {
    // x is 35 + 65 * col, plus 32.5 in odd rows, so (1, 9) gives 35 + 585 + 32.5 = 652.5. y counts
    // down from 1280 and the scroll offset is added to it.
    const CellCentreCase cases[] = {
        {0, 0, 0.f, 35.f, 1280.f - 32.5f},
        {1, 0, 0.f, 67.5f, 1280.f - 88.77439f},
        {0, 10, 0.f, 685.f, 1280.f - 32.5f},
        {1, 9, 0.f, 652.5f, 1280.f - 88.77439f},
        {199, 0, 0.f, 67.5f, 1280.f - (199.f * kRowStep + 32.5f)},
        // The C remainder makes a negative odd row shift left.
        {-1, 0, 0.f, 2.5f, 1280.f + kRowStep - 32.5f},
        {2, 3, 40.f, 230.f, 1280.f - (2.f * kRowStep + 32.5f) + 40.f},
    };
    for (const CellCentreCase& c : cases) {
        board->setScrollOffset(c.offset);
        const engine::Vec2 centre = board->getPosByRowAndCol(c.row, c.col);
        EXPECT_NEAR(centre.x, c.x, 1e-3f) << c.row << "," << c.col;
        // At row 199 y is about -9951, where neighbouring floats are about 0.001 apart, so y needs
        // a wider tolerance than x.
        EXPECT_NEAR(centre.y, c.y, 2e-3f) << c.row << "," << c.col;
    }
}

TEST(BoardCellTest, ValidCells) {
    const struct { int row, col; bool valid; } cases[] = {
        {0, 0, true},    {0, 10, true},    {1, 9, true},    {1, 10, false}, {198, 10, true},
        {199, 9, true},  {199, 10, false}, {200, 0, false}, {-1, 0, false}, {0, -1, false},
        {0, 11, false},  {-2, 0, false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsValidPos(c.row, c.col), c.valid) << c.row << "," << c.col;
}

TEST(BoardCellTest, NeighboursInWalkOrderAndOnlyInsideTheGrid) {
    // The order is left, right, above and below in the same column, then above and below in the
    // column next to it: col - 1 for even rows, col + 1 for odd ones. From (1, 9) the right
    // neighbour drops out because odd rows end at column 9. A start cell outside the grid yields
    // nothing, even if a neighbour would be valid.
    const struct { int row, col; std::vector<RowCol> around; } cases[] = {
        {0, 0, {{0, 1}, {1, 0}}},
        {1, 9, {{1, 8}, {0, 9}, {2, 9}, {0, 10}, {2, 10}}},
        {0, 10, {{0, 9}, {1, 9}}},
        {2, 5, {{2, 4}, {2, 6}, {1, 5}, {3, 5}, {1, 4}, {3, 4}}},
        {3, 5, {{3, 4}, {3, 6}, {2, 5}, {4, 5}, {2, 6}, {4, 6}}},
        {199, 0, {{199, 1}, {198, 0}, {198, 1}}},
        {1, 10, {}},
        {-1, 0, {}},
    };
    for (const auto& c : cases) {
        std::vector<RowCol> around{{7, 7}};  // appended to, never cleared
        GetAround(c.row, c.col, around);
        std::vector<RowCol> expected{{7, 7}};
        expected.insert(expected.end(), c.around.begin(), c.around.end());
        EXPECT_EQ(around, expected) << c.row << "," << c.col;
    }
}

// The grid never dereferences what it holds, so any distinct addresses do
// as occupants here.
class BoardSnappingTest : public BoardFixture {
protected:
    Bubbles* occupant(int i) { return reinterpret_cast<Bubbles*>(&tokens[i % 64]); }
    // A failed ASSERT_TRUE returns from this helper only; the calling test runs on with the
    // failure recorded.
    void fillBoard() {
        int i = 0;
        for (int row = 0; row < kBoardRows; ++row)
            for (int col = 0; col < columnsInRow(row); ++col) ASSERT_TRUE(board->placeBubble(row, col, occupant(i++)));
    }
    char tokens[64] = {};
};

TEST_F(BoardSnappingTest, CellCentreSnapsToItsOwnCellWhileFree) {
    for (const RowCol cell : {RowCol{0, 0}, RowCol{1, 9}, RowCol{5, 4}, RowCol{199, 9}, RowCol{198, 10}}) {
        const engine::Vec2 centre = board->getPosByRowAndCol(cell.row, cell.col);
        // The int casts drop less than a pixel from each coordinate, far below the spacing of the
        // cells, so the nearest centre stays the same.
        const FloatRowCol snapped = board->GetRowColByPos(static_cast<int>(centre.x), static_cast<int>(centre.y));
        EXPECT_EQ(snapped.row, cell.row);
        EXPECT_EQ(snapped.col, cell.col);
    }
    ASSERT_TRUE(board->placeBubble(5, 4, occupant(0)));
    const engine::Vec2 centre = board->getPosByRowAndCol(5, 4);
    const FloatRowCol snapped = board->GetRowColByPos(static_cast<int>(centre.x), static_cast<int>(centre.y));
    EXPECT_FALSE(snapped.row == 5.f && snapped.col == 4.f);
}

TEST_F(BoardSnappingTest, TieGoesToTheCellScannedLast) {
    // x = 100 lies exactly between (1, 0) and (1, 1); the row's own y keeps
    // every other cell further away.
    const int y = static_cast<int>(board->getPosByRowAndCol(1, 0).y);
    // The two centres are at x 67.5 and 132.5, both 32.5 away. The later column wins, so turning a
    // "not further" comparison in the search into "nearer" would change the answer to column 0.
    FloatRowCol snapped = board->GetRowColByPos(100, y);
    EXPECT_EQ(snapped.row, 1.f);
    EXPECT_EQ(snapped.col, 1.f);
    ASSERT_TRUE(board->placeBubble(1, 1, occupant(0)));
    snapped = board->GetRowColByPos(100, y, engine::Vec2(999.f, 999.f));
    EXPECT_EQ(snapped.row, 1.f);
    EXPECT_EQ(snapped.col, 0.f);
}

TEST_F(BoardSnappingTest, ScrollOffsetMovesTheSnapping) {
    // Three row steps of offset put row 4 where row 1 sits unscrolled, at y = 1280 - 88.77 =
    // 1191.23. A search that ignored the offset would answer row 1.
    board->setScrollOffset(3.f * kRowStep);
    const engine::Vec2 centre = board->getPosByRowAndCol(4, 2);
    const FloatRowCol snapped = board->GetRowColByPos(static_cast<int>(centre.x), static_cast<int>(centre.y));
    EXPECT_EQ(snapped.row, 4.f);
    EXPECT_EQ(snapped.col, 2.f);
}

TEST_F(BoardSnappingTest, FullBoardSnapsToTakenOriginWhichPlacementRefuses) {
    fillBoard();
    // With no free cell the answer is (0, 0), which is also a normal result. Only the return value
    // of placeBubble tells a caller whether the cell could be used.
    const FloatRowCol snapped = board->GetRowColByPos(300, 600);
    EXPECT_EQ(snapped.row, 0.f);
    EXPECT_EQ(snapped.col, 0.f);
    Bubbles* first = board->getBubbleAt(0, 0);
    EXPECT_FALSE(board->placeBubble(0, 0, occupant(5)));
    EXPECT_EQ(board->getBubbleAt(0, 0), first);
    EXPECT_EQ(board->getBoardBubbles().size(), 2100u);  // 100 rows of 11 and 100 of 10
}

TEST_F(BoardSnappingTest, PlacementStaysInsideTheGridAndKeepsTheListInOrder) {
    for (const RowCol cell : {RowCol{-1, 0}, RowCol{200, 0}, RowCol{1, 10}, RowCol{0, 11}, RowCol{0, -1}})
        EXPECT_FALSE(board->placeBubble(cell.row, cell.col, occupant(1))) << cell.row << "," << cell.col;
    EXPECT_TRUE(board->getBoardBubbles().empty());
    EXPECT_EQ(board->getBubbleAt(1, 10), nullptr);
    EXPECT_EQ(board->getBubbleAt(200, 0), nullptr);
    EXPECT_FALSE(board->placeBubble(2, 2, nullptr));

    ASSERT_TRUE(board->placeBubble(3, 1, occupant(1)));
    ASSERT_TRUE(board->placeBubble(0, 4, occupant(2)));
    ASSERT_TRUE(board->placeBubble(7, 7, occupant(3)));
    board->clearCell(0, 4);
    // Clearing a cell that is already empty, or one off the grid, changes nothing.
    board->clearCell(0, 4);
    board->clearCell(-5, 4);
    EXPECT_EQ(board->getBubbleAt(0, 4), nullptr);
    // The list keeps the order of placement, not of rows, and a removal closes the gap: 1, 2, 3
    // without 2 leaves 1, 3.
    EXPECT_EQ(board->getBoardBubbles(), (std::vector<Bubbles*>{occupant(1), occupant(3)}));
    EXPECT_TRUE(board->placeBubble(0, 4, occupant(4)));
}

class BoardBodiesTest : public BoardFixture {};

TEST_F(BoardBodiesTest, AnchorsAndTopAreBuiltAndTheTopIsWelded) {
    for (b2Body* anchor : {board->getAnchorBody(), board->getSecondAnchorBody()}) {
        ASSERT_NE(anchor, nullptr);
        EXPECT_EQ(anchor->GetType(), b2_kinematicBody);
        EXPECT_FALSE(anchor->IsSleepingAllowed());
        // Body positions are pixels divided by 32, so pixel (360, 640) becomes (11.25, 20).
        EXPECT_NEAR(anchor->GetPosition().x, 360.f / 32.f, 1e-5f);
        EXPECT_NEAR(anchor->GetPosition().y, 640.f / 32.f, 1e-5f);
        const b2Fixture* fixture = anchor->GetFixtureList();
        ASSERT_NE(fixture, nullptr);
        EXPECT_TRUE(fixture->IsSensor());
        EXPECT_EQ(fixture->GetFilterData().groupIndex, -1);
    }
    b2Body* top = board->getTopBody();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->GetType(), b2_dynamicBody);
    EXPECT_NEAR(top->GetPosition().y, 1280.f / 32.f + 0.5f, 1e-5f);
    engine::Node* picture = nodeOfBody(top);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getTag(), 9999);
    EXPECT_EQ(picture->getParent(), board);
    const b2JointEdge* joint = top->GetJointList();
    ASSERT_NE(joint, nullptr);
    EXPECT_EQ(joint->joint->GetType(), e_weldJoint);
    EXPECT_EQ(joint->other, board->getAnchorBody());
    EXPECT_EQ(world->GetContactManager().m_contactListener, static_cast<b2ContactListener*>(board->getContactListener()));

    // Moving the anchor carries the top along.
    board->getAnchorBody()->SetLinearVelocity(b2Vec2(0.f, 1.f));
    // Sixty steps of 1/60 s at speed 1 move the anchor by 1, which takes the top from 40.5 to
    // about 41.5. The tolerance leaves room for the weld being solved iteratively.
    for (int i = 0; i < 60; ++i) world->Step(1.f / 60.f, 12, 1);
    EXPECT_NEAR(top->GetPosition().y, 40.5f + 1.f, 0.05f);
}

TEST_F(BoardBodiesTest, WallsAreMadeOnceWithMarkedSides) {
    EXPECT_EQ(board->getWallBody(), nullptr);
    board->setBroundBox();
    // The repeated call must add nothing: two anchors, the top and one wall body make the 4
    // counted below, and a second wall body would make 5.
    board->setBroundBox();
    b2Body* walls = board->getWallBody();
    ASSERT_NE(walls, nullptr);
    EXPECT_EQ(walls->GetType(), b2_staticBody);
    int bodiesWithWalls = 0;
    for (b2Body* body = world->GetBodyList(); body; body = body->GetNext()) ++bodiesWithWalls;
    EXPECT_EQ(bodiesWithWalls, 4);

    int sides = 0, bottoms = 0;
    for (b2Fixture* fixture = walls->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        const auto* edge = static_cast<const b2EdgeShape*>(fixture->GetShape());
        engine::Node* marker = nodeOfFixture(fixture);
        // Both ends at y 0 mark the bottom edge. The side checks depend on vertex order: vertex1
        // has to be the upper end, at 10 * 1280 / 32 = 400.
        if (edge->m_vertex1.y == 0.f && edge->m_vertex2.y == 0.f) {
            ++bottoms;
            EXPECT_EQ(marker, nullptr);
            EXPECT_NEAR(edge->m_vertex2.x, 720.f / 32.f, 1e-5f);
        } else {
            ++sides;
            ASSERT_NE(marker, nullptr);
            EXPECT_EQ(marker->getTag(), 65824);
            EXPECT_NEAR(edge->m_vertex1.y, 10.f * 1280.f / 32.f, 1e-3f);
            EXPECT_TRUE(edge->m_vertex1.x == 0.f || std::abs(edge->m_vertex1.x - 720.f / 32.f) < 1e-5f);
        }
    }
    EXPECT_EQ(sides, 2);
    EXPECT_EQ(bottoms, 1);
}

} // namespace

namespace {

TEST_F(BoardBodiesTest, LauncherSlotsFollowTheLauncherSprite) {
    engine::Sprite* launcher = board->getLauncherSprite();
    ASSERT_NE(launcher, nullptr);
    EXPECT_EQ(launcher->getPosition(), engine::Vec2(360.f, 410.f));
    // A picture of any width: the side slots move by a quarter of it.
    launcher->setTextureRect(engine::Rect(0.f, 0.f, 200.f, 100.f));
    EXPECT_EQ(board->getReadyPos(1), engine::Vec2(365.f, 460.f));
    // A quarter of the width 200 is 50, so the side offsets are 50 + 7, -(50 + 2) and -(50 - 3).
    EXPECT_EQ(board->getReadyPos(2), engine::Vec2(360.f + 57.f, 373.f));
    EXPECT_EQ(board->getReadyPos(9), engine::Vec2(360.f - 52.f, 368.f));
    EXPECT_EQ(board->getReadyPos(10), engine::Vec2(360.f - 47.f, 380.f));
    EXPECT_EQ(board->getReadyPos(3), engine::Vec2());
}

} // namespace
