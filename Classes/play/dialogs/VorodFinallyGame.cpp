/*
 * Shows the result of a finished level, won or lost, and reports the player's answer as a
 * notification. init picks the layout and fills it from the outcome, onEnter reports the result,
 * and onEnterTransitionDidFinish starts the animations, star bursts and delayed advert. The first
 * button release sets answered_ and plays the closing animation, whose callback, finish, closes
 * the dialog and posts the message for pressedTag_. The music setting saved in init is put back at
 * the first button event or, at the latest, in onExit.
 */
#include "play/dialogs/VorodFinallyGame.h"

#include <algorithm>
#include <string>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/animation/Armature.h"
#include "engine/animation/ArmatureAnimation.h"
#include "content/UiConfig.h"
#include "engine/animation/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/messages/NotificationCenter.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutActionManager.h"
#include "host/MobClickCpp.h"
#include "host/OpJni.h"
#include "play/dialogs/DialogButtonPress.h"
#include "play/dialogs/NativeAdPlacement.h"
#include "play/HudWidgets.h"
#include "save/GlobalData.h"
#include "save/PlayerSettings.h"
#include "save/SoundControl.h"

namespace {

constexpr const char* kWinActions = "Victory_UI.ExportJson";
constexpr const char* kLossActions = "Fail_UI.ExportJson";
constexpr float kAdvertDelay = 0.5f;
const char* const kStarSounds[3] = {"star1", "star2", "star3"};

void playSound(const char* name) { SoundControl::sharedSoundControl()->playEffect(name); }

} // namespace

bool VorodFinallyGame::init(const LevelOutcome& outcome) {
    if (!initDialog(200)) return false;
    outcome_ = outcome;
    SoundControl* sound = SoundControl::sharedSoundControl();
    // Must be read before the music is switched off, because onButton and onExit restore this
    // value.
    savedMusicOn_ = sound->GetIsSoundOn();
    // Quiet while the dialog shows; a kill meanwhile must not leave it stored.
    sound->SetIsSoundOnForNow(false);
    playSound("target");

    win_ = outcome.won();
    score_ = outcome.score;
    stars_ = outcome.stars;
    // Bursts are created by name later, so their armature data has to be registered first; a loss
    // shows none.
    if (win_) engine::ArmatureDataManager::getInstance().addArmatureFileInfo(kStarBurstFile);
    if (!loadLayout(win_ ? kWinLayout : kLossLayout, 0)) return false;
    setTag(kTag);

    const auto handler = [this](engine::Widget* sender, engine::TouchEventType event) { onButton(sender, event); };
    for (const auto& [name, tag] : {std::pair{"btn_menu", kMenuTag}, {"btn_restart", kReplayTag}, {"btn_continue", kNextTag}}) {
        // Only a win connects the continue button. The tag given here is what onButton stores and
        // messageOfTag turns into a message.
        if (!win_ && tag == kNextTag) continue;
        if (engine::Widget* button = tagWidget(name, tag)) {
            button->setTouchEnabled(true);
            button->addTouchEventListener(handler);
        }
    }
    if (win_) {
        panel_ = widget("win_panel");
        starPanel_ = widget("Panel_star");
        // The loop above has just enabled this button, so it has to be switched off after it; a
        // win is answered with menu or continue.
        if (engine::Widget* replay = widget("btn_restart")) {
            replay->setEnabled(false);
            replay->setBright(false);
        }
        // The shift is kept because the bursts are children of the dialog, not of the layout root,
        // and do not move with it.
        shift_ = NativeAdPlacement::place(getLayoutRoot(), panel_, widget("Panel_btn_continue"), widget("btn_continue"), true);
        for (int i = 0; i < 3; ++i) {
            const std::string n = std::to_string(i + 1);
            starMarks_[i] = widget("win_" + n + "star");
            burstAnchors_[i] = widget("win_" + n + "star_2");
            // With 2 stars, marks 0 and 1 show and mark 2 is hidden.
            if (starMarks_[i]) starMarks_[i]->setVisible(stars_ > i);
        }
    } else {
        panel_ = widget("lose_panel");
        NativeAdPlacement::place(getLayoutRoot(), panel_, widget("Panel_btn_restart"), widget("btn_restart"), false);
        showMissing();
    }
    if (auto* label = widget("AtlasLabel_score")) HudWidgets::setText(label, std::to_string(score_));
    return true;
}

