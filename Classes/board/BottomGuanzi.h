#pragma once
#include <string>
#include <vector>

#include "engine/scene/Node.h"

class b2World;
class LevelReport;
class MQDown;
class VorodMapLayer;

namespace engine {
class Armature;
}

// The five scoring jars along the bottom edge and the six fur-ball slots
// between them and the board. The jar pictures and bodies belong to the
// board layer (they stand behind and in front of the bubbles); the fur balls
// are children of this node. Never touches a body from its destructor: the
// board deletes the world first.
class BottomGuanzi : public engine::Node {
public:
    static constexpr int kSlotCount = 6;
    static constexpr int kJarCount = 5;

    static BottomGuanzi* create(VorodMapLayer* board);
    // Reads the jars', tubes' and fur balls' pictures while the level opens,
    // so that the frames the jars and fur balls appear in decode none.
    static void loadPictures();
    // The pictures loadPictures reads (the armature files it needs are read
    // on the way).
    static std::vector<std::string> picturePaths();
    bool Init(VorodMapLayer* board);
    const char* getClassName() const override { return "BottomGuanzi"; }

    // A falling bubble entered the jar whose sensor picture has this tag.
    void playTubeBall(int sensorTag);
    // After a shot that cleared a group / that cleared nothing.
    void addMaoQiu();
    void deleteMaoQiu();
    // Before a fur ball goes: no recorded contact may outlive it.
    void removeMaoQiuCheck(MQDown* furBall);

    // Null for an empty slot (0..5) or a slot outside that range.
    MQDown* getMaoQiu(int slot) const;
    float getBaseHeight() const { return baseHeight_; }
    // Jars in the order green-left, gold-left, purple, gold-right, green-right.
    // A tube is a child of the board at its jar's z-order, centred on the
    // jar's rim (12 pixels below the top edge of the jar picture); it rests
    // until a catch plays its emit movement.
    engine::Armature* getTube(int jar) const;
    VorodMapLayer* getBoard() const { return board_; }

private:
    void initGatherBody();
    void initCollideBody();
    // Null for a board without a level scene.
    LevelReport* levelLayer() const;

    VorodMapLayer* board_ = nullptr;
    b2World* world_ = nullptr;
    // Green-left, gold-left, purple, gold-right, green-right.
    engine::Armature* tubes_[kJarCount] = {};
    MQDown* slots_[kSlotCount] = {};
    float baseHeight_ = 0.f;
};
