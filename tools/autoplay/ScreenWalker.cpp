#include "ScreenWalker.h"

#include <cstdio>

#include "GameDriver.h"
#include "LevelProbe.h"
#include "Classes/app/VorodApi.h"
#include "app/TapTarget.h"
#include "content/UiConfig.h"
#include "engine/core/Director.h"
#include "engine/extensions/TableView.h"
#include "engine/scene/Scene.h"
#include "play/DizurevevLayer.h"
#include "screens/LevelItemSprite.h"
#include "screens/PapawsSelected.h"
#include "screens/RunLayer.h"
#include "screens/VorodStressing.h"
#include "screens/bubbleGift.h"

namespace {

// Frames between two taps on a button that has not answered yet: long
// enough for an entry action's step, short next to the waits below.
constexpr int kRetapFrames = 20;
// The launch loads the tables and the effect files before the menu.
constexpr int kLaunchFrames = 60 * 30;
// A screen change goes through the wait scene (20 ticks of 0.1 s) and, for
// the gift box, through it twice.
constexpr int kScreenFrames = 60 * 15;
// The map opens a gift box for the last level by itself shortly after it
// shows; it is let come before the list is touched.
constexpr int kMapSettleFrames = 45;
// One drag of the level list and the frames its glide takes.
constexpr float kDragUnits = 300.f;
constexpr int kDragSteps = 10;
constexpr int kGlideFrames = 90;
constexpr int kMaxDrags = 40;

template <typename T>
T* findKind(engine::Node* node) {
    if (!node) return nullptr;
    if (auto* found = dynamic_cast<T*>(node)) return found;
    for (engine::Node* child : node->getChildren())
        if (T* found = findKind<T>(child)) return found;
    return nullptr;
}

engine::Scene* running() { return engine::Director::getInstance().getRunningScene(); }

bool waitSceneRuns() { return findKind<VorodStressing>(running()) != nullptr; }

bool mapRuns() { return !waitSceneRuns() && findKind<RunLayer>(running()) != nullptr; }

bool giftBoxShown() {
    const engine::Node* gift = findKind<bubbleGift>(running());
    return gift && gift->isVisible();
}

// The level start dialog shown on the map, or null.
const PapawsSelected* startDialog() {
    const RunLayer* map = mapRuns() ? findKind<RunLayer>(running()) : nullptr;
    return map ? map->getSelectedLayer() : nullptr;
}

// The level's end dialogs sit on its layer, or on its scene when the
// revive offer was declined.
bool endDialogShown(int tag) { return LevelProbe::level() && TapTarget::find(running(), "", tag) != nullptr; }

} // namespace

bool ScreenWalker::levelRuns(int level) {
    const DizurevevLayer* layer = LevelProbe::level();
    return layer && layer->getLevel() == level && LevelProbe::board() && !waitSceneRuns();
}

engine::Node* ScreenWalker::shown(const std::string& name, int tag) const { return TapTarget::find(running(), name, tag); }

bool ScreenWalker::fail(const std::string& where) const {
    std::fprintf(stderr, "autoplay: stuck %s at frame %d\n", where.c_str(), driver_.frame());
    return false;
}

void ScreenWalker::tapNode(const engine::Node& node) {
    const engine::Vec2 centre = TapTarget::centreOf(node);
    driver_.tap(ScriptRecorder::tenth(centre.x), ScriptRecorder::tenth(centre.y), 2);
}

bool ScreenWalker::stepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        driver_.step();
    }
    return done();
}

bool ScreenWalker::tapUntil(const std::string& name, int tag, const std::function<bool()>& done, int maxFrames) {
    int sinceTap = kRetapFrames;
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        engine::Node* target = sinceTap >= kRetapFrames ? shown(name, tag) : nullptr;
        if (target) {
            tapNode(*target);
            sinceTap = 0;
            continue;
        }
        driver_.step();
        ++sinceTap;
    }
    return done();
}

bool ScreenWalker::launchToMap() {
    if (!tapUntil("btn_play", 0, mapRuns, kLaunchFrames)) return fail("on the main menu");
    return true;
}

void ScreenWalker::dragMap(bool up) {
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    const float x = ScriptRecorder::tenth(visible.width * 0.5f);
    const float from = ScriptRecorder::tenth(visible.height * 0.5f - (up ? kDragUnits * 0.5f : -kDragUnits * 0.5f));
    const float step = (up ? kDragUnits : -kDragUnits) / kDragSteps;
    driver_.touch(VOROD_TOUCH_BEGAN, x, from);
    driver_.step();
    for (int i = 1; i <= kDragSteps; ++i) {
        driver_.touch(VOROD_TOUCH_MOVED, x, ScriptRecorder::tenth(from + step * static_cast<float>(i)));
        driver_.step();
    }
    driver_.touch(VOROD_TOUCH_ENDED, x, ScriptRecorder::tenth(from + step * kDragSteps));
    for (int i = 0; i < kGlideFrames; ++i) driver_.step();
}

