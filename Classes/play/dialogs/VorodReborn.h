#pragma once
#include <functional>

#include "engine/ui/Widget.h"
#include "play/LevelOutcome.h"
#include "play/dialogs/ModalDialog.h"

// The revive dialog of a level out of shots: three more shots for 10 coins,
// for a reward video, or the result dialog instead. It stands on the level
// screen (its parent), which it asks for the bought revive. Without the
// coins, it hides behind the free-coins dialog (on the level screen, tag
// 1111) and shows itself again on the first shop message.
class VorodReborn : public ModalDialog {
public:
    static constexpr int kTag = 81111;
    static constexpr int kZOrder = 34;
    static constexpr int kLayoutZOrder = 38;
    static constexpr int kFreeTag = 3001;
    static constexpr int kCloseTag = 3007;
    static constexpr int kBuyTag = 3008;
    static constexpr int kCoinsTag = 3010;
    static constexpr int kRevivePrice = 10;
    static constexpr int kFreeCoinsTag = 1111;
    static constexpr int kFreeCoinsZOrder = 23;
    static constexpr const char* kLayout = "UI/Revive_UI.ExportJson";

    // buyRevive gives the three shots and takes the coins (add3Bubble(false));
    // resultOnDecline is what the result dialog shows when the player declines.
    static VorodReborn* create(std::function<void()> buyRevive, std::function<LevelOutcome()> resultOnDecline) {
        return engine::createRef<VorodReborn>(std::move(buyRevive), std::move(resultOnDecline));
    }
    bool init(std::function<void()> buyRevive, std::function<LevelOutcome()> resultOnDecline);
    ~VorodReborn() override;
    const char* getClassName() const override { return "VorodReborn"; }
    void onExit() override;

    // shuaxin: the purse and which ways to revive are open now.
    void shuaxin();
    void onButton(engine::Widget* button, engine::TouchEventType event);
    // The action of a released button (after its spring back).
    void act(int tag);

    // Waiting for the free-coins dialog to report a purchase or its close.
    bool isWaitingForShop() const { return waitingForShop_; }

protected:
    void describeState(rapidjson::Value& out, Allocator& allocator) const override;

private:
    void openFreeCoins();
    void stopWaitingForShop();

    std::function<void()> buyRevive_;
    std::function<LevelOutcome()> resultOnDecline_;
    bool waitingForShop_ = false;
    bool declined_ = false;
};
