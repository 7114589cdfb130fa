/*
 * Builds the widget tree of each dialog, the tutorial overlay and the controls page, and writes
 * each with its actions as one JSON layout. The helpers make the recurring parts, and each method
 * fills a panel group with them, hangs it under a 720 x 1280 root and adds the "Add" and "Remove"
 * actions. Inside a panel, positions are offsets from its centre with y pointing up, while
 * children of a picture or button count from its lower left corner. Action tracks find their
 * widget by name, so a renamed widget needs its tracks renamed too. Picture paths and sizes come
 * mostly from DialogArt, so a change of size there shifts the arithmetic here.
 */
#include "tools/assetgen/DialogLayouts.h"
#include "tools/assetgen/DialogArt.h"
#include "tools/assetgen/FontArt.h"
#include "tools/assetgen/GuidePageArt.h"
#include "tools/assetgen/HudArt.h"
#include "tools/assetgen/LayoutAction.h"
#include "tools/assetgen/LayoutWidget.h"
#include "tools/assetgen/MenuArt.h"
#include <string>
#include <vector>

namespace assetgen {

namespace {

using Widget = LayoutWidget;
using Key = LayoutKey;

constexpr const char* kFont = "fonts/DejaVuSans-Bold.ttf";
// Red, green and blue from 0 to 255. The ink is for text on the cream face; white is for ribbons,
// buttons and the board's violet header.
const std::vector<int> kInk = {86, 44, 128};
const std::vector<int> kWhite = {255, 255, 255};
// 60 above the middle of the 1280 high screen. A board 780 high then covers 310 to 1090. Dialogs
// with another balance pass their own height to Widget::group.
constexpr double kPanelY = 700;
// Text boxes: a line across the board's cream face, and the ribbon's face.
constexpr double kLineWidth = 520, kLineHeight = 48;
// On a ribbon 540 wide this leaves 60 at each side, clear of the notches in its tails, which reach
// 40 inwards.
constexpr double kRibbonTextWidth = 420, kRibbonTextHeight = 64;

Widget root(const std::string& name) { return Widget("Panel", name).sized(720, 1280); }

// A board stretched to the panel's size, centred on the panel's point.
Widget board(const std::string& name, double height) {
    // It has no position of its own, so with the centred anchor it lies evenly around the panel's
    // point. The picture is painted 780 high; any other height stretches it. Callers add it first,
    // so that the other widgets lie on top.
    Widget w("Panel", name);
    w.sized(DialogArt::kBoard.width, height).picture("background", DialogArt::path("board.png"));
    w.anchor = {0.5, 0.5};
    return w;
}

// The catalogue text textId (none when empty), fitted to the box (width,
// height) centred on (x, y).
Widget label(const std::string& name, const std::string& textId, double x, double y, double width, double height,
             int size, const std::vector<int>& colour = kInk) {
    Widget w("Label", name);
    w.at(x, y).sized(width, height);
    if (!textId.empty()) w.textId = textId;
    w.font = kFont;
    w.fontSize = size;
    w.color = colour;
    return w;
}

Widget title(const std::string& name, const std::string& textId, double y) {
    // The pop-up dialogs pass half the board's height less 40, for example 780 / 2 - 40 = 350 or
    // 640 / 2 - 40 = 280. The 120 high ribbon then stands 20 over the board's upper edge. The
    // plain name goes to the text, and the picture gets "_ribbon" added, so a search by name finds
    // the label.
    Widget ribbon = Widget::image(name + "_ribbon", DialogArt::path("ribbon.png"), 0, y);
    // The label's centre is (270, 68) from the ribbon's lower left corner. The extra 8 lifts it
    // towards the curved band, whose middle lies above that of the picture.
    ribbon.add(label(name, textId, DialogArt::kRibbon.width / 2.0, DialogArt::kRibbon.height / 2.0 + 8, kRibbonTextWidth,
                     kRibbonTextHeight, 40, kWhite));
    return ribbon;
}

Widget button(const std::string& name, const std::string& colour, const std::string& textId, double x, double y) {
    // Every colour shares the grey disabled picture. The colour must be one of those DialogArt
    // paints, as it becomes part of the path.
    Widget w("Button", name);
    w.at(x, y)
        .picture("normal", DialogArt::button(colour))
        .picture("pressed", DialogArt::button(colour, true))
        .picture("disabled", DialogArt::button("grey"));
    w.textId = textId;
    w.font = kFont;
    w.fontSize = 34;
    w.textColor = kWhite;
    return w;
}

Widget scoreLabel(double y) {
    return Widget::atlas("AtlasLabel_score", "0", FontArt::kScoreBigFont, FontArt::kScoreBigWidth,
                         FontArt::kScoreBigHeight, 0, y, 1.1);
}

// The panel pops in, and shrinks away for "Remove".
std::vector<LayoutAction> popInAndOut(const std::string& panel) {
    // The panel overshoots to 1.06 at frame 14 and settles at 1 by frame 22. "Remove" starts from
    // full size and opacity, the pose "Add" ends in, so the change from one to the other shows no
    // jump. The panel name must be that of a widget in the same layout.
    LayoutAction add("Add", "easeOut");
    add.track(panel, {Key(0).scaled(0.3).alpha(0), Key(14).scaled(1.06).alpha(255), Key(22).scaled(1)});
    LayoutAction remove("Remove", "easeIn");
    remove.track(panel, {Key(0).scaled(1).alpha(255), Key(6).scaled(1.05), Key(16).scaled(0.2).alpha(0)});
    return {add, remove};
}

} // namespace

// Each call writes its own file and shares nothing with the others, so the order is free.
void DialogLayouts::generate(AssetSink& sink) {
    victory(sink);
    fail(sink);
    paused(sink);
    revive(sink);
    fiveStar(sink);
    resume(sink);
    guide(sink);
    controls(sink);
}

void DialogLayouts::victory(AssetSink& sink) {
    Widget panel = Widget::group("win_panel", 360, kPanelY);
    panel.add(board("win_board", DialogArt::kBoard.height));
    panel.add(title("win_title", "result.won", 350));
    Widget stars = Widget::group("Panel_star", 0, 190);
    // The outer stars are 30 lower and smaller than the middle one. At 0.8 a 150 wide star
    // measures 120, so its inner edge is at 165 - 60 = 105, which leaves 30 to the middle star's
    // edge at 75.
    const double xs[3] = {-165, 0, 165}, ys[3] = {-14, 16, -14}, scales[3] = {0.8, 1, 0.8};
    for (int i = 0; i < 3; ++i) {
        // Names count from 1: "win_1star_bg" is the empty star, "win_1star" the lit one and
        // "win_1star_2" an empty group. All three share a position, and the lit one starts hidden,
        // so showing it covers the empty star.
        const std::string n = std::to_string(i + 1);
        Widget slot = Widget::image("win_" + n + "star_bg", DialogArt::path("star_big_empty.png"), xs[i], ys[i]);
        slot.scale = scales[i];
        stars.add(slot);
        Widget lit = Widget::image("win_" + n + "star", DialogArt::path("star_big.png"), xs[i], ys[i]);
        lit.scale = scales[i];
        stars.add(lit.hidden());
        stars.add(Widget::group("win_" + n + "star_2", xs[i], ys[i]));
    }
    panel.add(stars);
    panel.add(label("win_score_caption", "result.score", 0, 60, kLineWidth, kLineHeight, 30));
    panel.add(scoreLabel(0));
    // The group holds the place and the button sits at its origin, so "on" can scale the button
    // without dealing with its position.
    panel.add(Widget::group("Panel_btn_continue", 0, -150).add(button("btn_continue", "green", "button.next", 0, 0)));
    Widget small = Widget::group("Panel_btn_small", 0, -270);
    // Two 250 wide buttons at 130 to either side leave a gap of 10 and reach 255 from the centre,
    // inside the board's 310.
    small.add(button("btn_restart", "orange", "button.replay", -130, 0));
    small.add(button("btn_menu", "blue", "button.map", 130, 0));
    panel.add(small);

    std::vector<LayoutAction> actions = popInAndOut("win_panel");
    LayoutAction star("star", "easeOut");
    // The first two keys are equal and hold the stars invisible for 20 frames, nearly as long as
    // "Add" takes to settle. They then grow past full size and come to rest at frame 44.
    star.track("Panel_star", {Key(0).scaled(0.4).alpha(0), Key(20).scaled(0.4).alpha(0), Key(36).scaled(1.12).alpha(255),
                              Key(44).scaled(1)});
    actions.push_back(star);
    LayoutAction on("on", "easeInOut");
    // Starts and ends at scale 1, so the pulse can repeat without a jump.
    on.track("btn_continue", {Key(0).scaled(1), Key(15).scaled(1.1), Key(30).scaled(1)});
    actions.push_back(on);
    LayoutWidget::write(sink, "UI/Victory_UI.ExportJson", root("victory_root").add(panel), LayoutAction::listJson(actions));
}

void DialogLayouts::fail(AssetSink& sink) {
    Widget panel = Widget::group("lose_panel", 360, kPanelY);
    panel.add(board("lose_board", 640));
    panel.add(title("lose_title", "result.lost", 280));
    // What the level lacked: the goal's icon (or the first star) beside how
    // far the level got, and a line saying what was missing; the dialog
    // fills them in.
    Widget missing = Widget::group("lose_missing_panel", 0, 185);
    missing.add(Widget::image("lose_goal_pic", "UI/UI/goal/goal_red.png", -170, 0).hidden());
    // Shares the goal picture's place, so only one of the two should be visible. At half size it
    // ends at -170 + 37.5 = -132.5, clear of the count's box, which begins at 60 - 170 = -110.
    Widget star = Widget::image("lose_star_pic", DialogArt::path("star_big.png"), -170, 0);
    star.scale = 0.5;
    missing.add(star.hidden());
    missing.add(label("lose_goal_count", "", 60, 0, 340, 64, 36));
    panel.add(missing);
    // The text rows are stacked without overlap: the count's box ends at 153, this one covers 91
    // to 139 and the caption 31 to 79. A taller box or larger step needs the neighbours moved.
    panel.add(label("lose_missing", "", 0, 115, kLineWidth, kLineHeight, 26));
    panel.add(label("lose_caption", "result.score", 0, 55, kLineWidth, kLineHeight, 30));
    panel.add(scoreLabel(0));
    panel.add(Widget::group("Panel_btn_restart", 0, -120).add(button("btn_restart", "green", "button.retry", 0, 0)));
    panel.add(Widget::group("Panel_btn_menu", 0, -230).add(button("btn_menu", "blue", "button.map", 0, 0)));
    LayoutWidget::write(sink, "UI/Fail_UI.ExportJson", root("fail_root").add(panel), LayoutAction::listJson(popInAndOut("lose_panel")));
}

void DialogLayouts::paused(AssetSink& sink) {
    Widget panel = Widget::group("paused_panel", 360, kPanelY);
    panel.add(board("paused_board", DialogArt::kBoard.height));
    panel.add(title("paused_title", "pause.title", 350));
    // Adds an icon and its slider to the panel, which it captures by reference. The bar is 340
    // wide around x = 40, so it starts at -130, clear of the icon's right edge at -169.
    const auto slider = [&](const std::string& name, const std::string& icon, double y) {
        panel.add(Widget::image(name + "_icon", DialogArt::path(icon), -205, y));
        Widget s("Slider", name);
        s.at(40, y)
            .picture("bar", DialogArt::path("slider_bar.png"))
            .picture("progress", DialogArt::path("slider_fill.png"))
            .picture("thumb", DialogArt::path("slider_thumb.png"));
        s.percent = 84;
        panel.add(s);
    };
    slider("Slider_music", "icon_music.png", 210);
    slider("Slider_sound", "icon_sound.png", 110);
    // The main menu's colour-blind switch, in the icons' column under the sliders.
    panel.add(Widget::checkBox("CheckBox_colour_blind", MenuArt::path("check_colourblind.png"),
                               MenuArt::path("check_colourblind_off.png"), -205, 10));
    // Between the switch (its right edge at -167) and the gear of the
    // controls and settings page (its left edge at 173), which holds the
    // switch too.
    panel.add(label("CheckBox_colour_blind_label", "pause.colour_symbols", 3, 10, 320, 64, 30));
    // The label before it is 320 wide around x = 3, so it ends at 163, 10 short of this picture;
    // its left end keeps the same 10 from the switch. A wider gear means a narrower label.
    panel.add(Widget::button("btn_settings", MenuArt::path("btn_settings.png"), MenuArt::path("btn_settings_down.png"), 215,
                             10));
    panel.add(button("btn_resume", "green", "button.resume", 0, -110));
    Widget bottom = Widget::group("Panel_btn_menu", 0, -240);
    bottom.add(button("btn_restart", "orange", "button.replay", -130, 0));
    bottom.add(button("btn_menu", "blue", "button.map", 130, 0));
    panel.add(bottom);
    LayoutWidget::write(sink, "UI/Paused_UI.ExportJson", root("paused_root").add(panel), LayoutAction::listJson(popInAndOut("paused_panel")));
}

void DialogLayouts::revive(AssetSink& sink) {
    Widget panel = Widget::group("revive_panel", 360, 680);
    panel.add(board("revive_board", DialogArt::kBoard.height));
    panel.add(title("revive_title", "revive.title", 350));
    Widget close("Button", "btn_close");
    close.at(262, 340).picture("normal", DialogArt::path("btn_close.png"));
    // The cross covers x from 218 to 306 and the ribbon reaches 270, so they overlap; the higher
    // order keeps the cross in front.
    close.zOrder = 2;
    panel.add(close);
    panel.add(Widget::image("revive_shots", DialogArt::path("revive_shots.png"), 0, 220));
    // Two lines fit between the bubbles and the button.
    panel.add(label("revive_offer", "revive.offer", 0, 140, kLineWidth, 80, 28));
    // The button's top is at 40 + 48 = 88, leaving 12 under the offer's box, which ends at 140 -
    // 40 = 100.
    Widget buy = button("reborn_btn_buy", "green", "revive.buy", -18, 40);
    buy.fontSize = 28;
    // The title's box runs from 18 to 210. The coin, 72 x 0.6 = 43.2 wide around 234, begins at
    // 212.4, so enlarging the coin means narrowing this box.
    buy.titleIn(18, 19, 192, 58); // clear of the coin at its right end
    Widget coin = Widget::image("reborn_coin", DialogArt::path("coin.png"), 234, 48);
    coin.scale = 0.6;
    buy.add(coin);
    panel.add(buy);
    Widget free = button("btn_free", "orange", "revive.free", 0, -80);
    free.scale = 0.75;
    // The box starts at 104 because the unscaled icon, 72 wide around 62, ends at 98. These are
    // the button's own units; its scale of 0.75 shrinks title and icon with it.
    free.titleIn(104, 19, 126, 58); // right of the video icon
    free.add(Widget::image("free_video", DialogArt::path("icon_video.png"), 62, 48));
    panel.add(free.hidden());
    Widget purse = Widget::group("revive_purse", 0, -200);
    purse.add(Widget::image("revive_purse_coin", DialogArt::path("coin.png"), -90, 0));
    purse.add(Widget::atlas("AtlasLabel_coins", "0", FontArt::kGoalFont, FontArt::kGoalWidth, FontArt::kGoalHeight, 0, 0, 1));
    purse.add(Widget::image("btn_add", HudArt::kDir + std::string("skill_buy.png"), 90, 0).hidden());
    panel.add(purse);
    panel.add(button("btn_coins", "blue", "revive.get_coins", 0, -290));
    LayoutWidget::write(sink, "UI/Revive_UI.ExportJson", root("revive_root").add(panel), LayoutAction::listJson(popInAndOut("revive_panel")));
}

void DialogLayouts::fiveStar(AssetSink& sink) {
    Widget panel = Widget::group("fivestar_panel", 360, 660);
    panel.add(board("fivestar_board", 700));
    panel.add(title("fivestar_title", "rate.title", 310));
    // "rate" and "reborn" fill the same space, with a picture at 170 and lines at 82 and 36. Both
    // are visible as written, so whoever opens the dialog has to hide one.
    Widget rate = Widget::group("rate", 0, 0);
    rate.add(Widget::image("rate_stars", DialogArt::path("rate_stars.png"), 0, 170));
    rate.add(label("rate_line1", "rate.enjoying", 0, 82, kLineWidth, 44, 30));
    rate.add(label("rate_line2", "rate.five_stars", 0, 36, kLineWidth, 44, 30));
    panel.add(rate);
    Widget reborn = Widget::group("reborn", 0, 0);
    reborn.add(Widget::image("reborn_heart", DialogArt::path("heart.png"), 0, 170));
    reborn.add(label("reborn_line1", "rate.for_shots_1", 0, 82, kLineWidth, 44, 30));
    reborn.add(label("reborn_line2", "rate.for_shots_2", 0, 36, kLineWidth, 44, 30));
    panel.add(reborn);
    panel.add(button("btn_rate", "green", "button.rate", 0, -90));
    panel.add(button("btn_close", "blue", "button.later", 0, -210));
    LayoutWidget::write(sink, "UI/FiveStar_UI.ExportJson", root("fivestar_root").add(panel), LayoutAction::listJson(popInAndOut("fivestar_panel")));
}

void DialogLayouts::resume(AssetSink& sink) {
    Widget panel = Widget::group("resume_panel", 360, 660);
    panel.add(board("resume_board", 560));
    panel.add(title("resume_title", "resume.title", 240));
    // The dialog fills in the level's number.
    panel.add(label("resume_line1", "", 0, 120, kLineWidth, 44, 30));
    panel.add(label("resume_line2", "resume.question", 0, 76, kLineWidth, 44, 30));
    // The buttons are 120 apart and 96 high, which leaves 24 between them.
    panel.add(button("btn_resume_level", "green", "resume.play_on", 0, -50));
    panel.add(button("btn_drop_level", "blue", "resume.not_now", 0, -170));
    LayoutWidget::write(sink, "UI/Resume_UI.ExportJson", root("resume_root").add(panel),
                        LayoutAction::listJson(popInAndOut("resume_panel")));
}

void DialogLayouts::guide(AssetSink& sink) {
    const std::string dir = DialogArt::kGuideDir;
    // Unlike the dialogs there is no centred panel group here: the children of these full-screen
    // panels are placed in screen coordinates, such as x = 360 for the middle.
    Widget top("Panel", "guid_pannal_root");
    top.sized(720, 1280);
    top.touchEnabled = true;
    Widget main("Panel", "guid_main_pannel");
    main.sized(720, 1280);
    main.touchEnabled = true;
    main.backgroundColor = std::vector<int>{0, 0, 0, 90};
    main.add(Widget::image("guid_main_pannel_pic", dir + "guide_board.png", 360, 470));
    // All pages lie on the same spot and start hidden, so one can be shown at a time. The topic
    // names both the widget and its file: a new entry in kTopics needs a picture
    // "guide_<topic>.png".
    for (const char* page : GuidePageArt::kTopics) {
        main.add(Widget::image(std::string("guid_page_") + page, dir + "guide_" + page + ".png", 360, 480).hidden());
    }
    // The board's header, and its cream face under the page picture.
    main.add(label("guid_title", "tutorial.title", 360, 652, 560, 56, 34, kWhite));
    // The box spans 280 to 376. It fits between the page picture, whose 200 height around 480 ends
    // at 380, and the lower edge of the cream face at 278.
    main.add(label("guid_notice", "", 360, 328, 560, 96, 28));
    Widget skip = Widget::image("guid_skip_pic", dir + "guide_skip.png", 520, 190);
    // It is a plain image, not a button, so it has to be made touchable explicitly and has no
    // pressed picture.
    skip.touchEnabled = true;
    skip.add(label("guid_skip_text", "button.next", DialogArt::kSkip.width / 2.0, DialogArt::kSkip.height / 2.0 + 3,
                   DialogArt::kSkip.width - 50, DialogArt::kSkip.height - 24, 32, kWhite));
    main.add(skip);
    main.add(Widget::image("guid_finger_flag", dir + "guide_flag.png", 360, 160));
    top.add(main);

    LayoutAction add("Add", "easeOut");
    // Tracks give absolute positions, so the flag's keys must start from the place the widget was
    // given, (360, 160). It rises 20 and returns by frame 40. The scaling affects the board
    // picture alone, because title, pages and notice are its siblings, not its children.
    add.track("guid_main_pannel_pic", {Key(0).scaled(0.5).alpha(0), Key(16).scaled(1).alpha(255)})
        .track("guid_finger_flag", {Key(0).at(360, 160), Key(20).at(360, 180), Key(40).at(360, 160)});
    LayoutAction remove("Remove", "easeIn");
    remove.track("guid_main_pannel_pic", {Key(0).scaled(1).alpha(255), Key(12).scaled(0.5).alpha(0)});
    LayoutWidget::write(sink, "UI/guidUi_1.json", top, LayoutAction::listJson({add, remove}));
}

void DialogLayouts::controls(AssetSink& sink) {
    // A tall board with its title; the page builds its rows in
    // "controls_rows", a point at the panel's centre.
    Widget panel = Widget::group("controls_panel", 360, 640);
    panel.add(board("controls_board", 1090));
    panel.add(title("controls_title", "controls.title", 480));
    // A button on a key cap instead of a pill, with no disabled picture. At 152 wide, tabs 100 to
    // either side of the centre leave 48 between them.
    const auto tab = [](const std::string& name, const std::string& textId, double x) {
        Widget w("Button", name);
        w.at(x, 385)
            .picture("normal", DialogArt::key("key", "blue"))
            .picture("pressed", DialogArt::key("key", "blue", true));
        w.textId = textId;
        w.font = kFont;
        w.fontSize = 26;
        w.textColor = kWhite;
        return w;
    };
    panel.add(tab("btn_tab_keys", "controls.tab_keys", -100));
    panel.add(tab("btn_tab_settings", "controls.tab_settings", 100));
    panel.add(Widget::group("controls_rows", 0, 0));
    // The box covers -397 to -333, just above the buttons, whose tops are at -455 + 48 = -407.
    // Rows built into "controls_rows" have to end above -333 to stay clear of it.
    panel.add(label("controls_message", "", 0, -365, 560, 64, 26));
    panel.add(button("btn_controls_reset", "orange", "controls.reset_keys", -140, -455));
    panel.add(button("btn_controls_close", "green", "button.done", 140, -455));
    LayoutWidget::write(sink, "UI/Controls_UI.ExportJson", root("controls_root").add(panel),
                        LayoutAction::listJson(popInAndOut("controls_panel")));
}

} // namespace assetgen