// Tells the player what was short. An unfinished goal takes precedence, and missing points are
// named only when no goal items are left. When neither is short, the icons are hidden and the
// texts emptied.
void VorodFinallyGame::showMissing() {
    const LevelOutcome::Missing& missing = outcome_.missing;
    const LevelOutcome::Goal& goal = outcome_.goal;
    const bool goalOpen = missing.goalItems > 0;
    const bool starShort = !goalOpen && missing.points > 0;
    if (auto* icon = dynamic_cast<engine::ImageView*>(widget("lose_goal_pic"))) {
        icon->setVisible(goalOpen && !goal.picture.empty());
        // Visibility was just set from the goal and its picture, so an empty picture name is never
        // loaded.
        if (icon->isVisible()) {
            icon->loadTexture(goal.picture);
            icon->setScale(goal.scale);
        }
    }
    if (engine::Widget* star = widget("lose_star_pic")) star->setVisible(starShort);
    std::string count;
    int amount = 0;
    const LOSENOTICE* notice = nullptr;
    const UiConfig* config = UiConfig::getInstance();
    if (goalOpen) {
        // A goal of 20 with 6 missing reads "14 / 20"; the clamp keeps the first number from going
        // below 0.
        count = engine::formatString("%d / %d", std::max(0, goal.number - missing.goalItems), goal.number);
        amount = missing.goalItems;
        notice = config->findLoseNotice("goal", goal.type);
    } else if (starShort) {
        // The target is rebuilt from the shortfall: a score of 4200 with 800 points missing reads
        // "4200 / 5000".
        count = engine::formatString("%d / %d", score_, score_ + missing.points);
        amount = missing.points;
        notice = config->findLoseNotice("points", 0);
    }
    if (engine::Widget* label = widget("lose_goal_count")) HudWidgets::setText(label, count);
    missingText_.clear();
    if (auto* line = dynamic_cast<engine::Label*>(widget("lose_missing"))) {
        // The notice is null when nothing is short or the config has no entry for the case, and
        // the line is then cleared.
        if (notice) {
            line->setTextIdOrText(notice->noticeid, notice->noticestr, {{"count", std::to_string(amount)}});
            if (notice->fontsize > 0) line->setFontSize(static_cast<float>(notice->fontsize));
        } else {
            line->setText("");
        }
        // Read back from the label, so the state dump reports the text the label holds, not the
        // template.
        missingText_ = line->getText();
    }
}

// Runs each time the dialog enters a scene, so every entry reports the level and raises the saved
// result count by one.
void VorodFinallyGame::onEnter() {
    ModalDialog::onEnter();
    const int level = outcome_.level;
    const std::string name = std::to_string(level);
    if (win_) {
        umeng::MobClickCpp::finishLevel(name.c_str());
        umeng::MobClickCpp::event("win_level", "level_id", level);
    } else {
        umeng::MobClickCpp::failLevel(name.c_str());
        umeng::MobClickCpp::event("fail_level", "level_id", level);
    }
    GlobalData* global = GlobalData::sharedGlobalData();
    global->setGameResut(global->getGameResut() + 1);
}

void VorodFinallyGame::onEnterTransitionDidFinish() {
    ModalDialog::onEnterTransitionDidFinish();
    engine::LayoutActionManager& actions = engine::LayoutActionManager::getInstance();
    // Passed on as a callback so that the advert's half second starts when the layout action
    // reports back, not when the dialog opens.
    const auto advertLater = [this] {
        runAction(engine::Sequence::create(engine::DelayTime::create(kAdvertDelay),
                                           engine::CallFunc::create([] { OpJni::mustbeShowInterstitial(); })));
    };
    if (!win_) {
        actions.playAction(kLossActions, "Add", advertLater);
        playSound("lose");
        return;
    }
    actions.playAction(kWinActions, "Add");
    // "on" is started from the callback of "star". advertLater is captured by value because the
    // local is gone by the time the callback runs.
    actions.playAction(kWinActions, "star", [advertLater] {
        engine::LayoutActionManager::getInstance().playAction(kWinActions, "on", advertLater);
    });
    playSound("win");
    // Bursts start at 0.2, 0.7 and 1.2 seconds. The limit of 3 keeps startStarBurst within its
    // three-entry arrays.
    for (int star = 1; star <= stars_ && star <= 3; ++star) {
        runAction(engine::Sequence::create(engine::DelayTime::create(0.5f * star - 0.3f),
                                           engine::CallFunc::create([this, star] { startStarBurst(star); })));
    }
}

