#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

// One widget of a layout file as read. A member the file leaves out (or
// gives badly) stays empty and the widget keeps its own default.
struct WidgetDescription {
    enum class Type { Widget, Panel, Button, ImageView, AtlasLabel, Label, Slider, CheckBox, LoadingBar };

    Type type = Type::Widget;
    std::string name;
    std::optional<int> tag;
    std::optional<Vec2> position;
    std::optional<Size> size;
    std::optional<Vec2> anchor;
    std::optional<Vec2> scale;
    std::optional<float> rotation;
    std::optional<bool> visible;
    std::optional<uint8_t> opacity;
    std::optional<Color3B> color;
    std::optional<bool> touchEnabled;
    std::optional<bool> enabled;
    std::optional<int> zOrder;

    // Resource paths by role ("normal", "pressed", "bar", ...).
    std::map<std::string, std::string> pictures;
    std::optional<std::string> text;
    // A catalogue text in place of text (which stays for files without one).
    std::optional<std::string> textId;
    std::optional<std::string> font;
    std::optional<float> fontSize;
    std::optional<Color3B> textColor;
    // A button's title box, in the button's box.
    std::optional<Rect> textBox;
    // Character map of an atlas label; its picture is pictures["charMap"].
    std::optional<int> itemWidth;
    std::optional<int> itemHeight;
    std::optional<int> startChar;
    std::optional<float> percent;
    std::optional<bool> selected;
    std::optional<bool> directionRight;
    std::optional<Color4B> backgroundColor;
    std::optional<bool> clipping;

    std::vector<WidgetDescription> children;

    const std::string* picture(const std::string& role) const {
        auto it = pictures.find(role);
        return it == pictures.end() ? nullptr : &it->second;
    }
};

} // namespace engine
