/*
 * Draws labels whose characters are equal cells cut from one picture, then probes pixels to see
 * which cell landed where. Every test uses a digit sheet written at run time in which each cell
 * has a different colour, so one probe identifies the character drawn. Characters without a cell,
 * and a picture that does not exist, must leave the black background visible.
 */
#include "engine/scene/LabelAtlas.h"
#include "RenderFixture.h"

namespace rendertest {
namespace {

// Eight 10 x 10 cells, four to a row, each its own colour: '0' .. '7'.
const Color4B kCellColors[8] = {kRed,
                                kGreen,
                                kBlue,
                                kWhite,
                                {255, 255, 0, 255},
                                {0, 255, 255, 255},
                                {255, 0, 255, 255},
                                {128, 128, 128, 255}};

class LabelAtlasTest : public RenderFixture {
protected:
    std::string digits() {
        std::vector<Fill> fills;
        // Cells fill row by row: i = 6 gives column 2 and row 1, so its corner is at (20, 10).
        for (int i = 0; i < 8; ++i) fills.push_back({i % 4 * 10, i / 4 * 10, 10, 10, kCellColors[i]});
        return writePicture("digits.png", 40, 20, fills);
    }

    // Label at (100, 100) scaled by 4: glyph i is centred at (120 + 40 i, 120).
    LabelAtlas* placed(LabelAtlas* label) {
        label->setPosition(100, 100);
        label->setScale(4.f);
        return label;
    }
};

TEST_F(LabelAtlasTest, EachCharacterDrawsItsCell) {
    LabelAtlas* label = placed(LabelAtlas::create("07", digits(), 10, 10, '0'));
    ASSERT_NE(label, nullptr);
    // Two cells of 10 x 10, measured before scaling: the factor 4 set by placed does not enter the
    // content size.
    EXPECT_EQ(label->getContentSize(), Size(20, 10));
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0, 0));
    drawFrame(label);
    EXPECT_TRUE(colorNear(probe(120, 120), kCellColors[0]));
    EXPECT_TRUE(colorNear(probe(160, 120), kCellColors[7]));
    // A third character would be centred here, so black shows that nothing follows the text.
    EXPECT_TRUE(colorNear(probe(200, 120), kBlack));
}

TEST_F(LabelAtlasTest, CharacterOutsideTheMapLeavesAGapLoggedOnce) {
    LabelAtlas* label = placed(LabelAtlas::create("0", digits(), 10, 10, '0'));
    // ':' lies 10 codes after '0' and the sheet has only 8 cells. It still takes up a cell's
    // width, so '5' is drawn in the third place.
    label->setString("3:5");
    EXPECT_EQ(label->getString(), "3:5");
    EXPECT_EQ(label->getContentSize(), Size(30, 10));
    // Setting the same text again must not produce a second warning.
    label->setString("3:5");
    drawFrame(label);
    EXPECT_TRUE(colorNear(probe(120, 120), kCellColors[3]));
    EXPECT_TRUE(colorNear(probe(160, 120), kBlack));
    EXPECT_TRUE(colorNear(probe(200, 120), kCellColors[5]));
    EXPECT_EQ(warningsMentioning("digits.png"), 1);
}

TEST_F(LabelAtlasTest, ASpaceOutsideTheMapIsABlankCellWithoutAWarning) {
    // A space comes before '0' in the character codes, so it has no cell either, but it counts as
    // an intended blank.
    LabelAtlas* label = placed(LabelAtlas::create("0 7", digits(), 10, 10, '0'));
    EXPECT_EQ(label->getContentSize(), Size(30, 10));
    drawFrame(label);
    EXPECT_TRUE(colorNear(probe(160, 120), kBlack));
    EXPECT_TRUE(colorNear(probe(200, 120), kCellColors[7]));
    EXPECT_EQ(warningsMentioning("digits.png"), 0);
}

TEST_F(LabelAtlasTest, TintAndMissingMap) {
    LabelAtlas* tinted = placed(LabelAtlas::create("3", digits(), 10, 10, '0'));
    // Cell 3 is white, so multiplying it by the tint gives the tint itself.
    tinted->setColor(Color3B(0, 255, 0));
    drawFrame(tinted);
    EXPECT_TRUE(colorNear(probe(120, 120), kGreen));

    LabelAtlas* blank = LabelAtlas::create("12", "nowhere.png", 10, 10, '0');
    ASSERT_NE(blank, nullptr);
    // The size follows from the text and the cell size, so it is right even without a picture.
    EXPECT_EQ(blank->getContentSize(), Size(20, 10));
    drawFrame(placed(blank));
    EXPECT_TRUE(colorNear(probe(120, 120), kBlack));
}

} // namespace
} // namespace rendertest
