/*
 * Turns finger touches into shots and keeps two bubbles ready to follow them. A release goes
 * through fireAt, which gives the shooter's body its velocity and has createReadyBubble start the
 * promotion; a tap on the launcher starts a swap instead. Both moves run as actions on the
 * pictures, and upReadyBubble and upExchangeReadyBubble, called repeatedly, drag the bodies along
 * and finish the job once the actions end. shooterBusy_ is set when either move starts and keeps
 * touches and further moves out, while promotionPending_ and exchanging_ tell which of the two is
 * under way.
 */
#include "board/launcher/Launcher.h"

#include <cmath>
#include <vector>

#include <box2d/box2d.h>

#include "board/BoardConstants.h"
#include "board/Bubbles.h"
#include "board/MoveLayer.h"
#include "board/VorodMapLayer.h"
#include "board/spotContainer.h"
#include "content/LevelPapasData.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/animation/Armature.h"
#include "engine/scene/Sprite.h"

namespace {

// |dx| / distance of a touch from the shooter must stay below this to aim.
constexpr float kAimLimit = 0.97f;
constexpr int kLauncherZOrder = 4999;
constexpr float kNextBubbleScale = 0.8f;
constexpr float kSlotMoveTime = 0.2f;
constexpr float kPromotionScaleTime = 0.3f;
constexpr float kAfterMovePause = 0.2f;
constexpr float kFirstDealPause = 0.5f;
// A touch must lie this far above the shooting slot to aim (moved) or fire.
constexpr float kAimLineAboveSlot = 30.f;
constexpr float kFireLineAboveSlot = 50.f;

bool isSkillBall(const Bubbles& bubble) {
    return bubble.getIsHuoQiu() || bubble.getIsZhaDan() || bubble.getIsCaiQiu();
}

} // namespace

// Board pixels, read from the body because the bubble hangs on a joint and need not sit exactly on
// its slot. Without a body the slot position is used.
engine::Vec2 Launcher::shooterPoint() const {
    if (!shooterBubble_) return {};
    if (const b2Body* body = shooterBubble_->GetBody()) {
        return {body->GetPosition().x * kPixelsPerMetre, body->GetPosition().y * kPixelsPerMetre};
    }
    return board_.getReadyPos(1);
}

// The ratio is the cosine of the angle to the horizontal: a shooter at (360, 100) and a touch at
// (460, 200) give 100 / 141.4, about 0.71. A limit of 0.97 therefore rules out lines flatter than
// about 14 degrees.
float Launcher::aimFlatness(const engine::Vec2& point) const {
    const engine::Vec2 shooter = shooterPoint();
    const float distance = shooter.distance(point);
    // A touch on the shooter itself has no direction: flatter than any limit.
    return distance > 0.f ? std::fabs(shooter.x - point.x) / distance : 2.f;
}

bool Launcher::isAimAllowed(const engine::Vec2& point) const {
    return aimFlatness(point) < kAimLimit && point.y > shooterPoint().y;
}

void Launcher::aimAt(const engine::Vec2& point) {
    spotContainer* guide = board_.getAimGuide();
    if (!guide) return;
    guide->setCuePoint(point);
    // The guide stays on up to the limit itself and level with the shooter;
    // firing (isAimAllowed) needs strictly less than the limit and a point above.
    guide->setDrawing(aimFlatness(point) <= kAimLimit && point.y >= shooterPoint().y);
}

// Answers false only while the scroller and the bubbles are both moving. When there is nothing to
// aim it still answers true, but leaves the guide alone.
bool Launcher::touchBegan(const engine::Vec2& point) {
    if (!board_.getIsReadyForPlay() || shooterBusy_ || !shooterBubble_) return true;
    const MoveLayer* scroller = board_.getScroller();
    if (scroller && scroller->getIsMoving() && board_.getIsBubblesMoving()) return false;
    aimAt(point);
    return true;
}

void Launcher::touchMoved(const engine::Vec2& point) {
    if (!board_.getIsReadyForPlay() || shooterBusy_ || !shooterBubble_) return;
    // Below this line the guide keeps its last point and state instead of following the finger.
    if (point.y >= board_.getReadyPos(1).y + kAimLineAboveSlot) aimAt(point);
}

void Launcher::touchEnded(const engine::Vec2& point) {
    if (!shooterBubble_ || !board_.getIsReadyForPlay() || shooterBusy_) return;
    fireAt(point);
    // Read again after fireAt, since a shot has already put the next bubble, or null, in
    // shooterBubble_. A release that fired cannot also swap, because the promotion leaves
    // shooterBusy_ set and exchangeReadyBubble then refuses.
    Bubbles* shooter = shooterBubble_;
    if (shooter && isOnLauncher(point) && !isSkillBall(*shooter) && board_.getIsReadyForPlay() &&
        !board_.getIsCompleted() && (!hooks_.canExchange || hooks_.canExchange()) && shooter->getRowIndex() == -1 &&
        shooter->getColumnIndex() == -1) {
        exchangeReadyBubble();
    }
}

