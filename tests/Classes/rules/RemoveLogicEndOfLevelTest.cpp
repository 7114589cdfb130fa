/*
 * Runs levels to their end frame by frame and checks when the rules decide the result, comparing
 * that frame with the last one in which the physics world was still busy. One fixture supplies the
 * rest check, and both the plain tests and the parameterised completion test build on it. The
 * completion test follows the sequence from the goal through the thrown shots, with a recorder
 * noting jar contacts in each frame. The last two tests separate bubbles that roll into jars from
 * a bubble that lies still and is taken away after a time limit.
 */
#include <ostream>
#include <string>
#include <vector>

#include "Classes/rules/JarCatchRecorder.h"
#include "Classes/rules/RulesFixture.h"
#include "engine/base/Log.h"

namespace {

// Counts the rules' end-of-level debug line while it is installed.
class GameOverLineCounter {
public:
    // The sink keeps this object's address, so the counter must stay in place and alive while
    // lines are logged. onLine runs inside the log call and sees the board as it is at that
    // moment, not at the end of the frame.
    template <typename OnLine>
    explicit GameOverLineCounter(OnLine onLine) {
        engine::Log::setSink([this, onLine](engine::LogLevel, const std::string& text) {
            // Searching backwards from position 0 can match at the start alone, so this is a
            // prefix test: the same words later in a line do not count.
            if (text.rfind("GameOverUpdate11", 0) != 0) return;
            ++lines;
            onLine();
        });
    }
    ~GameOverLineCounter() { engine::Log::setSink(nullptr); }
    int lines = 0;
};

} // namespace

// The end of a level: the watch after the last shot and the completion sequence.
class RemoveLogicEndOfLevelTest : public RulesFixture {
protected:
    // gameOver has decided the level's end (the loss offer clears
    // used_gameover again, so the decision is what shows it ran).
    bool endOfLevelDecided() const { return hud->getEnd().getOutcome().result != LevelOutcome::Result::None; }

    // Seen from outside: no body in the world carries a bubble that flies,
    // falls or is being removed; with removalAnimations, no pop still plays.
    bool boardAtRest(bool removalAnimations) const {
        // The walk goes over bodies, not grid cells, because a bubble that flies or falls has no
        // cell to be found in. A body leads to its picture, and a picture tagged 8888 has the
        // bubble as its parent.
        for (b2Body* body = world->GetBodyList(); body; body = body->GetNext()) {
            engine::Node* picture = nodeOfBody(body);
            const Bubbles* bubble =
                picture && picture->getTag() == 8888 ? dynamic_cast<Bubbles*>(picture->getParent())
                                                                         : nullptr;
            if (bubble && (bubble->getIsMoving() || bubble->getIsRemoving() || bubble->getIsWaitRemove())) return false;
        }
        if (!removalAnimations) return true;
        // A playing pop is known by its tag among the container's children, whether or not it
        // still has a body, hence this second pass.
        for (const engine::Node* child : board->getBubbleContainer()->getChildren())
            if (child->getTag() == 75687) return false;
        return true;
    }

    // A red group to clear, two blues hanging from it, a yellow that stays.
    void layOutAClearWithADrop() {
        // A red landing by (0, 6) makes three reds. The blue at (1, 4) touches (0, 4) and (0, 5)
        // above it, and with (0, 4) empty it loses its hold when the reds go, taking the blue at
        // (2, 4) along.
        put("red", 0, 5);
        put("red", 0, 6);
        dropping.push_back(put("blue", 1, 4));
        dropping.push_back(put("blue", 2, 4));
        put("yellow", 0, 1);
    }

    std::vector<Bubbles*> dropping;
};

