/*
 * Assembles the loading picture as one sprite tree: the background is the root, and the caption
 * and the turning picture are its children, so adding or removing the returned sprite handles all
 * three. The turning runs as an endless action and needs no further calls.
 */
#include "screens/LoadingBackdrop.h"

#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Director.h"

engine::Sprite* LoadingBackdrop::createFilling(const char* picture) {
    const engine::Director& director = engine::Director::getInstance();
    const engine::Size visible = director.getVisibleSize();
    engine::Sprite* sprite = engine::Sprite::create(picture);
    const engine::Size size = sprite->getContentSize();
    // An empty picture would divide by zero. Otherwise a picture 480 wide in a visible width of
    // 720 gets an x scale of 1.5.
    if (size.width > 0 && size.height > 0) {
        sprite->setScaleX(visible.width / size.width);
        sprite->setScaleY(visible.height / size.height);
    }
    sprite->setPosition(director.getVisibleOrigin() + engine::Vec2(visible.width * 0.5f, visible.height * 0.5f));
    return sprite;
}

engine::Sprite* LoadingBackdrop::create() {
    engine::Sprite* background = createFilling(kBackground);
    const float width = background->getContentSize().width;
    const float quarterHeight = engine::Director::getInstance().getWinSize().height * 0.25f;
    engine::Sprite* caption = engine::Sprite::create(kCaption);
    caption->setPosition(engine::Vec2(width * 0.5f, quarterHeight));
    background->addChild(caption);
    engine::Sprite* turning = engine::Sprite::create(kTurningPicture);
    turning->setPosition(engine::Vec2(width * 0.5f, quarterHeight + kTurnAbove));
    background->addChild(turning);
    // The targets are absolute angles; one round takes 4 x 0.5 = 2 s and ends at 360, which looks
    // like 0, so the repeat shows no jump.
    turning->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::RotateTo::create(kQuarterTurnSeconds, 90.f), engine::RotateTo::create(kQuarterTurnSeconds, 180.f),
        engine::RotateTo::create(kQuarterTurnSeconds, 270.f), engine::RotateTo::create(kQuarterTurnSeconds, 360.f))));
    return background;
}
