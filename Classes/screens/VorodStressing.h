#pragma once
#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

// The wait scene between the map and a level and between a level and what
// follows it: the loading picture for 20 ticks of 0.1 s under a native
// advert, then the root scene on the level map when GlobalData says the
// wait was for the map (gift-or-game), else the level scene of the current
// level. It keeps every touch and ignores the keys.
class VorodStressing : public engine::Layer {
public:
    static constexpr float kTickSeconds = 0.1f;
    static constexpr int kTicks = 20;

    // A new scene holding a new wait layer.
    static engine::Scene* scene();
    static VorodStressing* create() { return engine::createRef<VorodStressing>(); }
    bool init() override;
    const char* getClassName() const override { return "VorodStressing"; }

    void onEnter() override;
    int getTicks() const { return ticks_; }

private:
    void tick();
    void leave();

    int ticks_ = 0;
    bool shown_ = false;
};
