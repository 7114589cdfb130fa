#pragma once
#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

// The wait scene between the map and a level and between a level and what
// follows it: the loading picture for 20 ticks of 0.1 s under a native
// advert, then what the game's flow says follows the wait for its level
// (ScreenRoutes::afterWait: the level, or the map when GlobalData's
// gift-or-game flag says the wait was for the map), the level map when the
// flow gives nothing. It keeps every touch and ignores the keys.
class VorodStressing : public engine::Layer {
public:
    static constexpr float kTickSeconds = 0.1f;
    static constexpr int kTicks = 20;

    // A new scene holding a new wait layer, waiting on the way to that level.
    static engine::Scene* scene(int level);
    static VorodStressing* create(int level) { return engine::createRef<VorodStressing>(level); }
    bool init(int level);
    const char* getClassName() const override { return "VorodStressing"; }

    void onEnter() override;
    int getTicks() const { return ticks_; }
    int getLevel() const { return level_; }

private:
    void tick();
    void leave();

    int level_ = 0;
    int ticks_ = 0;
    bool shown_ = false;
};
