/*
 * Builds four widget trees on 720 x 1280 roots and hands them to LayoutWidget::write with the sink
 * and a path. y counts upwards from the bottom, and the pieces of a dialog panel are placed from
 * the panel's own bottom-left corner. The small helpers fill in the pictures, fonts and colours
 * that repeat. Widget names, picture stems and the panel name inside the actions are plain strings
 * that nothing here checks against each other, so a rename has to be made in all places.
 */
#include "tools/assetgen/ScreenLayouts.h"
#include "tools/assetgen/FontArt.h"
#include "tools/assetgen/LayoutWidget.h"
#include "tools/assetgen/MenuArt.h"
#include <string>
#include <vector>

namespace assetgen {

namespace {

using W = LayoutWidget;

std::string menu(const char* name) { return MenuArt::path(name); }

W titledButton(const std::string& name, const char* picture, double x, double y, const std::string& titleId, int size) {
    // The picture is a stem: "btn_play" stands for btn_play.png and, while pressed,
    // btn_play_down.png, so both must exist.
    W button = W::button(name, menu((std::string(picture) + ".png").c_str()), menu((std::string(picture) + "_down.png").c_str()), x, y);
    button.textId = titleId;
    button.font = "fonts/DejaVuSans-Bold.ttf";
    button.fontSize = size;
    button.textColor = std::vector<int>{255, 255, 255};
    return button;
}

W roundButton(const std::string& name, const char* picture, double x, double y) {
    return W::button(name, menu((std::string(picture) + ".png").c_str()), menu((std::string(picture) + "_down.png").c_str()), x, y);
}

W darkLabel(const std::string& name, const std::string& textId, int size, double x, double y) {
    W label = W::label(name, textId, size, x, y);
    label.color = std::vector<int>{110, 52, 20};
    return label;
}

W checkBox(const std::string& name, const char* picture, double x, double y) {
    return W::checkBox(name, menu((std::string(picture) + ".png").c_str()), menu((std::string(picture) + "_off.png").c_str()), x, y);
}

// A panel centred on (x, y) that the dialog's actions scale from its middle.
W centredPanel(const std::string& name, const char* picture, MenuArt::Size size, double x, double y) {
    W panel("Panel", name);
    panel.at(x, y).sized(size.width, size.height).picture("background", menu(picture));
    panel.anchor = std::pair<double, double>{0.5, 0.5};
    return panel;
}

// Pops a panel in (Add) and shrinks it away (Remove).
std::string popActions(const std::string& panel) {
    // At 60 frames a second Add takes a third of a second, growing to 1.06 at frame 14 and
    // settling at 1 on frame 20; Remove takes 12 frames, a fifth of a second. The name goes into
    // the JSON as it is, so it must equal the widget's name and hold no quotes or backslashes.
    return "[\n    { \"name\": \"Add\", \"fps\": 60, \"tracks\": { \"" + panel +
           "\": [ { \"frame\": 0, \"scale\": 0.2, \"opacity\": 0, \"easing\": \"easeOut\" }, { \"frame\": 14, \"scale\": 1.06, "
           "\"opacity\": 255 }, { \"frame\": 20, \"scale\": 1 } ] } },\n"
           "    { \"name\": \"Remove\", \"fps\": 60, \"tracks\": { \"" +
           panel + "\": [ { \"frame\": 0, \"scale\": 1, \"opacity\": 255, \"easing\": \"easeIn\" }, { \"frame\": 12, \"scale\": 0.2, "
                   "\"opacity\": 0 } ] } }\n  ]";
}

} // namespace

void ScreenLayouts::generate(AssetSink& sink) {
    mainMenu(sink);
    levelBar(sink);
    levelStart(sink);
    giftBox(sink);
}

void ScreenLayouts::mainMenu(AssetSink& sink) {
    W root("Panel", "main_root");
    root.sized(720, 1280);
    root.add(W::image("main_title", menu("title.png"), 360, 960));
    W title = W::label("main_title_text", "menu.title", 76, 360, 1000).sized(520, 110);
    title.color = std::vector<int>{255, 236, 160};
    root.add(title);
    root.add(titledButton("btn_play", "btn_play", 360, 600, "button.play", 46));
    // Both rows are balanced about the middle, x 360: 230 and 490 lie 130 to either side, and 180
    // to 540 goes in steps of 120.
    root.add(roundButton("btn_like", "btn_like", 230, 420));
    root.add(roundButton("btn_share", "btn_share", 490, 420));
    root.add(roundButton("btn_settings", "btn_settings", 180, 240));
    root.add(checkBox("CheckBox_music", "check_music", 300, 240));
    root.add(checkBox("CheckBox_sound", "check_sound", 420, 240));
    root.add(checkBox("CheckBox_colourblind", "check_colourblind", 540, 240));
    LayoutWidget::write(sink, "UI/Main_UI.ExportJson", root);
}

void ScreenLayouts::levelBar(AssetSink& sink) {
    // Half the bar's height below the top edge, so the bar ends flush with the screen: a height of
    // 100 would give 1230.
    const double y = 1280 - MenuArt::kTopBar.height / 2.0;
    W root("Panel", "level_root");
    root.sized(720, 1280);
    root.add(W::image("level_top_bar", menu("top_bar.png"), 360, y));
    root.add(roundButton("btn_back", "btn_back", 62, y + 4));
    root.add(W::button("btn_coins", menu("coin_plate.png"), menu("coin_plate.png"), 330, y + 4));
    root.add(W::atlas("AtlasLabel_coins", "0", MenuArt::kCoinFont, MenuArt::kCoinFontWidth, MenuArt::kCoinFontHeight, 350,
                      y + 4, 0.9));
    root.add(roundButton("btn_add", "btn_add", 440, y + 4));
    root.add(roundButton("btn_FreeCoins", "btn_free_coins", 650, y + 4));
    LayoutWidget::write(sink, "UI/Level_UI.ExportJson", root);
}

void ScreenLayouts::levelStart(AssetSink& sink) {
    const MenuArt::Size size = MenuArt::kDialogPanel;
    // The title, stars and goal are measured from the top edge, the boosts and start button from
    // the bottom. A change of panel height therefore widens or narrows the gap between the goal
    // text at top - 430 and the slots at 250, which is top - 680 between centres.
    const double top = size.height;
    W panel = centredPanel("level_start_panel", "dialog_panel.png", size, 360, 640);
    panel.add(W::label("level_start_title", "level.title", 36, 250, top - 70).sized(190, 56));
    panel.add(W::atlas("level_data", "1", "UI/UI/font/font_level.png", MenuArt::kLevelFontWidth, MenuArt::kLevelFontHeight,
                       390, top - 68, 0.75));
    const double starX[3] = {200, 310, 420}, starY[3] = {top - 185, top - 165, top - 185};
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        // Two pictures share a place, for i = 0 level_start_star1_1 and level_start_star1_2; the
        // second is added later and scaled by 1.2. No visibility is set here.
        panel.add(W::image("level_start_star" + n + "_1", "other/level_star2.png", starX[i], starY[i]));
        W lit = W::image("level_start_star" + n + "_2", "other/level_star1.png", starX[i], starY[i]);
        lit.scale = 1.2;
        panel.add(lit);
    }
    panel.add(W::image("selected_goal_well", menu("goal_well.png"), 310, top - 320));
    panel.add(W::image("selected_pic", "UI/UI/goal/goal_red.png", 310, top - 320));
    panel.add(darkLabel("clear_label", "", 28, 310, top - 430).sized(540, 80));
    // Fixed positions 180 apart about x 310, the middle used by the stars, goal and start button
    // too; they do not follow size.width as the close button does.
    const double slotX[3] = {130, 310, 490}, slotY = 250;
    const char* icons[3] = {"UI/UI/item/item_maoqiu.png", "UI/UI/item/item_add5.png", "UI/UI/item/item_double.png"};
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        panel.add(W::image("skill" + n + "_slot", menu("boost_slot.png"), slotX[i], slotY));
        W icon = W::image("selected_skill" + n + "_pic", icons[i], slotX[i], slotY);
        // The icon itself must take taps; the plates around it are left at the default.
        icon.touchEnabled = true;
        panel.add(icon);
        W stock = W::image("skill" + n + "_bt_pannel", menu("stock_plate.png"), slotX[i] + 48, slotY - 52);
        panel.add(stock);
        panel.add(W::atlas("skill" + n + "_data", "0", FontArt::kBadgeFont, FontArt::kBadgeWidth, FontArt::kBadgeHeight,
                           slotX[i] + 48, slotY - 52, 1.2));
        W buy = roundButton("skill" + n + "_bt", "skill_buy", slotX[i] + 48, slotY - 52);
        // It stands exactly where the stock plate and its count are, for slot 1 at (178, 198), so
        // it starts hidden.
        buy.visible = false;
        panel.add(buy);
    }
    panel.add(titledButton("level_start_bt", "btn_start", 310, 92, "button.play", 44));
    panel.add(roundButton("level_start_close_bt", "btn_close", size.width - 40, top - 40));
    W root("Panel", "level_select_root");
    root.sized(720, 1280);
    root.add(panel);
    LayoutWidget::write(sink, "UI/LevelSelectUi_1.json", root, popActions("level_start_panel"));
}

