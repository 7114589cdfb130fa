#pragma once
#include "tools/assetgen/AssetSink.h"
#include "tools/assetgen/Lettering.h"
#include <string>

namespace assetgen {

// The character maps of the HUD's number labels: equal cells left to right,
// the first cell '0'. Light fills with dark rims, so a label tinted by the
// game still reads on the board.
class FontArt {
public:
    static constexpr const char* kGoalFont = "UI/UI/font/font_goal_num.png";
    static constexpr int kGoalWidth = 26, kGoalHeight = 36;
    static constexpr const char* kBadgeFont = "UI/UI/font/font_badge_num.png";
    static constexpr int kBadgeWidth = 18, kBadgeHeight = 24;
    static constexpr const char* kScoreBigFont = "UI/UI/font/font_score_big.png";
    static constexpr int kScoreBigWidth = 32, kScoreBigHeight = 44;

    static void generate(AssetSink& sink);

    // One cell per character of `glyphs`, each drawn as that glyph.
    static void charMap(AssetSink& sink, const std::string& path, int cellWidth, int cellHeight, const std::string& glyphs,
                        const LetterStyle& style);
    // A style whose pen and rim scale with the cell height.
    static LetterStyle styleFor(int cellHeight, const Rgb& top, const Rgb& bottom, const Rgb& rim, double slant = 0);
};

} // namespace assetgen
