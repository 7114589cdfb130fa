/*
 * Builds the display over the board and copies the level's score, stars, goal and shots into it on
 * request. build has to run before any refresh, because it finds the widgets and creates the shots
 * label that the refreshes use directly. Widgets that come from the layout may be absent, and the
 * code here tolerates that. Button touches are passed on to the level's dialogs and skills, and
 * the position helpers answer in the level layer's coordinates, which flights and score labels
 * share.
 */
#include "play/LevelHud.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "board/ColourSymbols.h"
#include "board/VorodMapLayer.h"
#include "content/NewBData.h"
#include "content/UiConfig.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/UILayer.h"
#include "engine/ui/Widget.h"
#include "play/DizurevevLayer.h"
#include "play/DizurevevScene.h"
#include "play/ScoreLabelMaker.h"
#include "save/GlobalData.h"

using engine::formatString;

namespace {

// Launcher slot beside which the shots-left number stands.
constexpr int kShotsLabelSlot = 10;
// The colour-blind shape on the goal icon.
constexpr float kGoalSymbolSize = 34.f;
// The HUD buttons ask for touches before the level scene (priority 0).
constexpr int kUiTouchPriority = -1;

} // namespace

engine::Sprite* LevelHud::effectContainer() const {
    const DizurevevScene* scene = layer_.getGameScene();
    return scene ? scene->getEffectContainer() : nullptr;
}

void LevelHud::build() {
    uiLayer_ = engine::UILayer::create();
    uiLayer_->setTouchPriority(kUiTouchPriority);
    uiLayer_->setSwallowsTouches(true);
    // Shifts the whole layer, so the widgets inside it need no wide-screen offset of their own.
    uiLayer_->setPositionX(wideScreenOffset());
    layer_.addChild(uiLayer_, DizurevevLayer::kUiZOrder);
    // If the layout cannot be loaded, the layer stays empty and building goes on.
    if (engine::Widget* root = engine::LayoutReader::getInstance().widgetFromFile(DizurevevLayer::kLayoutFile)) {
        HudWidgets::pinUpperHalfToTop(root, engine::Director::getInstance().getVisibleSize().height);
        uiLayer_->addWidget(root);
    }
    // Searches the layer, so it must follow addWidget and come before the steps below that use
    // widgets_.
    widgets_ = HudWidgets::find(uiLayer_);
    for (engine::Widget* mark : widgets_.starMarks) {
        if (mark) mark->setVisible(false);
    }
    stars_.build(widgets_.starHosts, widgets_.progressBar);
    skills_.build(widgets_, *UiConfig::getInstance());
    showFixedTexts();
    listenToButtons();
    replaceComboBoneWithLabel();
    // Reads the launcher position from the board, so the board has to exist by now.
    createShotsLabel();
}

void LevelHud::showFixedTexts() {
    const UiConfig& config = *UiConfig::getInstance();
    HudWidgets::setText(widgets_.add5Price, std::to_string(config.mainAdd5.goldnumber));
    const MAINLVPARAM& look = config.mainLvParam;
    // Only a real text label can take the font and colour; a missing or different widget is left
    // alone.
    if (auto* caption = dynamic_cast<engine::Label*>(widgets_.levelCaption)) {
        caption->setFontName(look.fonttype);
        caption->setFontSize(static_cast<float>(look.fontsize));
        caption->setColor(engine::Color3B(static_cast<uint8_t>(look.colorr), static_cast<uint8_t>(look.colorg),
                                          static_cast<uint8_t>(look.colorb)));
        caption->setTextId(kLevelCaptionId, {{"level", std::to_string(layer_.getLevel())}});
    }
}

void LevelHud::listenToButtons() {
    const auto listen = [](engine::Widget* widget, engine::Widget::TouchEventListener listener) {
        // Absent buttons are skipped, so a layout without one of them still works.
        if (!widget) return;
        widget->setTouchEnabled(true);
        widget->addTouchEventListener(std::move(listener));
    };
    const auto button = [this](engine::Widget* sender, engine::TouchEventType type) { mainBtCallback(sender, type); };
    const auto skill = [this](engine::Widget* sender, engine::TouchEventType type) {
        mainUseSkillCallback(sender, type);
    };
    listen(widgets_.pauseButton, button);
    // The buy buttons share one listener with the pause button, and mainBtCallback tells them
    // apart by tag.
    for (engine::Widget* buy : widgets_.buyButtons) listen(buy, button);
    for (engine::Widget* icon : widgets_.skillIcons) listen(icon, skill);
}

