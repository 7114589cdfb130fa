#pragma once
#include <functional>

#include <rapidjson/document.h>

#include "play/LevelOutcome.h"

class DizurevevLayer;

namespace engine {
class Node;
}

// The dialogs a level opens over its screen: the pause dialog (button and
// back key), the item shop of the skill buttons, the tutorial overlay of the
// first frame of play, and at the end the result dialog, the revive dialog
// or the rating prompt, which the level's end (LevelEnd) decides on. The
// level layer owns it; what a dialog answers comes back as a message or a
// call on the level.
class LevelDialogs {
public:
    static constexpr int kPauseZOrder = 21;
    static constexpr int kItemShopZOrder = 20;
    static constexpr int kTutorialTag = 888999;
    static constexpr int kTutorialZOrder = 100;
    static constexpr int kEndZOrder = 34;

    explicit LevelDialogs(DizurevevLayer& layer) : layer_(layer) {}
    ~LevelDialogs();
    LevelDialogs(const LevelDialogs&) = delete;
    LevelDialogs& operator=(const LevelDialogs&) = delete;

    // Back key: nothing while the level ends, a dialog of the end, the
    // pause dialog or the level's tutorial is up; else an open item shop
    // closes and the pause dialog opens.
    void keyBackClicked();
    // The app went to the background: the pause dialog opens as for the
    // back key, unless the back key would be ignored now.
    void pauseForBackground();
    // The pause button: also needs shots left and the goal open.
    void pauseButtonPressed();
    // addBuyUi: the item shop for that skill number, remembered until it
    // reports a purchase or close ("buy_xn_nnn_msg").
    void addBuyUi(int skill);
    void forgetItemShop();
    // The tutorial overlay, when the configuration has steps for the level.
    void addTutorialIfAny();
    // The result dialog (tag 7777) or a prompt of the end (tag 81111) is up.
    bool isEndDialogUp() const;
    // The dialogs of the end, at their z-order and tag; false (the caller
    // goes on without) when there is none to open.
    bool openRatingPrompt();
    // buyRevive gives the bought shots; declining shows the result dialog
    // with what resultOnDecline gives then.
    bool openRevive(std::function<void()> buyRevive, std::function<LevelOutcome()> resultOnDecline);
    // Once: nothing when the result dialog is up already.
    void openResult(const LevelOutcome& outcome);
    // Removes the revive dialog or rating prompt (tag 81111), if any.
    void removeEndPrompt();
    // Coins were credited: the revive dialog shows them.
    void refreshGold();

    engine::Node* getPauseDialog() const { return pause_; }
    engine::Node* getItemShop() const { return itemShop_; }
    // Back-key presses that reached the pause dialog.
    int getPauseRequests() const { return pauseRequests_; }
    // The dialogs up now, for the state dump.
    rapidjson::Value describe(rapidjson::Document::AllocatorType& allocator) const;

private:
    bool isTutorialRunning() const;
    bool isBackKeyBlocked() const;
    void pauseInPlaceOfItemShop(bool click);
    void openPauseDialog(bool click);
    // Adds an end dialog at its z-order and tag; false when there is none.
    bool addEndDialog(engine::Node* dialog, int tag);

    DizurevevLayer& layer_;
    engine::Node* pause_ = nullptr;     // a child of the level layer while open
    engine::Node* itemShop_ = nullptr;  // retained while remembered
    int pauseRequests_ = 0;
};
