/*
 * Turns a score into star flights and a bar percentage. Call build first, then setThresholds, then
 * show on score changes: the thresholds start at 0, and show marks a star as shown even when no
 * armature exists for it yet. A started star runs from createStarArm through one action sequence
 * to land, and inFlight_ counts those in between. Positions are relative to a pivot at the host's
 * anchor, so each flight ends at (0, 0).
 */
#include "play/StarProgress.h"

#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/animation/Armature.h"
#include "engine/animation/ArmatureAnimation.h"
#include "engine/animation/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Widget.h"
#include "save/PlayerSettings.h"
#include "save/SoundControl.h"

namespace {

// Each star fills a third of the bar; the last one tops it up to 100.
constexpr double kThirdOfBar = 0.33;
constexpr float kSwingOut = 300.f;
constexpr float kDip = 400.f;
constexpr float kLeftStartExtraSeconds = 1.2f;
constexpr float kEaseRate = 2.f;

float visibleHeight() { return engine::Director::getInstance().getVisibleSize().height; }

} // namespace

// With thresholds 100, 200 and 400, a score of 50 gives 16.5, cut to 16, and 300 gives 16.5 + 66 =
// 82. A score at or above the last threshold matches no branch and keeps the initial 100.
int StarProgress::barPercent(int score, int threshold1, int threshold2, int threshold3) {
    if (score < 0) return 0;
    double percent = 100.0;
    // Each range is empty unless its thresholds rise, so no division is by 0.
    if (score < threshold1) {
        percent = static_cast<double>(score) / threshold1 * 100.0 * kThirdOfBar;
    } else if (score < threshold2) {
        percent = static_cast<double>(score - threshold1) / (threshold2 - threshold1) * 100.0 * kThirdOfBar + 33.0;
    } else if (score < threshold3) {
        percent = static_cast<double>(score - threshold2) / (threshold3 - threshold2) * 100.0 * kThirdOfBar + 66.0;
    }
    return static_cast<int>(percent);
}

// With height 1280, a start of (200, -700) gets control points (-100, -700) and (50, -1100) and
// takes about 1118 / 1067 = 1.05 s. A start of (-200, -700) swings to x = 100 first and takes 728
// / 1280 + 1.2, about 1.77 s.
StarProgress::Path StarProgress::flightPath(const engine::Vec2& start, float height) {
    Path path;
    const float a = start.x;
    const float b = start.y;
    path.curve.controlPoint1 = engine::Vec2(a > 0.f ? a - kSwingOut : a + kSwingOut, b);
    path.curve.controlPoint2 = engine::Vec2(a + (0.f - a) * 0.75f, b - kDip);
    path.curve.endPosition = engine::Vec2(0.f, 0.f);
    if (a < 0.f) {
        path.duration = std::hypot(a, b) / height + kLeftStartExtraSeconds;
    } else {
        path.duration = std::hypot(a, b - kDip) / (height / 1.2f);
    }
    return path;
}

void StarProgress::build(const std::array<engine::Widget*, kStars>& hosts, engine::Widget* bar) {
    hosts_ = hosts;
    bar_ = bar;
    engine::ArmatureDataManager::getInstance().addArmatureFileInfo(kArmatureFile);
    for (int i = 0; i < kStars; ++i) {
        // A missing host leaves its stars_ entry null, which createStarArm and getStar's callers
        // must expect.
        if (!hosts_[i]) continue;
        // The star flies to the host's anchor, its slot's centre; the pivot
        // makes that point the origin of the star's own coordinates.
        engine::Node* pivot = engine::Node::create();
        pivot->setPosition(hosts_[i]->getAnchorPointInPoints());
        hosts_[i]->addChild(pivot);
        engine::Armature* star = engine::Armature::create(kArmatureName);
        star->setPosition(starPosition(i + 1));
        star->setVisible(false);
        pivot->addChild(star);
        stars_[i] = star;
    }
}

void StarProgress::setThresholds(int threshold1, int threshold2, int threshold3) {
    thresholds_[0] = threshold1;
    thresholds_[1] = threshold2;
    thresholds_[2] = threshold3;
}

void StarProgress::show(int score) {
    if (score >= thresholds_[2] && !shown_[2]) start(3);
    if (score >= thresholds_[1] && !shown_[1]) {
        start(2);
    } else if (score >= thresholds_[0] && !shown_[0]) {
        start(1);
    }
    if (auto* bar = dynamic_cast<engine::LoadingBar*>(bar_)) {
        bar->setPercent(static_cast<float>(barPercent(score, thresholds_[0], thresholds_[1], thresholds_[2])));
    } else if (bar_) {
        engine::Log::warningOnce("level screen: the progress bar is not a loading bar");
    }
}

// A host at (150, 500) on a screen 1280 high gives (-150, -1140). hosts_ must be set before this
// is called, as build does.
engine::Vec2 StarProgress::starPosition(int n) const {
    if (n < 1 || n > kStars || !hosts_[n - 1]) return engine::Vec2();
    const engine::Vec2 slot = hosts_[n - 1]->getPosition();
    return engine::Vec2(-slot.x, -visibleHeight() / 2.f - slot.y);
}

void StarProgress::start(int n) {
    // Set before the flight begins, so the next show cannot start the same star again.
    shown_[n - 1] = true;
    createStarArm(stars_[n - 1], n);
}

void StarProgress::createStarArm(engine::Armature* star, int n) {
    if (!star || n < 1 || n > kStars) return;
    // Counted only after the guard, so each increment has a sequence whose last step, land, takes
    // it back.
    ++inFlight_;
    SoundControl::sharedSoundControl()->playEffect("starbegin");
    const Path path = flightPath(star->getPosition(), visibleHeight());
    const float time = PlayerSettings::flightTimeScale();
    star->setVisible(true);
    engine::ArmatureAnimation* animation = star->getAnimation();
    // Set before the appear movement plays, since that movement sends the event.
    animation->setFrameEventCallFunc([star](engine::Bone*, const std::string& event, int, int) {
        if (event == kFlyEvent) star->getAnimation()->play(kFlyMovement);
    });
    animation->play(kAppearMovement);
    // The time scale stretches swell and flight alike. The last step keeps this and star as plain
    // pointers, so both must live until the sequence ends.
    star->runAction(engine::Sequence::create(
        engine::EaseOut::create(engine::ScaleBy::create(kSwellSeconds * time, kSwellFactor), kEaseRate),
        engine::Spawn::create(engine::BezierTo::create(path.duration * time, path.curve),
                              engine::ScaleBy::create(path.duration * time, 1.f)),
        engine::CallFunc::create([this, star] { land(star); })));
}

void StarProgress::land(engine::Armature* star) {
    SoundControl::sharedSoundControl()->playEffect("star_lighten");
    star->getAnimation()->play(kLandMovement);
    --inFlight_;
}

bool StarProgress::isShown(int n) const { return n >= 1 && n <= kStars && shown_[n - 1]; }

engine::Armature* StarProgress::getStar(int n) const { return n >= 1 && n <= kStars ? stars_[n - 1] : nullptr; }