// Needs a shooter, which touchEnded has checked. All refusals come before the first change, so a
// false result leaves the shooter and the shot count untouched. Unset hooks count as goal not
// reached and shots unlimited.
bool Launcher::fireAt(const engine::Vec2& point) {
    Bubbles* shooter = shooterBubble_;
    b2Body* body = shooter->GetBody();
    const MoveLayer* scroller = board_.getScroller();
    const bool scrolling = scroller && scroller->getIsMoving();
    if (scrolling || !body || !isAimAllowed(point) || shooter->getIsMoving() ||
        point.y <= board_.getReadyPos(1).y + kFireLineAboveSlot || board_.getIsCompleted() ||
        (hooks_.isGameWin && hooks_.isGameWin()) || (hooks_.getLaveBubbleNum && hooks_.getLaveBubbleNum() < 1)) {
        return false;
    }
    shooter->playArmature("Static");
    // The joint holds the bubble at its slot and would pull against the shot, so it goes before
    // the velocity is set.
    shooter->removeJoint();
    shooter->playMoving();
    shooter->setIsMoving(true);
    body->SetAwake(true);
    const engine::Vec2 from = shooterPoint();
    // This angle points from the touch back to the shooter, hence the minus signs below. For a
    // touch straight above, it is -90 degrees, and the velocity becomes (0, kShotSpeed).
    const float angle = std::atan2(from.y - point.y, from.x - point.x);
    body->SetLinearVelocity(b2Vec2(-std::cos(angle) * kShotSpeed, -std::sin(angle) * kShotSpeed));
    shooter->setIsShootBubble(true);
    // The shot is counted before the number left is read, so firing the last one reads 0 here and
    // triggers checkGameOver.
    if (hooks_.reduceBubble) hooks_.reduceBubble(1);
    if (hooks_.getLaveBubbleNum && hooks_.getLaveBubbleNum() == 0 && hooks_.checkGameOver) hooks_.checkGameOver();
    // Comes last because it reassigns shooterBubble_; the fired bubble flies on without the
    // launcher pointing to it.
    createReadyBubble();
    return true;
}

bool Launcher::isOnLauncher(const engine::Vec2& point) const {
    const engine::Vec2 at = board_.getLauncherSprite()->getPosition();
    const engine::Size size = board_.getLauncherSprite()->getContentSize();
    return point.x > at.x - size.width / 2.f && point.x < at.x + size.width / 2.f &&
           point.y > at.y - size.height / 2.f && point.y < at.y + size.height / 2.f;
}

// Row and column -1 mark a bubble as not placed in the grid, which the swap checks rely on. The
// bubble becomes a child of the board, and the launcher keeps only a plain pointer to it. Null
// when none could be created.
Bubbles* Launcher::dealLauncherBubble(int slot) {
    Bubbles* bubble = Bubbles::createReadyBubble(&board_);
    if (!bubble) return nullptr;
    bubble->initBody(board_.getWorld(), board_.getSecondAnchorBody(), RowCol(-1, -1), false, slot);
    board_.addChild(bubble, kLauncherZOrder);
    return bubble;
}

void Launcher::initReadyBubble() {
    shooterBubble_ = dealLauncherBubble(1);
    if (shooterBubble_) shooterBubble_->playRound();
    showShooterColour();
    nextBubble_ = dealLauncherBubble(2);
    if (nextBubble_) {
        nextBubble_->playArmature("Add");
        if (engine::Node* picture = nextBubble_->getArmature()) picture->setScale(kNextBubbleScale);
    }
    if (!shooterBubble_) return;
    if (engine::Node* picture = shooterBubble_->getArmature()) {
        picture->runAction(engine::MoveTo::create(kSlotMoveTime, board_.getReadyPos(1)));
    }
    // No swap until the first bubbles have settled.
    engine::Action* pause = shooterBubble_->runAction(engine::DelayTime::create(kFirstDealPause));
    // exchangeReadyBubble looks for this tag on the shooter, so the pause itself is what holds off
    // a swap.
    pause->setTag(BoardTag::kLauncherMoveAction);
}

void Launcher::movecallBack(Bubbles* bubble) { bubble->playRound(); }

void Launcher::moveEndcallBack(Bubbles* bubble) {
    // Clearing this flag is the signal the two update methods wait for. The tagged pause that
    // follows delays the next swap by another 0.2 seconds.
    bubble->setIsReadyMove(false);
    engine::Action* pause = bubble->runAction(engine::DelayTime::create(kAfterMovePause));
    pause->setTag(BoardTag::kLauncherMoveAction);
}

