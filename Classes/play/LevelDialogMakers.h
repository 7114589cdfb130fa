#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

// Dialogs of the screens room that a level opens: the rating prompt, the
// tutorial overlay, the item shop, the free-coins dialog and the controls
// page (which its maker also opens over the running scene). The level
// cannot include that room, so the room registers a maker for each at
// launch. A maker that is not registered, or that yields null, opens
// nothing; the caller logs it and the level goes on.
class LevelDialogMakers {
public:
    using Maker = std::function<engine::Node*()>;
    using LevelMaker = std::function<engine::Node*(int level)>;
    using PictureLister = std::function<std::vector<std::string>()>;

    static void setRatingPrompt(Maker maker) { shared().ratingPrompt_ = std::move(maker); }
    static void setTutorial(LevelMaker maker) { shared().tutorial_ = std::move(maker); }
    static void setItemShop(Maker maker) { shared().itemShop_ = std::move(maker); }
    static void setFreeCoinsDialog(Maker maker) { shared().freeCoinsDialog_ = std::move(maker); }
    // What those dialogs can show, for the level to read while it opens.
    static void setPictureLister(PictureLister lister) { shared().pictureLister_ = std::move(lister); }
    static void setControlsPage(Maker maker) { shared().controlsPage_ = std::move(maker); }
    // Forgets every maker (tests, shutdown).
    static void clear() { shared() = LevelDialogMakers(); }

    // Each returns a new (autoreleased) dialog, or null with a log line.
    static engine::Node* makeRatingPrompt();
    static engine::Node* makeTutorial(int level);
    static engine::Node* makeItemShop();
    static engine::Node* makeFreeCoinsDialog();
    // Empty while no lister is registered.
    static std::vector<std::string> picturePaths();
    static engine::Node* openControlsPage();

private:
    static LevelDialogMakers& shared();
    static engine::Node* make(const Maker& maker, const char* what);

    Maker ratingPrompt_;
    LevelMaker tutorial_;
    Maker itemShop_;
    Maker freeCoinsDialog_;
    PictureLister pictureLister_;
    Maker controlsPage_;
};
