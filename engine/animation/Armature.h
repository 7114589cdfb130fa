#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

class ArmatureAnimation;
class Bone;
struct ArmatureData;

// A node showing one armature of a registered armature file
// (ArmatureDataManager), posed by its animation.
//
// Placement: the armature's origin (bone space 0,0) always sits at the
// node's anchor point, so the origin is where the node's position puts it
// whatever the anchor; the anchor only chooses where the content box lies
// around the origin. The content box has the size of the bounding box of the
// rest-pose pictures; the default anchor is (0.5, 0.5). setAnchorPoint (as
// game code does with a physics shape's anchor point) moves the bones with
// the anchor so the origin stays on it.
//
// Bones are children of the armature (child bones of their parent bone) in
// the file's z order. An unknown armature name gives an empty node (logged
// once) whose movements all end at the next frame.
//
// Off screen or hidden, an armature is not posed: its movements run on
// (time, events, display switches) and the bones take the pose they are due
// when it is drawn, when a movement starts, when a bone is asked for and when
// a dump reads them. Off screen means its content box, grown on every side
// by its own size and kScreenMargin, does not meet the screen; an update
// looks at that every kShownCheckFrames frames. Nothing of it is drawn then.
// A movement nobody can watch then (ArmatureAnimation::runsUnwatched) is not
// even run: the armature counts the updates it owes and replays them, in
// order, before anything can tell.
class Armature : public Node {
public:
    static constexpr float kScreenMargin = 128.f;
    static constexpr unsigned long kShownCheckFrames = 8;

    static Armature* create(const std::string& name);
    Armature();
    bool init() override;
    bool init(const std::string& name);
    ~Armature() override;
    const char* getClassName() const override { return "Armature"; }

    ArmatureAnimation* getAnimation() const { return animation_.get(); }
    // Null for a name the armature does not have.
    Bone* getBone(const std::string& name) const;
    // In file order.
    const std::vector<Bone*>& getBones() const;
    // Null for an unknown armature.
    const std::shared_ptr<const ArmatureData>& getArmatureData() const { return data_; }

    void setAnchorPoint(const Vec2& anchor) override;
    void setContentSize(const Size& size) override;
    // Advances the animation; scheduled only while a movement runs.
    void update(float dt) override;
    // Also stops the animation, as it stops actions.
    void cleanup() override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity) override;
    void finishDeferredWork() override;
    // Whether updates pose the bones now: running, shown with every
    // ancestor, and near the screen when last looked at.
    bool isPosedByUpdates();

private:
    friend class ArmatureAnimation;
    void computeContentSize();
    void placeRootBones();
    bool nearScreen(const AffineTransform& world) const;
    bool shownNow() const;
    // Replays the updates owed while unwatched; updates run again from now.
    void settleOwedUpdates();

    std::shared_ptr<const ArmatureData> data_;
    std::vector<Bone*> bones_; // retained
    std::unique_ptr<ArmatureAnimation> animation_;
    bool shown_ = true;
    bool shownKnown_ = false;
    unsigned long shownCheckedAt_ = 0;
    // Updates owed, all of owedDt_ with the loops held or not alike: a
    // different dt or hold settles the run first.
    bool unwatched_ = false;
    float owedDt_ = 0.f;
    bool owedLoopsHeld_ = false;
    unsigned long owedUpdates_ = 0;
};

} // namespace engine
