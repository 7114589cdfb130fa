/*
 * Tests contacts and bubble bodies by stepping the Box2D world directly, without the scene's frame
 * update. The helpers put bubbles into the board's cells or send a shot flying, and run steps the
 * world while the listener records touches. The results are read from the board's landing cell,
 * the bubble's flags and the listener's separate contact lists. BubbleTest uses the same helpers
 * for the springs, for cells that count as empty and for the choice of colours.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "Classes/board/BoardFixture.h"
#include "board/BoardConstants.h"
#include "board/Bubbles.h"
#include "board/ContactListener.h"
#include "engine/animation/Armature.h"

namespace {

// Fills the data by hand instead of from the catalogue, so a test can pair any kind with any key.
BUBBLE_DATA bubbleData(const std::string& key, int kind = BubbleKind::Ordinary) {
    BUBBLE_DATA data;
    data.key = key;
    data.animationName = key;
    data.animationMode = "0";
    data.kind = kind;
    return data;
}

// Shots and board bubbles in a real world, stepped at a fixed 1/60 s.
class ContactListenerTest : public BoardFixture {
protected:
    Bubbles* boardBubble(int row, int col, int kind = BubbleKind::Ordinary) {
        // The key is red for every kind, so differences between tests come from the kind alone.
        Bubbles* bubble = Bubbles::create(bubbleData("red", kind), board);
        board->getBubbleContainer()->addChild(bubble);
        bubble->initBody(world, board->getAnchorBody(), RowCol(row, col), true, 2);
        EXPECT_TRUE(board->placeBubble(row, col, bubble));
        return bubble;
    }
    // A fired launcher bubble: no springs, flying at speed (m/s) from a point
    // in board pixels.
    Bubbles* shot(const engine::Vec2& from, const b2Vec2& velocity) {
        Bubbles* bubble = Bubbles::create(bubbleData("blue"), board);
        board->addChild(bubble, 4999);
        bubble->initBody(world, board->getSecondAnchorBody(), RowCol(-1, -1), false, 1);
        // initBody ties the bubble to the second anchor; left in place, those springs would pull
        // the shot back from its path.
        bubble->removeJoint();
        // Box2D works in metres at 32 pixels each, so 320 pixels become 10.
        bubble->GetBody()->SetTransform(b2Vec2(from.x / 32.f, from.y / 32.f), 0.f);
        bubble->GetBody()->SetLinearVelocity(velocity);
        bubble->setIsShootBubble(true);
        return bubble;
    }
    // Steps the world, keeping the flying picture on its body as the frame
    // update does.
    void run(Bubbles* flying, int frames, bool untilLanded = false) {
        // With untilLanded the loop ends as soon as the shot is flagged as collided, while its
        // contact is still in the listener's list. The shot must have a body throughout, as each
        // step reads its position.
        for (int i = 0; i < frames && !(untilLanded && flying->getIsCollision()); ++i) {
            world->Step(1.f / 60.f, 12, 1);
            const b2Vec2 at = flying->GetBody()->GetPosition();
            flying->getArmature()->setPosition(at.x * 32.f, at.y * 32.f);
        }
    }
    ContactListener& listener() { return *board->getContactListener(); }
};

TEST_F(ContactListenerTest, ShotLandsInTheFreeCellBelowWhicheverFixtureItIs) {
    // Which fixture of the contact a body becomes follows the order the
    // bodies were made in; both orders must land the shot.
    std::set<bool> shotWasFixtureA;
    // GoogleTest has already run SetUp once; that board goes first because each round makes its
    // own. TearDown sets board to null, so the framework's final call after the loop has nothing
    // left to release.
    TearDown();
    for (bool shotFirst : {true, false}) {
        SetUp();
        Bubbles* target = nullptr;
        Bubbles* flying = nullptr;
        const engine::Vec2 below = board->getPosByRowAndCol(6, 5) - engine::Vec2(0.f, 60.f);
        if (shotFirst) {
            // At 20 m/s the shot rises 20 x 32 / 60, about 10.7 pixels a step, so 30 steps allow
            // some 320 pixels, ample for a start 60 pixels below the landing cell.
            flying = shot(below, b2Vec2(0.f, 20.f));
            target = boardBubble(5, 5);
        } else {
            target = boardBubble(5, 5);
            flying = shot(below, b2Vec2(0.f, 20.f));
        }
        // The contact ends once the shot has passed: stop at the landing.
        run(flying, 30, true);

        // Row numbers grow downwards, so row 6 is the one just under the target in row 5.
        EXPECT_EQ(board->getLandingCell().row, 6.f);
        EXPECT_EQ(board->getLandingCell().col, 5.f);
        EXPECT_TRUE(flying->getIsCollision());
        EXPECT_FALSE(flying->getIsShootBubble());
        EXPECT_FALSE(flying->getIsReadyShow());
        ASSERT_FALSE(listener()._contacts.empty());
        const Contact& first = listener()._contacts.front();
        shotWasFixtureA.insert(first.fixtureA->GetBody() == flying->GetBody());
        EXPECT_TRUE(first.fixtureA->GetBody() == target->GetBody() || first.fixtureB->GetBody() == target->GetBody());
        EXPECT_TRUE(listener()._wallContacts.empty());
        TearDown();
    }
    // Both true and false must have been seen; otherwise the two rounds tested the same fixture
    // order twice.
    EXPECT_EQ(shotWasFixtureA.size(), 2u);
}

TEST_F(ContactListenerTest, ShotPassesThroughAnAirBubble) {
    boardBubble(5, 5, BubbleKind::Air);
    const engine::Vec2 below = board->getPosByRowAndCol(5, 5) - engine::Vec2(0.f, 120.f);
    Bubbles* flying = shot(below, b2Vec2(0.f, 20.f));
    // The shot starts 120 pixels below the bubble and covers about 320, ending some 200 above it,
    // well past the 64 asked for at the end.
    run(flying, 30);
    // The touch is still recorded, but in a list of its own, so it cannot be taken for a landing.
    EXPECT_EQ(listener()._kongqiContacts.size(), 1u);
    EXPECT_TRUE(listener()._contacts.empty());
    // Row -1 means that no landing cell has been chosen.
    EXPECT_EQ(board->getLandingCell().row, -1.f);
    // The speed is unchanged, so neither the air bubble nor gravity has slowed the shot.
    EXPECT_NEAR(flying->GetBody()->GetLinearVelocity().y, 20.f, 1e-3f);
    EXPECT_GT(flying->GetBody()->GetPosition().y * 32.f, board->getPosByRowAndCol(5, 5).y + 64.f);
}

class BubbleTest : public ContactListenerTest {};

TEST_F(BubbleTest, AHitBubbleWobblesOffItsCellAndSettlesBackOnItsSprings) {
    Bubbles* bubble = boardBubble(3, 4);
    b2Body* body = bubble->GetBody();
    ASSERT_NE(body, nullptr);
    for (b2JointEdge* edge = body->GetJointList(); edge; edge = edge->next) {
        auto* spring = static_cast<b2DistanceJoint*>(edge->joint);
        // The limits must leave room on both sides of the rest length: with equal limits Box2D
        // holds a distance joint rigid and its stiffness has no effect.
        EXPECT_LT(spring->GetMinLength(), spring->GetLength());
        EXPECT_GT(spring->GetMaxLength(), spring->GetLength());
    }
    const engine::Vec2 cell = board->getPosByRowAndCol(3, 4);
    const auto offCell = [&] {
        const b2Vec2 at = body->GetPosition();
        return engine::Vec2(at.x * 32.f, at.y * 32.f).distance(cell);
    };
    // A shot from straight below at the launcher's 50 m/s; the rules would
    // take it away at its first touch.
    Bubbles* flying = shot(cell - engine::Vec2(0.f, 200.f), b2Vec2(0.f, 50.f));
    // At 50 m/s the shot covers about 26.7 pixels a step and crosses the 200 pixels in under eight
    // steps; 60 is only an upper limit.
    run(flying, 60, true);
    ASSERT_TRUE(flying->getIsCollision());
    // With its body gone the shot cannot push the bubble again, so what follows is the springs'
    // work alone.
    flying->removeBody();
    float furthest = 0.f;
    for (int i = 0; i < 60; ++i) {
        world->Step(1.f / 60.f, 12, 1);
        // The largest distance over one second is kept, since the bubble swings and could be near
        // its cell at any single step.
        furthest = std::max(furthest, offCell());
    }
    EXPECT_GT(furthest, 3.f) << "a hit bubble moves off its cell";
    for (int i = 0; i < 5 * 60; ++i) world->Step(1.f / 60.f, 12, 1);
    // Back at its cell, sagging under gravity by less than a pixel.
    EXPECT_LT(offCell(), 1.f);
    // Position alone could be a swing caught while crossing the cell; a speed near zero shows that
    // it has come to rest.
    EXPECT_LT(body->GetLinearVelocity().Length(), 0.05f);
}

TEST_F(BubbleTest, BoardBubbleSitsOnFourSoftSpringsAtItsCell) {
    Bubbles* bubble = boardBubble(3, 4);
    b2Body* body = bubble->GetBody();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(nodeOfBody(body), bubble->getArmature());
    EXPECT_EQ(bubble->getArmature()->getTag(), 8888);
    // A radius of 1 metre is 32 pixels, so a bubble is 64 pixels across.
    EXPECT_NEAR(body->GetFixtureList()->GetShape()->m_radius, 1.f, 1e-6f);
    int springs = 0;
    for (b2JointEdge* edge = body->GetJointList(); edge; edge = edge->next) {
        ASSERT_EQ(edge->joint->GetType(), e_distanceJoint);
        auto* spring = static_cast<b2DistanceJoint*>(edge->joint);
        float stiffness = 0.f, damping = 0.f;
        // The stiffness is worked out from the bodies' masses for 2.8 Hz with no damping, so the
        // expected value follows the bubble's mass instead of being a fixed number.
        b2LinearStiffness(stiffness, damping, 2.8f, 0.f, board->getAnchorBody(), body);
        EXPECT_FLOAT_EQ(spring->GetStiffness(), stiffness);
        EXPECT_EQ(spring->GetDamping(), 0.f);
        // The rest length is the diagonal of a 0.1 m square, about 0.141 m or 4.5 pixels.
        EXPECT_NEAR(spring->GetLength(), (b2Vec2(0.2f, 0.2f) - b2Vec2(0.1f, 0.1f)).Length(), 1e-4f);
        EXPECT_TRUE(spring->GetCollideConnected());
        ++springs;
    }
    EXPECT_EQ(springs, 4);
    EXPECT_TRUE(bubble->getHasJoint());

    const engine::Vec2 cell = board->getPosByRowAndCol(3, 4);

    // The bubble has no body once concealed, so the pointer taken above is not used from here on;
    // showBody is followed by a fresh GetBody.
    bubble->concealBody();
    EXPECT_EQ(bubble->GetBody(), nullptr);
    EXPECT_FALSE(bubble->getIsShow());
    EXPECT_FALSE(bubble->getArmature()->isVisible());
    bubble->showBody();
    ASSERT_NE(bubble->GetBody(), nullptr);
    EXPECT_NEAR(bubble->GetBody()->GetPosition().x * 32.f, cell.x, 1e-3f);
    EXPECT_TRUE(bubble->getArmature()->isVisible());
}

TEST_F(BubbleTest, GemPlaceholderHasNeitherPictureNorBodyAndBlocksNothing) {
    BUBBLE_DATA gem = bubbleData("gem_%d", BubbleKind::Gem);
    gem.animationMode = "1";
    gem.gemFlag = 1;
    Bubbles* placeholder = Bubbles::create(gem, board);
    board->getBubbleContainer()->addChild(placeholder);
    placeholder->initBody(world, board->getAnchorBody(), RowCol(2, 2), true, 2);
    ASSERT_TRUE(board->placeBubble(2, 2, placeholder));
    EXPECT_EQ(placeholder->GetBody(), nullptr);
    EXPECT_EQ(placeholder->getArmature(), nullptr);
    const engine::Vec2 at = board->getPosByRowAndCol(2, 2);
    // The placeholder is stored in the cell, yet the cell counts as empty, as does one with an air
    // bubble below. Only the plain bubble blocks.
    EXPECT_TRUE(board->GetRowColIsNullByPos(static_cast<int>(at.x), static_cast<int>(at.y)));

    boardBubble(4, 4, BubbleKind::Air);
    const engine::Vec2 air = board->getPosByRowAndCol(4, 4);
    EXPECT_TRUE(board->GetRowColIsNullByPos(static_cast<int>(air.x), static_cast<int>(air.y)));
    boardBubble(6, 4);
    const engine::Vec2 plain = board->getPosByRowAndCol(6, 4);
    EXPECT_FALSE(board->GetRowColIsNullByPos(static_cast<int>(plain.x), static_cast<int>(plain.y)));
    const engine::Vec2 nextCell = board->getPosByRowAndCol(6, 5);
    // The neighbour of a filled cell is still free, so the lookup tells adjoining cells apart.
    EXPECT_TRUE(board->GetRowColIsNullByPos(static_cast<int>(nextCell.x), static_cast<int>(nextCell.y)));
}

TEST_F(BubbleTest, ColourChoiceLooksAtTheEightRowsAboveTheFirstEmptyRow) {
    std::vector<ObjChance> chances(3);
    chances[0].Key = "red";
    chances[1].Key = "green";
    chances[2].Key = "blue";
    // Empty board: every entry is dealt, spread by the draw.
    EXPECT_EQ(Bubbles::chooseChance(*board, chances, 0), 0);
    // 0x7F000000 is about 0.992 of the largest draw; times 3 entries that is 2.98, which gives
    // index 2. The half-way draw below gives 1.5 and so index 1.
    EXPECT_EQ(Bubbles::chooseChance(*board, chances, 0x7F000000), 2);
    // Rounded up to n in single precision, the index wraps to the first.
    EXPECT_EQ(Bubbles::chooseChance(*board, chances, 0x7FFFFFFF), 0);
    EXPECT_EQ(Bubbles::chooseChance(*board, chances, 0x40000000), 1);

    // Rows 0..9 full of red: only red is near the bottom.
    for (int row = 0; row < 10; ++row)
        for (int col = 0; col < columnsInRow(row); ++col) boardBubble(row, col);
    // Rows 0 to 9 are filled, so 10 is the first empty row and the eight rows looked at are 2 to
    // 9.
    EXPECT_EQ(Bubbles::getBoardRow(*board), 10);
    // The middle draw picked entry 1 on the empty board; now that red is the only colour found,
    // every draw leads to entry 0.
    for (long draw : {0L, 0x40000000L, 0x7FFFFFFFL}) EXPECT_EQ(Bubbles::chooseChance(*board, chances, draw), 0);
    // The search leaves its result in the caller's list, marking the entries whose colour it met.
    EXPECT_TRUE(chances[0].found);
    EXPECT_FALSE(chances[1].found);

    std::vector<ObjChance> none;
    // An empty list gives -1, which a caller must check before using the result as an index.
    EXPECT_EQ(Bubbles::chooseChance(*board, none, 0), -1);
}

} // namespace
