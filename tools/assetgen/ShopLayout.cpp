/*
 * Builds two dialogs, the shop and the free-coins offer, as widget trees and writes them with
 * their panel actions. In both, a 720 x 1280 root holds one centred panel, and the panel's pieces
 * are placed from its bottom-left corner with y upwards, using the ShopArtwork sizes the pictures
 * are drawn at. Pieces are filled in first, then added to the panel, the panel to the root, and
 * the root is written last.
 */
#include "tools/assetgen/ShopLayout.h"
#include "tools/assetgen/ItemIconArt.h"
#include "tools/assetgen/LayoutWidget.h"
#include "tools/assetgen/ShopArtwork.h"
#include <string>

namespace assetgen {

namespace {

constexpr const char* kFont = "fonts/DejaVuSans-Bold.ttf";

std::string shop(const char* name) { return ShopArtwork::path(name); }

LayoutWidget button(const std::string& name, const char* picture, double x, double y) {
    // Two pictures from one stem: "buy" gives buy.png and buy_down.png. A disabled picture is left
    // to the callers, since the close button is given none.
    const std::string base = picture;
    return LayoutWidget::button(name, shop((base + ".png").c_str()), shop((base + "_down.png").c_str()), x, y);
}

LayoutWidget withTitle(LayoutWidget widget, const std::string& textId, int fontSize) {
    // Works on its own copy, so the result has to be used; the widget passed in stays as it was.
    widget.textId = textId;
    widget.font = kFont;
    widget.fontSize = fontSize;
    widget.textColor = std::vector<int>{255, 255, 255};
    return widget;
}

LayoutWidget closeButton(const std::string& name, double x, double y) { return button(name, "close", x, y); }

// The panel pops in from small and shrinks away; the rest of the screen is
// the dialog's own dark backdrop.
std::string panelActions(const std::string& panel) {
    // Add runs 16 frames at 60 a second, about 0.27 s, passing 1.06 at frame 10 before it settles;
    // Remove runs 10. The panel name is pasted in unescaped and must match the widget's, or the
    // tracks name nothing in the tree.
    return "[\n    { \"name\": \"Add\", \"fps\": 60, \"tracks\": { \"" + panel +
           "\": [\n"
           "      { \"frame\": 0, \"scale\": 0.3, \"opacity\": 0, \"easing\": \"easeOut\" },\n"
           "      { \"frame\": 10, \"scale\": 1.06, \"opacity\": 255, \"easing\": \"easeInOut\" },\n"
           "      { \"frame\": 16, \"scale\": 1, \"opacity\": 255 } ] } },\n"
           "    { \"name\": \"Remove\", \"fps\": 60, \"tracks\": { \"" + panel +
           "\": [\n"
           "      { \"frame\": 0, \"scale\": 1, \"opacity\": 255, \"easing\": \"easeIn\" },\n"
           "      { \"frame\": 10, \"scale\": 0.3, \"opacity\": 0 } ] } }\n  ]";
}

LayoutWidget centredPanel(const std::string& name, const char* picture, ShopArtwork::Size size) {
    LayoutWidget panel("Panel", name);
    panel.at(360, 640).sized(size.width, size.height).picture("background", shop(picture));
    panel.anchor = {0.5, 0.5};
    return panel;
}

// One purchase option: its card with the picture and count, the buy button
// with the price. Names by option: 1, 3, 9 as the game knows them.
LayoutWidget optionCard(int option, const char* suffix, const char* pictureName, double x, double y) {
    // The option's number and its suffix differ: option 2 comes with suffix "3", which gives
    // item_card_2 but Label_count_3, btn_buy_3 and AtlasLabel_3.
    const std::string n = std::to_string(option);
    const ShopArtwork::Size card = ShopArtwork::kCard;
    LayoutWidget cardImage = LayoutWidget::image("item_card_" + n, shop("card.png"), x, y);
    LayoutWidget picture = LayoutWidget::image(pictureName, "UI/UI/item/item_zhadan.png", card.width / 2.0, 205);
    cardImage.add(picture);
    LayoutWidget count = LayoutWidget::label(std::string("Label_count_") + suffix, "", 32, card.width / 2.0, 118);
    count.text = "x1"; // the shop's count of the option, "x3"
    // 150 wide on the 184 card, 17 free on either side.
    count.sized(card.width - 34, 44);
    count.color = std::vector<int>{255, 236, 150};
    cardImage.add(count);
    LayoutWidget buy = button(std::string("btn_buy_") + suffix, "buy", card.width / 2.0, 50);
    buy.picture("disabled", shop("buy_off.png"));
    const ShopArtwork::Size b = ShopArtwork::kBuyButton;
    // Centred at (98, 32) on the 160 x 66 button, right of the middle by 18.
    buy.add(LayoutWidget::atlas(std::string("AtlasLabel_") + suffix, "90", ShopArtwork::kPriceFont, ShopArtwork::kPriceWidth,
                                ShopArtwork::kPriceHeight, b.width / 2.0 + 18, b.height / 2.0 - 1, 1));
    cardImage.add(buy);
    return cardImage;
}

void shopLayout(AssetSink& sink) {
    const ShopArtwork::Size size = ShopArtwork::kShopPanel;
    LayoutWidget root("Panel", "prop_root");
    root.sized(720, 1280);
    LayoutWidget panel = centredPanel("prop_panel", "shop_panel.png", size);
    const double titleY = size.height - 8 - 55;
    // Clear of the close button in the header's corner.
    panel.add(LayoutWidget::label("item_title", "shop.title", 42, size.width / 2.0, titleY).sized(440, 64));
    // Centred at (594, 754) and 84 wide, it starts at x 552; the title's box, 440 wide about 320,
    // ends at 540.
    panel.add(closeButton("item_btn_close", size.width - 46, size.height - 46));

    LayoutWidget text = LayoutWidget::label("item_text", "", 26, size.width / 2.0, size.height - 195);
    text.sized(560, 110);
    panel.add(text);

    const ShopArtwork::Size purse = ShopArtwork::kPurse;
    const double purseY = size.height - 330;
    LayoutWidget purseImage = LayoutWidget::image("coins_purse", shop("purse.png"), 190, purseY);
    purseImage.add(LayoutWidget::image("coins_purse_coin", shop("coin_small.png"), 34, purse.height / 2.0));
    purseImage.add(LayoutWidget::atlas("AtlasLabel_coins", "0", ShopArtwork::kPriceFont, ShopArtwork::kPriceWidth,
                                       ShopArtwork::kPriceHeight, purse.width / 2.0 + 16, purse.height / 2.0, 1));
    panel.add(purseImage);
    LayoutWidget coins = withTitle(button("btn_coins", "coins", 470, purseY), "shop.free", 26);
    // The title's box runs from x 56 to 202 on the 220 wide button, with 14 free above and below.
    coins.titleIn(56, 14, 146, 44); // right of the video icon
    coins.picture("disabled", shop("coins_off.png"));
    const ShopArtwork::Size c = ShopArtwork::kCoinsButton;
    // The 40 x 40 mark is centred at (206, 62), so it sticks out 6 past the button's right edge
    // and 10 past its top.
    LayoutWidget add = LayoutWidget::image("btn_add", shop("add.png"), c.width - 14, c.height - 10);
    coins.add(add);
    panel.add(coins);

    const double cardY = 205;
    // Cards 184 wide at 112, 320 and 528 leave 20 at the panel's sides and 24 between them.
    panel.add(optionCard(1, "1", "item_a", 112, cardY));
    panel.add(optionCard(2, "3", "item_b", size.width / 2.0, cardY));
    panel.add(optionCard(3, "9", "item_c", size.width - 112, cardY));
    root.add(panel);
    LayoutWidget::write(sink, ShopLayout::kShopPath, root, panelActions("prop_panel"));
}

void offerLayout(AssetSink& sink) {
    const ShopArtwork::Size size = ShopArtwork::kOfferPanel;
    LayoutWidget root("Panel", "video_root");
    root.sized(720, 1280);
    LayoutWidget panel = centredPanel("video_panel", "offer_panel.png", size);
    // The narrower panel needs a narrower title: 400 about 290 ends at 490, and the close button
    // starts at 492.
    panel.add(LayoutWidget::label("video_title", "offer.title", 42, size.width / 2.0, size.height - 8 - 55).sized(400, 64));
    panel.add(closeButton("btn_close", size.width - 46, size.height - 46));
    LayoutWidget text =
        LayoutWidget::label("video_text", "offer.text", 26,
                            size.width / 2.0, 405);
    text.sized(500, 90);
    panel.add(text);
    LayoutWidget free = withTitle(button("btn_free", "video", size.width / 2.0, 265), "offer.watch_video", 30);
    free.titleIn(100, 22, 310, 68); // right of the play icon
    free.picture("disabled", shop("video_off.png"));
    panel.add(free);
    // At 112 high, the buttons about 265 and 125 cover y 209 to 321 and 69 to 181, 28 apart.
    LayoutWidget offer = withTitle(button("btn_offer", "offer", size.width / 2.0, 125), "offer.offers", 32);
    offer.titleIn(100, 22, 310, 68); // right of the gift icon
    offer.picture("disabled", shop("offer_off.png"));
    panel.add(offer);
    root.add(panel);
    LayoutWidget::write(sink, ShopLayout::kOfferPath, root, panelActions("video_panel"));
}

} // namespace

void ShopLayout::generate(AssetSink& sink) {
    shopLayout(sink);
    offerLayout(sink);
}

} // namespace assetgen
