#pragma once
#include <string>
#include <vector>
#include <string>

#include "engine/scene/Node.h"

class b2Body;
class b2World;
class Bubbles;
class LevelReport;
class VorodMapLayer;

namespace engine {
class Armature;
class Sprite;
}

// One fur ball: a round static obstacle below the board that falling
// bubbles bounce off and score on. Levels 1 (blue), 2 (yellow), 3 (red).
// The node stays at (0, 0); its holder sits at the slot's position and is
// the body's user data. Never touches the body from its destructor: the
// board deletes the world first.
class MQDown : public engine::Node {
public:
    static constexpr int kHolderTag = 75682;
    static constexpr int kAnimationTag = 1;
    static constexpr int kAnimationZOrder = 2;
    // Body radius in metres (12 pixels).
    static constexpr float kRadius = 0.375f;

    static MQDown* create(int slot, VorodMapLayer* board);
    // The armature files of the three fur balls (blue, yellow, red).
    static const std::vector<std::string>& armatureFiles();
    bool init(int slot, VorodMapLayer* board);
    const char* getClassName() const override { return "MQDown"; }

    // A falling bubble hit this fur ball: points by level, combo and the
    // bubble's own hit count.
    void addScore(Bubbles* bubble);
    void addLevel();
    void changeToHong();
    // Body first, then the removal movement; the node leaves at its end.
    void removeMaoQiu();
    void playHit();

    int getlevel() const { return level_; }
    void setlevel(int level) { level_ = level; }
    int getSlot() const { return slot_; }
    b2Body* getBody() const { return body_; }
    engine::Sprite* getHolder() const { return holder_; }
    engine::Armature* getAnimation() const { return animation_; }
    // Set from removeMaoQiu on: the ball no longer grows or reacts.
    bool getIsRemoving() const { return removing_; }

    // Slot positions in board pixels (the body's position); (0, 0) outside 0..5.
    static engine::Vec2 slotPosition(int slot);

private:
    // "tx_maoqiu_lan", "tx_maoqiu_huang" or "tx_maoqiu_hong" by level.
    const char* colourName() const;
    // A new armature of the current colour in place of the old one.
    void replaceAnimation();
    // Plays the colour name followed by suffix.
    void playMovement(const char* suffix);
    void onMovementEnded(const std::string& movementId);
    void createBody(const engine::Vec2& position);
    LevelReport* levelLayer() const;

    int level_ = 1;
    int slot_ = 0;
    engine::Sprite* holder_ = nullptr;
    engine::Armature* animation_ = nullptr;
    b2Body* body_ = nullptr;
    VorodMapLayer* board_ = nullptr;
    b2World* world_ = nullptr;
    bool removing_ = false;
};
