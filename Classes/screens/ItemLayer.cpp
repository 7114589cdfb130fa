/*
 * Sells uses of one skill for coins and keeps the shop's display in step with GlobalData. Showing,
 * hiding and leaving each start a layout animation whose end callback does the second half:
 * enabling the buttons, hiding the layout or removing the shop. Touches go from buttonTouched() to
 * pressed(), which chooses by widget tag between a purchase, the free-coins dialog and the exit.
 * While the shop is in the scene, notifications drive showShop() and hideShop(), so other dialogs
 * can bring it back without a pointer to it. Once purchased_ is true it stays so, which limits one
 * shop to one purchase.
 */
#include "screens/ItemLayer.h"

#include <algorithm>
#include <cstdlib>

#include "content/UiConfig.h"
#include "engine/base/Log.h"
#include "engine/base/SaturatingInt.h"
#include "engine/messages/NotificationCenter.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutActionManager.h"
#include "engine/ui/UILayer.h"
#include "host/OpJni.h"
#include "play/HudWidgets.h"
#include "save/GlobalData.h"
#include "save/SoundControl.h"
#include "screens/DialogParts.h"
#include "screens/VorodTask.h"

namespace {

// Option widgets by option: picture, price text, count text (the count
// label is our own addition; a layout without it shows no count).
const char* const kBuyNames[] = {"btn_buy_1", "btn_buy_3", "btn_buy_9"};
// These tables run parallel to kBuyTags: index 1 means btn_buy_3, item_b, AtlasLabel_3,
// Label_count_3 and tag 20013. A change of order in one must be made in all.
const char* const kPictureNames[] = {"item_a", "item_b", "item_c"};
const char* const kPriceNames[] = {"AtlasLabel_1", "AtlasLabel_3", "AtlasLabel_9"};
const char* const kCountNames[] = {"Label_count_1", "Label_count_3", "Label_count_9"};

void playSound(const char* name) { SoundControl::sharedSoundControl()->playEffect(name); }

// The price text read as a whole number, as the enabled buttons are decided.
long priceTextValue(const std::string& text) { return std::strtol(text.c_str(), nullptr, 10); }

} // namespace

ItemLayer* ItemLayer::create() {
    ItemLayer* shop = engine::createRef<ItemLayer>();
    if (!shop) engine::Log::error(std::string("item shop: not shown, its layout ") + kLayoutFile + " cannot be loaded");
    return shop;
}

// Animation callbacks hold their own reference to this flag, so they can still read it after the
// shop is gone.
ItemLayer::~ItemLayer() { *alive_ = false; }

bool ItemLayer::init() {
    if (!Layer::init()) return false;
    ui_ = DialogParts::layout(kLayoutFile, kTouchPriority);
    layout_ = ui_->getRootWidget();
    // Tested before anything is added or played, so a shop without a layout fails with no sound
    // and no children.
    if (!layout_) return false;

    backdrop_ = DialogParts::backdrop(kBackdropOpacity);
    addChild(backdrop_, 0, kBackdropTag);
    playSound("target");
    addChild(ui_, kLayoutZOrder);

    // A missing widget is logged and returned as null; the later uses of these pointers allow for
    // that.
    auto find = [this](const char* name) {
        engine::Widget* widget = ui_->getWidgetByName(name);
        if (!widget) engine::Log::warningOnce(std::string("item shop: the layout has no '") + name + "'");
        return widget;
    };
    auto bind = [this, &find](const char* name, int tag) {
        engine::Widget* button = find(name);
        if (button) {
            // The tag set here is what pressed() later acts on, so a button without it would be
            // touched to no effect.
            button->setTag(tag);
            button->addTouchEventListener(
                [this](engine::Widget* sender, engine::TouchEventType event) { buttonTouched(sender, event); });
        }
        return button;
    };
    closeButton_ = bind("item_btn_close", kCloseTag);
    for (size_t i = 0; i < kBuyTags.size(); ++i) {
        buyButtons_[i] = bind(kBuyNames[i], kBuyTags[i]);
        optionPictures_[i] = find(kPictureNames[i]);
        priceLabels_[i] = find(kPriceNames[i]);
    }
    coinsButton_ = bind("btn_coins", kCoinsTag);
    addMark_ = find("btn_add");
    coinsLabel_ = find("AtlasLabel_coins");
    description_ = find("item_text");

    // Needs the widgets found above, since it writes prices, pictures and states straight into
    // them.
    refresh();
    // Until the opening animation has played.
    setButtonsTouchable(false);

    // Just behind the layout's buttons: whatever they do not take stops here.
    setTouchPriority(kTouchPriority + 1);
    setSwallowsTouches(true);
    setClaimsEveryTouch(true);
    setTouchEnabled(true);
    return true;
}

