#include "board/spotContainer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "board/Bubbles.h"
#include "board/ColourSymbols.h"
#include "board/LevelReport.h"
#include "board/VorodMapLayer.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/Sprite.h"

namespace {

bool isSkillBall(const Bubbles& bubble) {
    return bubble.getIsHuoQiu() || bubble.getIsZhaDan() || bubble.getIsCaiQiu();
}

} // namespace

spotContainer* spotContainer::create() { return engine::createRef<spotContainer>(); }

bool spotContainer::init() { return engine::Node::init(); }

spotContainer::~spotContainer() {
    for (engine::Sprite* dot : dots_) dot->release();
}

void spotContainer::SetMapLayer(VorodMapLayer* board) {
    removeDots();
    board_ = board;
    count_ = kDotCount;
    if (!board_) {
        engine::Log::warning("aim guide: no board given, the guide stays empty");
        return;
    }
    createDots(kRedDotPicture);
}

void spotContainer::changeColor(Bubbles* shooter) {
    drawing_ = false;
    removeDots();
    if (!board_) return;
    // A shooter without an animation name has no dot picture of its own.
    if (!shooter || isSkillBall(*shooter) || shooter->getData().animationName.empty()) {
        createDots(kRedDotPicture);
        return;
    }
    createDots(dotPicture(shooter->getData().animationName).c_str());
    const int colour = std::atoi(shooter->getData().colorNumber.c_str());
    for (engine::Sprite* dot : dots_) ColourSymbols::decorate(dot, colour, ColourSymbols::kDotSymbolSize);
}

void spotContainer::createDots(const char* picture) {
    for (int k = 0; k <= count_; ++k) {
        engine::Sprite* dot = engine::Sprite::create(picture);
        // Hidden until upLine places it, so no dot flashes at the board's
        // origin between a new shooter and the next frame.
        dot->setVisible(false);
        dot->retain();
        board_->addChild(dot);
        dots_.push_back(dot);
    }
}

void spotContainer::removeDots() {
    for (engine::Sprite* dot : dots_) {
        dot->removeFromParent();
        dot->release();
    }
    dots_.clear();
}

void spotContainer::hideDotsFrom(int first) {
    for (size_t k = static_cast<size_t>(std::max(first, 0)); k < dots_.size(); ++k) dots_[k]->setVisible(false);
}

float spotContainer::mirrorIntoBoard(float x) {
    if (x > kRightMirror) x = 2.f * kRightMirror - x;
    if (x < kLeftMirror) x = 2.f * kLeftMirror - x;
    return x;
}

engine::Vec2 spotContainer::getLinePos(int k) const {
    const float angle = std::atan2(cuePoint_.y - ballPoint_.y, cuePoint_.x - ballPoint_.x);
    const float along = kDotSpacing * static_cast<float>(k) + static_cast<float>(phase_);
    const float x = ballPoint_.x + along * std::cos(angle);
    const float y = ballPoint_.y + along * std::sin(angle);
    return {mirrorIntoBoard(x), y};
}

float spotContainer::topLimit() const {
    const float visibleHeight = engine::Director::getInstance().getVisibleSize().height;
    // A board outside a level (tools, tests) has no HUD: the line may run
    // up to the top of the screen.
    const LevelReport* level = board_ ? board_->getLevelLayer() : nullptr;
    const float panelHeight = level ? level->getUpPannelSize().height : 0.f;
    return visibleHeight - panelHeight - kPanelGap;
}

void spotContainer::upLine() {
    if (!drawing_) {
        for (engine::Sprite* dot : dots_) {
            dot->stopAllActions();
            dot->setVisible(false);
        }
        return;
    }
    if (!board_) return;

    ballPoint_ = board_->getReadyPos(1);
    phase_ += kPhaseStep;
    if (phase_ > kPhaseLimit) phase_ = 0;

    const float angle = std::atan2(cuePoint_.y - ballPoint_.y, cuePoint_.x - ballPoint_.x);
    const float cosA = std::cos(angle);
    const float sinA = std::sin(angle);
    const float limit = topLimit();
    const Bubbles* shooter = board_->getLauncher().getShooterBubble();
    const bool fireball = shooter && shooter->getIsHuoQiu();

    for (int k = 0; k <= count_ && k < static_cast<int>(dots_.size()); ++k) {
        const float step = kDotSpacing * static_cast<float>(k);
        const float y = ballPoint_.y + step * sinA;
        if (y > limit) {
            hideDotsFrom(k);
            break;
        }
        float x = ballPoint_.x + step * cosA;
        if (x >= kBoardWidth || x < 0.f) {
            if (!fireball) {
                hideDotsFrom(k);
                break;
            }
            // A fireball's line just fades out past the wall: every later
            // point is further out, so the rest ends up hidden as well.
            hideDotsFrom(k - 1);
            continue;
        }
        x = mirrorIntoBoard(x);
        if (!board_->GetRowColIsNullByPos(static_cast<int>(x), static_cast<int>(y))) {
            // The dot just in front of the bubble would overlap it too.
            hideDotsFrom(k - 1);
            break;
        }
        engine::Sprite* dot = dots_[static_cast<size_t>(k)];
        if (k <= kLastShownDot) dot->setVisible(true);
        dot->setPosition(getLinePos(k));
    }
}
