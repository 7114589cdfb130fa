#pragma once
#include "engine/scene/Layer.h"
#include "screens/UiDelegate.h"

class RunLayer;
class VorodWeclome;

namespace engine {
class Scene;
}

// The root layer: the only child of the root scene. While the game's tables
// and armatures load it shows the loading picture; then it shows its start
// screen (0 main menu, 1 level map, 2 level map with the level start
// dialog) and swaps the main menu and the level map as their buttons ask
// (removeThisNode). It takes the back key for the screens on it. Leaving the
// screen it drops the cached layouts and pictures.
class OneScene : public engine::Layer, public UiDelegate {
public:
    static constexpr int kTag = 42;
    static constexpr int kLoadingTag = 2233;
    static constexpr float kPollSeconds = 0.1f;
    static constexpr float kLoadDelaySeconds = 0.2f;
    enum StartUi { kMainMenu = 0, kLevelMap = 1, kLevelStart = 2 };
    // Delegate codes: the tags of the buttons that send them.
    static constexpr int kPlayCode = 19991;
    static constexpr int kMapBackCode = 1981;
    static constexpr int kFreeCoinsCode = 199982;
    static constexpr int kFreeCoinsCloseCode = 3003;
    static constexpr int kFreeCoinsZOrder = 35;
    // The gift box lies on the running scene under this tag.
    static constexpr int kGiftBoxTag = 5001;

    // A new scene holding a new root layer with that start screen.
    static engine::Scene* scene(int startUi);
    static OneScene* create(int startUi) { return engine::createRef<OneScene>(startUi); }
    bool init(int startUi);
    const char* getClassName() const override { return "OneScene"; }

    // The root layer of the running scene, or null.
    static OneScene* findRunning();

    // Preloading: the bubble, lower- and upper-object tables, every armature
    // file their rows name, the fixed effect files, then the music. Blocks
    // the frame it runs in. Returns the armature files registered.
    int doLoadJson();
    // Polled every 0.1 s: once loading is done, the start screen.
    void loadFinishedCall();

    void removeThisNode(int code, engine::Node* node) override;
    void addVideoLoadFailLayer() override {}
    void keyBackClicked() override;
    void onExit() override;

    int getStartUi() const { return startUi_; }
    bool isLoaded() const { return isLoaded_; }
    VorodWeclome* getMainMenu() const { return mainMenu_; }
    RunLayer* getLevelMap() const { return levelMap_; }
    engine::Node* getFreeCoinsDialog() const { return freeCoinsDialog_; }

private:
    void showMainMenu();
    void showLevelMap();

    int startUi_ = kMainMenu;
    bool isLoaded_ = false;
    // Children of this layer while set; forgotten when removed.
    VorodWeclome* mainMenu_ = nullptr;
    RunLayer* levelMap_ = nullptr;
    // The free-coins dialog while it is open (a child); forgotten when its
    // Close asks for code 3003.
    engine::Node* freeCoinsDialog_ = nullptr;
};
