#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace assetgen {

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

// A named action of a layout file: keyframe tracks of widgets by name, at
// 60 frames a second, with a default easing.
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
    // The "actions" list of a layout file (for LayoutWidget::write).
    static std::string listJson(const std::vector<LayoutAction>& actions);
};

} // namespace assetgen