// Only the picture is animated; the body is freed from its joint so that followPicture can carry
// it along. The callbacks hold plain pointers, so launcher and bubble must outlive the sequence.
void Launcher::moveToSlot(Bubbles* bubble, int slot, bool promotion) {
    bubble->setIsReadyMove(true);
    bubble->removeJoint();
    engine::Node* picture = bubble->getArmature();
    if (!picture) {
        // Nothing to watch move: the move is over at once.
        bubble->setIsReadyMove(false);
        return;
    }
    engine::Action* move = nullptr;
    // A promotion also grows the waiting bubble from 0.8 to full size and takes 0.2 + 0.3 seconds.
    // A swap takes 0.2 seconds and gets its scales set at the end by upExchangeReadyBubble.
    if (promotion) {
        move = picture->runAction(engine::Sequence::create(
            engine::MoveTo::create(kSlotMoveTime, board_.getReadyPos(slot)),
            engine::CallFunc::create([this, bubble] { movecallBack(bubble); }),
            engine::ScaleTo::create(kPromotionScaleTime, 1.f),
            engine::CallFunc::create([this, bubble] { moveEndcallBack(bubble); })));
    } else {
        move = picture->runAction(
            engine::Sequence::create(engine::MoveTo::create(kSlotMoveTime, board_.getReadyPos(slot)),
                                     engine::CallFunc::create([this, bubble] { moveEndcallBack(bubble); })));
    }
    move->setTag(BoardTag::kLauncherMoveAction);
}

void Launcher::createReadyBubble() {
    if (shooterBusy_) return;
    // With no bubble waiting, as after the final shot, the launcher is left without a shooter, and
    // the touch methods then do nothing.
    if (!nextBubble_ || promotionPending_) {
        shooterBubble_ = nullptr;
        return;
    }
    shooterBusy_ = true;
    promotionPending_ = true;
    shooterBubble_ = nextBubble_;
    nextBubble_ = nullptr;
    moveToSlot(shooterBubble_, 1, true);
    showShooterColour();
}

// Places the body directly at the picture's position, converted to metres, and keeps its angle.
void Launcher::followPicture(Bubbles* bubble) {
    b2Body* body = bubble->GetBody();
    const engine::Node* picture = bubble->getArmature();
    if (!body || !picture) return;
    const engine::Vec2 at = picture->getPosition();
    body->SetTransform(b2Vec2(at.x * kMetresPerPixel, at.y * kMetresPerPixel), body->GetAngle());
}

// Needs a shooter. An empty chance list counts as yes, so the shooter is then never replaced.
bool Launcher::shooterColourStillOnBoard() const {
    std::vector<ObjChance> chances = board_.getLevelData().chanceList;
    if (chances.empty()) return true;
    for (int index : Bubbles::candidateChances(board_, chances)) {
        if (chances[static_cast<size_t>(index)].Key == shooterBubble_->getKey()) return true;
    }
    return false;
}

// Runs in two stages: while the promoted bubble still moves, only its body is updated; the first
// call after that settles it, refills slot 2 and frees the launcher.
void Launcher::upReadyBubble(float) {
    if (!promotionPending_ || !shooterBubble_) return;
    if (shooterBubble_->getIsReadyMove()) {
        followPicture(shooterBubble_);
        return;
    }
    promotionPending_ = false;

    if (!shooterColourStillOnBoard()) {
        // That colour is gone from the play rows: deal one that is still there.
        shooterBubble_->removeBubble2();
        shooterBubble_ = dealLauncherBubble(1);
        if (shooterBubble_) shooterBubble_->playRound();
        showShooterColour();
    }
    const engine::Vec2 slot = board_.getReadyPos(1);
    if (shooterBubble_) {
        if (b2Body* body = shooterBubble_->GetBody()) {
            // Position and velocity are reset before the joint is attached, so the bubble starts
            // at rest on its slot.
            body->SetTransform(b2Vec2(slot.x * kMetresPerPixel, slot.y * kMetresPerPixel), body->GetAngle());
            body->SetLinearVelocity(b2Vec2_zero);
        }
        shooterBubble_->addJoint(slot);
    }

    // One shot left means the promoted bubble is that shot. Firing with 2 left brings the count to
    // 1, so slot 2 stays empty. Without the hook a next bubble is dealt after each promotion.
    const bool lastShot = hooks_.getLaveBubbleNum && hooks_.getLaveBubbleNum() == 1;
    if (!lastShot) {
        nextBubble_ = dealLauncherBubble(2);
        if (nextBubble_) {
            if (engine::Node* picture = nextBubble_->getArmature()) {
                picture->setPosition(board_.getReadyPos(2));
                picture->setScale(kNextBubbleScale);
            }
            nextBubble_->playArmature("Add");
        }
    }
    shooterBusy_ = false;
}

