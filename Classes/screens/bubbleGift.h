#pragma once
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

namespace engine {
class Ref;
class UILayer;
} // namespace engine

// The gift box shown before a level above level 5: a tap on the box draws
// 1, 3 or 5 extra shots for the level (each tap draws again), Play goes on
// to the wait scene for its level (ScreenRoutes), Close goes back to the map. The odds move towards the
// bigger prizes with every prize drawn in the run (click_time). It keeps
// every touch from the screen behind it.
class bubbleGift : public engine::Layer {
public:
    // On the running scene.
    static constexpr int kTag = 5001;
    static constexpr int kZOrder = 500;
    static constexpr const char* kLayoutFile = "UI/Gift_UI.ExportJson";
    static constexpr const char* kArmatureFile = "tx_effect/tx_libaohe1/tx_libaohe1.ExportJson";
    static constexpr const char* kArmature = "tx_libaohe1";
    static constexpr int kCloseTag = 99;
    static constexpr int kPlayTag = 100;
    static constexpr int kBoxTag = 888;
    static constexpr int kUiZOrder = 23;
    static constexpr int kTouchPriority = -1260;
    static constexpr int kBackdropOpacity = 200;
    static constexpr float kPressSeconds = 0.03f;
    static constexpr float kPressedScale = 0.8f;

    // Prizes drawn in this run; never reset.
    static int click_time;
    // Whether a tap on the box may draw now.
    static bool Can_click_refresh;

    static bubbleGift* create(int level) { return engine::createRef<bubbleGift>(level); }
    bool init(int level);
    const char* getClassName() const override { return "bubbleGift"; }

    // The prize (1, 3 or 5 extra shots) of the draw r (0..98) after
    // clickTime earlier prizes.
    static int prizeFor(int r, int clickTime);
    // The picture that shows a prize.
    static const char* prizePicture(int prize);

    // The tap on the box: a new draw, when one may be drawn.
    void onBoxTapped(engine::Ref* sender);
    // Removes the box from the screen (back key, Close).
    void closeGift();
    int getLastPrize() const { return lastPrize_; }
    int getLevel() const { return level_; }
    engine::UILayer* getUiLayer() const { return ui_; }

    void onEnter() override;

private:
    void build();
    void drawPrize();
    void buttonTouched(engine::Widget* widget, engine::TouchEventType event);

    int level_ = 0;
    engine::UILayer* ui_ = nullptr;
    engine::Widget* playButton_ = nullptr;
    float boxLineY_ = 0.f;
    int lastPrize_ = 0;
    bool built_ = false;
    bool pressed_ = false;
};
