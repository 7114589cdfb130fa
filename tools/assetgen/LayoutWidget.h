#pragma once
#include "tools/assetgen/AssetSink.h"
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace assetgen {

// One widget of a layout file, written with only the members it sets.
struct LayoutWidget {
    std::string type;
    std::string name;
    std::optional<std::pair<double, double>> position, size, anchor;
    std::optional<double> scale;
    std::optional<bool> visible, touchEnabled, enabled;
    std::optional<int> zOrder, opacity;
    std::vector<std::pair<std::string, std::string>> pictures;
    std::optional<std::string> text, font;
    std::optional<int> fontSize;
    std::optional<std::vector<int>> color, textColor, backgroundColor;
    std::optional<std::pair<int, int>> item; // an AtlasLabel's cell size
    std::optional<double> percent;
    std::vector<LayoutWidget> children;

    LayoutWidget(std::string widgetType, std::string widgetName)
        : type(std::move(widgetType)), name(std::move(widgetName)) {}
    LayoutWidget& at(double x, double y) { position = {x, y}; return *this; }
    LayoutWidget& sized(double w, double h) { size = {w, h}; return *this; }
    LayoutWidget& picture(const std::string& role, const std::string& path) { pictures.emplace_back(role, path); return *this; }
    LayoutWidget& add(LayoutWidget child) { children.push_back(std::move(child)); return *this; }
    LayoutWidget& hidden() { visible = false; return *this; }

    static LayoutWidget image(const std::string& name, const std::string& path, double x, double y) {
        return LayoutWidget("ImageView", name).at(x, y).picture("image", path);
    }
    // A number label drawn from a character map whose first cell is '0'.
    static LayoutWidget atlas(const std::string& name, const std::string& text, const std::string& font, int w, int h,
                              double x, double y, double scale);
    // A point that holds children: no size, nothing drawn.
    static LayoutWidget group(const std::string& name, double x, double y) {
        return LayoutWidget("Widget", name).at(x, y).sized(0, 0);
    }
};

// One keyframe of a layout action; members left unset are not written.
struct LayoutKey {
    int frame = 0;
    std::optional<std::pair<double, double>> position;
    std::optional<double> scale;
    std::optional<int> opacity;
    std::optional<bool> visible;
    std::optional<std::string> easing;
    explicit LayoutKey(int atFrame) : frame(atFrame) {}
    LayoutKey& at(double x, double y) { position = {x, y}; return *this; }
    LayoutKey& scaled(double s) { scale = s; return *this; }
    LayoutKey& alpha(int a) { opacity = a; return *this; }
    LayoutKey& shown(bool v) { visible = v; return *this; }
    LayoutKey& ease(const std::string& e) { easing = e; return *this; }
};

struct LayoutAction {
    std::string name;
    std::string easing = "linear";
    std::vector<std::pair<std::string, std::vector<LayoutKey>>> tracks;
    explicit LayoutAction(std::string actionName, std::string defaultEasing = "linear")
        : name(std::move(actionName)), easing(std::move(defaultEasing)) {}
    LayoutAction& track(const std::string& widget, std::vector<LayoutKey> keys) {
        tracks.emplace_back(widget, std::move(keys));
        return *this;
    }
};

// Writes a layout file, refused (with the missing paths) when a widget names
// a picture this run did not write.
class LayoutFile {
public:
    static void write(AssetSink& sink, const std::string& path, const LayoutWidget& root,
                      const std::vector<LayoutAction>& actions = {});
};

} // namespace assetgen
