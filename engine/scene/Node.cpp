/*
 * Runs the scene tree: each node retains its children, and adding, removing, entering, exiting and
 * drawing pass from a node down to its subtree. Timers and actions live in the director's
 * Scheduler and ActionManager under the node's pointer; the node only starts, pauses, resumes or
 * drops them. The running_ flag ties this together: onEnter sets it and resumes both, onExit
 * pauses both and clears it, and whatever is started in between takes its paused state from it.
 * Children are sorted lazily, with insertChild and reorderChild marking the list and visit sorting
 * it before drawing.
 */
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"

namespace engine {

namespace {
// One counter serves all nodes. It is raised before use, so the first inserted child gets 1 and 0
// stands for a node that was never inserted.
unsigned long nextArrival = 0;
} // namespace

Node::Node() = default;

bool Node::init() { return true; }

Node::~Node() {
    // A node can only die once nobody holds it, which means its parent has let
    // go; children still attached are detached so they do not point back here.
    for (Node* child : children_) {
        if (running_) child->onExit();
        child->setParent(nullptr);
        // Release comes last because it may destroy the child; a child held elsewhere lives on,
        // stopped and without a parent.
        child->release();
    }
    children_.clear();
    Director& director = Director::getInstance();
    // The scheduler's entries carry this pointer, so they have to go before the memory does.
    director.getScheduler().unscheduleAllForTarget(this);
    safeRelease(userObject_);
}

// --- hierarchy

void Node::addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }

// The shorter overloads fall back on the child's own z and tag and end in the three-argument one,
// where a null child is logged. An override of that last one therefore sees every add made through
// them.
void Node::addChild(Node* child, int localZOrder) { addChild(child, localZOrder, child ? child->tag_ : kInvalidTag); }

// Each refusal logs and leaves the tree as it was. A child is not moved from one parent to
// another: it has to be removed from the first before it can be added here.
void Node::addChild(Node* child, int localZOrder, int tag) {
    if (!child) {
        Log::error("Node::addChild: null child");
        return;
    }
    if (child->parent_) {
        Log::error("Node::addChild: child already has a parent");
        return;
    }
    if (child == this) {
        Log::error("Node::addChild: a node cannot be its own child");
        return;
    }
    child->tag_ = tag;
    insertChild(child, localZOrder);
    // A child that joins a running parent has missed both enter calls, so it gets them now; under
    // a stopped parent it waits for the parent's own onEnter.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// Takes the parent's reference, which detachChild gives back. It checks nothing itself, so the
// caller must have ruled out null and a child that has a parent.
void Node::insertChild(Node* child, int z) {
    child->retain();
    child->localZOrder_ = z;
    child->orderOfArrival_ = ++nextArrival;
    child->setParent(this);
    children_.push_back(child);
    childrenNeedSort_ = true;
}

// Looks at direct children only and returns the first match in list order; with duplicate tags the
// winner can change after a sort.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    // The child leaves the list first, so its exit callbacks see a parent that no longer lists it;
    // the list's reference stays alive until detachChild releases it.
    children_.erase(it);
    detachChild(child, cleanup);
}

// Expects a child already taken out of children_. The parent pointer stays valid through the exit
// and cleanup calls, and release is last because it may destroy the child.
void Node::detachChild(Node* child, bool cleanup) {
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    child->setParent(nullptr);
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    std::vector<Node*> old;
    // With the list swapped out, a child added by an exit callback lands in the fresh children_
    // and is not removed by this loop.
    old.swap(children_);
    for (Node* child : old) detachChild(child, cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // The parent may hold the last reference, so this node may be gone when the call returns;
    // nothing may touch members after it.
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->parent_ != this) return;
    child->localZOrder_ = localZOrder;
    // A fresh number puts the child behind siblings of equal z, even when z does not change: with
    // A=1 and B=2 at z 0, reordering A to 0 gives it 3 and B is drawn first.
    child->orderOfArrival_ = ++nextArrival;
    childrenNeedSort_ = true;
}

void Node::setLocalZOrder(int z) {
    if (parent_) {
        parent_->reorderChild(this, z);
    } else {
        localZOrder_ = z;
    }
}

void Node::sortChildren() {
    if (!childrenNeedSort_) return;
    // As (z, arrival), the children (1,4), (0,6), (0,5) end up as (0,5), (0,6), (1,4).
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenNeedSort_ = false;
}

// --- properties

void Node::setPosition(const Vec2& position) { position_ = position; }
void Node::setAnchorPoint(const Vec2& anchor) { anchorPoint_ = anchor; }
void Node::setContentSize(const Size& size) { contentSize_ = size; }
void Node::setScaleX(float sx) { scaleX_ = sx; }
void Node::setScaleY(float sy) { scaleY_ = sy; }
void Node::setRotation(float degrees) { rotation_ = degrees; }

uint8_t Node::getDisplayedOpacity() const {
    unsigned value = opacity_;
    // Each step rounds down: 128 under a parent of 128 gives 16384 / 255 = 64. The value cannot
    // pass 255, so the final cast loses nothing.
    for (const Node* n = parent_; n; n = n->parent_) value = value * n->opacity_ / 255u;
    return static_cast<uint8_t>(value);
}

// --- transforms