TEST_F(RemoveLogicEndOfLevelTest, AfterTheLastShotGameOverComesOnceTheBoardIsAtRest) {
    layOutAClearWithADrop();
    setShotsLeft(1);
    bool restAtLine = false;
    // Taken when the line is logged, since the state after the frame could already differ.
    GameOverLineCounter counter([&] { restAtLine = boardAtRest(true); });

    ASSERT_NE(loadShooter("red"), nullptr);
    ASSERT_TRUE(fireAt(screenPointOf(0, 6)));
    ASSERT_EQ(hud->getLaveBubbleNum(), 0);
    EXPECT_TRUE(rules->getIsWatchingGameOver());

    int frame = 0;
    int lastBusyFrame = -1;
    int gameOverFrame = -1;
    while (frame < static_cast<int>(10.f / kFrame) && gameOverFrame < 0) {
        runFrames(1);
        ++frame;
        if (endOfLevelDecided()) gameOverFrame = frame;
        else if (!boardAtRest(true)) lastBusyFrame = frame;
    }
    ASSERT_GT(gameOverFrame, 0) << "no gameOver within 10 s";
    // A further second gives a repeated end-of-level line time to show up in the count.
    runSeconds(1.f);

    EXPECT_EQ(counter.lines, 1);
    EXPECT_TRUE(restAtLine);
    // The drop took its time, and the watch noticed the rest within one look.
    for (const Bubbles* bubble : dropping) EXPECT_EQ(bubble->getParent(), nullptr);
    ASSERT_GT(lastBusyFrame, 0);
    // Half a second between looks, one frame for rounding and a little for float error: with
    // frames of 1/60 s a gap of 31 frames passes and 32 fails.
    EXPECT_LE(static_cast<float>(gameOverFrame - lastBusyFrame) * kFrame, 0.5f + kFrame + 1e-4f);
    EXPECT_FALSE(rules->getIsWatchingGameOver());
}

struct CompletionCase {
    const char* name;
    int shotsLeft;
    bool shotInFlight;  // the goal is reached while the last shot still flies
};

// GoogleTest finds this by argument type and prints the case name in failure messages instead of
// raw bytes.
void PrintTo(const CompletionCase& c, std::ostream* out) { *out << c.name; }