// Reads everything anew, so it can be called at any time after the widgets are bound, such as when
// the purse has changed under a free-coins dialog.
void ItemLayer::refresh() {
    GlobalData* global = GlobalData::sharedGlobalData();
    const UiConfig& config = *UiConfig::getInstance();
    skillType_ = global->getBuySkillType();
    stock_ = std::max(0, global->GetXXSkillNum(skillType_));
    // Emptied first, so a skill type outside the table leaves no options of an earlier skill
    // behind and nothing can be bought.
    options_.clear();
    if (skillType_ >= 0 && static_cast<size_t>(skillType_) < config.skillItems.size()) {
        options_ = config.skillItems[skillType_].param;
    } else {
        engine::Log::warningOnce(engine::formatString("item shop: skill %d has no options to buy", skillType_));
    }

    const int purse = global->GetUserGold();
    for (size_t i = 0; i < kBuyTags.size(); ++i) {
        // With fewer than three options the rest get null: given two, the third picture is hidden,
        // its texts are emptied and its button is disabled.
        const SKILLPARAM* option = i < options_.size() ? &options_[i] : nullptr;
        if (auto* picture = dynamic_cast<engine::ImageView*>(optionPictures_[i])) {
            picture->setVisible(option != nullptr);
            if (option) {
                picture->loadTexture(option->picpath);
                picture->setScale(option->scal);
            }
        }
        HudWidgets::setText(priceLabels_[i], option ? option->goldstr : "");
        if (engine::Widget* count = ui_->getWidgetByName(kCountNames[i])) {
            HudWidgets::setText(count, option ? option->beishustr : "");
        }
        // The price text decides here, while buy() compares goldnumber. With a purse of 300, the
        // text "250" enables the button and "350" disables it; a text that does not start with a
        // number reads as 0.
        if (buyButtons_[i]) buyButtons_[i]->setEnabled(option && purse >= priceTextValue(option->goldstr));
    }

    const bool freeCoins = OpJni::callIsVideoReady() || OpJni::hasOffer();
    if (coinsButton_) coinsButton_->setEnabled(freeCoins);
    if (addMark_) addMark_->setVisible(freeCoins);
    HudWidgets::setText(coinsLabel_, std::to_string(purse));

    if (auto* text = dynamic_cast<engine::Label*>(description_)) {
        // Notices are matched by their skillth field, not by position. The loop runs to the end,
        // so the last match wins, and with no match the label keeps the text it had.
        for (const BUYNOTICE& notice : config.buyNotices) {
            if (notice.skillth != skillType_) continue;
            text->setTextIdOrText(notice.noticeid, notice.noticestr);
            text->setFontSize(static_cast<float>(notice.fontsize));
        }
    }
}

engine::Widget* ItemLayer::getWidget(int tag) const { return ui_ ? ui_->getWidgetByTag(tag) : nullptr; }
engine::Widget* ItemLayer::getWidget(const char* name) const { return ui_ ? ui_->getWidgetByName(name) : nullptr; }

// The observers capture this object directly, so they live from here to onExit(), which removes
// them all.
void ItemLayer::onEnter() {
    Layer::onEnter();
    engine::NotificationCenter& center = engine::NotificationCenter::getInstance();
    std::vector<std::string> showOn = GlobalData::coinPackMessages();
    showOn.emplace_back(VorodTask::kShopCloseMessage);
    for (const std::string& message : showOn) {
        center.addObserver(this, [this](engine::Ref*) { showShop(); }, message);
    }
    center.addObserver(this, [this](engine::Ref*) { hideShop(); }, kHideMessage);
}

void ItemLayer::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    showShop();
}

void ItemLayer::onExit() {
    engine::NotificationCenter::getInstance().removeAllObservers(this);
    Layer::onExit();
}

void ItemLayer::showShop() {
    ui_->setVisible(true);
    backdrop_->setVisible(true);
    // Refreshed before the animation starts, so the layout does not come in with old prices or an
    // old purse.
    refresh();
    playLayoutAction("Add", &ItemLayer::enableButtons);
}