void LevelHud::mainBtCallback(engine::Widget* widget, engine::TouchEventType event) {
    // Runs for every touch phase, while the action itself waits for the touch to end on the
    // button.
    scaleAction(event, widget);
    if (event != engine::TouchEventType::Ended || !widget) return;
    // Handled before the check on shots and goal, so that check does not hold back the pause
    // button.
    if (widget->getTag() == HudWidgets::kPauseTag) {
        layer_.getDialogs().pauseButtonPressed();
        return;
    }
    // Buying stops once no shots are left or enough items have arrived: with 5 of 5 collected a
    // press does nothing more.
    if (layer_.getLaveBubbleNum() < 1 || !layer_.getEnd().isGoalOpen()) return;
    for (int slot = 0; slot < HudWidgets::kSlots; ++slot) {
        if (widget->getTag() == HudWidgets::kBuyTags[slot]) layer_.getDialogs().addBuyUi(skills_.getSkillNumber(slot));
    }
}

void LevelHud::mainUseSkillCallback(engine::Widget* widget, engine::TouchEventType event) {
    // Tested before the scaling, so an icon that cannot be used now does not react to the press
    // either.
    if (!widget || !layer_.getSkills().canUseSkill()) return;
    scaleAction(event, widget);
    if (event != engine::TouchEventType::Ended) return;
    for (int slot = 0; slot < HudWidgets::kSlots; ++slot) {
        if (widget->getTag() == HudWidgets::kSkillTags[slot]) layer_.getSkills().useSkill(slot);
    }
}

void LevelHud::replaceComboBoneWithLabel() {
    combo_.build(*UiConfig::getInstance(), &layer_, effectContainer(),
                 engine::Director::getInstance().getVisibleSize());
}

void LevelHud::createShotsLabel() {
    const LAVEBUBBLEPARAM& look = UiConfig::getInstance()->laveBubbleParam;
    // The last argument names the first character in the atlas picture, from which the other
    // digits are counted.
    shotsLabel_ = engine::LabelAtlas::create("0 ", look.atlaspng, look.width, look.height, '0');
    shotsLabel_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    shotsLabel_->setScale(look.scal);
    // Kept by the HUD at the board's launcher slot, so no bubble covers it.
    VorodMapLayer* board = layer_.getMapLayer();
    // The board gives the slot in its own coordinates, while plate and label are placed outside
    // it, hence the conversion.
    const engine::Vec2 at = board->convertToWorldSpace(board->getReadyPos(kShotsLabelSlot));
    // The plate is optional. It is added before the label at the same depth, so the number is
    // drawn over it.
    if (engine::Sprite* plate = engine::Sprite::create(DizurevevLayer::kShotsPlatePicture)) {
        plate->setPosition(at);
        layer_.addChild(plate, DizurevevLayer::kShotsZOrder);
        shotsPlate_ = plate;
    }
    shotsLabel_->setPosition(at);
    layer_.addChild(shotsLabel_, DizurevevLayer::kShotsZOrder);
}

void LevelHud::refreshShow() {
    setScoreString(layer_.getScore());
    setStarShow();
    setGoalState();
    showGoalIcon();
    skills_.refresh();
    shotsLabel_->setString(std::to_string(layer_.getLaveBubbleNum()));
}

void LevelHud::setScoreString(int score) { HudWidgets::setText(widgets_.score, std::to_string(score)); }

void LevelHud::setGoalState() {
    HudWidgets::setText(widgets_.goalCounter,
                        formatString("%d:%d", layer_.getEnd().getGainGoalNumber(), layer_.getEnd().getGoalNumber()));
}

void LevelHud::setStarShow() { stars_.show(layer_.getScore()); }

void LevelHud::showGoalIcon() {
    auto* icon = dynamic_cast<engine::ImageView*>(widgets_.goalIcon);
    const GOALMAP& goal = layer_.getEnd().getGoalMap();
    // The texture is loaded again only when the picture changes. The flag is needed for the first
    // call, when an empty picture name would equal the still empty stored one.
    if (!icon || (goalIconShown_ && goalIconPicture_ == goal.picpath)) return;
    goalIconShown_ = true;
    goalIconPicture_ = goal.picpath;
    icon->loadTexture(goalIconPicture_);
    icon->setScale(goal.scal);
    showGoalSymbol();
}

