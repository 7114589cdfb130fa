#include "tools/assetgen/HudLayout.h"
#include "tools/assetgen/FontArt.h"
#include "tools/assetgen/HudArt.h"
#include "tools/assetgen/NumberText.h"
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace assetgen {

namespace {

// One widget of the layout file, written with only the members it sets.
struct Widget {
    std::string type;
    std::string name;
    std::optional<std::pair<double, double>> position, size, anchor;
    std::optional<double> scale;
    std::optional<bool> visible, touchEnabled;
    std::optional<int> zOrder;
    std::vector<std::pair<std::string, std::string>> pictures;
    std::optional<std::string> text, font;
    std::optional<int> fontSize;
    std::optional<std::vector<int>> color;
    std::optional<std::pair<int, int>> item; // an AtlasLabel's cell size
    std::optional<double> percent;
    std::vector<Widget> children;

    Widget(std::string widgetType, std::string widgetName) : type(std::move(widgetType)), name(std::move(widgetName)) {}
    Widget& at(double x, double y) { position = {x, y}; return *this; }
    Widget& sized(double w, double h) { size = {w, h}; return *this; }
    Widget& picture(const std::string& role, const std::string& path) { pictures.emplace_back(role, path); return *this; }
    Widget& add(Widget child) { children.push_back(std::move(child)); return *this; }
};

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string pair(const std::pair<double, double>& p) {
    return "[" + NumberText::format(p.first) + ", " + NumberText::format(p.second) + "]";
}

void write(std::ostringstream& out, const Widget& w, const std::string& indent) {
    std::vector<std::string> members = {"\"type\": " + quoted(w.type), "\"name\": " + quoted(w.name)};
    if (w.position) members.push_back("\"position\": " + pair(*w.position));
    if (w.size) members.push_back("\"size\": " + pair(*w.size));
    if (w.anchor) members.push_back("\"anchor\": " + pair(*w.anchor));
    if (w.scale) members.push_back("\"scale\": " + NumberText::format(*w.scale));
    if (w.visible) members.push_back(std::string("\"visible\": ") + (*w.visible ? "true" : "false"));
    if (w.touchEnabled) members.push_back(std::string("\"touchEnabled\": ") + (*w.touchEnabled ? "true" : "false"));
    if (w.zOrder) members.push_back("\"zOrder\": " + std::to_string(*w.zOrder));
    if (w.text) members.push_back("\"text\": " + quoted(*w.text));
    if (w.font) members.push_back("\"font\": " + quoted(*w.font));
    if (w.fontSize) members.push_back("\"fontSize\": " + std::to_string(*w.fontSize));
    if (w.color) {
        const std::vector<int>& c = *w.color;
        members.push_back("\"color\": [" + std::to_string(c[0]) + ", " + std::to_string(c[1]) + ", " + std::to_string(c[2]) + "]");
    }
    if (w.item) {
        members.push_back("\"itemWidth\": " + std::to_string(w.item->first));
        members.push_back("\"itemHeight\": " + std::to_string(w.item->second));
        members.push_back("\"startChar\": \"0\"");
    }
    if (w.percent) members.push_back("\"percent\": " + NumberText::format(*w.percent));
    if (!w.pictures.empty()) {
        std::string pictures = "\"pictures\": { ";
        for (size_t i = 0; i < w.pictures.size(); ++i) {
            pictures += (i ? ", " : "") + quoted(w.pictures[i].first) + ": " + quoted(w.pictures[i].second);
        }
        members.push_back(pictures + " }");
    }
    out << indent << "{ ";
    for (size_t i = 0; i < members.size(); ++i) out << (i ? ", " : "") << members[i];
    if (w.children.empty()) {
        out << " }";
        return;
    }
    out << ",\n" << indent << "  \"children\": [\n";
    for (size_t i = 0; i < w.children.size(); ++i) {
        write(out, w.children[i], indent + "    ");
        out << (i + 1 < w.children.size() ? ",\n" : "\n");
    }
    out << indent << "  ] }";
}

std::string hud(const char* name) { return std::string(HudArt::kDir) + name; }

Widget image(const std::string& name, const std::string& path, double x, double y) {
    return Widget("ImageView", name).at(x, y).picture("image", path);
}

Widget atlas(const std::string& name, const std::string& text, const std::string& font, int w, int h, double x, double y,
             double scale) {
    Widget label("AtlasLabel", name);
    label.at(x, y).picture("charMap", font);
    label.text = text;
    label.item = {w, h};
    if (scale != 1) label.scale = scale;
    return label;
}

// Top panel, in its own space: 720 x 160, origin bottom left.
constexpr double kRowTop = 110;   // level and score plates
constexpr double kRowBar = 40;    // progress bar and stars
constexpr double kLevelX = 84;
constexpr double kScoreX = 331;
constexpr double kBarX = 252;
constexpr double kGoalX = 606, kGoalY = 86;

Widget topPanel() {
    const HudArt::Size panel = HudArt::kTopPanel;
    Widget top("Panel", "main_goal");
    top.at(0, 1280 - panel.height).sized(panel.width, panel.height).picture("background", hud("top_panel.png"));
    top.add(image("main_level_plate", hud("level_plate.png"), kLevelX, kRowTop));
    Widget level("Label", "main_level_l");
    level.at(kLevelX, kRowTop);
    level.text = "LV.1";
    level.font = "fonts/DejaVuSans-Bold.ttf";
    level.fontSize = 30;
    level.color = std::vector<int>{255, 255, 255};
    top.add(level);
    top.add(image("main_score_plate", hud("score_plate.png"), kScoreX, kRowTop));
    top.add(atlas("main_score", "0", FontArt::kScoreBigFont, FontArt::kScoreBigWidth, FontArt::kScoreBigHeight,
                  kScoreX + HudArt::kScoreDigitsOffset, kRowTop, 0.9));
    top.add(image("main_progress_track", hud("progress_track.png"), kBarX, kRowBar));
    Widget bar("LoadingBar", "main_progress_bar");
    bar.at(kBarX, kRowBar).picture("bar", hud("progress_fill.png"));
    bar.percent = 0;
    top.add(bar);

    // The star hosts hang from a point at the panel's top centre: a star
    // animation placed at (-x, -half the screen - y) from its host starts at
    // the middle of the screen and flies up into its slot. A host has no
    // size, so its slot picture is centred on the host's origin, where the
    // flight ends.
    Widget stars("Widget", "Image_40");
    stars.at(panel.width / 2.0, panel.height);
    const double fillLeft = kBarX - HudArt::kProgressFill.width / 2.0;
    const double thresholds[3] = {0.33, 0.66, 1.0};
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        const double x = fillLeft + thresholds[i] * HudArt::kProgressFill.width - panel.width / 2.0;
        const double y = kRowBar - panel.height;
        Widget host = image("main_star" + n + "_1", hud("star_slot.png"), x, y).sized(0, 0);
        stars.add(host);
        Widget lit = image("main_star" + n + "_2", hud("star_lit.png"), x, y).sized(0, 0);
        lit.visible = false;
        stars.add(lit);
    }
    top.add(stars);

    const double frameTop = kGoalY + HudArt::kGoalFrame.height / 2.0;
    top.add(image("main_goal_frame", hud("goal_frame.png"), kGoalX, kGoalY));
    top.add(image("main_goal_pic", "UI/UI/goal/goal_red.png", kGoalX, frameTop - HudArt::kGoalIconY));
    top.add(atlas("AtlasLabel_num", "0:0", FontArt::kGoalFont, FontArt::kGoalWidth, FontArt::kGoalHeight, kGoalX,
                  frameTop - HudArt::kGoalCounterY, 0.9));
    return top;
}

// The skills in button order (bomb, fireball, colour ball), two left of the
// launcher's column and one right of it, then the pause button.
constexpr double kShelfY = 50;
constexpr double kSlotX[4] = {72, 192, 528, 648};

void skill(Widget& root, int slot, const std::string& icon) {
    const std::string n = std::to_string(slot);
    const double x = kSlotX[slot - 1];
    root.add(image("main_skill" + n + "_socket", hud("skill_socket.png"), x, kShelfY));
    Widget pic = image("main_skill" + n + "_pic", icon, x, kShelfY);
    pic.scale = 0.8;
    pic.touchEnabled = true;
    root.add(pic);
    const double bx = x + 34, by = kShelfY + 32;
    root.add(image("main_skill" + n + "num_pic", hud("skill_badge.png"), bx, by));
    root.add(atlas("main_skill" + n + "_num", "2", FontArt::kBadgeFont, FontArt::kBadgeWidth, FontArt::kBadgeHeight, bx, by, 1));
    Widget buy("Button", "main_skill" + n + "_bt");
    buy.at(bx, by).picture("normal", hud("skill_buy.png")).picture("pressed", hud("skill_buy_down.png"));
    buy.visible = false;
    root.add(buy);
}

} // namespace