class RemoveLogicCompletionTest : public RemoveLogicEndOfLevelTest,
                                  public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(RemoveLogicCompletionTest, ClearsTheBoardThrowsTheShotsLeftIntoTheJarsThenEndsTheLevel) {
    const CompletionCase& c = GetParam();
    // Each red in row 0 holds one bubble: the blue hangs from (0, 3) and the rock from (0, 7), so
    // emptying row 0 frees one of each kind.
    put("red", 0, 3);
    put("red", 0, 7);
    Bubbles* hanging = put("blue", 1, 3);
    Bubbles* rock = put("rock", 1, 7);
    JarCatchRecorder recorder;
    recorder.watch(hanging);
    const int scoreBefore = score();
    const int bonusSoundsBefore = countSounds(soundPath("bonus"));

    Bubbles* flying = nullptr;
    if (c.shotInFlight) {
        // Firing spends a shot, so one more is set: 2 + 1 becomes 2 again after the shot, and both
        // branches go on with the same count.
        setShotsLeft(c.shotsLeft + 1);
        flying = loadShooter("green");
        ASSERT_TRUE(fireAt(screenPointOf(0, 5)));
        runFrames(2);
    } else {
        setShotsLeft(c.shotsLeft);
    }
    ASSERT_EQ(hud->getLaveBubbleNum(), c.shotsLeft);

    rules->completiong();
    EXPECT_TRUE(rules->getIsWatchingGameOver());
    EXPECT_EQ(world->GetGravity(), b2Vec2(0.f, -25.f));
    if (c.shotInFlight) {
        // The shot goes first; the sequence begins half a second later.
        EXPECT_TRUE(flying->getIsWaitRemove());
        EXPECT_FALSE(board->getIsCompleted());
        // Stops one frame short of the half second; the start must then come within the next two
        // frames, which catches both an early and a late one.
        runSeconds(0.5f - kFrame);
        EXPECT_FALSE(board->getIsCompleted());
        ASSERT_TRUE(runSecondsUntil([&] { return board->getIsCompleted(); }, 2 * kFrame));
        EXPECT_TRUE(flying->getIsRemoveBack());
    }
    ASSERT_TRUE(board->getIsCompleted());
    EXPECT_TRUE(rules->getIsCompletionStarted());
    EXPECT_EQ(countSounds(soundPath("complete")), 1);
    EXPECT_EQ(board->getLauncher().getShooterBubble(), nullptr);
    EXPECT_EQ(board->getLauncher().getNextBubble(), nullptr);
    const engine::Node* flash = board->getChildByName("tx_shandianEnd");
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->getLocalZOrder(), 6000);
    // Row 0 pops, so nothing holds the rest: ordinary bubbles drop, the rock pops.
    for (int col = 0; col < 11; ++col) EXPECT_EQ(board->getBubbleAt(0, col), nullptr);
    EXPECT_TRUE(board->getBoardBubbles().empty());
    EXPECT_TRUE(hanging->getIsfall());
    EXPECT_FALSE(rock->getIsfall());
    EXPECT_TRUE(rock->getIsWaitRemove() || rock->getIsRemoveBack());

    std::vector<int> throwFrames;
    int frame = 0;
    int lastBusyFrame = -1;
    int gameOverFrame = -1;
    // With no shots left nothing is thrown, so the glow counts as seen from the start.
    bool glowWhileThrowing = c.shotsLeft == 0;
    int shotsLeft = c.shotsLeft;
    while (frame < static_cast<int>(12.f / kFrame) && gameOverFrame < 0) {
        runFrames(1);
        ++frame;
        // A fall in the count marks a throw. Two throws in one frame would add a single entry, and
        // the size check after the loop would then fail.
        if (hud->getLaveBubbleNum() < shotsLeft) {
            shotsLeft = hud->getLaveBubbleNum();
            throwFrames.push_back(frame);
            glowWhileThrowing = glowWhileThrowing || rules->getChildByTag(76532);
        }
        // Thrown bubbles are children of the board itself with row -1, as they hold no cell.
        // Watching the same one again in later frames changes nothing.
        for (engine::Node* child : board->getChildren()) {
            Bubbles* bubble = dynamic_cast<Bubbles*>(child);
            if (bubble && bubble->getRowIndex() == -1 && bubble->getIsfall()) recorder.watch(bubble);
        }
        // Comes after the search, so a bubble found in this frame has its contacts noted at once;
        // a catch not seen before the bubble leaves would be lost.
        recorder.look();
        if (endOfLevelDecided()) {
            gameOverFrame = frame;
            EXPECT_TRUE(boardAtRest(false));
            EXPECT_TRUE(recorder.allCaught());
            EXPECT_EQ(rules->getChildByTag(76532), nullptr);
        } else if (!boardAtRest(false)) {
            lastBusyFrame = frame;
        }
    }
    ASSERT_GT(gameOverFrame, 0) << "no gameOver within 12 s";
    runSeconds(1.f);

    ASSERT_EQ(static_cast<int>(throwFrames.size()), c.shotsLeft);
    EXPECT_EQ(hud->getLaveBubbleNum(), 0);
    EXPECT_EQ(countSounds(soundPath("bonus")) - bonusSoundsBefore, c.shotsLeft);
    // The hanging blue plus one bubble a throw: 4, 1 and 3 for the three cases.
    EXPECT_EQ(static_cast<int>(recorder.watched().size()), 1 + c.shotsLeft);
    EXPECT_TRUE(glowWhileThrowing);
    if (!throwFrames.empty()) {
        // 0.2 s before the throw starts, then its first 0.1 s step.
        EXPECT_NEAR(static_cast<float>(throwFrames[0]) * kFrame, 0.3f, kFrame + 1e-4f);
    }
    // At 1/60 s a step of 0.1 s is 6 frames, and the tolerance admits 5 to 7. With fewer than two
    // throws the loop does not run.
    for (size_t i = 1; i < throwFrames.size(); ++i)
        EXPECT_NEAR(static_cast<float>(throwFrames[i] - throwFrames[i - 1]) * kFrame, 0.1f, kFrame + 1e-4f);
    for (const Bubbles* thrown : recorder.watched()) EXPECT_FALSE(thrown->getIsRemoveBack());
    // A lower bound, so points from other sources during the sequence do not upset it.
    EXPECT_GE(score() - scoreBefore, recorder.owedPoints());
    ASSERT_GT(lastBusyFrame, 0);
    EXPECT_LE(static_cast<float>(gameOverFrame - lastBusyFrame) * kFrame, 0.1f + kFrame + 1e-4f);
    EXPECT_FALSE(rules->getIsWatchingGameOver());
}

