/*
 * Checks the shapes that tell bubble colours apart, read as text labels from the pictures that
 * carry them. The switch is reached by three routes: ColourSymbols directly on an open level, the
 * saved user setting before a level opens, and a tap on the pause dialog's box. All of them meet
 * in one stored flag, and the marks on the board have to follow it. The last test looks at the
 * table of shapes without any scene.
 */
#include "LevelSceneFixture.h"

#include <map>
#include <set>

#include "board/ColourSymbols.h"
#include "engine/animation/Armature.h"
#include "engine/scene/LabelTTF.h"
#include "engine/ui/CheckBox.h"
#include "play/HudWidgets.h"
#include "play/LevelDialogs.h"
#include "play/dialogs/VorodLullGame.h"

namespace {

class ColourBlindMode : public LevelSceneFixture {
protected:
    // The shape drawn on a picture, or empty.
    static std::string shapeOn(const engine::Node* picture) {
        if (!picture) return {};
        // A missing child and a child that is no label both end as null here, so either one reads
        // as unmarked.
        const auto* label = dynamic_cast<const engine::LabelTTF*>(picture->getChildByTag(ColourSymbols::kSymbolTag));
        return label ? label->getString() : std::string();
    }
    // A bubble without a picture counts as unmarked, so a total equal to the number of bubbles
    // means that each one has a shape.
    static int markedBubbles(const VorodMapLayer* board) {
        int marked = 0;
        for (Bubbles* bubble : gridBubbles(board)) marked += shapeOn(bubble->getArmature()).empty() ? 0 : 1;
        return marked;
    }
    // The default is false, so a flag that was never saved reads as off.
    static bool stored() { return engine::SettingsStore::getInstance().getBoolForKey("COLOUR_BLIND_MODE", false); }
    // A finger down and up on the middle of a widget, delivered by the next frame.
    static void tap(const engine::Widget* widget) {
        const engine::Size box = widget->getContentSize();
        // The middle is worked out in the widget's own coordinates, for example (20, 15) in a box
        // of 40 by 30, and then converted, as touches are queued in world coordinates.
        const engine::Vec2 centre = widget->convertToWorldSpace(engine::Vec2(box.width * 0.5f, box.height * 0.5f));
        engine::Director& director = engine::Director::getInstance();
        director.queueTouch(engine::TouchPhase::Began, 0, centre);
        runFrames(1);
        director.queueTouch(engine::TouchPhase::Ended, 0, centre);
        runFrames(1);
    }
};

TEST_F(ColourBlindMode, IsOffUntilSwitchedOnAndThenMarksEveryColourWithItsOwnShape) {
    DizurevevLayer* level = openHudOf(1);
    ASSERT_NE(level, nullptr);
    VorodMapLayer* board = level->getMapLayer();
    // Until the opening scroll has dealt the launcher.
    for (int i = 0; i < 600 && !board->getLauncher().getShooterBubble(); ++i) engine::Director::getInstance().mainLoop(kFrame);
    EXPECT_FALSE(engine::SettingsStore::getInstance().getBoolForKey("COLOUR_BLIND_MODE", false));
    for (Bubbles* bubble : gridBubbles(board)) EXPECT_EQ(shapeOn(bubble->getArmature()), "");

    // The level is already open, so this must mark existing bubbles as well as save the flag.
    ColourSymbols::setEnabled(true);
    EXPECT_TRUE(engine::SettingsStore::getInstance().getBoolForKey("COLOUR_BLIND_MODE", false));
    // Collects the shapes seen for each bubble key. A key with two entries would mean that bubbles
    // of one colour are marked differently.
    std::map<std::string, std::set<std::string>> shapesByKey;
    for (Bubbles* bubble : gridBubbles(board)) {
        if (bubble->getArmature()) shapesByKey[bubble->getKey()].insert(shapeOn(bubble->getArmature()));
    }
    std::set<std::string> shapes;
    for (const auto& [key, found] : shapesByKey) {
        ASSERT_EQ(found.size(), 1u) << key << " carries more than one shape";
        EXPECT_NE(*found.begin(), "") << key;
        shapes.insert(*found.begin());
    }
    // Each key has exactly one shape by now, so equal counts prove that none is shared: four keys
    // with only three shapes would fail.
    EXPECT_EQ(shapes.size(), shapesByKey.size()) << "two colours share a shape";
    EXPECT_GE(shapes.size(), 3u);
    ASSERT_NE(board->getLauncher().getShooterBubble(), nullptr);
    // The bubble in the launcher must carry the same shape as board bubbles of its key, not just
    // any shape.
    EXPECT_EQ(shapeOn(board->getLauncher().getShooterBubble()->getArmature()), *shapesByKey[board->getLauncher().getShooterBubble()->getKey()].begin());
    // Level 1 asks for red bubbles: the goal icon carries red's shape.
    EXPECT_EQ(shapeOn(level->getHud().getHudWidgets().goalIcon), *shapesByKey["red"].begin());

    ColourSymbols::setEnabled(false);
    for (Bubbles* bubble : gridBubbles(board)) EXPECT_EQ(shapeOn(bubble->getArmature()), "");
    EXPECT_EQ(shapeOn(level->getHud().getHudWidgets().goalIcon), "");
}

TEST_F(ColourBlindMode, ASavedSwitchMarksTheBubblesOfTheNextLevelFromTheStart) {
    // Saved before the level is opened, and nothing switches the shapes on afterwards, so the
    // marks must come from building the level.
    UserData::sharedUserData()->SetColourBlindMode(true);
    DizurevevLayer* level = openHudOf(1);
    ASSERT_NE(level, nullptr);
    int marked = 0;
    for (Bubbles* bubble : gridBubbles(level->getMapLayer())) marked += shapeOn(bubble->getArmature()).empty() ? 0 : 1;
    EXPECT_GT(marked, 0);
}

TEST_F(ColourBlindMode, ThePauseDialogsBoxSwitchesTheShapesAndLeavesTheDialogOpen) {
    DizurevevLayer* level = openHudOf(1);
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(runUntilReady(level, 30.f));
    // Level 1's tutorial holds the pause button until it has ended.
    UserData::sharedUserData()->setIsYingdaoEnd(true);
    VorodMapLayer* board = level->getMapLayer();
    level->getDialogs().pauseButtonPressed();
    auto* pause = dynamic_cast<VorodLullGame*>(level->getDialogs().getPauseDialog());
    ASSERT_NE(pause, nullptr);
    auto* box = dynamic_cast<engine::CheckBox*>(pause->widget("CheckBox_colour_blind"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getTag(), 2026);
    // As on the main menu, the bar is over the box while the shapes are off.
    EXPECT_TRUE(box->isSelected());
    EXPECT_EQ(markedBubbles(board), 0);

    // The dialog's buttons are not enabled yet, so this tap must change neither the flag nor the
    // box.
    tap(box);
    EXPECT_FALSE(stored()) << "tapped before Add ended";
    EXPECT_TRUE(box->isSelected());
    ASSERT_TRUE(runSecondsUntil([pause] { return pause->areButtonsEnabled(); }, 2.f));

    const std::size_t bubbles = gridBubbles(board).size();
    // With an empty board the comparison of marked bubbles below would hold as 0 = 0 and prove
    // nothing.
    ASSERT_GT(bubbles, 0u);
    tap(box);
    EXPECT_TRUE(stored());
    // The box runs opposite to the flag: turning the shapes on clears its selection.
    EXPECT_FALSE(box->isSelected());
    EXPECT_EQ(markedBubbles(board), static_cast<int>(bubbles));
    // The same dialog, still unanswered, shows that the box does not close it as a button would.
    EXPECT_EQ(level->getDialogs().getPauseDialog(), pause);
    EXPECT_FALSE(pause->isAnswered());

    tap(box);
    EXPECT_FALSE(stored());
    EXPECT_TRUE(box->isSelected());
    EXPECT_EQ(markedBubbles(board), 0);
    EXPECT_EQ(level->getDialogs().getPauseDialog(), pause);

    // The other buttons still answer after the box.
    pause->onButton(pause->widget("btn_menu"), engine::TouchEventType::Began);
    // The answer takes a press and a release. The dialog is read once more afterwards, so it has
    // to outlive its own answer even though the level no longer refers to it.
    pause->onButton(pause->widget("btn_menu"), engine::TouchEventType::Ended);
    EXPECT_TRUE(pause->isAnswered());
    EXPECT_EQ(level->getDialogs().getPauseDialog(), nullptr);
}

TEST(ColourSymbolsTable, GivesSixDifferentShapesAndNoneOutsideTheColours) {
    std::set<std::string> shapes;
    for (int colour = 1; colour <= 6; ++colour) {
        // Must come first, since building a std::string from a null pointer is undefined.
        ASSERT_NE(ColourSymbols::symbolOf(colour), nullptr);
        shapes.insert(ColourSymbols::symbolOf(colour));
    }
    EXPECT_EQ(shapes.size(), 6u);
    // 0 and 7 are the nearest values on either side of the valid range 1 to 6.
    EXPECT_EQ(ColourSymbols::symbolOf(0), nullptr);
    EXPECT_EQ(ColourSymbols::symbolOf(7), nullptr);
}

} // namespace