void HudLayout::generate(AssetSink& sink) {
    Widget root("Panel", "game_root");
    root.sized(720, 1280);
    root.add(topPanel());
    root.add(image("main_dock", hud("dock.png"), 360, HudArt::kDock.height / 2.0));
    skill(root, 1, "UI/UI/item/item_zhadan.png");
    skill(root, 2, "UI/UI/item/item_fireball.png");
    skill(root, 3, "UI/UI/item/item_caiqiu.png");
    Widget pause("Button", "main_pause_bt");
    pause.at(kSlotX[3], kShelfY).picture("normal", hud("pause.png")).picture("pressed", hud("pause_down.png"));
    root.add(pause);

    // Five more shots for coins: shown only while that offer stands.
    Widget offer = image("main_add5", hud("price_plate.png"), 360, kShelfY);
    offer.visible = false;
    offer.add(atlas("add5_cornnumber", "90", FontArt::kBadgeFont, FontArt::kBadgeWidth, FontArt::kBadgeHeight,
                    HudArt::kPricePlate.width / 2.0 + 16, HudArt::kPricePlate.height / 2.0, 1.2));
    root.add(offer);

    std::vector<std::string> missing;
    auto check = [&](const Widget& w, auto&& self) -> void {
        for (const auto& [role, path] : w.pictures) {
            if (!sink.written(path)) missing.push_back(path);
        }
        for (const Widget& child : w.children) self(child, self);
    };
    check(root, check);
    for (const std::string& path : missing) sink.fail(std::string(kPath) + ": picture " + path + " was not written");
    if (!missing.empty()) return;

    std::ostringstream out;
    out << "{\n  \"format\": \"vorod-layout\",\n  \"version\": 1,\n  \"root\":\n";
    write(out, root, "  ");
    out << "\n}\n";
    sink.text(kPath, out.str());
}

} // namespace assetgen