// Only starts the swap: shooterBubble_ and nextBubble_ keep their old roles until
// upExchangeReadyBubble sees both arrive.
void Launcher::exchangeReadyBubble() {
    if (shooterBusy_ || !nextBubble_ || !shooterBubble_ || promotionPending_) return;
    if (shooterBubble_->getActionByTag(BoardTag::kLauncherMoveAction)) return;
    if (nextBubble_->getRowIndex() >= 0 || nextBubble_->getColumnIndex() >= 0) return;
    moveToSlot(shooterBubble_, 2, false);
    if (hooks_.musicSwitchBubble) hooks_.musicSwitchBubble();
    moveToSlot(nextBubble_, 1, false);
    showShooterColour();
    shooterBubble_->setIsReadyShow(true);
    nextBubble_->setIsReadyShow(true);
    // The two cross each other on the way.
    setLauncherSensors(true);
    exchanging_ = true;
    shooterBusy_ = true;
}

// changeColor also switches the guide off, so the line disappears until a touch aims again.
void Launcher::showShooterColour() {
    if (spotContainer* guide = board_.getAimGuide()) guide->changeColor(shooterBubble_);
}

// Box2D sensors detect overlap without pushing back, which lets the two bubbles pass through each
// other. Only the first fixture of each body is switched.
void Launcher::setLauncherSensors(bool sensor) {
    for (Bubbles* bubble : {shooterBubble_, nextBubble_}) {
        b2Body* body = bubble ? bubble->GetBody() : nullptr;
        if (body && body->GetFixtureList()) body->GetFixtureList()->SetSensor(sensor);
    }
}

// Holds the idle pictures on their slots. It keeps out of a promotion, whose action is moving the
// picture.
void Launcher::pinLauncherBubbles() {
    if (board_.getIsCompleted() || promotionPending_) return;
    if (shooterBubble_ && shooterBubble_->getArmature()) {
        shooterBubble_->getArmature()->setPosition(board_.getReadyPos(1));
    }
    if (nextBubble_ && nextBubble_->getArmature()) nextBubble_->getArmature()->setPosition(board_.getReadyPos(2));
}

void Launcher::upExchangeReadyBubble(float) {
    if (!exchanging_) {
        pinLauncherBubbles();
        return;
    }
    if (!nextBubble_) {
        exchanging_ = false;
        return;
    }
    shooterBusy_ = true;
    if (!shooterBubble_ || shooterBubble_->getRowIndex() != -1 || shooterBubble_->getColumnIndex() != -1 ||
        nextBubble_->getRowIndex() != -1 || nextBubble_->getColumnIndex() != -1) {
        return;
    }
    // Both must have arrived; until then both bodies follow their pictures, even if one is already
    // there.
    if (shooterBubble_->getIsReadyMove() || nextBubble_->getIsReadyMove()) {
        for (Bubbles* bubble : {shooterBubble_, nextBubble_}) {
            followPicture(bubble);
            if (bubble->getArmature()) bubble->getArmature()->setVisible(true);
        }
        return;
    }
    exchanging_ = false;
    Bubbles* oldShooter = shooterBubble_;
    Bubbles* oldNext = nextBubble_;
    // Stopped first, so that no leftover action shifts a picture after it is placed. Then the
    // order is picture, body, joint, because followPicture copies the picture's position and the
    // joint should find the body on its slot.
    for (Bubbles* bubble : {oldShooter, oldNext}) {
        if (bubble->getArmature()) bubble->getArmature()->stopAllActions();
    }
    const engine::Vec2 first = board_.getReadyPos(1);
    const engine::Vec2 second = board_.getReadyPos(2);
    if (oldShooter->getArmature()) oldShooter->getArmature()->setPosition(second);
    if (oldNext->getArmature()) oldNext->getArmature()->setPosition(first);
    followPicture(oldShooter);
    followPicture(oldNext);
    oldShooter->addJoint(second);
    oldNext->addJoint(first);
    shooterBubble_ = oldNext;
    nextBubble_ = oldShooter;
    showShooterColour();
    // Collisions return only now that the bodies stand apart on their own slots.
    setLauncherSensors(false);
    for (Bubbles* bubble : {oldShooter, oldNext}) {
        bubble->setIsCollision(false);
        bubble->setIsReadyShow(true);
    }
    shooterBusy_ = false;
    shooterBubble_->playRound();
    nextBubble_->playArmature("Static");
    if (shooterBubble_->getArmature()) shooterBubble_->getArmature()->setScale(1.f);
    if (nextBubble_->getArmature()) nextBubble_->getArmature()->setScale(kNextBubbleScale);
}
