/*
 * Sends an armature along a Bézier curve to a target and has it remove itself afterwards. path()
 * works out the curve and the time; launch() runs the motion and the change of scale side by side,
 * then a callback reports the arrival and hands the armature to collect(). From there the
 * armature's own animation events decide when leave() takes it off its parent.
 */
#include "play/GoalItemFlight.h"

#include <cmath>
#include <utility>

#include "engine/actions/Actions.h"
#include "engine/animation/Armature.h"
#include "engine/animation/ArmatureAnimation.h"
#include "engine/core/Director.h"
#include "save/PlayerSettings.h"

namespace {

// How far below the start the curve dips before it climbs to the icon.
constexpr float kDipFirst = 100.f;
constexpr float kDipSecond = 400.f;
constexpr float kRightwardExtraSeconds = 0.6f;
// The item slows down as it reaches the icon.
constexpr float kEaseRate = 2.f;
constexpr float kSwellFactor = 3.f;

float distance(const engine::Vec2& a, const engine::Vec2& b) { return std::hypot(b.x - a.x, b.y - a.y); }

void leave(engine::Armature* armature) {
    armature->stopAllActions();
    armature->removeFromParent();
}

void collect(engine::Armature* armature, const std::string& movement) {
    engine::ArmatureAnimation* animation = armature->getAnimation();
    // Both listeners are set before play(): a missing movement ends at once, and a listener set
    // later would miss that and leave the item on screen.
    animation->setFrameEventCallFunc([armature](engine::Bone*, const std::string& event, int, int) {
        if (event == GoalItemFlight::kEndEvent) leave(armature);
    });
    animation->setMovementEventCallFunc(
        [armature](engine::Armature*, engine::MovementEventType type, const std::string&) {
            if (type != engine::MovementEventType::Start) leave(armature);
        });
    animation->play(movement, -1, -1, 0);
}

} // namespace

GoalItemFlight::Path GoalItemFlight::path(const engine::Vec2& start, const engine::Vec2& target, float visibleHeight) {
    Path path;
    path.curve.controlPoint1 = engine::Vec2(start.x, start.y - kDipFirst);
    path.curve.endPosition = target;
    const float low = start.y - kDipSecond;
    // With a visible height of 1250, a flight from (100, 800) to (500, 1100) gets control points
    // (100, 700) and (400, 400). Its distance of 500 takes 0.4 s, plus 0.6 s extra.
    if (start.x < target.x) {
        path.curve.controlPoint2 = engine::Vec2(start.x + (target.x - start.x) * 0.75f, low);
        path.duration = distance(start, target) / visibleHeight + kRightwardExtraSeconds;
    } else {
        // Equal x values also come here. With a height of 1200, a flight from (500, 800) to (100,
        // 700) has its second control point at (400, 400); the time is measured from (500, 400),
        // so 500 units at 1000 per second take 0.5 s.
        path.curve.controlPoint2 = engine::Vec2(start.x + (target.x - start.x) * 0.25f, low);
        path.duration = distance(engine::Vec2(start.x, low), target) / (visibleHeight / 1.2f);
    }
    return path;
}

engine::Armature* GoalItemFlight::launch(engine::Node* parent, const std::string& armatureName, const GOALMAP& goal,
                                         const engine::Vec2& start, const engine::Vec2& target,
                                         std::function<void()> arrived) {
    engine::Armature* armature = engine::Armature::create(armatureName);
    // On a null return arrived is never called, so the caller must not wait for it.
    if (!armature || !parent) return nullptr;
    armature->setPosition(start);
    parent->addChild(armature, kZOrder);
    armature->getAnimation()->play(goal.flyMovement);

    Path route = path(start, target, engine::Director::getInstance().getVisibleSize().height);
    route.duration *= PlayerSettings::flightTimeScale();
    // Taken after the time scale is applied, so both scalings together last exactly as long as the
    // flight: of 0.9 s, 0.3 s swell and 0.6 s shrink.
    const float swellTime = route.duration / 3.f;
    engine::FiniteTimeAction* flight = engine::Spawn::create(
        engine::EaseOut::create(engine::BezierTo::create(route.duration, route.curve), kEaseRate),
        engine::Sequence::create(engine::ScaleTo::create(swellTime, kSwellFactor * goal.armscal),
                                 engine::ScaleTo::create(route.duration - swellTime, goal.armscal)));
    // Copied because the callback runs long after launch() has returned, when the goal reference
    // may no longer be valid.
    const std::string collectMovement = goal.collectMovement;
    armature->runAction(engine::Sequence::create(
        flight, engine::CallFunc::create([armature, collectMovement, arrived = std::move(arrived)] {
            if (arrived) arrived();
            collect(armature, collectMovement);
        })));
    return armature;
}
