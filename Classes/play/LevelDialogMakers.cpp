/*
 * Keeps one shared set of registered functions and turns a request for a dialog into a call of the
 * matching one. Dialog requests go through make(), which treats an unregistered maker and a null
 * result alike: a warning and null.
 */
#include "play/LevelDialogMakers.h"

#include <string>

#include "engine/base/Log.h"

LevelDialogMakers& LevelDialogMakers::shared() {
    static LevelDialogMakers makers;
    return makers;
}

engine::Node* LevelDialogMakers::make(const Maker& maker, const char* what) {
    engine::Node* dialog = maker ? maker() : nullptr;
    if (!dialog) engine::Log::warning(std::string("level screen: no ") + what + " to open");
    return dialog;
}

engine::Node* LevelDialogMakers::makeRatingPrompt() { return make(shared().ratingPrompt_, "rating prompt"); }
engine::Node* LevelDialogMakers::makeItemShop() { return make(shared().itemShop_, "item shop"); }
engine::Node* LevelDialogMakers::makeFreeCoinsDialog() { return make(shared().freeCoinsDialog_, "free-coins dialog"); }
engine::Node* LevelDialogMakers::openControlsPage() { return make(shared().controlsPage_, "controls page"); }

std::vector<std::string> LevelDialogMakers::picturePaths() {
    const PictureLister& lister = shared().pictureLister_;
    return lister ? lister() : std::vector<std::string>();
}

engine::Node* LevelDialogMakers::makeTutorial(int level) {
    const LevelMaker& maker = shared().tutorial_;
    // Binds the level so that make() can serve this maker too. An empty maker must stay an empty
    // Maker: wrapped in the lambda it would look registered and throw when called.
    return make(maker ? Maker([&maker, level] { return maker(level); }) : Maker(), "tutorial overlay");
}
