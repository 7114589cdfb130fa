#pragma once

class DizurevevLayer;

// The dialogs a level opens over its screen: the pause dialog of the back
// key, and the result, revive and rating dialogs of its end. None is built
// yet: what would open one is decided and recorded here, so each dialog,
// when it comes, replaces one record. The level layer owns it and forwards
// the back key here.
class LevelDialogs {
public:
    explicit LevelDialogs(DizurevevLayer& layer) : layer_(layer) {}
    LevelDialogs(const LevelDialogs&) = delete;
    LevelDialogs& operator=(const LevelDialogs&) = delete;

    // The pause dialog, unless the level is ending, a dialog of the end is
    // up or the level's tutorial still runs.
    void keyBackClicked();
    // Coins were credited while the level runs: the dialog of the end of the
    // level shows them when it is up.
    void refreshGold();
    // Back-key presses that would have opened the pause dialog.
    int getPauseRequests() const { return pauseRequests_; }

private:
    bool isBackKeyBlocked() const;

    DizurevevLayer& layer_;
    int pauseRequests_ = 0;
};
