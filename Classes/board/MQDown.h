#pragma once
#include "engine/scene/Node.h"

class b2Body;
class b2World;
class Bubbles;
class VorodMapLayer;

namespace engine {
class Armature;
class Sprite;
}

// One fur ball: a round static obstacle below the board that falling
// bubbles bounce off and score on. Levels 1 (blue), 2 (yellow), 3 (red).
class MQDown : public engine::Node {
public:
    static constexpr int kHolderTag = 75682;

    static MQDown* create(int slot, VorodMapLayer* board);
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

private:
    int level_ = 1;
    int slot_ = 0;
    engine::Sprite* holder_ = nullptr;
    engine::Armature* animation_ = nullptr;
    b2Body* body_ = nullptr;
    VorodMapLayer* board_ = nullptr;
    b2World* world_ = nullptr;
};
