/*
 * Places a bone from its pose plus an origin offset and shows at most one display from its slots
 * as a child. Switches from game code and from the animation both end in showDisplay, which gets
 * the node from slotNode and swaps it with shown_. Each slot holds its own reference, so a hidden
 * display outlives its removal from the bone. init must succeed first, since the armature data is
 * read unchecked afterwards.
 */
#include "engine/animation/Bone.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/animation/ArmatureData.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace engine {

namespace {
// Below any child bone, whatever z the file gives them.
constexpr int kDisplayZ = std::numeric_limits<int>::min();
} // namespace

Bone* Bone::create(std::shared_ptr<const ArmatureData> armature, int boneIndex) {
    return createRef<Bone>(std::move(armature), boneIndex);
}

// A bone means nothing without its armature's definition.
bool Bone::init() { return false; }

bool Bone::init(std::shared_ptr<const ArmatureData> armature, int boneIndex) {
    if (!armature || boneIndex < 0 || boneIndex >= static_cast<int>(armature->bones.size())) return false;
    if (!Node::init()) return false;
    armature_ = std::move(armature);
    boneIndex_ = boneIndex;
    const BoneData& data = getBoneData();
    setName(data.name);
    slots_.resize(data.displays.size());
    // Empty slots count as made, so slotNode returns null for them without trying to load a
    // picture.
    for (size_t i = 0; i < slots_.size(); ++i) slots_[i].made = data.displays[i].type == DisplayData::Type::Empty;
    setPose(data.rest);
    showDisplay(data.displayIndex);
    return true;
}

Bone::~Bone() {
    for (Slot& slot : slots_) safeRelease(slot.node);
}

const BoneData& Bone::getBoneData() const { return armature_->bones[static_cast<size_t>(boneIndex_)]; }

Bone* Bone::getParentBone() const { return dynamic_cast<Bone*>(parent_); }

void Bone::addDisplay(Node* display, int index) {
    if (!display) {
        Log::error("Bone '" + getName() + "': addDisplay with a null node");
        return;
    }
    if (index < 0) {
        Log::warning("Bone '" + getName() + "': addDisplay at index " + std::to_string(index) + " refused");
        return;
    }
    if (display->getParent() && display->getParent() != this) {
        Log::warning("Bone '" + getName() + "': addDisplay with a node that already has a parent refused");
        return;
    }
    // With 2 slots, index 7 becomes 2. The slot reference is taken only after this growth, which
    // may move the vector's storage.
    if (index >= static_cast<int>(slots_.size())) {
        index = static_cast<int>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[static_cast<size_t>(index)];
    // Returning before retain keeps the slot at one reference when the same node is added to it
    // twice.
    if (slot.node == display) return;
    Node* old = slot.node;
    display->retain();
    slot.node = display;
    slot.made = true;
    if (old && old == shown_) {
        // The replaced display leaves the bone for good.
        removeChild(old, true);
        shown_ = nullptr;
    }
    // An index chosen before its slot existed takes effect here: with displayIndex_ at 2 and only
    // 2 slots, appending slot 2 shows it at once.
    if (index == displayIndex_) showDisplay(index);
    if (old) old->release();
}

void Bone::changeDisplayByIndex(int index, bool force) {
    displayForced_ = force;
    showDisplay(index);
}

void Bone::showAnimatedDisplay(int index) {
    if (!displayForced_) showDisplay(index);
}

Node* Bone::slotNode(int index) {
    Slot& slot = slots_[static_cast<size_t>(index)];
    if (!slot.made) {
        // Set before loading, so a picture that fails is tried once and the slot stays null. Slots
        // beyond the armature's displays come only from addDisplay, which sets made, so the lookup
        // below stays in range.
        slot.made = true;
        const DisplayData& data = getBoneData().displays[static_cast<size_t>(index)];
        Sprite* sprite = Sprite::create(data.path);
        if (sprite) {
            if (data.hasRect && sprite->getTexture()) sprite->setTextureRect(data.rect);
            sprite->setAnchorPoint(data.anchor);
            sprite->retain();
            slot.node = sprite;
        }
    }
    return slot.node;
}

void Bone::showDisplay(int index) {
    Node* target = nullptr;
    if (index >= 0 && index < static_cast<int>(slots_.size())) {
        target = slotNode(index);
    } else if (index != -1) {
        Log::warningOnce("Bone '" + getName() + "' has no display " + std::to_string(index));
    }
    displayIndex_ = index;
    // Game code may have taken the shown node off the bone; then it is put back.
    if (target == shown_ && (!target || target->getParent() == this)) return;
    if (shown_) removeChild(shown_, false); // kept in its slot, actions paused
    shown_ = nullptr;
    if (!target) return;
    if (target->getParent()) {
        Log::warning("Bone '" + getName() + "': display " + std::to_string(index) +
                     " was given another parent and is not shown");
        return;
    }
    addChild(target, kDisplayZ);
    shown_ = target;
}

void Bone::setPose(const BonePose& pose) {
    pose_ = pose;
    applyPose();
}

// Kept apart from pose_, so a later setPose does not lose it.
void Bone::setOriginOffset(const Vec2& offset) {
    originOffset_ = offset;
    applyPose();
}

void Bone::applyPose() {
    setPosition(pose_.x + originOffset_.x, pose_.y + originOffset_.y);
    setScaleX(pose_.scaleX);
    setScaleY(pose_.scaleY);
    setRotation(pose_.rotation);
    // Clamped before the cast, since 300 would otherwise wrap to 44; 127.5 rounds to 128.
    setOpacity(static_cast<uint8_t>(std::lround(std::clamp(pose_.opacity, 0.f, 255.f))));
}

} // namespace engine
