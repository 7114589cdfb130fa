/*
 * Checks that the colour-blind switch puts a shape on the bubbles, the launcher and the goal icon,
 * and takes it off again. The shape is read from the scene itself, as a tagged text label under
 * the picture, so the tests see what is attached and not just the setting. One test flips the
 * switch on an open level, one saves it before the level opens, and one checks the symbol table
 * without a level.
 */
#include "LevelSceneFixture.h"

#include <map>
#include <set>

#include "board/ColourSymbols.h"
#include "engine/animation/Armature.h"
#include "engine/scene/LabelTTF.h"
#include "play/HudWidgets.h"

namespace {

class ColourBlindMode : public LevelSceneFixture {
protected:
    // The shape drawn on a picture, or empty.
    static std::string shapeOn(const engine::Node* picture) {
        // A missing picture, a missing child and a child that is not a label all end in an empty
        // string, since dynamic_cast of null gives null.
        if (!picture) return {};
        const auto* label = dynamic_cast<const engine::LabelTTF*>(picture->getChildByTag(ColourSymbols::kSymbolTag));
        return label ? label->getString() : std::string();
    }
};

TEST_F(ColourBlindMode, IsOffUntilSwitchedOnAndThenMarksEveryColourWithItsOwnShape) {
    DizurevevLayer* level = openHudOf(1);
    ASSERT_NE(level, nullptr);
    VorodMapLayer* board = level->getMapLayer();
    // Until the opening scroll has dealt the launcher.
    for (int i = 0; i < 600 && !board->getShooterBubble(); ++i) engine::Director::getInstance().mainLoop(kFrame);
    EXPECT_FALSE(engine::SettingsStore::getInstance().getBoolForKey("COLOUR_BLIND_MODE", false));
    for (Bubbles* bubble : gridBubbles(board)) EXPECT_EQ(shapeOn(bubble->getArmature()), "");

    ColourSymbols::setEnabled(true);
    EXPECT_TRUE(engine::SettingsStore::getInstance().getBoolForKey("COLOUR_BLIND_MODE", false));
    // A set keeps equal shapes once, so a size of 1 means that all bubbles of a key agree. One
    // unmarked bubble among marked ones would add an empty string and make it 2.
    std::map<std::string, std::set<std::string>> shapesByKey;
    for (Bubbles* bubble : gridBubbles(board)) {
        // A bubble without an armature is left out, as shapeOn would return an empty string for it
        // and spoil its key's set.
        if (bubble->getArmature()) shapesByKey[bubble->getKey()].insert(shapeOn(bubble->getArmature()));
    }
    std::set<std::string> shapes;
    for (const auto& [key, found] : shapesByKey) {
        ASSERT_EQ(found.size(), 1u) << key << " carries more than one shape";
        EXPECT_NE(*found.begin(), "") << key;
        shapes.insert(*found.begin());
    }
    EXPECT_EQ(shapes.size(), shapesByKey.size()) << "two colours share a shape";
    EXPECT_GE(shapes.size(), 3u);
    ASSERT_NE(board->getShooterBubble(), nullptr);
    // Relies on the launcher's colour also being on the grid, because the shapes were collected
    // there.
    EXPECT_EQ(shapeOn(board->getShooterBubble()->getArmature()), *shapesByKey[board->getShooterBubble()->getKey()].begin());
    // Level 1 asks for red bubbles: the goal icon carries red's shape.
    EXPECT_EQ(shapeOn(level->getHudWidgets().goalIcon), *shapesByKey["red"].begin());

    ColourSymbols::setEnabled(false);
    for (Bubbles* bubble : gridBubbles(board)) EXPECT_EQ(shapeOn(bubble->getArmature()), "");
    EXPECT_EQ(shapeOn(level->getHudWidgets().goalIcon), "");
}

// The test does not call setEnabled, so the marks have to follow from the value saved before the
// level opens.
TEST_F(ColourBlindMode, ASavedSwitchMarksTheBubblesOfTheNextLevelFromTheStart) {
    UserData::sharedUserData()->SetColourBlindMode(true);
    DizurevevLayer* level = openHudOf(1);
    ASSERT_NE(level, nullptr);
    int marked = 0;
    for (Bubbles* bubble : gridBubbles(level->getMapLayer())) marked += shapeOn(bubble->getArmature()).empty() ? 0 : 1;
    EXPECT_GT(marked, 0);
}

TEST(ColourSymbolsTable, GivesSixDifferentShapesAndNoneOutsideTheColours) {
    std::set<std::string> shapes;
    for (int colour = 1; colour <= 6; ++colour) {
        // Must come before the insert: building a std::string from null is undefined. Colours run
        // from 1 to 6, and the numbers on either side, 0 and 7, give null.
        ASSERT_NE(ColourSymbols::symbolOf(colour), nullptr);
        shapes.insert(ColourSymbols::symbolOf(colour));
    }
    EXPECT_EQ(shapes.size(), 6u);
    EXPECT_EQ(ColourSymbols::symbolOf(0), nullptr);
    EXPECT_EQ(ColourSymbols::symbolOf(7), nullptr);
}

} // namespace
