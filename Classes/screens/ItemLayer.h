#pragma once
#include <array>
#include <memory>
#include <vector>

#include "content/UiConfigRecords.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

namespace engine {
class LayerColor;
class Touch;
class UILayer;
} // namespace engine

// The item shop: coins buy uses of the skill GlobalData::getBuySkillType
// names, in one of its three "skillitems" options. A buy button is enabled
// only while the purse holds the integer value of its option's price text.
// A purchase SETS the stock to the option's count (the shop opens only for
// a skill whose stock is 0) and takes its price; after it every press is
// ignored. Close or a purchase plays the exit animation, then posts
// "buy_xn_nnn_msg" and the shop removes itself. The coins button hides the
// shop ("create_shop_layer") under a free-coins dialog; "shop_close_msg"
// and the five coin-pack messages bring it back, refreshed. While it is up
// no touch reaches the screen behind it.
//
// Failure contract: create() yields null (and logs) when the layout cannot
// be loaded; a skill type without options shows every buy button disabled.
class ItemLayer : public engine::Layer {
public:
    static constexpr const char* kLayoutFile = "UI/Prop_UI.ExportJson";
    static constexpr const char* kLayoutName = "Prop_UI.ExportJson";
    static constexpr int kBackdropTag = 555;
    static constexpr int kBackdropOpacity = 200;
    static constexpr int kLayoutZOrder = 20;
    static constexpr int kCloseTag = 20011;
    static constexpr std::array<int, 3> kBuyTags = {20012, 20013, 20014};
    static constexpr int kCoinsTag = 1982;
    static constexpr int kFreeCoinsZOrder = 10000;
    // Just above the level screen's and the map's buttons, under the
    // free-coins dialog (-1280) that may open over the shop.
    static constexpr int kTouchPriority = -1270;
    static constexpr float kPressSeconds = 0.03f;
    static constexpr float kPressedScale = 0.8f;
    static constexpr const char* kFinishMessage = "buy_xn_nnn_msg";
    static constexpr const char* kHideMessage = "create_shop_layer";

    static ItemLayer* create();
    bool init() override;
    ~ItemLayer() override;
    const char* getClassName() const override { return "ItemLayer"; }

    // Options, prices, enabled buttons, the purse and the description, from
    // the skill type GlobalData names now.
    void refresh();
    // Shown again: visible, refreshed, the entry animation, then touchable.
    void showShop();
    // The exit animation, then hidden (and refreshed).
    void hideShop();

    int getSkillType() const { return skillType_; }
    int getStock() const { return stock_; }
    bool isPurchased() const { return purchased_; }
    int getLastButton() const { return lastButton_; }
    const std::vector<SKILLPARAM>& getOptions() const { return options_; }
    engine::UILayer* getUiLayer() const { return ui_; }
    // The shop's widget with that tag or name, or null.
    engine::Widget* getWidget(int tag) const;
    engine::Widget* getWidget(const char* name) const;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

private:
    void buttonTouched(engine::Widget* widget, engine::TouchEventType event);
    void pressed(int tag);
    void buy(int option);
    void openFreeCoins();
    // The exit animation, then finish.
    void leave();
    void finish();
    void enableButtons();
    void hideLayout();
    void setButtonsTouchable(bool touchable);
    void playLayoutAction(const char* name, void (ItemLayer::*then)());

    engine::LayerColor* backdrop_ = nullptr;
    engine::UILayer* ui_ = nullptr;
    engine::Widget* layout_ = nullptr;
    engine::Widget* closeButton_ = nullptr;
    std::array<engine::Widget*, 3> buyButtons_{};
    engine::Widget* coinsButton_ = nullptr;
    engine::Widget* addMark_ = nullptr;
    std::array<engine::Widget*, 3> optionPictures_{};
    std::array<engine::Widget*, 3> priceLabels_{};
    engine::Widget* coinsLabel_ = nullptr;
    engine::Widget* description_ = nullptr;

    int skillType_ = 0;
    int stock_ = 0;
    std::vector<SKILLPARAM> options_;
    int lastButton_ = -1;
    bool purchased_ = false;
    // Cleared when the shop goes: an animation's end may come later.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
