/*
 * Checks the dotted aim guide: which of its dots are visible, where they are drawn and which
 * picture they use. A test builds a board, points the guide from slot 1 and calls its per-frame
 * step by hand, so no frame loop runs and the dots' movement is exact. Dots are 50 pixels apart
 * and creep forward 2 pixels a step, which the expected positions are worked out from. Tests with
 * several cases build and tear down a board for each, because makeBoard is an ordinary helper and
 * not part of SetUp.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "board/Bubbles.h"
#include "board/VorodMapLayer.h"
#include "content/LevelPapasData.h"
#include "board/spotContainer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "play/DizurevevLayer.h"
#include "play/DizurevevScene.h"
#include "support/DropDataHolders.h"

namespace {

BUBBLE_DATA bubbleData(const std::string& key, int kind = BubbleKind::Ordinary) {
    BUBBLE_DATA data;
    data.key = key;
    data.animationName = "bubble_" + key;
    data.animationMode = "0";
    data.kind = kind;
    return data;
}

// Both ends are included, and a last value below the first gives an empty list.
std::vector<int> range(int first, int last) {
    std::vector<int> out;
    for (int k = first; k <= last; ++k) out.push_back(k);
    return out;
}

// An empty board with its aim guide on a 720-wide screen of the given
// height; outside a level (no HUD panel) unless asked. The launcher's slot 1
// is at (365, 460).
class SpotContainerTest : public ::testing::Test {
protected:
    // The screen size has to be set before the board is created, since the slot position and the
    // line's top limit depend on it. The assertions return only from this helper, so a test goes
    // on after a failure here.
    void makeBoard(float screenHeight = 1280.f, bool insideLevel = false) {
        engine::Director& director = engine::Director::getInstance();
        director.reset();
        director.setFrameSize(engine::Size(720.f, screenHeight));
        director.setDesignResolutionSize(720.f, screenHeight, engine::ResolutionPolicy::FixedWidth);
        engine::FileUtils::getInstance().setResourceRoot(VOROD_SOURCE_DIR "/Resources");
        if (insideLevel) {
            // The level screen's own board keeps level 1's bubbles; the guide
            // under test sits on a second, empty board that reaches the same
            // HUD through the scene.
            engine::SettingsStore::getInstance().clearForTests();
            engine::AudioEngine::getInstance().setBackend(std::make_unique<engine::RecordingAudioBackend>());
            levelScene = DizurevevScene::create(1);
            ASSERT_NE(levelScene, nullptr);
            levelScene->retain();
        }
        world = new b2World(b2Vec2(0.f, -15.f));
        LevelPapasData::getInstance()->InitLveleData(1);
        // Outside a level the report is null, and the guide then has no top panel to stop below.
        LevelReport* report = levelScene ? levelScene->getGameLayer() : nullptr;
        board = VorodMapLayer::create(1, *LevelPapasData::getInstance(), report, world);
        ASSERT_NE(board, nullptr);
        board->retain();
        guide = spotContainer::create();
        guide->SetMapLayer(board);
        board->addChild(guide);
        // Kept as the starting point of each aim, so the expected dot positions are measured from
        // the same slot the guide uses.
        ball = board->getReadyPos(1);
    }

    // Also called by hand at the end of each loop pass. Clearing the pointers lets the framework's
    // own call afterwards run without releasing anything twice. The board goes before the level
    // scene because it was created with that scene's layer as its report.
    void TearDown() override {
        if (board) board->release();
        board = nullptr;
        if (levelScene) {
            levelScene->release();
            levelScene = nullptr;
            dropDataHolders();
            engine::SettingsStore::getInstance().clearForTests();
        }
        engine::Director::getInstance().reset();
    }

    Bubbles* boardBubble(int row, int col, int kind = BubbleKind::Ordinary) {
        Bubbles* bubble = Bubbles::create(bubbleData("red", kind), board);
        board->getBubbleContainer()->addChild(bubble);
        bubble->initBody(world, board->getAnchorBody(), RowCol(row, col), true, 2);
        // The bubble is entered in the cell grid as well as given a body, so the guide can find it
        // whichever of the two it consults.
        EXPECT_TRUE(board->placeBubble(row, col, bubble));
        return bubble;
    }

    // Aims from slot 1 along a direction and runs the per-frame step.
    void aim(const engine::Vec2& direction, int frames = 1) {
        // The direction must have length 1 for the cue point to lie 300 pixels from the slot.
        guide->setCuePoint(ball + direction * 300.f);
        guide->setDrawing(true);
        for (int i = 0; i < frames; ++i) guide->upLine();
    }

    // A direction whose dot 8 (phase 0) reaches this raw x before mirroring.
    engine::Vec2 towardsDot8At(float rawX) const {
        // Dot 8 lies 8 x 50 = 400 pixels along the line, so the x offset divided by 400 is the
        // cosine. For x 710 that is 345 / 400 = 0.8625, and the sine is about 0.506. The x must be
        // within 400 pixels of the slot, or the square root has a negative argument.
        const float c = (rawX - ball.x) / (8.f * 50.f);
        return {c, std::sqrt(1.f - c * c)};
    }

    // Returns indexes in ascending order, so comparing with a list also reveals a gap in the
    // middle of the line.
    std::vector<int> visibleDots() const {
        std::vector<int> out;
        const std::vector<engine::Sprite*>& dots = guide->getDots();
        for (size_t k = 0; k < dots.size(); ++k)
            if (dots[k]->isVisible()) out.push_back(static_cast<int>(k));
        return out;
    }

    DizurevevScene* levelScene = nullptr;
    b2World* world = nullptr;
    VorodMapLayer* board = nullptr;
    spotContainer* guide = nullptr;
    engine::Vec2 ball;
};

TEST_F(SpotContainerTest, StraightUpStopsAtTheTopLimitAndNeverShowsTheLastTwoDots) {
    struct Case {
        float screenHeight;
        std::vector<int> shown;
    };
    // 1280: the limit is 1245, dot 16 would be at 1260. A tall screen leaves
    // all 21 dots inside, yet only 0..18 are shown.
    for (const Case& c : {Case{1280.f, range(0, 15)}, Case{2200.f, range(0, 18)}}) {
        SCOPED_TRACE(c.screenHeight);
        makeBoard(c.screenHeight);
        ASSERT_EQ(guide->getDots().size(), 21u);
        // The dots exist from creation but stay hidden until an aim is drawn.
        EXPECT_TRUE(visibleDots().empty());
        aim({0.f, 1.f});
        EXPECT_EQ(visibleDots(), c.shown);
        // The first frame moves the dots 2 pixels forward.
        for (int k : c.shown) {
            const engine::Vec2 at = guide->getDots()[static_cast<size_t>(k)]->getPosition();
            EXPECT_NEAR(at.x, 365.f, 1e-3f);
            EXPECT_NEAR(at.y, 460.f + 50.f * static_cast<float>(k) + 2.f, 1e-3f);
        }
        TearDown();
    }
}

TEST_F(SpotContainerTest, InsideALevelTheLineStops35PixelsBelowTheTopPanel) {
    makeBoard(1280.f, true);
    const float panel = levelScene->getGameLayer()->getUpPannelSize().height;
    // The panel needs a height for this test to differ from the one outside a level.
    ASSERT_GT(panel, 0.f);
    aim({0.f, 1.f});
    // With a panel of 100 pixels this gives (1280 - 100 - 35 - 460) / 50 = 13.7, so dot 13 is the
    // last. The 2 pixels of creep from the first step are left out, which matters only if the
    // panel leaves a remainder below 2.
    const int last = static_cast<int>(std::floor((1280.f - panel - 35.f - 460.f) / 50.f));
    // Without a panel the same sum gives 15, so a smaller result proves that the panel shortened
    // the line.
    ASSERT_LT(last, 15);
    EXPECT_EQ(visibleDots(), range(0, last));
}

TEST_F(SpotContainerTest, DotsCreepForwardAndJumpBackEvery26Frames) {
    makeBoard();
    // After 25 steps of 2 pixels each dot has moved 50, exactly to where its neighbour started.
    // Returning to phase 0 at step 26 therefore looks like a continuous flow of dots.
    aim({0.f, 1.f}, 25);
    EXPECT_EQ(guide->getPhase(), 50);
    EXPECT_NEAR(guide->getDots()[1]->getPositionY(), 460.f + 50.f + 50.f, 1e-3f);
    guide->upLine();
    EXPECT_EQ(guide->getPhase(), 0);
    EXPECT_NEAR(guide->getDots()[1]->getPositionY(), 460.f + 50.f, 1e-3f);
    EXPECT_EQ(guide->getLinePos(1).y, guide->getDots()[1]->getPositionY());
}

TEST_F(SpotContainerTest, LineStopsInFrontOfTheFirstBubbleItReaches) {
    struct Case {
        const char* what;
        int row, col, kind;
        std::vector<int> shown;
    };
    // Cell (11, 5) is 170.6 pixels from slot 1: dot 3 lies over it, and dot
    // 2 goes too. Cell (14, 5) sits on slot 1 itself.
    const Case cases[] = {
        {"bubble three dots away", 11, 5, BubbleKind::Ordinary, {0, 1}},
        {"air lets the line through", 11, 5, BubbleKind::Air, range(0, 15)},
        {"bubble at the shooter", 14, 5, BubbleKind::Ordinary, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        makeBoard();
        boardBubble(c.row, c.col, c.kind);
        const engine::Vec2 target = board->getPosByRowAndCol(11, 5);
        // The direction is the same in each case, towards cell (11, 5), even when the bubble sits
        // elsewhere. After one step dot 3 is 152 pixels out, less than 19 from that cell's centre.
        aim((target - ball).normalized());
        EXPECT_EQ(visibleDots(), c.shown);
        TearDown();
    }
}

TEST_F(SpotContainerTest, LineIsMirroredOnceAtEachWallAndEndsPastIt) {
    struct Case {
        float rawX;
        bool fireball;
        int lastShown;
        float mirroredX; // where the last shown dot, dot 8, is drawn; 0: dot 8 is hidden
    };
    // The mirror lines are 18 pixels inside the screen edges, at 702 and 18. A raw x of 710 is
    // drawn at 2 x 702 - 710 = 694, and 10 at 2 x 18 - 10 = 26. At 725 and -5 the raw point is
    // outside the screen itself, and the dot is hidden instead of mirrored.
    const Case cases[] = {
        {710.f, false, 8, 694.f}, {725.f, false, 7, 0.f}, {10.f, false, 8, 26.f}, {-5.f, false, 7, 0.f},
        // A fireball's line also loses the dot before the wall.
        {710.f, true, 7, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rawX << (c.fireball ? " fireball" : ""));
        makeBoard();
        if (c.fireball) {
            Bubbles* shooter = Bubbles::create(bubbleData("red"), board);
            shooter->setIsHuoQiu(true);
            board->addChild(shooter, 4999);
            // The guide learns about the fireball from the launcher's current shooter, so setting
            // the flag on a bubble that is not in the launcher would change nothing here.
            board->getLauncher().setShooterBubble(shooter);
        }
        aim(towardsDot8At(c.rawX), 26); // phase back at 0
        // The helper's 400 pixel distance to dot 8 holds only at phase 0; at another phase the dot
        // would miss the chosen x.
        ASSERT_EQ(guide->getPhase(), 0);
        EXPECT_EQ(visibleDots(), range(0, c.lastShown));
        if (c.mirroredX > 0.f) {
            EXPECT_NEAR(guide->getDots()[8]->getPositionX(), c.mirroredX, 1e-2f);
        }
        TearDown();
    }
    // A point exactly on a mirror line keeps its place.
    EXPECT_EQ(spotContainer::mirrorIntoBoard(702.f), 702.f);
    EXPECT_EQ(spotContainer::mirrorIntoBoard(18.f), 18.f);
}

TEST_F(SpotContainerTest, NewShooterBringsItsOwnDotsAndSwitchesTheGuideOff) {
    makeBoard();
    // Cuts the path down to the part from the picture folder on, so the comparison does not depend
    // on the resource root. A dot without a texture gives an empty string, which fails the
    // comparison instead of crashing.
    auto picture = [](const engine::Sprite* dot) {
        const std::string path = dot->getTexture() ? dot->getTexture()->getPath() : "";
        const size_t slash = path.rfind("point/");
        return slash == std::string::npos ? path : path.substr(slash);
    };
    EXPECT_EQ(picture(guide->getDots()[0]), "point/tx_hong.png");
    const size_t childrenWithDots = board->getChildrenCount();

    struct Case {
        const char* what;
        // A pointer to the setter that makes the bubble special; null leaves it plain. The key is
        // green in each case, so the red picture shows that the flag takes precedence over the
        // colour.
        void (Bubbles::*flag)(bool);
        const char* picture;
    };
    const Case cases[] = {
        {"plain", nullptr, "point/bubble_green.png"},
        {"fireball", &Bubbles::setIsHuoQiu, "point/tx_hong.png"},
        {"bomb", &Bubbles::setIsZhaDan, "point/tx_hong.png"},
        {"colour ball", &Bubbles::setIsCaiQiu, "point/tx_hong.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The guide must be visibly on first, otherwise the checks that it was switched off would
        // pass without proving anything.
        aim({0.f, 1.f});
        ASSERT_FALSE(visibleDots().empty());
        Bubbles* shooter = Bubbles::create(bubbleData("green"), board);
        if (c.flag) (shooter->*c.flag)(true);
        guide->changeColor(shooter);
        EXPECT_FALSE(guide->getDrawing());
        ASSERT_EQ(guide->getDots().size(), 21u);
        // The old dots left the board: the same number of children remains.
        EXPECT_EQ(board->getChildrenCount(), childrenWithDots);
        for (const engine::Sprite* dot : guide->getDots()) {
            EXPECT_EQ(dot->getParent(), board);
            EXPECT_EQ(picture(dot), c.picture);
        }
        EXPECT_TRUE(visibleDots().empty());
        // A further step must not bring the new dots back, since drawing is off until the next
        // aim.
        guide->upLine();
        EXPECT_TRUE(visibleDots().empty());
    }
    // The shooters made in the loop were never added to a parent. The pool is emptied here while
    // the board they were created with still exists, rather than after TearDown.
    engine::AutoreleasePool::getInstance().clear();
}

} // namespace
