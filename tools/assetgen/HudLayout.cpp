#include "tools/assetgen/HudLayout.h"
#include "tools/assetgen/FontArt.h"
#include "tools/assetgen/HudArt.h"
#include "tools/assetgen/LayoutWidget.h"
#include "tools/assetgen/NumberText.h"
#include <string>
#include <vector>

namespace assetgen {

namespace {

using Widget = LayoutWidget;

std::string hud(const char* name) { return std::string(HudArt::kDir) + name; }

Widget image(const std::string& name, const std::string& path, double x, double y) {
    return LayoutWidget::image(name, path, x, y);
}

Widget atlas(const std::string& name, const std::string& text, const std::string& font, int w, int h, double x, double y,
             double scale) {
    return LayoutWidget::atlas(name, text, font, w, h, x, y, scale);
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
    level.at(kLevelX, kRowTop).sized(HudArt::kLevelPlate.width - 16, HudArt::kLevelPlate.height - 10);
    // The level's number is the HUD's to fill in (hud.level).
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

    LayoutWidget::write(sink, kPath, root);
}

} // namespace assetgen
