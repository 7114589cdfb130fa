#pragma once
#include <functional>

#include "engine/scene/Layer.h"
#include "play/TapToFire.h"

class b2World;
class DizurevevLayer;

namespace engine {
class Scene;
class Sprite;
class Touch;
} // namespace engine

// The level scene: the only child of the running scene while a level is
// played. It creates the level's physics world, the background, the effect
// container and the HUD layer, takes the touches (one at a time, swallowed)
// and hands them to the HUD layer (through TapToFire, for players who fire
// by tapping twice), and runs the level's per-frame step.
class DizurevevScene : public engine::Layer {
public:
    static constexpr int kTag = 41;
    static constexpr float kGravityY = -15.f;

    // A new engine scene holding a level scene for that level, which
    // becomes UserData's current level.
    static engine::Scene* scene(int level);
    // Told at the start of scene(), before anything of the level is built or
    // drawn at random (a level being recorded keeps what it starts from).
    using StartObserver = std::function<void(int level)>;
    static void setStartObserver(StartObserver observer);
    static DizurevevScene* create(int level);
    bool init(int level);
    const char* getClassName() const override { return "DizurevevScene"; }

    // The level scene of the running scene, or null.
    static DizurevevScene* findRunning();

    // The board owns the world from its creation on; this pointer stays
    // valid while the HUD layer (and its board) is a child of this scene.
    b2World* getWorld() const { return world_; }
    // Set by the HUD layer before it builds the board, so that everything
    // the board makes can reach it from the start.
    DizurevevLayer* getGameLayer() const { return gameLayer_; }
    void setGameLayer(DizurevevLayer* layer) { gameLayer_ = layer; }
    // An empty sprite at (0, 0) behind the HUD; combo effects go there.
    engine::Sprite* getEffectContainer() const { return effectContainer_; }
    int getLevel() const { return level_; }

    // The HUD layer's step (board first), then the sound player's.
    void update(float dt) override;

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    void keyBackClicked() override;

private:
    void addBackground();
    void addSideBars();

    b2World* world_ = nullptr;
    DizurevevLayer* gameLayer_ = nullptr;
    engine::Sprite* effectContainer_ = nullptr;
    TapToFire tapToFire_;
    int level_ = 0;
};
