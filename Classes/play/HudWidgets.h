#pragma once
#include <array>
#include <string>

namespace engine {
class UILayer;
class Widget;
} // namespace engine

// The named widgets of the level screen's layout ("UI/Game_UI.ExportJson"),
// looked up once when the HUD is built. A widget the layout lacks is logged
// once and stays null; everything that uses these skips a null widget, so a
// partial layout still gives a playable level.
struct HudWidgets {
    static constexpr int kSlots = 3;
    // Tags the game's code gives the HUD buttons; the button callbacks tell
    // them apart by these.
    static constexpr int kPauseTag = 2061;
    static constexpr std::array<int, kSlots> kBuyTags{2062, 2063, 2064};
    static constexpr std::array<int, kSlots> kSkillTags{2067, 2068, 2069};

    // Finds every widget in the layer's trees and tags the buttons.
    static HudWidgets find(engine::UILayer* ui);

    // Text of a Label, AtlasLabel or Button title; other widgets (and null)
    // are left alone.
    static void setText(engine::Widget* widget, const std::string& text);
    // The layout is drawn for a 1280-unit screen. On a taller one the
    // children of the root in its upper half (the top panel and whatever
    // stands beside it) move up with the top edge, so the panel stays where
    // the board expects it: right under the top of the screen.
    static void pinUpperHalfToTop(engine::Widget* root, float visibleHeight);

    engine::Widget* root = nullptr;
    engine::Widget* topPanel = nullptr;   // "main_goal"
    engine::Widget* progressBar = nullptr;
    std::array<engine::Widget*, kSlots> starHosts{};  // "main_starN_1"
    std::array<engine::Widget*, kSlots> starMarks{};  // "main_starN_2", hidden
    engine::Widget* goalIcon = nullptr;
    engine::Widget* goalCounter = nullptr; // "AtlasLabel_num"
    engine::Widget* score = nullptr;
    std::array<engine::Widget*, kSlots> skillIcons{};
    std::array<engine::Widget*, kSlots> skillBadges{};
    std::array<engine::Widget*, kSlots> skillNumbers{};
    std::array<engine::Widget*, kSlots> buyButtons{};
    engine::Widget* pauseButton = nullptr;
    engine::Widget* add5Price = nullptr;  // "add5_cornnumber"
    engine::Widget* levelCaption = nullptr;
    // Looked up with the star positions; the layout keeps it as a marker.
    engine::Widget* starMarker = nullptr; // "Image_40"
};
