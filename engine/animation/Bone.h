#pragma once
#include <memory>
#include <vector>

#include "engine/animation/BonePose.h"
#include "engine/scene/Node.h"

namespace engine {

struct ArmatureData;
struct BoneData;

// One bone of an armature: a node placed by its pose, holding child bones
// and showing one of its displays. A display is a picture from the armature
// file (made when first shown) or a node of the game's own; the display shown
// is the bone's child, drawn beneath the bone's child bones, at the bone's
// origin moved by the display node's own position and anchor. The bone
// itself has no size.
class Bone : public Node {
public:
    static Bone* create(std::shared_ptr<const ArmatureData> armature, int boneIndex);
    bool init() override;
    bool init(std::shared_ptr<const ArmatureData> armature, int boneIndex);
    ~Bone() override;
    const char* getClassName() const override { return "Bone"; }

    // Puts display in slot index, replacing the slot's display (shown at
    // once when it is the current one); an index past the end appends. The
    // node keeps its own position, anchor and actions. A null node, a
    // negative index or a node that already has a parent is refused (logged).
    void addDisplay(Node* display, int index);
    // Shows slot index (-1: nothing; a slot with no display: nothing, logged
    // once). force keeps this choice against the display switches of the
    // movements played later, until a call with force false.
    void changeDisplayByIndex(int index, bool force);
    int getDisplayIndex() const { return displayIndex_; }
    size_t getDisplayCount() const { return slots_.size(); }
    // The node shown now, or null.
    Node* getDisplayRenderNode() const { return shown_; }
    bool isDisplayForced() const { return displayForced_; }

    const BoneData& getBoneData() const;
    Bone* getParentBone() const;

    // --- driven by the armature and its animation
    const BonePose& getPose() const { return pose_; }
    void setPose(const BonePose& pose);
    // Added to the pose's position: where the armature's origin lies in the
    // parent's space (root bones only; zero for child bones).
    void setOriginOffset(const Vec2& offset);
    // A movement's display switch; ignored while the display is forced.
    void showAnimatedDisplay(int index);

private:
    struct Slot {
        Node* node = nullptr; // retained
        bool made = false;    // picture slots make their sprite when first shown
    };
    void showDisplay(int index);
    Node* slotNode(int index);
    void applyPose();

    std::shared_ptr<const ArmatureData> armature_;
    int boneIndex_ = -1;
    std::vector<Slot> slots_;
    int displayIndex_ = -1;
    Node* shown_ = nullptr;
    bool displayForced_ = false;
    BonePose pose_;
    Vec2 originOffset_;
};

} // namespace engine
