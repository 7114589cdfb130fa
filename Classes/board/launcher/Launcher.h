#pragma once
#include <utility>

#include "board/launcher/LauncherHooks.h"
#include "engine/base/Vec2.h"

class Bubbles;
class VorodMapLayer;

// The launcher of a board: the shooter in slot 1 and the next bubble in
// slot 2, aiming and firing from the first finger's touches, the promotion
// of the next bubble after a shot and the swap of the two. It is owned by
// its board and reaches the board's grid, bodies, aim guide and scroller
// through it; the board hands it out (getLauncher).
class Launcher {
public:
    // Metres per second of a shot; the board keeps a flying shot at it.
    static constexpr float kShotSpeed = 50.f;

    explicit Launcher(VorodMapLayer& board) : board_(board) {}
    Launcher(const Launcher&) = delete;
    Launcher& operator=(const Launcher&) = delete;

    void setHooks(LauncherHooks hooks) { hooks_ = std::move(hooks); }

    // Touches at board points; only the first finger reaches here.
    bool touchBegan(const engine::Vec2& point);
    void touchMoved(const engine::Vec2& point);
    void touchEnded(const engine::Vec2& point);

    // A fresh shooter and next bubble (end of the opening scroll, shots added).
    void initReadyBubble();
    // After a shot: the next bubble moves up to the shooting slot.
    void createReadyBubble();
    void upReadyBubble(float dt);
    // Tapping the launcher swaps shooter and next bubble.
    void exchangeReadyBubble();
    void upExchangeReadyBubble(float dt);
    // A touch at this board point may aim and fire (steep enough, above the shooter).
    bool isAimAllowed(const engine::Vec2& point) const;
    // |dx| / distance between the shooter and a touch point.
    float aimFlatness(const engine::Vec2& point) const;
    // A board point inside the launcher sprite's box (a tap there swaps).
    bool isOnLauncher(const engine::Vec2& point) const;

    bool getIsPromotionPending() const { return promotionPending_; }
    void setIsPromotionPending(bool pending) { promotionPending_ = pending; }
    bool getIsExchanging() const { return exchanging_; }
    void setIsExchanging(bool exchanging) { exchanging_ = exchanging; }
    bool getIsShooterBusy() const { return shooterBusy_; }
    void setIsShooterBusy(bool busy) { shooterBusy_ = busy; }
    Bubbles* getShooterBubble() const { return shooterBubble_; }
    void setShooterBubble(Bubbles* bubble) { shooterBubble_ = bubble; }
    Bubbles* getNextBubble() const { return nextBubble_; }
    void setNextBubble(Bubbles* bubble) { nextBubble_ = bubble; }

private:
    engine::Vec2 shooterPoint() const;
    void aimAt(const engine::Vec2& point);
    bool fireAt(const engine::Vec2& point);
    // A launcher bubble at a slot, on springs to the second anchor body.
    Bubbles* dealLauncherBubble(int slot);
    void moveToSlot(Bubbles* bubble, int slot, bool thenRound);
    void movecallBack(Bubbles* bubble);
    void moveEndcallBack(Bubbles* bubble);
    void followPicture(Bubbles* bubble);
    void pinLauncherBubbles();
    void setLauncherSensors(bool sensor);
    // The aim guide takes the shooter's colour.
    void showShooterColour();
    bool shooterColourStillOnBoard() const;

    VorodMapLayer& board_;
    LauncherHooks hooks_;
    bool promotionPending_ = false;
    bool exchanging_ = false;
    bool shooterBusy_ = false;
    Bubbles* shooterBubble_ = nullptr;
    Bubbles* nextBubble_ = nullptr;
};
