/*
 * Builds the loading picture as a small tree under an empty sprite, with its pieces placed by
 * shares of the visible area. The background goes in first, so the title, the caption and the
 * turning picture lie over it. Nothing is kept here: the caller gets the node and adds it to its
 * own tree.
 */
#include "screens/LoadingBackdrop.h"

#include <algorithm>

#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Director.h"

engine::Sprite* LoadingBackdrop::createFilling(const char* picture) {
    const engine::Director& director = engine::Director::getInstance();
    const engine::Size visible = director.getVisibleSize();
    engine::Sprite* sprite = engine::Sprite::create(picture);
    const engine::Size size = sprite->getContentSize();
    // A side of zero would mean dividing by zero, so such a picture keeps its own scale. Otherwise
    // the larger ratio wins: 1000 x 500 in an area of 800 x 600 gets max(0.8, 1.2) = 1.2 and
    // becomes 1200 x 600.
    if (size.width > 0 && size.height > 0) {
        // One scale for both sides, so its round bubbles stay round on any screen.
        sprite->setScale(std::max(visible.width / size.width, visible.height / size.height));
    }
    sprite->setPosition(director.getVisibleOrigin() + engine::Vec2(visible.width * 0.5f, visible.height * 0.5f));
    return sprite;
}

engine::Sprite* LoadingBackdrop::create() {
    const engine::Director& director = engine::Director::getInstance();
    const engine::Size visible = director.getVisibleSize();
    const engine::Vec2 origin = director.getVisibleOrigin();
    // With a visible height of 1000 and an origin of 0, the caption lies at 250 and the turning
    // picture at 250 + 70 = 320.
    const auto at = [&](float heightShare, float above = 0.f) {
        return origin + engine::Vec2(visible.width * 0.5f, visible.height * heightShare + above);
    };
    engine::Sprite* backdrop = engine::Sprite::create();
    backdrop->addChild(createFilling(kBackground));
    engine::Sprite* title = engine::Sprite::create(kTitle);
    title->setPosition(at(kTitleHeightShare));
    backdrop->addChild(title);
    engine::Sprite* caption = engine::Sprite::create(kCaption);
    caption->setPosition(at(kCaptionHeightShare));
    backdrop->addChild(caption);
    engine::Sprite* turning = engine::Sprite::create(kTurningPicture);
    turning->setPosition(at(kCaptionHeightShare, kTurnAbove));
    backdrop->addChild(turning);
    // RotateTo aims at an absolute angle, so the turn is split into four quarters; at 0.5 s each,
    // one round takes 2 s.
    turning->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::RotateTo::create(kQuarterTurnSeconds, 90.f), engine::RotateTo::create(kQuarterTurnSeconds, 180.f),
        engine::RotateTo::create(kQuarterTurnSeconds, 270.f), engine::RotateTo::create(kQuarterTurnSeconds, 360.f))));
    return backdrop;
}