// The layout stays visible while the animation plays; hideLayout() hides it at the end.
void ItemLayer::hideShop() {
    playLayoutAction("Remove", &ItemLayer::hideLayout);
}

void ItemLayer::enableButtons() { setButtonsTouchable(true); }

void ItemLayer::hideLayout() {
    ui_->setVisible(false);
    backdrop_->setVisible(false);
    refresh();
}

// The callback takes its own copy of the shared flag and tests it before using this object,
// because the shop may be destroyed while the animation is still running.
void ItemLayer::playLayoutAction(const char* name, void (ItemLayer::*then)()) {
    engine::LayoutActionManager::getInstance().playAction(kLayoutName, name, [this, then, alive = alive_] {
        if (*alive) (this->*then)();
    });
}

void ItemLayer::setButtonsTouchable(bool touchable) {
    DialogParts::setTouchEnabled(closeButton_, touchable);
    for (size_t i = 0; i < kBuyTags.size(); ++i) {
        DialogParts::setTouchEnabled(buyButtons_[i], touchable);
        DialogParts::setTouchEnabled(optionPictures_[i], touchable);
    }
}

// After a purchase new presses are dropped at Began, but Ended and Canceled still reach
// pressScale(), so a button held down at that moment returns to full size. The second test then
// keeps its release from acting.
void ItemLayer::buttonTouched(engine::Widget* widget, engine::TouchEventType event) {
    if (purchased_ && event == engine::TouchEventType::Began) return;
    DialogParts::pressScale(widget, event, kPressSeconds, kPressedScale);
    if (event != engine::TouchEventType::Ended || purchased_) return;
    // Recorded before acting, because finish() reads it after the animation to decide whether to
    // post the finish message.
    lastButton_ = widget->getTag();
    pressed(lastButton_);
}

void ItemLayer::pressed(int tag) {
    if (tag == kCloseTag) {
        playSound("btn");
        leave();
        return;
    }
    if (tag == kCoinsTag) {
        openFreeCoins();
        return;
    }
    for (size_t i = 0; i < kBuyTags.size(); ++i) {
        if (tag == kBuyTags[i]) buy(static_cast<int>(i));
    }
}

void ItemLayer::buy(int option) {
    if (option >= static_cast<int>(options_.size())) return;
    // This refers into options_, which refresh() empties, so no refresh may happen before the last
    // use of chosen.
    const SKILLPARAM& chosen = options_[option];
    GlobalData* global = GlobalData::sharedGlobalData();
    const int purse = global->GetUserGold();
    // A purse equal to the price is enough: 200 coins buy a 200-coin option and leave 0.
    if (purse < chosen.goldnumber) return;
    purchased_ = true;
    playSound("buy");
    // Set, not added: the shop opens only for a skill whose stock is 0.
    global->SetXXSkillNum(skillType_, chosen.beishunumber);
    global->SetUserGold(engine::SaturatingInt::subtract(purse, chosen.goldnumber));
    // Read back from GlobalData, so getStock() reports the stored count.
    stock_ = std::max(0, global->GetXXSkillNum(skillType_));
    leave();
}

void ItemLayer::openFreeCoins() {
    GlobalData::sharedGlobalData()->setOpa(true);
    // The shop observes this message itself, so posting it starts its own hideShop().
    engine::NotificationCenter::getInstance().postNotification(kHideMessage);
    // The dialog is a child of the shop, not of ui_; hiding ui_ and the backdrop therefore leaves
    // it visible.
    addChild(VorodTask::create(), kFreeCoinsZOrder);
}

void ItemLayer::leave() {
    // A second close during the exit animation would finish twice.
    setButtonsTouchable(false);
    // setButtonsTouchable() does not cover the coins button, so it is switched off here; otherwise
    // the free-coins dialog could open on a shop that is leaving.
    DialogParts::setTouchEnabled(coinsButton_, false);
    playLayoutAction("Remove", &ItemLayer::finish);
}

// Runs as the end callback of the exit animation. The retain() keeps the object alive through the
// observers and its removal from the parent, and autorelease() gives that reference back later,
// after this method has returned.
void ItemLayer::finish() {
    // Observers of the message may look for the shop; it goes after them.
    retain();
    if (lastButton_ == kCloseTag || std::find(kBuyTags.begin(), kBuyTags.end(), lastButton_) != kBuyTags.end()) {
        engine::NotificationCenter::getInstance().postNotification(kFinishMessage);
    }
    removeFromParent();
    autorelease();
}