void VorodFinallyGame::onExit() {
    // Covers leaving without any button press; after a press it sets the same value again.
    SoundControl::sharedSoundControl()->SetIsSoundOnForNow(savedMusicOn_);
    ModalDialog::onExit();
}

// star must be 1 to 3, as it indexes the arrays unchecked. The sound and the count come before the
// widget check, so bursts_ also counts stars that could not be drawn.
void VorodFinallyGame::startStarBurst(int star) {
    playSound(kStarSounds[star - 1]);
    ++bursts_;
    const engine::Widget* anchor = burstAnchors_[star - 1];
    if (!panel_ || !anchor) return;
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    const float h = NativeAdPlacement::panelOffset(*panel_, visible.height);
    const float starPanelY = starPanel_ ? starPanel_->getPositionY() : 0.f;
    engine::Sprite* holder = engine::Sprite::create();
    // Rebuilds the anchor's place in the dialog's own coordinates: x counts from the screen's
    // middle, and y adds up the panel, star panel and anchor heights, less the distance the layout
    // was moved down. On a screen 720 wide, an anchor at x = -100 in an unscaled panel lands at
    // 260.
    holder->setPosition(engine::Vec2(visible.width * 0.5f + anchor->getPositionX() * panel_->getScaleX(),
                                     h + anchor->getPositionY() + starPanelY - shift_));
    // With reduced motion the star comes without its sparks.
    engine::Armature* burst = PlayerSettings::reducedMotion() ? nullptr : engine::Armature::create("tx_win_star");
    if (burst) {
        burst->getAnimation()->play("tx_win_star_Light");
        holder->addChild(burst);
    }
    addChild(holder, kBurstZOrder);
}

void VorodFinallyGame::describeState(rapidjson::Value& out, Allocator& a) const {
    out.AddMember("win", win_, a);
    out.AddMember("score", score_, a);
    out.AddMember("stars", stars_, a);
    out.AddMember("bursts", bursts_, a);
    // Filled completely before it is added, because AddMember moves the value and leaves this one
    // null.
    rapidjson::Value missing(rapidjson::kObjectType);
    missing.AddMember("goalItems", outcome_.missing.goalItems, a);
    missing.AddMember("points", outcome_.missing.points, a);
    missing.AddMember("text", rapidjson::Value(missingText_.c_str(), a), a);
    out.AddMember("missing", missing, a);
    out.AddMember("answered", answered_, a);
    out.AddMember("pressedTag", pressedTag_, a);
}

std::string VorodFinallyGame::messageOfTag(int tag) {
    switch (tag) {
    case kMenuTag: return "result_menu_msg";
    case kReplayTag: return "result_replay_msg";
    case kNextTag: return "result_next_msg";
    case kContinueTag: return "result_continue_msg";
    // An unknown tag gives an empty name; finish then closes the dialog without posting anything.
    default: return std::string();
    }
}

void VorodFinallyGame::onButton(engine::Widget* button, engine::TouchEventType event) {
    if (!button) return;
    // Runs for every event, even a press that is later cancelled, and brings back the player's own
    // setting, so music that was off stays off.
    SoundControl::sharedSoundControl()->SetIsSoundOnForNow(savedMusicOn_);
    // Once a release has been accepted, further presses are ignored, so the closing animation and
    // finish are started only once.
    if (answered_) return;
    if (!DialogButtonPress::feedback(button, event)) return;
    answered_ = true;
    pressedTag_ = button->getTag();
    engine::LayoutActionManager::getInstance().playAction(win_ ? kWinActions : kLossActions, "Remove",
                                                          [this] { finish(); });
}

void VorodFinallyGame::finish() {
    OpJni::hiddenNativeAd();
    // Worked out before closing and kept in a local, so the post below does not depend on the
    // dialog's members.
    const std::string message = messageOfTag(pressedTag_);
    // The message may replace the scene; the dialog goes first.
    closeDialog();
    if (!message.empty()) engine::NotificationCenter::getInstance().postNotification(message);
}
