#pragma once
#include "engine/extensions/TableViewDataSource.h"
#include "engine/extensions/TableViewDelegate.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

class OneScene;
class PapawsSelected;
class UiDelegate;

namespace engine {
class Ref;
class TableView;
class UILayer;
} // namespace engine

// The level map: a list of level buttons (LevelItemSprite, level 1 at the
// top) in the engine's table view, under a top bar with the coin purse,
// the free-coins buttons and Back. A level tapped opens its level start
// dialog by the game's flow (ScreenRoutes::levelPicked); the dialog's Play
// goes on into the level the same way by its message (the gift box above
// level 5, else the wait scene). The map scrolls to UserData's current
// level and, sent back to go on with it (GlobalData's gift-show flag: a
// replay or the next level), opens that level's start dialog by itself.
// Sizes of the list follow the vertical scale factor (scaleFactor).
class RunLayer : public engine::Layer, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static constexpr int kTag = 40;
    static constexpr const char* kBarLayout = "UI/Level_UI.ExportJson";
    static constexpr const char* kBackground = "other/bg_level.jpg";
    static constexpr int kBarZOrder = 15;
    static constexpr int kDialogZOrder = 18;
    static constexpr int kShopZOrder = 20;
    static constexpr int kCoinsTag = 199982;
    static constexpr int kBackTag = 1981;
    static constexpr float kListHeight = 930.f;
    static constexpr float kCellHeight = 155.f;
    static constexpr float kCellWidth = 720.f;
    static constexpr float kContinueDelay = 0.3f;
    static constexpr float kPressSeconds = 0.03f;

    static RunLayer* create() { return engine::createRef<RunLayer>(); }
    bool init() override;
    const char* getClassName() const override { return "RunLayer"; }

    void setDelegate(UiDelegate* delegate) { delegate_ = delegate; }
    void setMainScene(OneScene* scene) { mainScene_ = scene; }
    OneScene* getMainScene() const { return mainScene_; }

    // Shows a new level start dialog for that level at z-order 18, unless
    // one is open.
    void addSelectedLayer(int level);
    // Removes an open level start dialog: true when there was one.
    bool closelayer(engine::Ref* sender);
    PapawsSelected* getSelectedLayer() const { return selected_; }
    // The dialog removes itself (Play, a buy request): the map forgets it.
    void forgetSelectedLayer(const PapawsSelected* dialog) {
        if (selected_ == dialog) selected_ = nullptr;
    }
    // Coin purse and the free-coins buttons.
    void refreshShow();
    // A level button: the start dialog of the sender's tag's level.
    void onPlay(engine::Ref* sender);
    // That level's start dialog, by the game's flow.
    void pickLevel(int level);
    // On into that level by the game's flow (the start dialog's Play).
    void levelContinuation(int level);

    // The vertical scale factor of the list's sizes.
    static float scaleFactor();
    // The list's content offset that shows level m (0: the unlocked level)
    // among n levels of cell height c, in a list of height h.
    static float initialOffsetY(int m, int n, float c, float h);

    engine::TableView* getTableView() const { return table_; }
    engine::UILayer* getBar() const { return bar_; }

    size_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, size_t idx) override;
    engine::Size cellSizeForTable(engine::TableView* table) override;
    void tableCellTouched(engine::TableView*, engine::TableViewCell*) override {}

    void onEnter() override;
    void onExit() override;

private:
    void buildBar();
    void barButtonTouched(engine::Widget* widget, engine::TouchEventType event);
    void showCoinsArrived();

    UiDelegate* delegate_ = nullptr;
    OneScene* mainScene_ = nullptr;
    // A child while set; forgotten when removed.
    PapawsSelected* selected_ = nullptr;
    engine::TableView* table_ = nullptr;
    engine::UILayer* bar_ = nullptr;
    engine::Widget* coinsLabel_ = nullptr;
    engine::Widget* backButton_ = nullptr;
    engine::Widget* coinsButton_ = nullptr;
    engine::Widget* freeCoinsButton_ = nullptr;
    engine::Widget* addButton_ = nullptr;
};
