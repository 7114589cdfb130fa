/*
 * Gives dialogs their common frame: backdrop, touch block, centred layout, widget lookup, state
 * dump and closing. A subclass calls initDialog, then loadLayout, and only then looks up widgets,
 * because lookups search root_. Touches the layout's buttons do not take reach the dialog itself,
 * which claims them wherever they land while it is visible.
 */
#include "play/dialogs/ModalDialog.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UILayer.h"
#include "engine/ui/Widget.h"

bool ModalDialog::initDialog(int backdropOpacity, bool blockTouches) {
    if (!engine::Layer::init()) return false;
    if (backdropOpacity > 0) {
        const engine::Size visible = engine::Director::getInstance().getWinSize();
        // The opacity is narrowed to 8 bits, so it must stay within 255; 256 would wrap to 0.
        addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, static_cast<uint8_t>(backdropOpacity)),
                                            visible.width, visible.height));
    }
    setTouchPriority(kBlockTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(blockTouches);
    return true;
}

bool ModalDialog::onTouchBegan(engine::Touch* touch) { return claimsTouchAt(touch->getLocation()); }

bool ModalDialog::claimsTouchAt(const engine::Vec2&) {
    // A hidden ancestor hides the dialog too, so the whole parent chain must be visible before a
    // touch is claimed.
    for (const engine::Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

bool ModalDialog::loadLayout(const std::string& file, int zOrder) {
    root_ = engine::LayoutReader::getInstance().widgetFromFile(file);
    if (!root_) return false;
    // Drawn for 720 x 1280, centred on the real screen.
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    // A visible size of 720 x 1560 puts the root at (0, 140); a screen smaller than the layout
    // gives a negative offset.
    root_->setPosition(engine::Vec2((visible.width - 720.f) * 0.5f, (visible.height - 1280.f) * 0.5f));
    ui_ = engine::UILayer::create();
    ui_->setTouchPriority(kLayoutTouchPriority);
    ui_->setSwallowsTouches(true);
    ui_->addWidget(root_);
    addChild(ui_, zOrder);
    return true;
}

engine::Widget* ModalDialog::widget(const std::string& name) const {
    // Without a layout this returns null and logs nothing; the warning is for a loaded layout that
    // lacks the name.
    engine::Widget* found = root_ ? engine::Widget::seekByName(root_, name) : nullptr;
    if (!found && root_) engine::Log::warningOnce("dialog layout: no widget \"" + name + "\"");
    return found;
}

engine::Widget* ModalDialog::tagWidget(const std::string& name, int tag) const {
    engine::Widget* found = widget(name);
    if (found) found->setTag(tag);
    return found;
}

namespace {

// Every widget a finger could press now, by name, at its centre on screen.
void addPressable(const engine::Node* node, rapidjson::Value& out, ModalDialog::Allocator& a) {
    const auto* widget = dynamic_cast<const engine::Widget*>(node);
    // Panels and unnamed widgets are left out, but their children are still searched. When a name
    // occurs twice, the first one found is kept.
    if (widget && !dynamic_cast<const engine::Panel*>(widget) && widget->canTakeTouches() && !widget->getName().empty() &&
        !out.HasMember(widget->getName().c_str())) {
        const engine::Size box = widget->getContentSize();
        const engine::Vec2 centre = widget->convertToWorldSpace(engine::Vec2(box.width * 0.5f, box.height * 0.5f));
        rapidjson::Value point(rapidjson::kArrayType);
        point.PushBack(std::round(centre.x), a).PushBack(std::round(centre.y), a);
        out.AddMember(rapidjson::Value(widget->getName().c_str(), a), point, a);
    }
    for (const engine::Node* child : node->getChildren()) addPressable(child, out, a);
}

} // namespace

rapidjson::Value ModalDialog::describe(Allocator& allocator) const {
    rapidjson::Value out(rapidjson::kObjectType);
    out.AddMember("dialog", rapidjson::Value(getClassName(), allocator), allocator);
    out.AddMember("tag", getTag(), allocator);
    out.AddMember("visible", isVisible(), allocator);
    describeState(out, allocator);
    rapidjson::Value buttons(rapidjson::kObjectType);
    if (root_ && isVisible()) addPressable(root_, buttons, allocator);
    out.AddMember("buttons", buttons, allocator);
    return out;
}

void ModalDialog::closeDialog() {
    // Removal may drop the last reference. The extra retain is balanced by the autorelease, which
    // takes effect later.
    retain();
    autorelease();
    removeFromParent();
}