void LevelHud::showGoalSymbol() {
    if (!widgets_.goalIcon) return;
    const bool bubbleGoal = layer_.getEnd().getGoalType() == 1;
    // The catalogue stores the colour as text: "3" becomes 3, and text without a leading number
    // becomes 0, the value tile and gem goals pass as well.
    const int colour =
        bubbleGoal ? std::atoi(NewBData::SharedBubbleDate()->GetBubbleDateByKey(layer_.getEnd().getGoalMap().key).colorNumber.c_str())
                   : 0;
    ColourSymbols::decorate(widgets_.goalIcon, colour, kGoalSymbolSize);
}

void LevelHud::makeScoreLabel(int points, const engine::Vec2& position, bool big) {
    // Measured for each label, so it follows the present place of the launcher, plate and number.
    const float ceiling = launcherRowBottom();
    if (big) {
        payouts_.show(&layer_, points, position, wideScreenOffset(), ceiling);
    } else {
        ScoreLabelMaker::make(&layer_, points, position, false, wideScreenOffset(), {ceiling, 0.f});
    }
}

float LevelHud::launcherRowBottom() const {
    // Start value for the minimum, returned unchanged when none of the three nodes can be
    // measured.
    float bottom = ScoreLabelMaker::kNoCeiling;
    const auto lowest = [&](const engine::Node* node) {
        // A node without a parent has no place on screen to convert.
        if (!node || !node->getParent()) return;
        // The box is given in the parent's coordinates, so the parent converts its lower corner to
        // world space. Bottoms at 180, 150 and 160 in the layer give 150.
        const engine::Rect box = node->getBoundingBox();
        const engine::Vec2 world = node->getParent()->convertToWorldSpace(box.origin);
        bottom = std::min(bottom, layer_.convertToNodeSpace(world).y);
    };
    const VorodMapLayer* board = layer_.getMapLayer();
    lowest(board ? board->getLauncherSprite() : nullptr);
    lowest(shotsPlate_);
    lowest(shotsLabel_);
    return bottom;
}

void LevelHud::showShotsLeft() {
    shotsLabel_->setString(std::to_string(layer_.getLaveBubbleNum()));
    // A number without an entry in the configuration keeps the colour and scale set before.
    if (const LAVEBUBBLECOLOR* look = UiConfig::getInstance()->findLaveBubbleColor(layer_.getLaveBubbleNum())) {
        shotsLabel_->setColor(engine::Color3B(static_cast<uint8_t>(look->colorr), static_cast<uint8_t>(look->colorg),
                                              static_cast<uint8_t>(look->colorb)));
        shotsLabel_->setScale(look->scalx, look->scaly);
    }
}

engine::Size LevelHud::getUpPannelSize() const {
    // Without a top panel the size is zero.
    return widgets_.topPanel ? widgets_.topPanel->getContentSize() : engine::Size();
}

engine::Vec2 LevelHud::getTargetPosition() const {
    // The UI layer already stands over the board column, so the icon's own
    // place on screen holds the wide-screen shift.
    const engine::Widget* mark = widgets_.goalIcon ? widgets_.goalIcon : widgets_.topPanel;
    // With neither icon nor panel, items fly to the top edge, in the middle of the board column:
    // half the design width plus the wide-screen shift.
    if (!mark) {
        const engine::Size visible = engine::Director::getInstance().getVisibleSize();
        return engine::Vec2(wideScreenOffset() + GlobalData::sharedGlobalData()->designWidth / 2.f, visible.height);
    }
    const engine::Size box = mark->getContentSize();
    // Goes through world space, because the icon and the level layer have different parents and
    // offsets.
    return layer_.convertToNodeSpace(mark->convertToWorldSpace(engine::Vec2(box.width / 2.f, box.height / 2.f)));
}

float LevelHud::wideScreenOffset() const {
    // Worked out from the visible width at each call, so it is not stored and cannot go stale when
    // the width changes.
    return GlobalData::sharedGlobalData()->getBoardOffsetX(engine::Director::getInstance().getVisibleSize().width);
}
