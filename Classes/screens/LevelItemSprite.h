#pragma once
#include "engine/scene/MenuItem.h"
#include "engine/scene/Node.h"

class MenuEx;

namespace engine {
class Layer;
class MenuItemSprite;
} // namespace engine

// One button of the level map: a lock for a level above the unlocked one
// (with three empty stars, except on the last level), else the level
// number, its best score and its stars. The button's item has the tag
// 6000 + level and is the sender of the action.
class LevelItemSprite : public engine::Node {
public:
    static constexpr int kTagBase = 6000;
    static constexpr int kMenuTouchPriority = 20;
    static constexpr float kItemScale = 0.9f;
    static constexpr float kLabelScale = 0.6f;
    static constexpr const char* kLockedPicture = "other/level_lock.png";
    static constexpr const char* kUnlockedPicture = "other/level_unlock.png";
    static constexpr const char* kStarOn = "other/level_star1.png";
    static constexpr const char* kStarOff = "other/level_star2.png";
    static constexpr const char* kLevelFont = "UI/UI/font/font_level.png";
    static constexpr const char* kScoreFont = "UI/UI/font/font_leve2_03.png";
    static constexpr int kFontCellWidth = 43;
    static constexpr int kFontCellHeight = 68;

    static LevelItemSprite* create(int level, const engine::MenuItem::ItemCallback& action) {
        return engine::createRef<LevelItemSprite>(level, action);
    }
    bool init(int level, const engine::MenuItem::ItemCallback& action);
    const char* getClassName() const override { return "LevelItemSprite"; }

    int getLevel() const { return level_; }
    bool isLocked() const { return locked_; }
    engine::MenuItemSprite* getItem() const { return item_; }
    MenuEx* getMenu() const { return menu_; }

private:
    // Three stars on a picture, the first `lit` of them lit.
    static void addStars(engine::Node* picture, const engine::Size& box, int lit);
    static void addLabels(engine::Node* picture, const engine::Size& box, int level, int score);

    int level_ = 0;
    bool locked_ = false;
    engine::MenuItemSprite* item_ = nullptr;
    MenuEx* menu_ = nullptr;
};
