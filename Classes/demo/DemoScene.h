#pragma once
#include "engine/scene/Layer.h"

namespace engine {
class LabelTTF;
class Node;
class Scene;
}

// A small playground scene that exercises the engine before the game's own
// screens exist: orbiting bubbles, a tap burst with a sound, the back key and
// a stored tap counter.
class DemoScene : public engine::Layer {
public:
    static engine::Scene* createScene();
    static DemoScene* create() { return engine::createRef<DemoScene>(); }
    bool init() override;
    const char* getClassName() const override { return "DemoScene"; }

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void keyBackClicked() override;
    void keyMenuClicked() override;

    int getTapCount() const { return taps_; }

private:
    void burstAt(const engine::Vec2& point);
    void refreshCounter();

    engine::LabelTTF* counter_ = nullptr;
    engine::LabelTTF* status_ = nullptr;
    int taps_ = 0;
};
