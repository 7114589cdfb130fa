/*
 * Builds a floating score number in a fixed order: pick the style, shrink to the width limit, fit
 * under the ceiling, then add the label and run its animation. The width step comes first because
 * the ceiling step uses the final scale.
 */
#include "play/ScoreLabelMaker.h"

#include <algorithm>
#include <cmath>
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
    // Default limits switch both checks off: no maximum width and a ceiling no position reaches.
    return make(parent, points, position, big, offsetX, Limits());
}

engine::LabelAtlas* ScoreLabelMaker::make(engine::Node* parent, int points, const engine::Vec2& position, bool big,
                                          float offsetX, const Limits& limits) {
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
    float scaleX = style->scalx;
    float scaleY = style->scaly;
    const float width = label->getContentSize().width * std::abs(scaleX);
    // One factor for both axes keeps the digits' proportions: a label 200 wide with a limit of 150
    // is scaled by 0.75.
    if (limits.maxWidth > 0.f && width > limits.maxWidth) {
        const float shrink = limits.maxWidth / width;
        scaleX *= shrink;
        scaleY *= shrink;
    }
    label->setScale(scaleX, scaleY);
    float y = position.y;
    float rise = style->ydistance;
    // With the ceiling at 200, height 40 and scale 1, the centre may reach 200 - 0.5 * 40 * 1.5 =
    // 170. A label at 180 starts at 170 and does not rise; one at 100 with a rise of 90 rises 70.
    if (y < limits.ceiling) {
        // Half the popped label's height keeps its top under the line.
        const float top = limits.ceiling - 0.5f * static_cast<float>(style->height) * std::abs(scaleY) * kPopFactor;
        y = std::min(y, top);
        if (rise > 0.f) rise = std::min(rise, top - y);
    }
    label->setPosition(position.x + offsetX, y);
    if (style->setcolor) {
        label->setColor(engine::Color3B(static_cast<uint8_t>(style->colorr), static_cast<uint8_t>(style->colorg),
                                        static_cast<uint8_t>(style->colorb)));
    }
    parent->addChild(label, kZOrder);
    // The two scalings multiply to about 1, which brings back the scale set above. Pop and settle
    // take 0.2 seconds on top of the display time, then the label removes itself, so callers must
    // not count on it staying.
    label->runAction(engine::Sequence::create(
        engine::EaseOut::create(engine::ScaleBy::create(kPopSeconds, kPopFactor), kEaseRate),
        engine::EaseIn::create(engine::ScaleBy::create(kPopSeconds, kSettleFactor), kEaseRate),
        engine::MoveBy::create(kRiseShare * style->displaytime, engine::Vec2(0.f, rise)),
        engine::FadeOut::create(kFadeShare * style->displaytime), engine::RemoveSelf::create()));
    return label;
}
