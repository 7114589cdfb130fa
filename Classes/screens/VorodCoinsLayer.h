#pragma once
#include "engine/scene/Layer.h"

namespace engine {
class Sprite;
class Touch;
} // namespace engine

// The coin reward popup the host's coins callback opens over the running
// scene with OpJni::_coinsReward. Half a second after it enters, the coins
// are paid where they can be seen: into a running level (whose screen then
// shows them), else into the root scene (the level map and an open
// free-coins dialog refresh); with neither nothing is paid. It shows the
// amount on a plate that pops up, a coin burst and the "buy" sound, and
// leaves 4.5 s after it entered. Meanwhile it swallows every touch; the back
// and menu keys do nothing here.
class VorodCoinsLayer : public engine::Layer {
public:
    static constexpr int kTouchPriority = -128;
    static constexpr float kPayDelay = 0.5f;
    static constexpr float kLifetime = 4.5f;
    static constexpr float kSoundDelay = 0.3f;
    static constexpr int kShadeOpacity = 50;
    static constexpr int kCoinBurstZOrder = 1000;
    static constexpr const char* kCoinArmatureFile = "tx_effect/tx_coin/tx_coin.ExportJson";
    static constexpr const char* kBottomPicture = "other/coins_reward/coins_reward_bottom.png";
    static constexpr const char* kCoinPicture = "other/coins_reward/coins.png";
    static constexpr const char* kDigitFont = "other/coins_reward/coins_font.png";
    static constexpr int kDigitWidth = 34;
    static constexpr int kDigitHeight = 38;
    // Tags of the running scene's children that say where the coins go.
    static constexpr int kLevelSceneTag = 41;
    static constexpr int kLevelScreenTag = 39;
    static constexpr int kRootTag = 42;
    static constexpr int kLevelMapTag = 40;
    static constexpr int kFreeCoinsTag = 35;

    // The amount is OpJni::_coinsReward at creation.
    static VorodCoinsLayer* create() { return engine::createRef<VorodCoinsLayer>(); }
    bool init() override;
    const char* getClassName() const override { return "VorodCoinsLayer"; }

    int getAmount() const { return amount_; }
    // Whether the coins went anywhere (false before the pay time, and when
    // neither a level nor the root scene was running then).
    bool isPaid() const { return paid_; }
    // The plate with the coin and the amount; null before the pay time.
    engine::Sprite* getPlate() const { return plate_; }

    void onEnter() override;
    void keyBackClicked() override {}
    void keyMenuClicked() override {}

private:
    void payAndShow();
    bool pay();
    void show();

    int amount_ = 0;
    bool paid_ = false;
    bool started_ = false;
    engine::Sprite* plate_ = nullptr;
};