AffineTransform Node::getNodeToParentTransform() const {
    const Vec2 anchor = getAnchorPointInPoints();
    // The transform concatenated last acts on a point first: shift by the anchor, scale, rotate,
    // then move to the position. With size 100x50, anchor (0.5, 0.5), scale 2 and position (200,
    // 100), the corner (0, 0) goes to (-50, -25), (-100, -50) and then (100, 50).
    AffineTransform t = AffineTransform::translation(position_.x, position_.y);
    if (rotation_ != 0.f) t = t.concat(AffineTransform::rotationClockwise(rotation_));
    if (scaleX_ != 1.f || scaleY_ != 1.f) t = t.concat(AffineTransform::scaling(scaleX_, scaleY_));
    if (anchor.x != 0.f || anchor.y != 0.f) t = t.concat(AffineTransform::translation(-anchor.x, -anchor.y));
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor goes on the left, so the node's own transform is applied first and the root's
    // last.
    for (const Node* n = parent_; n; n = n->parent_) t = n->getNodeToParentTransform().concat(t);
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
    // Covers the node's own content size only; children that reach outside it are not counted.
    return getNodeToParentTransform().boundsOf(Rect(0.f, 0.f, contentSize_.width, contentSize_.height));
}

// --- lifecycle

void Node::onEnter() {
    // Set before the loop so that a child added by a sibling's onEnter is entered at once by
    // addChild.
    running_ = true;
    // Iterate over a copy: a child's onEnter may add or remove siblings.
    std::vector<Node*> kids = children_;
    for (Node* child : kids) child->retain();
    for (Node* child : kids) {
        // Skips a child that was removed meanwhile, and one that was removed and added again,
        // since addChild has already entered it.
        if (child->parent_ == this && !child->running_) child->onEnter();
        child->release();
    }
    resumeSchedulerAndActions();
}

void Node::onEnterTransitionDidFinish() {
    std::vector<Node*> kids = children_;
    for (Node* child : kids) child->retain();
    for (Node* child : kids) {
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
        child->release();
    }
}

void Node::onExitTransitionDidStart() {
    std::vector<Node*> kids = children_;
    for (Node* child : kids) child->retain();
    for (Node* child : kids) {
        if (child->parent_ == this) child->onExitTransitionDidStart();
        child->release();
    }
}

void Node::onExit() {
    // Only pauses: actions and timers survive an exit and go on at the next onEnter, unless
    // cleanup drops them.
    pauseSchedulerAndActions();
    running_ = false;
    std::vector<Node*> kids = children_;
    for (Node* child : kids) child->retain();
    for (Node* child : kids) {
        if (child->parent_ == this && child->running_) child->onExit();
        child->release();
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    std::vector<Node*> kids = children_;
    for (Node* child : kids) child->retain();
    for (Node* child : kids) {
        child->cleanup();
        child->release();
    }
}

// --- actions

Scheduler& Node::scheduler() const { return Director::getInstance().getScheduler(); }
ActionManager& Node::actionManager() const { return Director::getInstance().getActionManager(); }

Action* Node::runAction(Action* action) {
    if (!action) {
        Log::error("Node::runAction: null action");
        return nullptr;
    }
    // On a node that is not running the action is added paused, and onEnter resumes it; the
    // scheduling calls below pass the same flag.
    actionManager().addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() { actionManager().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { actionManager().removeAction(action); }
void Node::stopActionByTag(int tag) { actionManager().removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actionManager().getActionByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const { return actionManager().getNumberOfRunningActionsInTarget(this); }

// --- scheduling

void Node::update(float) {}

void Node::scheduleUpdateWithPriority(int priority) {
    scheduler().scheduleUpdate(this, priority, !running_);
    updateScheduled_ = true;
}

void Node::unscheduleUpdate() {
    scheduler().unscheduleUpdate(this);
    updateScheduled_ = false;
}

void Node::schedule(const Callback& callback, const std::string& key, float interval, unsigned int repeat,
                    float delay) {
    scheduler().schedule(callback, this, key, interval, repeat, delay, !running_);
}

void Node::scheduleOnce(const Callback& callback, float delay, const std::string& key) {
    // Repeat counts the extra runs, so 0 means a single run, after the delay.
    scheduler().schedule(callback, this, key, 0.f, 0, delay, !running_);
}

void Node::unschedule(const std::string& key) { scheduler().unschedule(key, this); }
bool Node::isScheduled(const std::string& key) const { return scheduler().isScheduled(key, this); }

void Node::unscheduleAllCallbacks() {
    scheduler().unscheduleAllForTarget(this);
    updateScheduled_ = false;
}

void Node::pauseSchedulerAndActions() {
    scheduler().pauseTarget(this);
    actionManager().pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    scheduler().resumeTarget(this);
    actionManager().resumeTarget(this);
}

// --- drawing

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity) {
    // Hides the whole subtree, as the children are reached only from here.
    if (!visible_) return;
    // The two loops below share one index and need ascending z, so the sort has to come first.
    sortChildren();
    const AffineTransform world = parentTransform.concat(getNodeToParentTransform());
    // parentOpacity already holds the product of the ancestors, so one multiplication per level is
    // enough.
    const uint8_t opacity = static_cast<uint8_t>(static_cast<unsigned>(opacity_) * parentOpacity / 255u);
    // Children with negative z are drawn behind the node itself.
    size_t i = 0;
    const std::vector<Node*>& kids = children_;
    // With children at z -1, 0 and 2 this loop draws the first and stops at index 1; the node
    // draws itself, and the second loop goes on with 0 and 2.
    for (; i < kids.size() && kids[i]->localZOrder_ < 0; ++i) kids[i]->visit(renderer, world, opacity);
    draw(renderer, world, opacity);
    for (; i < kids.size(); ++i) kids[i]->visit(renderer, world, opacity);
}

void Node::draw(Renderer&, const AffineTransform&, uint8_t) {}

} // namespace engine