INSTANTIATE_TEST_SUITE_P(RemoveLogicShots, RemoveLogicCompletionTest,
                         ::testing::Values(CompletionCase{"ThreeShotsLeft", 3, false},
                                           CompletionCase{"NoShotLeft", 0, false},
                                           CompletionCase{"LastShotsInFlight", 2, true}),
                         [](const ::testing::TestParamInfo<CompletionCase>& info) { return info.param.name; });

TEST_F(RemoveLogicEndOfLevelTest, BubblesFallingOntoWhereTwoJarsMeetRollIntoThem) {
    // Left to right: green | gold | purple | gold | green, solid parts 50011..50015.
    const int solids[5] = {50011, 50012, 50013, 50014, 50015};
    // Falling bubbles pass through one another, so all drop at once, a little
    // to either side of each meeting line (nothing falls exactly onto a peak).
    const float offsets[] = {-7.f, -4.5f, -2.f, 1.f, 3.5f, 6.f};
    std::vector<Bubbles*> fallers;
    int row = 2;
    for (int meeting = 0; meeting < 4; ++meeting) {
        const engine::Node* left = board->getChildByTag(solids[meeting]);
        const engine::Node* right = board->getChildByTag(solids[meeting + 1]);
        ASSERT_NE(left, nullptr);
        ASSERT_NE(right, nullptr);
        // Halfway between the left part's right edge and the right part's left edge, taking
        // positions as centres: edges at 120 and 140 give 130.
        const float x = (left->getPositionX() + left->getContentSize().width / 2.f + right->getPositionX() -
                         right->getContentSize().width / 2.f) / 2.f;
        const float y = left->getPositionY() + left->getContentSize().height / 2.f + 80.f;
        for (float offset : offsets) {
            Bubbles* faller = put("red", row, 5);
            ASSERT_NE(faller, nullptr);
            board->clearCell(row++, 5);
            faller->fallBubble();
            // Pixels become physics units by dividing by 32. Place and speed are set after
            // fallBubble, so any motion it gave is gone and the drop starts from rest.
            faller->GetBody()->SetTransform(b2Vec2((x + offset) / 32.f, y / 32.f), 0.f);
            faller->GetBody()->SetLinearVelocity(b2Vec2(0.f, 0.f));
            faller->GetBody()->SetAngularVelocity(0.f);
            fallers.push_back(faller);
        }
    }
    // Ends 0.2 s before stranded bubbles are taken away, so a bubble stuck on a peak cannot pass
    // for one that reached a jar.
    runSeconds(RemoveLogic::kStrandedFallerSeconds - 0.2f);
    for (size_t i = 0; i < fallers.size(); ++i) {
        // Six fallers a meeting: index 15 is meeting 2, offset 1. The 6 must match the length of
        // offsets.
        EXPECT_EQ(fallers[i]->getParent(), nullptr) << "meeting " << i / 6 << ", offset " << offsets[i % 6];
    }
}

TEST_F(RemoveLogicEndOfLevelTest, AFallenBubbleLyingStillOutsideTheJarsIsTakenAwayUnscored) {
    Bubbles* faller = put("red", 3, 5);
    ASSERT_NE(faller, nullptr);
    board->clearCell(3, 5);
    faller->fallBubble();
    // Held where nothing catches it, as on a ledge.
    faller->GetBody()->SetGravityScale(0.f);
    faller->GetBody()->SetTransform(b2Vec2(360.f / 32.f, 700.f / 32.f), 0.f);
    faller->GetBody()->SetLinearVelocity(b2Vec2(0.f, 0.f));
    faller->GetBody()->SetAngularVelocity(0.f);
    const int scoreBefore = score();

    // The two runs bracket the limit: still there 0.3 s before it, gone 0.3 s after.
    runSeconds(RemoveLogic::kStrandedFallerSeconds - 0.3f);
    EXPECT_NE(faller->getParent(), nullptr);
    runSeconds(0.6f);
    EXPECT_EQ(faller->getParent(), nullptr);
    EXPECT_EQ(score(), scoreBefore);
    EXPECT_TRUE(boardAtRest(true));
}
