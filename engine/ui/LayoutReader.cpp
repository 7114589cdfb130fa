/*
 * Turns layout files into live widget trees. document() finds a file in the cache or has
 * LayoutParser read it; widgetFromFile() builds the tree from that document and then registers its
 * actions, while picturePaths() only lists the pictures it names. buildWidget() does the
 * construction: createOfType() makes the widget and applies what belongs to its type, then the
 * shared properties follow, then the children by recursion. The documents are shared and constant,
 * so every load builds a new tree from the same description.
 */
#include "engine/ui/LayoutReader.h"

#include <cmath>
#include <set>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutActionManager.h"
#include "engine/ui/LayoutDocument.h"
#include "engine/ui/LayoutParser.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Slider.h"

namespace engine {

LayoutReader& LayoutReader::getInstance() {
    // Never destroyed: widgets that die during exit may still reach it.
    static LayoutReader* instance = new LayoutReader();
    return *instance;
}

// The path string itself is the key, so two spellings of one file are parsed and kept separately.
// Callers hold their own shared pointer, which keeps a document alive even if purge() empties the
// cache meanwhile.
std::shared_ptr<const LayoutDocument> LayoutReader::document(const std::string& relativePath) {
    auto it = cache_.find(relativePath);
    if (it != cache_.end()) return it->second;
    if (!FileUtils::getInstance().isFileExist(relativePath)) {
        Log::warningOnce(formatString("Layout '%s' not found; no layout", relativePath.c_str()));
        return nullptr;
    }
    std::shared_ptr<const LayoutDocument> parsed =
        LayoutParser::parse(FileUtils::getInstance().getStringFromFile(relativePath), relativePath);
    // Only successes are kept. After a failure the next call looks for the file again, so one that
    // appears later can still load.
    if (parsed) cache_[relativePath] = parsed;
    return parsed;
}

Widget* LayoutReader::widgetFromFile(const std::string& relativePath) {
    std::shared_ptr<const LayoutDocument> parsed = document(relativePath);
    if (!parsed) return nullptr;
    Widget* root = buildWidget(parsed->root);
    // Registered last because the actions need the finished root to play on. When no root could be
    // built, nothing is registered.
    if (root) LayoutActionManager::getInstance().registerLayout(relativePath, parsed->actions, root);
    return root;
}

namespace {

// Visits a widget before its children. The set only answers whether a path was met before, while
// the vector keeps the order of first appearance: two buttons with the same "normal" picture give
// one entry. Roles that the widget's type does not use are listed as well.
void collectPictures(const WidgetDescription& widget, std::vector<std::string>& paths, std::set<std::string>& seen) {
    for (const auto& [role, path] : widget.pictures)
        if (!path.empty() && seen.insert(path).second) paths.push_back(path);
    for (const WidgetDescription& child : widget.children) collectPictures(child, paths, seen);
}

} // namespace

std::vector<std::string> LayoutReader::picturePaths(const std::string& relativePath) {
    std::vector<std::string> paths;
    std::set<std::string> seen;
    if (std::shared_ptr<const LayoutDocument> parsed = document(relativePath)) collectPictures(parsed->root, paths, seen);
    return paths;
}

namespace {

// Turns a role that was not given into an empty path, so that the create and load calls below can
// be written without a test for each picture.
std::string pictureOr(const WidgetDescription& d, const char* role) {
    const std::string* path = d.picture(role);
    return path ? *path : std::string();
}

// Creates the widget and sets what only its type knows. Options are passed on only when given,
// apart from the few with a fallback written here. Null means that creation failed.
Widget* createOfType(const WidgetDescription& d) {
    using Type = WidgetDescription::Type;
    switch (d.type) {
    case Type::Widget: return Widget::create();
    case Type::Panel: {
        Panel* panel = Panel::create();
        if (!panel) return nullptr;
        if (d.backgroundColor) panel->setBackgroundColor(*d.backgroundColor);
        if (d.picture("background")) panel->setBackgroundImage(pictureOr(d, "background"));
        if (d.clipping) panel->setClippingEnabled(*d.clipping);
        return panel;
    }
    case Type::Button: {
        Button* button = Button::create(pictureOr(d, "normal"), pictureOr(d, "pressed"), pictureOr(d, "disabled"));
        if (!button) return nullptr;
        if (d.font) button->setTitleFontName(*d.font);
        if (d.fontSize) button->setTitleFontSize(*d.fontSize);
        if (d.textColor) button->setTitleColor(*d.textColor);
        if (d.textBox) button->setTitleBox(*d.textBox);
        // Either one is enough to set the title; the other is passed as an empty string.
        if (d.text || d.textId) button->setTitleTextIdOrText(d.textId.value_or(""), d.text.value_or(""));
        return button;
    }
    case Type::ImageView: return ImageView::create(pictureOr(d, "image"));
    case Type::AtlasLabel: {
        AtlasLabel* label = AtlasLabel::create();
        if (!label) return nullptr;
        if (d.text) label->setStringValue(*d.text);
        // Without a "charMap" picture the item sizes and the start character are not used at all.
        // With one, absent sizes are passed as 0 and the characters start at '0', code 48.
        if (d.picture("charMap"))
            label->setCharMap(pictureOr(d, "charMap"), d.itemWidth.value_or(0), d.itemHeight.value_or(0),
                              d.startChar.value_or('0'));
        return label;
    }
    case Type::Label: {
        Label* label = Label::create();
        if (!label) return nullptr;
        if (d.font) label->setFontName(*d.font);
        if (d.fontSize) label->setFontSize(*d.fontSize);
        if (d.text || d.textId) label->setTextIdOrText(d.textId.value_or(""), d.text.value_or(""));
        return label;
    }
    case Type::Slider: {
        Slider* slider = Slider::create();
        if (!slider) return nullptr;
        slider->loadBarTexture(pictureOr(d, "bar"));
        slider->loadProgressBarTexture(pictureOr(d, "progress"));
        slider->loadThumbTextures(pictureOr(d, "thumb"), pictureOr(d, "thumbPressed"), pictureOr(d, "thumbDisabled"));
        // The slider takes whole percents, so 37.5 becomes 38; the loading bar below gets the
        // fraction unchanged.
        if (d.percent) slider->setPercent(static_cast<int>(std::lround(*d.percent)));
        return slider;
    }
    case Type::CheckBox: {
        CheckBox* box = CheckBox::create();
        if (!box) return nullptr;
        box->loadTextures(pictureOr(d, "background"), pictureOr(d, "cross"), pictureOr(d, "backgroundDisabled"),
                          pictureOr(d, "crossDisabled"));
        if (d.selected) box->setSelected(*d.selected);
        return box;
    }
    case Type::LoadingBar: {
        // A bar without a percentage starts full.
        LoadingBar* bar = LoadingBar::create(pictureOr(d, "bar"), d.percent.value_or(100.f));
        if (!bar) return nullptr;
        if (d.directionRight) bar->setDirection(*d.directionRight ? LoadingBar::Direction::Right
                                                                  : LoadingBar::Direction::Left);
        return bar;
    }
    }
    // Reached when the type matches none of the cases; buildWidget() then leaves the widget out
    // together with its children.
    return nullptr;
}

} // namespace

// Each setter runs only for a value that the description holds, so the defaults from creation stay
// otherwise. The name is the exception: it is set even when empty. Layout actions look widgets up
// by that name.
Widget* LayoutReader::buildWidget(const WidgetDescription& d) {
    Widget* widget = createOfType(d);
    if (!widget) return nullptr;
    widget->setName(d.name);
    if (d.tag) widget->setTag(*d.tag);
    // Size after the pictures, so that a given size wins over theirs.
    if (d.size) widget->setContentSize(*d.size);
    if (d.anchor) widget->setAnchorPoint(*d.anchor);
    if (d.position) widget->setPosition(*d.position);
    if (d.scale) widget->setScale(d.scale->x, d.scale->y);
    if (d.rotation) widget->setRotation(*d.rotation);
    if (d.visible) widget->setVisible(*d.visible);
    if (d.opacity) widget->setOpacity(*d.opacity);
    if (d.color) widget->setColor(*d.color);
    if (d.touchEnabled) widget->setTouchEnabled(*d.touchEnabled);
    if (d.enabled) widget->setEnabled(*d.enabled);
    if (d.zOrder) widget->setLocalZOrder(*d.zOrder);
    // A child is complete, with its own children and z order, before it is added. One that cannot
    // be created is passed over and its siblings are still built.
    for (const WidgetDescription& child : d.children)
        if (Widget* built = buildWidget(child)) widget->addChild(built);
    return widget;
}

} // namespace engine
