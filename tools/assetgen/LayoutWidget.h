#pragma once
#include "tools/assetgen/AssetSink.h"
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace assetgen {

// One widget of a layout file ("vorod-layout"), written with only the
// members it sets, and the writing of whole layout files.
struct LayoutWidget {
    std::string type;
    std::string name;
    std::optional<std::pair<double, double>> position, size, anchor;
    std::optional<double> scale;
    std::optional<bool> visible, touchEnabled, selected, enabled;
    std::optional<int> zOrder, opacity;
    std::vector<std::pair<std::string, std::string>> pictures;
    // textId names a text of the catalogue (lang/vorod.pot); text is a
    // plain one that no language changes (numbers, or none).
    std::optional<std::string> text, textId, font;
    std::optional<int> fontSize;
    std::optional<std::vector<int>> color, backgroundColor, textColor;
    std::optional<std::pair<int, int>> item; // an AtlasLabel's cell size
    std::optional<std::array<double, 4>> textBox; // a Button's title box: x, y, width, height
    std::optional<double> percent;
    std::vector<LayoutWidget> children;

    LayoutWidget(std::string widgetType, std::string widgetName)
        : type(std::move(widgetType)), name(std::move(widgetName)) {}
    LayoutWidget& at(double x, double y) { position = {x, y}; return *this; }
    LayoutWidget& sized(double w, double h) { size = {w, h}; return *this; }
    LayoutWidget& picture(const std::string& role, const std::string& path) { pictures.emplace_back(role, path); return *this; }
    LayoutWidget& add(LayoutWidget child) { children.push_back(std::move(child)); return *this; }
    LayoutWidget& hidden() { visible = false; return *this; }
    LayoutWidget& titleIn(double x, double y, double w, double h) { textBox = {x, y, w, h}; return *this; }
    // A point that holds children: no size, nothing drawn.
    static LayoutWidget group(const std::string& name, double x, double y) {
        return LayoutWidget("Widget", name).at(x, y).sized(0, 0);
    }

    static LayoutWidget image(const std::string& name, const std::string& path, double x, double y);
    static LayoutWidget atlas(const std::string& name, const std::string& text, const std::string& font, int w, int h,
                              double x, double y, double scale);
    static LayoutWidget button(const std::string& name, const std::string& normal, const std::string& pressed, double x,
                               double y);
    // A label of the catalogue text textId (none when empty).
    static LayoutWidget label(const std::string& name, const std::string& textId, int fontSize, double x, double y);
    // A switch that starts unselected; the cross is drawn over the background
    // while selected.
    static LayoutWidget checkBox(const std::string& name, const std::string& background, const std::string& cross,
                                 double x, double y);

    // Writes the layout file at path, with the actions (a JSON list, or
    // empty for none), unless a picture it names was not written this run.
    static void write(AssetSink& sink, const std::string& path, const LayoutWidget& root,
                      const std::string& actionsJson = "");
};

} // namespace assetgen
