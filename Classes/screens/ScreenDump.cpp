/*
 * Turns the live scene tree into a JSON object. describe() takes the running scene, adds the root
 * scene's state when there is one, then walks the whole tree for UI layers, shops and coin popups,
 * and ends with the keyboard focus. The tree helpers recurse over child nodes and append to arrays
 * their caller owns. The values share the caller's allocator, so the result must not outlive it.
 */
#include "screens/ScreenDump.h"

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/input/FocusNavigator.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/UILayer.h"
#include "engine/ui/Widget.h"
#include "screens/ItemLayer.h"
#include "screens/LevelItemSprite.h"
#include "screens/OneScene.h"
#include "screens/PapawsSelected.h"
#include "screens/RunLayer.h"
#include "screens/VorodCoinsLayer.h"
#include "screens/VorodWeclome.h"

namespace {

using Allocator = rapidjson::Document::AllocatorType;

// The allocator overload copies the characters, so callers may pass temporaries; a value that only
// pointed at them would dangle.
rapidjson::Value text(const std::string& value, Allocator& a) { return rapidjson::Value(value.c_str(), a); }

// A node's own flag is not enough: a visible child of a hidden parent is not on screen, so the
// whole parent chain is tested. A null node gives true.
bool shown(const engine::Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// Buttons, check boxes and tap areas that are shown and enabled.
void addButtons(engine::Node* node, rapidjson::Value& out, Allocator& a) {
    // A hidden node ends the walk for its whole subtree, whereas a disabled widget only leaves
    // itself out and its children are still visited.
    if (!node->isVisible()) return;
    if (auto* widget = dynamic_cast<engine::Widget*>(node)) {
        // Buttons and check boxes are listed even with touch off; other widgets need touch on to
        // count. The touchable member then says whether a press would be taken now.
        const bool pressable = dynamic_cast<engine::Button*>(widget) || dynamic_cast<engine::CheckBox*>(widget) ||
                               widget->isTouchEnabled();
        if (pressable && widget->isEnabled()) {
            rapidjson::Value button(rapidjson::kObjectType);
            button.AddMember("name", text(widget->getName(), a), a);
            button.AddMember("tag", widget->getTag(), a);
            button.AddMember("touchable", widget->canTakeTouches(), a);
            if (auto* box = dynamic_cast<engine::CheckBox*>(widget)) button.AddMember("selected", box->isSelected(), a);
            // PushBack and AddMember move the value and leave the source null, so button is not to
            // be read after this.
            out.PushBack(button, a);
        }
    }
    for (engine::Node* child : node->getChildren()) addButtons(child, out, a);
}

// Every UI layer in the tree is one open screen or dialog: its owner is the
// layer's parent.
void addDialogs(engine::Node* node, rapidjson::Value& out, Allocator& a) {
    // This walk does not stop at hidden nodes, so each layer found has to be checked up its own
    // parent chain.
    if (auto* ui = dynamic_cast<engine::UILayer*>(node); ui && shown(ui)) {
        const engine::Node* owner = ui->getParent() ? ui->getParent() : ui;
        rapidjson::Value dialog(rapidjson::kObjectType);
        dialog.AddMember("class", text(owner->getClassName(), a), a);
        dialog.AddMember("tag", owner->getTag(), a);
        const engine::Widget* root = ui->getRootWidget();
        // The layer's own name wins, as with RunLayer's bar, which is named after its layout file;
        // then the root widget's name, then an empty string.
        dialog.AddMember("layout", text(!ui->getName().empty() ? ui->getName() : root ? root->getName() : "", a), a);
        rapidjson::Value buttons(rapidjson::kArrayType);
        // Searches the layer's whole visible subtree, so a UI layer nested in another has its
        // buttons listed under both.
        addButtons(ui, buttons, a);
        dialog.AddMember("buttons", buttons, a);
        out.PushBack(dialog, a);
    }
    for (engine::Node* child : node->getChildren()) addDialogs(child, out, a);
}

void addLevelButtons(const engine::Node* node, rapidjson::Value& out, Allocator& a) {
    if (auto* button = dynamic_cast<const LevelItemSprite*>(node)) {
        rapidjson::Value entry(rapidjson::kObjectType);
        entry.AddMember("level", button->getLevel(), a);
        entry.AddMember("locked", button->isLocked(), a);
        out.PushBack(entry, a);
        // The search ends at a level button; nothing below it is visited.
        return;
    }
    for (const engine::Node* child : node->getChildren()) addLevelButtons(child, out, a);
}

rapidjson::Value describeRoot(const OneScene& root, Allocator& a) {
    rapidjson::Value out(rapidjson::kObjectType);
    out.AddMember("startUi", root.getStartUi(), a);
    out.AddMember("loaded", root.isLoaded(), a);
    out.AddMember("mainMenu", root.getMainMenu() != nullptr, a);
    out.AddMember("levelMap", root.getLevelMap() != nullptr, a);
    out.AddMember("freeCoinsDialog", root.getFreeCoinsDialog() != nullptr, a);
    const RunLayer* map = root.getLevelMap();
    out.AddMember("levelStartDialog", map && map->getSelectedLayer() != nullptr, a);
    rapidjson::Value stocks(rapidjson::kArrayType);
    // Without a start dialog the stocks stay an empty array, the level is 0 and goal and hint are
    // empty, so a reader finds the same members either way.
    if (const PapawsSelected* dialog = map ? map->getSelectedLayer() : nullptr) {
        for (int slot = 0; slot < PapawsSelected::kSlots; ++slot) stocks.PushBack(dialog->getStock(slot), a);
    }
    out.AddMember("levelStartStocks", stocks, a);
    // The level the start dialog is for, and the goal it explains.
    const PapawsSelected* start = map ? map->getSelectedLayer() : nullptr;
    out.AddMember("levelStartLevel", start ? start->getLevel() : 0, a);
    out.AddMember("levelStartGoal", text(start ? start->getGoalKey() : "", a), a);
    out.AddMember("levelStartHint", text(start ? start->getGoalHint() : "", a), a);
    rapidjson::Value levels(rapidjson::kArrayType);
    if (map) addLevelButtons(map, levels, a);
    out.AddMember("levelButtons", levels, a);
    return out;
}

// Every node of that class in the tree, parents first.
template <class T>
void collect(engine::Node* node, std::vector<T*>& out) {
    // dynamic_cast also matches classes derived from T, and T is deduced from the vector passed
    // in.
    if (auto* match = dynamic_cast<T*>(node)) out.push_back(match);
    for (engine::Node* child : node->getChildren()) collect(child, out);
}

rapidjson::Value describeShop(const ItemLayer& shop, Allocator& a) {
    rapidjson::Value out(rapidjson::kObjectType);
    out.AddMember("shown", shown(shop.getUiLayer()), a);
    out.AddMember("skillType", shop.getSkillType(), a);
    out.AddMember("stock", shop.getStock(), a);
    out.AddMember("purchased", shop.isPurchased(), a);
    return out;
}

rapidjson::Value pressableEntry(const engine::Node& node, Allocator& a) {
    rapidjson::Value entry(rapidjson::kObjectType);
    entry.AddMember("name", text(node.getName(), a), a);
    entry.AddMember("tag", node.getTag(), a);
    entry.AddMember("class", text(node.getClassName(), a), a);
    return entry;
}

// The keyboard's focus: whether its ring shows, what it is on, and what
// else it could move to, in reading order.
rapidjson::Value describeFocus(engine::Scene* scene, Allocator& a) {
    engine::FocusNavigator& focus = engine::Director::getInstance().getFocusNavigator();
    rapidjson::Value out(rapidjson::kObjectType);
    out.AddMember("ringShown", focus.isRingShown(), a);
    const engine::Node* focused = focus.focused();
    out.AddMember("focused", focused ? pressableEntry(*focused, a) : rapidjson::Value(rapidjson::kNullType), a);
    rapidjson::Value pressables(rapidjson::kArrayType);
    for (const auto& pressable : focus.pressables(scene)) pressables.PushBack(pressableEntry(*pressable.node, a), a);
    out.AddMember("pressables", pressables, a);
    return out;
}

} // namespace

rapidjson::Value ScreenDump::describe(Allocator& a) {
    rapidjson::Value out(rapidjson::kObjectType);
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    // A scene with no children, or no scene, gives null here and an empty class name below.
    const engine::Node* first = scene && !scene->getChildren().empty() ? scene->getChildren().front() : nullptr;
    out.AddMember("running", text(first ? first->getClassName() : "", a), a);
    const OneScene* root = OneScene::findRunning();
    if (root) {
        out.AddMember("root", describeRoot(*root, a), a);
    } else {
        // An explicit null keeps the member present when no root runs; shop does the same.
        out.AddMember("root", rapidjson::Value(rapidjson::kNullType), a);
    }
    rapidjson::Value dialogs(rapidjson::kArrayType);
    if (scene) addDialogs(scene, dialogs, a);
    out.AddMember("dialogs", dialogs, a);

    // Borrowed pointers, good only while the tree stays unchanged during this call.
    std::vector<ItemLayer*> shops;
    std::vector<VorodCoinsLayer*> popups;
    if (scene) {
        collect(scene, shops);
        collect(scene, popups);
    }
    if (!shops.empty()) {
        // Only the first shop in tree order is described, while every coin popup gets an entry.
        out.AddMember("shop", describeShop(*shops.front(), a), a);
    } else {
        out.AddMember("shop", rapidjson::Value(rapidjson::kNullType), a);
    }
    rapidjson::Value coinPopups(rapidjson::kArrayType);
    for (const VorodCoinsLayer* popup : popups) {
        rapidjson::Value entry(rapidjson::kObjectType);
        entry.AddMember("amount", popup->getAmount(), a);
        entry.AddMember("paid", popup->isPaid(), a);
        coinPopups.PushBack(entry, a);
    }
    out.AddMember("coinPopups", coinPopups, a);
    out.AddMember("focus", describeFocus(scene, a), a);
    return out;
}