bool ScreenWalker::mapToLevel(int level) {
    if (!stepUntil(mapRuns, kScreenFrames)) return fail("waiting for the level map");
    for (int i = 0; i < kMapSettleFrames; ++i) driver_.step();
    // A start dialog the map opened by itself is for another level.
    if (startDialog() && startDialog()->getLevel() != level &&
        !tapUntil("level_start_close_bt", 0, [] { return startDialog() == nullptr; }, kScreenFrames)) {
        return fail("closing the map's start dialog");
    }
    const int cellTag = LevelItemSprite::kTagBase + level;
    for (int drags = 0;; ++drags) {
        auto* table = findKind<engine::TableView>(running());
        if (!table) return fail("on a level map without its list");
        const engine::Vec2 low = table->convertToWorldSpace(engine::Vec2(0.f, 0.f));
        const float high = low.y + table->getViewSize().height;
        engine::Node* cell = shown("", cellTag);
        // A cell counts when its centre is well inside the list's window.
        const float margin = RunLayer::kCellHeight * 0.5f;
        if (cell) {
            const float y = TapTarget::centreOf(*cell).y;
            if (y > low.y + margin && y < high - margin) break;
        }
        if (drags == kMaxDrags) return fail("scrolling the level map to level " + std::to_string(level));
        // The list runs from level 1 at the top down: a cell above the
        // window (or not made, for a lower level) needs the list pulled down.
        bool pullDown = cell ? TapTarget::centreOf(*cell).y >= high - margin : false;
        if (!cell) {
            int lowestShown = 0;
            for (int n = 1; n <= UiConfig::getInstance()->levelCount && !lowestShown; ++n)
                if (shown("", LevelItemSprite::kTagBase + n)) lowestShown = n;
            pullDown = lowestShown > level;
        }
        dragMap(!pullDown);
    }
    for (const engine::Node* node = shown("", cellTag); node; node = node->getParent()) {
        const auto* item = dynamic_cast<const LevelItemSprite*>(node);
        if (item && item->isLocked()) return fail("on the map: level " + std::to_string(level) + " is locked");
    }
    const auto dialogShown = [level] { return startDialog() && startDialog()->getLevel() == level; };
    if (!dialogShown() && !tapUntil("", cellTag, dialogShown, kScreenFrames)) {
        return fail("tapping level " + std::to_string(level));
    }
    return throughGiftBoxInto(level);
}

bool ScreenWalker::throughGiftBoxInto(int level) {
    const auto leftMap = [] { return !mapRuns() || giftBoxShown(); };
    if (startDialog() && !tapUntil("level_start_bt", 0, leftMap, kScreenFrames)) {
        return fail("on level " + std::to_string(level) + "'s start dialog");
    }
    if (giftBoxShown() && !tapUntil("btn_ADplay", 0, [] { return !giftBoxShown(); }, kScreenFrames)) {
        return fail("on the gift box");
    }
    if (!stepUntil([level] { return levelRuns(level); }, kScreenFrames)) {
        return fail("waiting for level " + std::to_string(level));
    }
    return true;
}

bool ScreenWalker::toResult() {
    const auto resultShown = [] { return endDialogShown(DizurevevLayer::kResultDialogTag); };
    for (int i = 0; i < kScreenFrames; ++i) {
        if (resultShown()) return true;
        if (endDialogShown(DizurevevLayer::kEndPromptTag)) {
            // Revive offer or rating prompt: the player declines.
            const auto gone = [] { return !endDialogShown(DizurevevLayer::kEndPromptTag); };
            if (!tapUntil("btn_close", 0, gone, kScreenFrames)) return fail("declining the level's end offer");
            continue;
        }
        driver_.step();
    }
    return fail("waiting for the result dialog");
}

ScreenWalker::Route ScreenWalker::routeFor(int played, bool won, int wanted, int levelCount) {
    if (wanted == played) return Route::Replay;
    if (won && wanted == played + 1 && wanted <= levelCount) return Route::Next;
    return Route::Map;
}

bool ScreenWalker::leaveResult(Route route, int wanted, const std::function<void()>& betweenLevels) {
    const char* button = route == Route::Next ? "btn_continue" : route == Route::Replay ? "btn_restart" : "btn_menu";
    if (!tapUntil(button, 0, waitSceneRuns, kScreenFrames)) return fail(std::string("pressing ") + button);
    // The level's scene is let go on the frame after the wait scene took its place.
    driver_.step();
    driver_.step();
    if (betweenLevels) betweenLevels();
    if (route == Route::Map) return true;
    // The map opens the level's start dialog by itself.
    const auto arrived = [wanted] { return startDialog() && startDialog()->getLevel() == wanted; };
    if (!stepUntil(arrived, kScreenFrames)) return fail("waiting for level " + std::to_string(wanted) + "'s start dialog");
    return throughGiftBoxInto(wanted);
}
