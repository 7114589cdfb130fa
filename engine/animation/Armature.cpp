/*
 * Builds the bone tree of an armature from registered data, sizes and places it, and decides how
 * much animation work each update does. Setting up creates and attaches the bones, then measures
 * them, and setting the measured size moves the root bones onto the anchor. From then on update()
 * either runs the animation or only counts the call, depending on what drawing and the periodic
 * screen check last found. Reading bones or drawing them first asks the animation to bring the
 * pose up to date.
 */
#include "engine/animation/Armature.h"

#include <algorithm>

#include "engine/animation/ArmatureAnimation.h"
#include "engine/animation/ArmatureData.h"
#include "engine/animation/ArmatureDataManager.h"
#include "engine/animation/Bone.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Sprite.h"

namespace engine {

Armature* Armature::create(const std::string& name) { return createRef<Armature>(name); }

// The animation exists from construction on, so the other methods use it without a null check,
// even when no data was found.
Armature::Armature() : animation_(std::make_unique<ArmatureAnimation>(*this)) {}

bool Armature::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Armature::init(const std::string& name) {
    if (!init()) return false;
    setName(name);
    data_ = ArmatureDataManager::getInstance().getArmatureData(name);
    if (!data_) {
        Log::warningOnce("Armature '" + name + "' is unknown; it shows nothing and its movements end at once");
        return true;
    }
    bones_.reserve(data_->bones.size());
    for (size_t i = 0; i < data_->bones.size(); ++i) {
        Bone* bone = Bone::create(data_, static_cast<int>(i));
        if (!bone) return false;
        // This reference is separate from the parent node's and is given back in the destructor.
        bone->retain();
        bones_.push_back(bone);
        // Listing order is arrival order, so equal z keeps the file's order.
        const int parent = data_->bones[i].parentIndex;
        // A parent must be listed before its children, since bones_ holds only the bones created
        // so far: bone 3 can hang from bone 0, 1 or 2.
        Node* holder = parent >= 0 ? static_cast<Node*>(bones_[static_cast<size_t>(parent)]) : this;
        holder->addChild(bone, data_->bones[i].z);
    }
    computeContentSize();
    return true;
}

Armature::~Armature() {
    for (Bone*& bone : bones_) safeRelease(bone);
}

Bone* Armature::getBone(const std::string& name) const {
    animation_->bringPoseUpToDate();
    for (Bone* bone : bones_)
        if (bone->getName() == name) return bone;
    return nullptr;
}

const std::vector<Bone*>& Armature::getBones() const {
    animation_->bringPoseUpToDate();
    return bones_;
}

void Armature::computeContentSize() {
    // Bounds in bone space, taken before the bones are moved to the anchor.
    bool any = false;
    float minX = 0.f, minY = 0.f, maxX = 0.f, maxY = 0.f;
    for (Bone* bone : bones_) {
        Node* picture = bone->getDisplayRenderNode();
        if (!dynamic_cast<Sprite*>(picture)) continue;
        const Size size = picture->getContentSize();
        if (size.width <= 0.f || size.height <= 0.f) continue;
        AffineTransform toArmature = picture->getNodeToParentTransform();
        // Climbs from the picture to the armature, putting each parent's transform in front, so
        // the corners come out in armature space.
        for (Node* n = picture->getParent(); n && n != this; n = n->getParent())
            toArmature = n->getNodeToParentTransform().concat(toArmature);
        const Vec2 corners[4] = {toArmature.apply({0.f, 0.f}), toArmature.apply({size.width, 0.f}),
                                 toArmature.apply({0.f, size.height}), toArmature.apply({size.width, size.height})};
        for (const Vec2& c : corners) {
            // The first corner seeds the bounds. Starting from 0 instead would measure a picture
            // spanning 10..30 as 30 wide, not 20.
            if (!any) {
                minX = maxX = c.x;
                minY = maxY = c.y;
                any = true;
            }
            minX = std::min(minX, c.x);
            maxX = std::max(maxX, c.x);
            minY = std::min(minY, c.y);
            maxY = std::max(maxY, c.y);
        }
    }
    setContentSize(any ? Size(maxX - minX, maxY - minY) : Size());
}

// Child bones follow through their parents, so only roots get the offset. It depends on both
// anchor and size, which is why both setters call this.
void Armature::placeRootBones() {
    const Vec2 origin = getAnchorPointInPoints();
    for (Bone* bone : bones_)
        if (bone->getBoneData().parentIndex < 0) bone->setOriginOffset(origin);
}

void Armature::setAnchorPoint(const Vec2& anchor) {
    Node::setAnchorPoint(anchor);
    placeRootBones();
}

void Armature::setContentSize(const Size& size) {
    Node::setContentSize(size);
    placeRootBones();
}

void Armature::update(float dt) {
    // The cheap path of every armature off screen, every frame: only this
    // node is touched.
    if (unwatched_) {
        const bool held = ArmatureAnimation::areLoopsHeld();
        if (owedUpdates_ > 0 && (dt != owedDt_ || held != owedLoopsHeld_)) {
            // Ten owed updates of 0.016 followed by one of 0.033 replay the ten here, then
            // counting restarts at one.
            animation_->replayUnwatched(owedDt_, owedLoopsHeld_, owedUpdates_);
            owedUpdates_ = 0;
        }
        owedDt_ = dt;
        owedLoopsHeld_ = held;
        ++owedUpdates_;
        return;
    }
    animation_->update(dt);
    unwatched_ = !shown_ && animation_->runsUnwatched();
}

void Armature::settleOwedUpdates() {
    if (!unwatched_) return;
    unwatched_ = false;
    const unsigned long owed = owedUpdates_;
    // State is cleared before the replay, so a nested call returns at the top and nothing is
    // replayed twice.
    owedUpdates_ = 0;
    if (owed > 0) animation_->replayUnwatched(owedDt_, owedLoopsHeld_, owed);
}

void Armature::cleanup() {
    animation_->stop();
    Node::cleanup();
}

bool Armature::nearScreen(const AffineTransform& world) const {
    const float growX = contentSize_.width + kScreenMargin;
    const float growY = contentSize_.height + kScreenMargin;
    // A width of 100 grows by 228 on each side, giving -228..328. The margin is in local units, so
    // the node's scale applies to it too.
    const Rect grown(-growX, -growY, contentSize_.width + 2.f * growX, contentSize_.height + 2.f * growY);
    // The frame draws design units 0..visible size.
    const Rect screen(Vec2(), Director::getInstance().getVisibleSize());
    return world.boundsOf(grown).intersectsRect(screen);
}

bool Armature::shownNow() const {
    if (!isRunning()) return false;
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return nearScreen(getNodeToWorldTransform());
}

bool Armature::isPosedByUpdates() {
    const unsigned long frame = Director::getInstance().getTotalFrames();
    // A look at frame 100 is reused through frame 107 and renewed at 108; a frame counter that
    // went back also forces a new look.
    if (!shownKnown_ || frame - shownCheckedAt_ >= kShownCheckFrames || frame < shownCheckedAt_) {
        shown_ = shownNow();
        shownKnown_ = true;
        shownCheckedAt_ = frame;
    }
    return shown_;
}

void Armature::visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity) {
    if (!isVisible() || !nearScreen(parentTransform.concat(getNodeToParentTransform()))) return;
    // Drawn: its updates pose it again from the next one on.
    shown_ = true;
    shownKnown_ = true;
    shownCheckedAt_ = Director::getInstance().getTotalFrames();
    // Must come before Node::visit, which would otherwise draw the bones in an outdated pose.
    animation_->bringPoseUpToDate();
    Node::visit(renderer, parentTransform, parentOpacity);
}

void Armature::finishDeferredWork() { animation_->bringPoseUpToDate(); }

} // namespace engine
