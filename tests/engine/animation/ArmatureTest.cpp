/*
 * Exercises armatures made by name from the fixture's data: an unknown name, the nesting and order
 * of bones, the place of the origin under different anchors, and the editing and switching of a
 * bone's displays. The tests look up bones by name and then read back the node tree, world
 * positions, events or log lines, which they share through the fixture. Where a movement matters,
 * play comes first and step after it, because events and display switches come only as frames run.
 */
#include <cmath>

#include "ArmatureFixture.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Sprite.h"

namespace armaturetest {
namespace {

using ArmatureTest = ArmatureFixture;

::testing::AssertionResult near(const Vec2& actual, const Vec2& expected) {
    // The tolerance is absolute and applies to each axis. A NaN coordinate fails, because every
    // comparison with NaN is false.
    if (std::fabs(actual.x - expected.x) < 1e-3f && std::fabs(actual.y - expected.y) < 1e-3f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") expected (" << expected.x
                                         << ", " << expected.y << ")";
}

TEST_F(ArmatureTest, UnknownArmatureIsAnEmptyNodeWhoseMovementsEndAtTheNextFrame) {
    Armature* ghost = addArmature("ghost");
    ASSERT_NE(ghost, nullptr);
    ASSERT_NE(Armature::create("ghost"), nullptr);
    // The name is asked for twice, by addArmature and by a bare create, yet only one line is
    // logged.
    EXPECT_EQ(logged("'ghost'"), 1);
    EXPECT_EQ(ghost->getChildrenCount(), 0u);
    EXPECT_EQ(ghost->getContentSize(), Size(0, 0));
    EXPECT_EQ(ghost->getBone("hand"), nullptr);

    play(ghost, "ghost_Static");
    // Nothing is reported from inside play itself. Start and complete both arrive during the steps
    // that follow, in that order.
    EXPECT_TRUE(events_.empty());
    step(2);
    EXPECT_EQ(events_, (std::vector<std::string>{"1:Start:ghost_Static", "1:Complete:ghost_Static"}));
}

TEST_F(ArmatureTest, BonesNestByParentAndDrawInZOrder) {
    loadHero();
    Armature* hero = addArmature("hero");
    Bone* body = hero->getBone("body");
    Bone* arm = hero->getBone("arm");
    Bone* shadow = hero->getBone("shadow");
    ASSERT_TRUE(body && arm && shadow);
    EXPECT_EQ(arm->getParent(), body);
    EXPECT_EQ(arm->getParentBone(), body);
    EXPECT_EQ(shadow->getParent(), hero);
    hero->sortChildren();
    // The arm is not in this list because it hangs under body, not under the armature. Sorting is
    // asked for by hand, so the order can be compared without drawing a frame.
    EXPECT_EQ(hero->getChildren(), (std::vector<Node*>{shadow, body}));
    // The bone's picture lies beneath its child bones.
    body->sortChildren();
    ASSERT_EQ(body->getChildrenCount(), 2u);
    EXPECT_TRUE(dynamic_cast<Sprite*>(body->getChildren()[0]));
    EXPECT_EQ(body->getChildren()[1], arm);
    // A bone with nothing to show is still a bone in the tree; only its render node is null.
    EXPECT_EQ(shadow->getDisplayRenderNode(), nullptr);
}

TEST_F(ArmatureTest, OriginStaysAtThePositionWhateverTheAnchor) {
    loadHero();
    Armature* hero = addArmature("hero");
    // body.png spans x -30..50, y 10..30 around the origin; arm.png lies inside.
    EXPECT_EQ(hero->getContentSize(), Size(80, 20));
    EXPECT_EQ(hero->getAnchorPoint(), Vec2(0.5f, 0.5f));
    hero->setPosition(300, 400);
    const Vec2 anchors[] = {{0.5f, 0.5f}, {0.f, 0.f}, {0.25f, 0.75f}};
    for (const Vec2& anchor : anchors) {
        SCOPED_TRACE(::testing::Message() << "anchor " << anchor.x << "," << anchor.y);
        hero->setAnchorPoint(anchor);
        // The body sits 10 right and 20 up from the armature's origin at (300, 400), for all three
        // anchors. In a plain node with this 80 x 20 box, going from anchor (0.5, 0.5) to (0, 0)
        // would move the content by (40, 10).
        EXPECT_TRUE(near(hero->getBone("body")->convertToWorldSpace(Vec2()), Vec2(310, 420)));
        Node* picture = hero->getBone("body")->getDisplayRenderNode();
        ASSERT_NE(picture, nullptr);
        // This is the box's lower left corner: 300 - 30 = 270 and 400 + 10 = 410.
        EXPECT_TRUE(near(picture->convertToWorldSpace(Vec2()), Vec2(270, 410)));
        // The child bone follows its parent's scale.
        EXPECT_TRUE(near(hero->getBone("arm")->convertToWorldSpace(Vec2()), Vec2(320, 420)));
    }
}

TEST_F(ArmatureTest, AddDisplayReplacesOrAppendsAndChangeDisplayShowsIt) {
    loadHero();
    Armature* hero = addArmature("hero");
    Bone* body = hero->getBone("body");
    Node* picture = body->getDisplayRenderNode();
    ASSERT_NE(picture, nullptr);

    Node* first = Node::create();
    // Our own reference keeps first alive after the bone drops it, so its parent and count can
    // still be read. The release at the end balances it.
    first->retain();
    body->addDisplay(first, 1);
    EXPECT_EQ(body->getDisplayCount(), 2u);
    EXPECT_EQ(body->getDisplayRenderNode(), picture); // not shown until chosen
    body->changeDisplayByIndex(1, false);
    EXPECT_EQ(first->getParent(), body);
    EXPECT_EQ(picture->getParent(), nullptr);

    // Replacing the display shown puts the new node in its place at once.
    Node* second = Node::create();
    body->addDisplay(second, 1);
    EXPECT_EQ(body->getDisplayRenderNode(), second);
    EXPECT_EQ(second->getParent(), body);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(first->getReferenceCount(), 2u); // ours and the pool's: the bone let go

    // Index 7 lies past the end, so the node is appended as slot 2 and no gap is made.
    body->addDisplay(Node::create(), 7);
    EXPECT_EQ(body->getDisplayCount(), 3u);
    body->changeDisplayByIndex(0, false);
    EXPECT_EQ(body->getDisplayRenderNode(), picture);
    EXPECT_EQ(second->getParent(), nullptr);
    // Index -1 shows nothing but leaves the three displays in their slots.
    body->changeDisplayByIndex(-1, false);
    EXPECT_EQ(body->getDisplayRenderNode(), nullptr);
    EXPECT_EQ(body->getDisplayIndex(), -1);

    Node* owned = Node::create();
    scene_->addChild(owned);
    // Emptied so that the count below covers just the three refusals: a node that already has a
    // parent, a null node and a negative index. Each logs one line and leaves the slots as they
    // were.
    logLines_.clear();
    body->addDisplay(owned, 0);
    body->addDisplay(nullptr, 0);
    body->addDisplay(Node::create(), -1);
    EXPECT_EQ(logLines_.size(), 3u);
    EXPECT_EQ(body->getDisplayCount(), 3u);
    first->release();
}

// A display chosen with force holds against the movement's switches; one
// chosen without lasts until the movement's next switch.
TEST_F(ArmatureTest, ForcedDisplayIgnoresMovementSwitches) {
    loadHero();
    for (bool force : {false, true}) {
        SCOPED_TRACE(force ? "forced" : "not forced");
        Armature* hero = addArmature("hero");
        Bone* body = hero->getBone("body");
        // The extra node goes in slot 2, clear of the empty slot 1 that the movement switches to
        // at frame 6.
        body->addDisplay(Node::create(), 2);
        play(hero, "swap");
        body->changeDisplayByIndex(2, force);
        // Each step moves the movement by half a frame, so 11 steps reach 5.5, just before the
        // switch, and the twelfth lands on it.
        step(11); // frame 5.5
        EXPECT_EQ(body->getDisplayIndex(), 2);
        step(1); // frame 6 switches to the empty slot
        EXPECT_EQ(body->getDisplayIndex(), force ? 2 : 1);
        // Slot 1 holds no node, so the render node is null once the switch has been obeyed.
        EXPECT_EQ(body->getDisplayRenderNode() != nullptr, force);
        hero->removeFromParent();
    }
}

} // namespace
} // namespace armaturetest