void ScreenLayouts::giftBox(AssetSink& sink) {
    const MenuArt::Size size = MenuArt::kGiftPanel;
    const double top = size.height;
    W panel = centredPanel("gift_panel", "gift_panel.png", size, 360, 640);
    panel.add(W::label("gift_title", "level.title", 36, 250, top - 70).sized(190, 56));
    panel.add(W::atlas("AtlasLabel_level", "1", "UI/UI/font/font_level.png", MenuArt::kLevelFontWidth,
                       MenuArt::kLevelFontHeight, 390, top - 68, 0.75));
    panel.add(darkLabel("gift_hint", "gift.hint", 28, 310, 250).sized(540, 80));
    panel.add(roundButton("btn_close", "btn_close", size.width - 40, top - 40));
    W root("Panel", "gift_root");
    root.sized(720, 1280);
    root.add(panel);
    // Where the box stands; the game places the box and its tap area by it.
    W play("Panel", "play_panel");
    play.at(360, 700).sized(560, 300);
    // With the middle as anchor the panel covers x 80 to 640 and y 550 to 850.
    play.anchor = std::pair<double, double>{0.5, 0.5};
    root.add(play);
    // Added to the root, not the panel, so its position counts from the screen's corner and it
    // does not move with the panel.
    root.add(titledButton("btn_ADplay", "btn_gift_play", 360, 400, "button.play", 44));
    LayoutWidget::write(sink, "UI/Gift_UI.ExportJson", root);
}

} // namespace assetgen
