/*
 * Builds one level map button as a menu holding a single sprite item. Everything that decides its
 * look (unlock level, stars, best score) is read from the save data in init, so a later change of
 * the save does not reach a button already built. The star and label helpers only add children to
 * the node they are given, placing them by the size passed in.
 */
#include "screens/LevelItemSprite.h"

#include <string>

#include "MenuEx.h"
#include "content/UiConfig.h"
#include "engine/core/Director.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "save/UserData.h"
#include "screens/UIUtil.h"

namespace {

constexpr int kStars = 3;
constexpr float kStarsX = 0.7f;
constexpr float kStarStep = 70.f;
constexpr float kStarsY = 0.5f;
constexpr float kStarsRaise = 5.f;
constexpr float kLevelX = 0.155f, kLevelY = 0.54f;
constexpr float kScoreX = 0.45f, kScoreY = 0.48f;

} // namespace

bool LevelItemSprite::init(int level, const engine::MenuItem::ItemCallback& action) {
    if (!Node::init()) return false;
    level_ = level;
    UserData* user = UserData::sharedUserData();
    const int unlocked = user->GetUnlockLevel();
    const int stars = user->GetLevelStarNum(level);
    // The unlocked level itself is open: with 5 unlocked, level 5 can be played and level 6 is
    // locked.
    locked_ = level > unlocked;

    UIUtil* util = UIUtil::getInstance();
    if (locked_) {
        item_ = util->createMenuItemSprite(kLockedPicture, kLockedPicture, action);
    } else {
        // A node has one parent, so the normal and the pressed look each need their own sprite
        // with their own stars and labels.
        engine::Sprite* normal = engine::Sprite::create(kUnlockedPicture);
        engine::Sprite* pressed = engine::Sprite::create(kUnlockedPicture);
        const engine::Size box = normal->getContentSize();
        const int score = user->GetLevelScore(level);
        for (engine::Sprite* picture : {normal, pressed}) {
            addStars(picture, box, stars);
            addLabels(picture, box, level, score);
        }
        item_ = util->createMenuItemSpriteBySprite(normal, pressed, action);
    }
    if (!item_) return false;
    item_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // Only x is chosen here; the height on the map comes from where this node itself is placed.
    item_->setPosition(engine::Vec2(engine::Director::getInstance().getVisibleSize().width * 0.5f, 0.f));
    item_->setTag(kTagBase + level);
    item_->setScale(kItemScale);
    if (locked_) {
        item_->setEnabled(false);
        // The locked item was built straight from picture names, so its dark stars go on the item
        // itself.
        if (level != UiConfig::getInstance()->levelCount) addStars(item_, item_->getContentSize(), 0);
    }

    menu_ = MenuEx::createWithItems({item_});
    menu_->setTouchPriority(kMenuTouchPriority);
    // At the origin the item's coordinates are also this node's.
    menu_->setPosition(engine::Vec2());
    menu_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    addChild(menu_);
    return true;
}

// The first star is placed relative to the box, the others follow at a fixed step: a box 200 wide
// gives x = 140, 210 and 280. With lit = 2 the indices 0 and 1 are lit and 2 is dark.
void LevelItemSprite::addStars(engine::Node* picture, const engine::Size& box, int lit) {
    for (int i = 0; i < kStars; ++i) {
        engine::Sprite* star = engine::Sprite::create(i < lit ? kStarOn : kStarOff);
        star->setPosition(engine::Vec2(box.width * kStarsX + kStarStep * static_cast<float>(i),
                                       box.height * kStarsY + kStarsRaise));
        picture->addChild(star);
    }
}

void LevelItemSprite::addLabels(engine::Node* picture, const engine::Size& box, int level, int score) {
    const struct {
        std::string text;
        const char* font;
        float x, y;
    } labels[] = {{std::to_string(level), kLevelFont, kLevelX, kLevelY},
                  {std::to_string(score), kScoreFont, kScoreX, kScoreY}};
    for (const auto& entry : labels) {
        engine::LabelAtlas* label =
            engine::LabelAtlas::create(entry.text, entry.font, kFontCellWidth, kFontCellHeight, '0');
        // A label that cannot be made is left out; the button works without it.
        if (!label) continue;
        label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        label->setScale(kLabelScale);
        label->setPosition(engine::Vec2(box.width * entry.x, box.height * entry.y));
        picture->addChild(label);
    }
}
