#pragma once
#include <memory>

#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

class UiDelegate;

namespace engine {
class Touch;
class UILayer;
} // namespace engine

// The free-coins dialog: a reward video ("btn_free") or the host's offer
// wall ("btn_offer"), each enabled only while the host offers it; the coins
// come back later through the host's coins callback. Close plays the exit
// animation, posts "free_coins_close_msg" (every open dialog then posts
// "shop_close_msg" and removes itself) and tells the delegate (code 3003);
// a dialog without a delegate simply goes. While it is up no touch reaches
// the screens behind it.
//
// Failure contract: without its layout the dialog still opens as a dark
// backdrop with a log line; it then closes only with the screen under it.
class VorodTask : public engine::Layer {
public:
    static constexpr int kTag = 35;
    static constexpr const char* kLayoutFile = "UI/VideoOffer_UI.ExportJson";
    static constexpr const char* kLayoutName = "VideoOffer_UI.ExportJson";
    static constexpr int kLayoutZOrder = 35;
    static constexpr int kTouchPriority = -1280;
    static constexpr int kBackdropOpacity = 200;
    static constexpr int kFreeTag = 3001;
    static constexpr int kOfferTag = 3002;
    static constexpr int kCloseTag = 3003;
    static constexpr float kPressSeconds = 0.1f;
    static constexpr float kPressedScale = 0.8f;
    static constexpr const char* kCloseMessage = "free_coins_close_msg";
    static constexpr const char* kShopCloseMessage = "shop_close_msg";

    static VorodTask* create() { return engine::createRef<VorodTask>(); }
    bool init() override;
    ~VorodTask() override;
    const char* getClassName() const override { return "VorodTask"; }

    // Null: the dialog removes itself when it closes.
    void setDelegate(UiDelegate* delegate) { delegate_ = delegate; }
    // The two buttons follow what the host offers now.
    void refresh();
    bool isClosing() const { return closing_; }
    engine::UILayer* getUiLayer() const { return ui_; }
    // The dialog's button with that tag, or null.
    engine::Widget* getButton(int tag) const;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

private:
    void buttonTouched(engine::Widget* widget, engine::TouchEventType event);
    void pressed(int tag);
    void close();
    void onCloseMessage();

    UiDelegate* delegate_ = nullptr;
    engine::UILayer* ui_ = nullptr;
    engine::Widget* freeButton_ = nullptr;
    engine::Widget* offerButton_ = nullptr;
    engine::Widget* closeButton_ = nullptr;
    bool closing_ = false;
    // Cleared when the dialog goes: an animation's end may come later.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
