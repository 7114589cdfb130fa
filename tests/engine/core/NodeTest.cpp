/*
 * Checks the basics of the scene tree: draw order, ownership, enter and exit calls, transforms,
 * opacity and refused children. Loose nodes are enough for all but the lifecycle test, which needs
 * a scene run by Director because nodes enter only when their tree is running. The director is
 * shared, so the fixture resets it after each test.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

class LifecycleNode : public Node {
public:
    std::vector<std::string>* events = nullptr;
    std::string label;
    void onEnter() override {
        // The base call enters the children, so logging after it puts a child's line before its
        // parent's.
        Node::onEnter();
        if (events) events->push_back(label + ":enter");
    }
    void onExit() override {
        // Here the line is logged before the base call takes the children out, so the parent's
        // exit comes first and the deepest child's last.
        if (events) events->push_back(label + ":exit");
        Node::onExit();
    }
};

struct NodeTest : ::testing::Test {
    void TearDown() override { Director::getInstance().reset(); }
};

std::vector<int> drawOrderTags(Node* parent) {
    // Sorting by hand gives the draw order without running a frame.
    parent->sortChildren();
    std::vector<int> tags;
    for (Node* child : parent->getChildren()) tags.push_back(child->getTag());
    return tags;
}

} // namespace

TEST_F(NodeTest, ZOrderTiesKeepArrivalOrderAndReorderMovesToEndOfTie) {
    Node* parent = Node::create();
    // The tag is the order of arrival, so tags 0 to 4 have z 5, 1, 5, 0 and 1. Sorted, that is 3
    // at z 0, then 1 and 4 at z 1, then 0 and 2 at z 5.
    const int zs[] = {5, 1, 5, 0, 1};
    for (int i = 0; i < 5; ++i) parent->addChild(Node::create(), zs[i], i);
    EXPECT_EQ(drawOrderTags(parent), (std::vector<int>{3, 1, 4, 0, 2}));

    // A re-ordered child counts as the newest arrival among its new peers.
    parent->reorderChild(parent->getChildByTag(1), 1);
    EXPECT_EQ(drawOrderTags(parent), (std::vector<int>{3, 4, 1, 0, 2}));
    parent->getChildByTag(0)->setLocalZOrder(-1);
    EXPECT_EQ(drawOrderTags(parent), (std::vector<int>{0, 3, 4, 1, 2}));
}

TEST_F(NodeTest, ParentOwnsChildrenAndAutoreleasedOrphansDie) {
    // Other objects may be alive already, so the checks compare against this count rather than
    // against zero.
    const long before = Ref::liveObjectCount();
    Node* parent = Node::create();
    parent->retain();
    Node* child = Node::create();
    parent->addChild(child);
    parent->addChild(Node::create());
    // Clearing the pool drops the reference each node got from create. The parent lives on by our
    // retain and the children by the parent's hold on them, hence a count of 1.
    AutoreleasePool::getInstance().clear();
    EXPECT_EQ(child->getReferenceCount(), 1u);
    EXPECT_EQ(Ref::liveObjectCount(), before + 3);

    child->retain();
    parent->removeChild(child);
    EXPECT_EQ(child->getParent(), nullptr);
    child->release();
    EXPECT_EQ(Ref::liveObjectCount(), before + 2);

    // Only the parent is released here, yet the count falls by two, because its remaining child
    // goes with it.
    parent->release();
    EXPECT_EQ(Ref::liveObjectCount(), before);
}

TEST_F(NodeTest, AddingToRunningTreeEntersAndRemovingExits) {
    std::vector<std::string> events;
    Scene* scene = Scene::create();
    auto* a = createRef<LifecycleNode>();
    a->events = &events;
    a->label = "a";
    auto* b = createRef<LifecycleNode>();
    b->events = &events;
    b->label = "b";
    a->addChild(b);
    scene->addChild(a);
    // The parent has a child and a scene by now, but the scene is not running, so nothing has
    // entered.
    EXPECT_TRUE(events.empty());

    Director::getInstance().runWithScene(scene);
    Director::getInstance().mainLoop(1.f / 60.f);
    EXPECT_EQ(events, (std::vector<std::string>{"b:enter", "a:enter"}));
    EXPECT_TRUE(b->isRunning());

    // Our reference keeps a, and b under it, alive after the removal, so b can still be asked
    // whether it runs.
    a->retain();
    a->removeFromParent();
    EXPECT_EQ(events.back(), "b:exit");
    EXPECT_FALSE(b->isRunning());
    a->release();
}

TEST_F(NodeTest, TransformsComposeAnchorScaleRotationAndParent) {
    Node* parent = Node::create();
    parent->setPosition(100.f, 50.f);
    parent->setScale(2.f);
    Node* child = Node::create();
    child->setContentSize(Size(10.f, 20.f));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(10.f, 0.f);
    child->setRotation(90.f); // clockwise
    parent->addChild(child);

    // The child's centre sits at its position.
    Vec2 centre = child->convertToWorldSpace(Vec2(5.f, 10.f));
    // The parent doubles the child's position (10, 0) and adds its own (100, 50), which gives
    // (120, 50).
    EXPECT_NEAR(centre.x, 120.f, 1e-4);
    EXPECT_NEAR(centre.y, 50.f, 1e-4);
    // Clockwise: the child's +y axis points to world +x.
    Vec2 top = child->convertToWorldSpaceAR(Vec2(0.f, 10.f));
    // Ten units up turn into ten to the right, then double to 20: 120 + 20 = 140.
    EXPECT_NEAR(top.x, 140.f, 1e-4);
    EXPECT_NEAR(top.y, 50.f, 1e-4);
    Vec2 back = child->convertToNodeSpaceAR(top);
    EXPECT_NEAR(back.x, 0.f, 1e-4);
    EXPECT_NEAR(back.y, 10.f, 1e-4);

    // The box is measured in the parent's space, so the turn swaps 10 x 20 to 20 x 10 but the
    // parent's scale of 2 does not count.
    Rect box = child->getBoundingBox();
    EXPECT_NEAR(box.size.width, 20.f, 1e-4);
    EXPECT_NEAR(box.size.height, 10.f, 1e-4);
}

TEST_F(NodeTest, DisplayedOpacityMultipliesAncestors) {
    Node* a = Node::create();
    Node* b = Node::create();
    a->addChild(b);
    a->setOpacity(128);
    b->setOpacity(128);
    // 128 * 128 / 255 is about 64.25, which is kept as 64.
    EXPECT_EQ(b->getDisplayedOpacity(), 64);
}

TEST_F(NodeTest, RefusesBadChildren) {
    Node* a = Node::create();
    Node* b = Node::create();
    a->addChild(nullptr);
    a->addChild(a);
    a->addChild(b);
    Node* c = Node::create();
    // The refusal leaves b with its first parent; it is not moved over.
    c->addChild(b); // already has a parent
    EXPECT_EQ(a->getChildrenCount(), 1u);
    EXPECT_EQ(c->getChildrenCount(), 0u);
    EXPECT_EQ(b->getParent(), a);
}
