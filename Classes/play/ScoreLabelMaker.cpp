/*
 * Builds one floating score number and starts its whole animation at once, so the caller has
 * nothing to update or remove. The label removes itself at the end, so the returned pointer should
 * not be kept beyond that.
 */
#include "play/ScoreLabelMaker.h"

#include <string>

#include "content/UiConfig.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/LabelAtlas.h"

namespace {

constexpr float kEaseRate = 2.f;

} // namespace

engine::LabelAtlas* ScoreLabelMaker::make(engine::Node* parent, int points, const engine::Vec2& position, bool big,
                                          float offsetX) {
    const UiConfig& config = *UiConfig::getInstance();
    const SCORESTYLE* style = big ? config.getBigScoreStyle(points) : config.getScoreStyle(points);
    if (!parent) return nullptr;
    if (!style) {
        engine::Log::warningOnce(big ? "level screen: no big score style; points are not shown"
                                     : "level screen: no score style; points are not shown");
        return nullptr;
    }
    engine::LabelAtlas* label =
        engine::LabelAtlas::create(std::to_string(points), style->atlaspng, style->width, style->height, '0');
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setScale(style->scalx, style->scaly);
    label->setPosition(position.x + offsetX, position.y);
    // Without this flag the digits keep the colours of their atlas picture.
    if (style->setcolor) {
        label->setColor(engine::Color3B(static_cast<uint8_t>(style->colorr), static_cast<uint8_t>(style->colorg),
                                        static_cast<uint8_t>(style->colorb)));
    }
    parent->addChild(label, kZOrder);
    // The steps run one after another. The scale goes up by 1.5 and back by 0.6666667, ending at
    // about the style's own. A display time of 1 second gives 0.1 + 0.1 + 0.7 + 0.3 = 1.2 seconds
    // in all.
    label->runAction(engine::Sequence::create(
        engine::EaseOut::create(engine::ScaleBy::create(kPopSeconds, kPopFactor), kEaseRate),
        engine::EaseIn::create(engine::ScaleBy::create(kPopSeconds, kSettleFactor), kEaseRate),
        engine::MoveBy::create(kRiseShare * style->displaytime, engine::Vec2(0.f, style->ydistance)),
        engine::FadeOut::create(kFadeShare * style->displaytime), engine::RemoveSelf::create()));
    return label;
}
