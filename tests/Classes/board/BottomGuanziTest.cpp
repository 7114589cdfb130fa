/*
 * Tests the jars at the foot of the board and the fur balls above them, first on a bare board
 * whose world is stepped by hand, then in a running level with score, sound and animation. Random
 * choices are made repeatable by seeding the generator, and one test replays the draws to predict
 * the outcome. Fur balls are checked through the jars' slots and also through the bodies in the
 * Box2D world, since the two must agree. The last fixture leaves the jars out at first, to see
 * when their pictures are read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "Classes/board/BoardFixture.h"
#include "Classes/rules/RulesFixture.h"
#include "board/BoardConstants.h"
#include "board/BottomGuanzi.h"
#include "board/Bubbles.h"
#include "board/ContactListener.h"
#include "board/MQDown.h"
#include "engine/animation/Armature.h"
#include "engine/animation/ArmatureAnimation.h"
#include "engine/animation/ArmatureData.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "save/GlobalData.h"

namespace {

// Gives an empty name for a null armature or one without data, so a missing armature shows up as a
// failed comparison and not as a crash.
std::string armatureName(const engine::Armature* armature) {
    return armature && armature->getArmatureData() ? armature->getArmatureData()->name : std::string();
}

// The outer getAnimation() gives the ball's armature and the inner one that armature's player. A
// ball without an armature gives an empty string.
std::string movementOf(const MQDown* furBall) {
    return furBall->getAnimation() ? furBall->getAnimation()->getAnimation()->getCurrentMovementID() : std::string();
}

// Compares node pointers along the world's body list and returns the first match, or null when no
// body carries the node.
b2Body* bodyCarrying(b2World* world, const engine::Node* node) {
    for (b2Body* body = world->GetBodyList(); body; body = body->GetNext()) {
        if (nodeOfBody(body) == node) return body;
    }
    return nullptr;
}

// Counts bodies and not balls: one that is being removed has already lost its body and drops out,
// though its node may still be playing.
int furBallBodies(b2World* world) {
    int count = 0;
    for (b2Body* body = world->GetBodyList(); body; body = body->GetNext()) {
        const engine::Node* node = nodeOfBody(body);
        count += node && node->getTag() == 75682;
    }
    return count;
}

// What seven clearing shots do under a seed, drawn as the jars draw: each
// of the first six takes one of the empty slots (in slot order), the
// seventh picks one of the six blue balls and then a number 0..99.
struct SevenShots {
    // In the order in which the first six shots fill them.
    std::vector<int> slots;
    // An index among six balls, which is also the slot number because every slot is full by then.
    int raised = 0;
    // True when the raised ball goes straight to level 3, false when it stops at level 2.
    bool red = false;
};

// Seeds the generator again at the end, so the jars then draw the very numbers used for the
// prediction. Nothing else may draw between this call and the shots.
SevenShots expectedSevenShots(uint32_t seed) {
    engine::Random::seed(seed);
    const auto pick = [](int count) {
        const int index = static_cast<int>(engine::Random::unit() * static_cast<float>(count));
        // A result equal to count is turned into 0, which keeps the index inside the list. With
        // count 6, a draw of 0.5 gives index 3.
        return index >= count ? 0 : index;
    };
    SevenShots shots;
    std::vector<int> empty = {0, 1, 2, 3, 4, 5};
    while (!empty.empty()) {
        // The index counts the slots still free, not slot numbers: once slot 0 is taken, index 0
        // means slot 1.
        const int index = pick(static_cast<int>(empty.size()));
        shots.slots.push_back(empty[static_cast<size_t>(index)]);
        empty.erase(empty.begin() + index);
    }
    shots.raised = pick(6);
    // Draws 0 to 10 give red, which is eleven of the hundred values.
    shots.red = pick(100) <= 10;
    engine::Random::seed(seed);
    return shots;
}

// A board on its own (no level scene) with its jars; the world is stepped
// by hand, so nothing but physics and the listener runs between calls.
class BottomGuanziTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        makeJars();
    }

    void makeJars() {
        board->initDownLayer();
        jars = board->getBottomGuanzi();
        ASSERT_NE(jars, nullptr);
    }

    // A fresh board, for tests that need several from the start.
    void rebuild() {
        // SetUp also fetches the new jars, so pointers to the former jars and their balls must not
        // be used after this.
        TearDown();
        SetUp();
    }

    // Collects in slot order and skips empty slots, so a position in the result is not a slot
    // number: balls in slots 1 and 4 come back at 0 and 1.
    std::vector<MQDown*> furBalls() const {
        std::vector<MQDown*> balls;
        for (int slot = 0; slot < 6; ++slot) {
            if (MQDown* ball = jars->getMaoQiu(slot)) balls.push_back(ball);
        }
        return balls;
    }

    // A bubble that lost its support, at rest at a board point.
    Bubbles* fallingBubbleAt(const engine::Vec2& at) {
        BUBBLE_DATA data;
        data.key = "red";
        data.animationName = "bubble_red";
        data.animationMode = "0";
        Bubbles* bubble = Bubbles::create(data, board);
        board->getBubbleContainer()->addChild(bubble, 5000);
        // The bubble is first placed in the grid and then told to fall, so its body goes through
        // the same calls as that of a bubble in play before it is moved to the wanted point.
        bubble->initBody(world, board->getAnchorBody(), RowCol(8, 5), true, 2);
        bubble->fallBubble2();
        // Board points are pixels and Box2D works in metres, 32 pixels to one, so x 360 becomes
        // 11.25. Clearing the velocity makes the drop start from rest whatever fallBubble2 did.
        bubble->GetBody()->SetTransform(b2Vec2(at.x / 32.f, at.y / 32.f), 0.f);
        bubble->GetBody()->SetLinearVelocity(b2Vec2_zero);
        return bubble;
    }

    // One frame of 1/60 s with 12 velocity iterations and 1 position iteration; 120 calls make two
    // seconds.
    static void step(b2World* world) { world->Step(1.f / 60.f, 12, 1); }

    ContactListener& listener() const { return *board->getContactListener(); }

    BottomGuanzi* jars = nullptr;
};

// Jar pictures are 188 (purple), 170 (gold) and 166 (green) wide; the green
// one is 180 high, so the base height is 250.
struct JarCase {
    // 50001 to 50005 are the sensors, 50011 to 50015 the solid parts.
    int tag;
    float x, y;
    int z;
    bool sensor;
};

// Sensor tags do not run from left to right: 50001 is the centre and 50002 the far left. Solid
// tags do, so the partner of 50001 is 50013. Partners share x and y, and the solid one's z is 5000
// higher.
const JarCase kJarCases[] = {
    {50001, 360.f, 200.f, 3, true},     {50003, 216.f, 206.f, 2, true},     {50002, 83.f, 208.f, 1, true},
    {50004, 504.f, 206.f, 2, true},     {50005, 637.f, 208.f, 3, true},     {50013, 360.f, 200.f, 5003, false},
    {50012, 216.f, 206.f, 5002, false}, {50011, 83.f, 208.f, 5001, false},  {50014, 504.f, 206.f, 5002, false},
    {50015, 637.f, 208.f, 5003, false},
};

TEST_F(BottomGuanziTest, JarsStandOnTheBoardAtTheirPlacesWithTheirBodies) {
    EXPECT_FLOAT_EQ(jars->getBaseHeight(), 250.f);
    for (const JarCase& jar : kJarCases) {
        SCOPED_TRACE(jar.tag);
        engine::Node* picture = board->getChildByTag(jar.tag);
        ASSERT_NE(picture, nullptr);
        EXPECT_FLOAT_EQ(picture->getPositionX(), jar.x);
        EXPECT_FLOAT_EQ(picture->getPositionY(), jar.y);
        EXPECT_EQ(picture->getLocalZOrder(), jar.z);
        EXPECT_FLOAT_EQ(picture->getAnchorPoint().x, 0.5f);
        EXPECT_FLOAT_EQ(picture->getAnchorPoint().y, 0.5f);

        // Looked up by the picture's own pointer, because the sensor and the solid part stand at
        // the same place and a search by position could not tell them apart.
        b2Body* body = bodyCarrying(world, picture);
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->GetType(), b2_staticBody);
        EXPECT_FLOAT_EQ(body->GetPosition().x * 32.f, jar.x);
        EXPECT_FLOAT_EQ(body->GetPosition().y * 32.f, jar.y);
        ASSERT_NE(body->GetFixtureList(), nullptr);
        // One solid fixture in a sensor jar would make bubbles bounce where they should pass, so
        // the whole list is checked.
        for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext())
            EXPECT_EQ(fixture->IsSensor(), jar.sensor);
    }

    // One tube over the mouth of each jar, green-left to green-right, idle.
    const float tubeX[] = {83.f, 216.f, 360.f, 504.f, 637.f};
    // The same z as the sensor picture at that x.
    const int tubeZ[] = {1, 2, 3, 2, 3};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        engine::Armature* tube = jars->getTube(i);
        ASSERT_NE(tube, nullptr);
        EXPECT_EQ(tube->getParent(), board);
        EXPECT_EQ(armatureName(tube), "tx_tube");
        EXPECT_FLOAT_EQ(tube->getPositionX(), tubeX[i]);
        EXPECT_GT(tube->getPositionY(), 250.f);
        EXPECT_EQ(tube->getLocalZOrder(), tubeZ[i]);
        EXPECT_FALSE(tube->getAnimation()->isPlaying());
    }
    // Index 5 is one past the last tube and must give null. The slots run from 0 to 5, so the loop
    // tries both neighbours as well; before the first shot they are all empty.
    EXPECT_EQ(jars->getTube(5), nullptr);
    for (int slot = -1; slot <= 6; ++slot) EXPECT_EQ(jars->getMaoQiu(slot), nullptr);
}

TEST_F(BottomGuanziTest, OnAWideScreenTheJarsCentreOnTheBoardColumn) {
    // The board from SetUp was laid out for the narrow screen, so it is dropped and another is
    // built by hand once the wide layout is set.
    TearDown();
    GlobalData* layout = GlobalData::sharedGlobalData();
    // Puts the flag back even when an assertion returns early, because GlobalData is shared with
    // the tests that follow.
    struct NarrowAgain {
        GlobalData* layout;
        ~NarrowAgain() { layout->isWideScreen = false; }
    } restore{layout};
    engine::Director& director = engine::Director::getInstance();
    director.reset();
    director.setFrameSize(engine::Size(960.f, 1280.f));
    // With the height held at 1280, a frame of 960 x 1280 shows a width of 960 and not the 720
    // asked for.
    director.setDesignResolutionSize(720.f, 1280.f, engine::ResolutionPolicy::FixedHeight);
    ASSERT_FLOAT_EQ(director.getVisibleSize().width, 960.f);
    layout->isWideScreen = true;
    layout->designWidth = 720.f;
    world = new b2World(b2Vec2(0.f, -15.f));
    LevelPapasData::getInstance()->InitLveleData(1);
    board = VorodMapLayer::create(1, *LevelPapasData::getInstance(), nullptr, world);
    ASSERT_NE(board, nullptr);
    board->retain();
    board->initDownLayer();

    // The jars member was set for the first board, so the new pictures are found by tag. The
    // centre jar stays at 360, the middle of the 720 column, and does not move to 480, the middle
    // of the view.
    ASSERT_NE(board->getChildByTag(50001), nullptr);
    EXPECT_FLOAT_EQ(board->getChildByTag(50001)->getPositionX(), 360.f);
    EXPECT_FLOAT_EQ(board->getChildByTag(50015)->getPositionX(), 637.f);
}

TEST_F(BottomGuanziTest, ABubbleDroppedOverAJarIsFiledAgainstThatJarsSensor) {
    for (const JarCase& jar : kJarCases) {
        if (!jar.sensor) continue;
        SCOPED_TRACE(jar.tag);
        // Emptied for each jar, so the single entry found below must come from this drop.
        listener()._gatherContacts.clear();
        Bubbles* bubble = fallingBubbleAt(engine::Vec2(jar.x, jar.y + 200.f));
        // Allows two seconds for the fall and stops after the step that files a contact.
        for (int i = 0; i < 120 && listener()._gatherContacts.empty(); ++i) step(world);
        ASSERT_EQ(listener()._gatherContacts.size(), 1u);
        const Contact& entry = listener()._gatherContacts.front();
        // The order inside the entry matters: the jar is fixture A and the bubble is fixture B.
        EXPECT_EQ(nodeOfBody(entry.fixtureA->GetBody()), board->getChildByTag(jar.tag));
        EXPECT_EQ(entry.fixtureB->GetBody(), bubble->GetBody());
        // Without its body the bubble cannot touch a sensor in the next round.
        bubble->removeBody();
    }
}

TEST_F(BottomGuanziTest, SevenClearingShotsFillTheSlotsThenRaiseOneBlueBall) {
    // The two sides of the red chance: seed 33 draws 10 (straight to red),
    // seed 162 draws 11 (one level up).
    std::set<bool> sawRed;
    // The draws 10 and 11 lie on either side of the limit, so a comparison that is off by one
    // fails for one of the seeds.
    for (uint32_t seed : {33u, 162u}) {
        SCOPED_TRACE(seed);
        // Comes before the prediction, which leaves the generator freshly seeded; building a board
        // afterwards could use up some of the draws.
        rebuild();
        const SevenShots expected = expectedSevenShots(seed);
        for (int shot = 0; shot < 6; ++shot) {
            jars->addMaoQiu();
            ASSERT_EQ(furBalls().size(), static_cast<size_t>(shot + 1));
            // The count shows that one ball was added, and this shows that it went to the
            // predicted slot.
            EXPECT_NE(jars->getMaoQiu(expected.slots[static_cast<size_t>(shot)]), nullptr);
        }
        EXPECT_EQ(furBallBodies(world), 6);
        for (int slot = 0; slot < 6; ++slot) {
            SCOPED_TRACE(slot);
            MQDown* ball = jars->getMaoQiu(slot);
            ASSERT_NE(ball, nullptr);
            EXPECT_EQ(ball->getSlot(), slot);
            EXPECT_EQ(ball->getParent(), jars);
            EXPECT_EQ(ball->getlevel(), 1);
            const engine::Vec2 at = MQDown::slotPosition(slot);
            EXPECT_EQ(ball->getHolder()->getTag(), 75682);
            EXPECT_EQ(ball->getHolder()->getPosition(), at);
            EXPECT_EQ(ball->getAnimation()->getParent(), ball->getHolder());
            EXPECT_EQ(ball->getAnimation()->getTag(), 1);
            EXPECT_EQ(ball->getAnimation()->getLocalZOrder(), 2);
            EXPECT_EQ(armatureName(ball->getAnimation()), "tx_maoqiu_lan");
            EXPECT_EQ(movementOf(ball), "tx_maoqiu_lan_Add");

            b2Body* body = ball->getBody();
            ASSERT_NE(body, nullptr);
            EXPECT_EQ(nodeOfBody(body), ball->getHolder());
            EXPECT_EQ(body->GetType(), b2_staticBody);
            EXPECT_FLOAT_EQ(body->GetPosition().x * 32.f, at.x);
            EXPECT_FLOAT_EQ(body->GetPosition().y * 32.f, at.y);
            const b2Fixture* fixture = body->GetFixtureList();
            ASSERT_NE(fixture, nullptr);
            EXPECT_EQ(fixture->GetNext(), nullptr);
            ASSERT_EQ(fixture->GetType(), b2Shape::e_circle);
            // 0.375 m is 12 pixels.
            EXPECT_FLOAT_EQ(fixture->GetShape()->m_radius, 0.375f);
            EXPECT_FLOAT_EQ(fixture->GetDensity(), 1.2f);
            EXPECT_FLOAT_EQ(fixture->GetFriction(), 0.f);
            EXPECT_FLOAT_EQ(fixture->GetRestitution(), 0.8f);
            EXPECT_FALSE(fixture->IsSensor());
            // The mask 0xFFFD leaves out 0x0002 alone, the category of bubbles on the board. A fur
            // ball therefore meets falling bubbles but not those in the grid.
            EXPECT_EQ(fixture->GetFilterData().categoryBits, 0x0004);
            EXPECT_EQ(fixture->GetFilterData().maskBits, 0xFFFD);
        }
        const struct { float x, y; } slots[] = {{100, 470}, {210, 420}, {250, 510}, {490, 420}, {560, 520}, {640, 430}};
        for (int slot = 0; slot < 6; ++slot)
            EXPECT_EQ(MQDown::slotPosition(slot), engine::Vec2(slots[slot].x, slots[slot].y));

        jars->addMaoQiu();
        EXPECT_EQ(furBalls().size(), 6u);
        for (int slot = 0; slot < 6; ++slot) {
            SCOPED_TRACE(slot);
            const MQDown* ball = jars->getMaoQiu(slot);
            // One shot raises one ball, so the other five must still be blue.
            if (slot != expected.raised) {
                EXPECT_EQ(ball->getlevel(), 1);
                continue;
            }
            EXPECT_EQ(ball->getlevel(), expected.red ? 3 : 2);
            EXPECT_EQ(armatureName(ball->getAnimation()), expected.red ? "tx_maoqiu_hong" : "tx_maoqiu_huang");
            // A ball that goes from blue straight to red plays the movement ending in Add02, while
            // the step to yellow plays one ending in Add.
            EXPECT_EQ(movementOf(ball), expected.red ? "tx_maoqiu_hong_Add02" : "tx_maoqiu_huang_Add");
            EXPECT_EQ(ball->getAnimation()->getParent(), ball->getHolder());
            // A single child means that the old colour's armature was taken off when the new one
            // was put on.
            EXPECT_EQ(ball->getHolder()->getChildrenCount(), 1u);
        }
        sawRed.insert(expected.red);
    }
    // Two entries mean that one seed gave red and the other yellow. If the generator changed, this
    // would tell that one of the outcomes was no longer tested.
    EXPECT_EQ(sawRed.size(), 2u);
}

TEST_F(BottomGuanziTest, ANonClearingShotRemovesABallOfTheHighestLevel) {
    // Positions in balls, gathered over all seeds, because a single run shows just one of the
    // possible choices.
    std::set<size_t> removedBalls;
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        rebuild();
        engine::Random::seed(seed);
        for (int i = 0; i < 3; ++i) jars->addMaoQiu();
        std::vector<MQDown*> balls = furBalls();
        ASSERT_EQ(balls.size(), 3u);
        // Ball 0 stays at level 1 and the other two rise to level 2, so two balls share the
        // highest level.
        balls[1]->addLevel();
        balls[2]->addLevel();

        jars->deleteMaoQiu();
        EXPECT_EQ(furBalls().size(), 2u);
        EXPECT_EQ(furBallBodies(world), 2);
        int removed = 0;
        for (size_t i = 0; i < balls.size(); ++i) {
            MQDown* ball = balls[i];
            // A removed ball leaves its slot at once but remains a child until its movement ends.
            // No frames run here, so the old pointers can still be read.
            if (jars->getMaoQiu(ball->getSlot()) == ball) {
                EXPECT_FALSE(ball->getIsRemoving());
                EXPECT_NE(ball->getBody(), nullptr);
                continue;
            }
            ++removed;
            EXPECT_EQ(ball->getlevel(), 2);
            EXPECT_TRUE(ball->getIsRemoving());
            // The body goes immediately, so a bubble no longer bounces off a ball that is still
            // playing its removal.
            EXPECT_EQ(ball->getBody(), nullptr);
            EXPECT_EQ(movementOf(ball), "tx_maoqiu_huang_Remove");
            // Nothing revives a ball on its way out.
            ball->playHit();
            ball->addLevel();
            EXPECT_EQ(movementOf(ball), "tx_maoqiu_huang_Remove");
            removedBalls.insert(i);
        }
        EXPECT_EQ(removed, 1);
    }
    // Either yellow ball may go.
    EXPECT_EQ(removedBalls, (std::set<size_t>{1, 2}));
}

TEST_F(BottomGuanziTest, ANonClearingShotWithoutFurBallsChangesNothing) {
    // Both counts are taken before the call, so a body or child that was added or removed by
    // mistake would show.
    const int bodies = world->GetBodyCount();
    const size_t children = jars->getChildrenCount();
    jars->deleteMaoQiu();
    EXPECT_EQ(world->GetBodyCount(), bodies);
    EXPECT_EQ(jars->getChildrenCount(), children);
    EXPECT_TRUE(furBalls().empty());
}

TEST_F(BottomGuanziTest, AFallingBubbleBouncesOffAFurBall) {
    // Makes the drawn slot the same on each run, and with it the place of the drop.
    engine::Random::seed(5);
    jars->addMaoQiu();
    ASSERT_EQ(furBalls().size(), 1u);
    MQDown* ball = furBalls().front();
    const engine::Vec2 at = ball->getHolder()->getPosition();
    // Straight above the centre, so the hit is head-on and the bubble rebounds upward and not to
    // the side.
    Bubbles* bubble = fallingBubbleAt(at + engine::Vec2(0.f, 150.f));
    b2Body* body = bubble->GetBody();

    float impact = 0.f;
    for (int i = 0; i < 120 && listener()._maoqiuContacts.empty(); ++i) {
        // Read before the step, because the step that files the contact can already have turned
        // the velocity round. Falling is negative y, hence the minus sign.
        impact = -body->GetLinearVelocity().y;
        step(world);
    }
    ASSERT_EQ(listener()._maoqiuContacts.size(), 1u);
    ASSERT_GT(impact, 5.f);
    float rebound = 0.f;
    // Gravity slows the bubble again after the bounce, so the largest upward speed over these
    // steps is the rebound.
    for (int i = 0; i < 10; ++i) {
        step(world);
        rebound = std::max(rebound, body->GetLinearVelocity().y);
    }
    // The fur ball's 0.8 wins over the bubble's own 0.6.
    EXPECT_GT(rebound, 0.7f * impact);
    // With an impact of 10 m/s the limits are 7 and 9 around an expected 8, while a restitution of
    // 0.6 would give about 6.
    EXPECT_LT(rebound, 0.9f * impact);
    // The bubble's centre is by now over 32 pixels above the top of the ball, whose radius is 12
    // pixels.
    EXPECT_GT(body->GetPosition().y * 32.f, at.y + 12.f + 32.f);

    // The recorded contact goes with the ball.
    jars->deleteMaoQiu();
    // An entry left behind would refer to a fixture that was destroyed with the ball's body.
    EXPECT_TRUE(listener()._maoqiuContacts.empty());
    bubble->removeBody();
}

TEST_F(BottomGuanziTest, FurBallsAreLeftAloneWhileTheWorldSteps) {
    // Box2D forbids making or destroying bodies inside a step; a rule called
    // from there is refused with a log line instead of asserting.
    struct MidStep : b2ContactListener {
        BottomGuanzi* jars = nullptr;
        int calls = 0;
        // Box2D calls this from inside Step, while the world is locked.
        void BeginContact(b2Contact*) override {
            ++calls;
            jars->deleteMaoQiu();
            jars->addMaoQiu();
        }
    } midStep;
    midStep.jars = jars;
    int errors = 0;
    engine::Log::setSink([&errors](engine::LogLevel level, const std::string&) {
        errors += level == engine::LogLevel::Error;
    });
    engine::Random::seed(5);
    jars->addMaoQiu();
    MQDown* ball = furBalls().front();
    Bubbles* bubble = fallingBubbleAt(ball->getHolder()->getPosition() + engine::Vec2(0.f, 100.f));

    // Takes the place of the board's listener for these steps. The world keeps a bare pointer, so
    // the board's own listener is put back before the local one goes out of scope.
    world->SetContactListener(&midStep);
    for (int i = 0; i < 120 && midStep.calls == 0; ++i) step(world);
    world->SetContactListener(board->getContactListener());
    // The sink refers to a local counter and must be gone before the test returns.
    engine::Log::setSink(nullptr);

    EXPECT_GE(midStep.calls, 1);
    // One contact gives at least two errors, one for the refused removal and one for the refused
    // addition.
    EXPECT_GE(errors, 2);
    ASSERT_EQ(furBalls().size(), 1u);
    // The same pointer as before: a removal and an addition that both went through would also
    // leave one ball, but a different one.
    EXPECT_EQ(furBalls().front(), ball);
    EXPECT_FALSE(ball->getIsRemoving());
    EXPECT_EQ(furBallBodies(world), 1);
    bubble->removeBody();
}

// The shipped level 1 as the game runs it, its board bubbles taken away.
class BottomGuanziLevelTest : public RulesFixture {
protected:
    void SetUp() override {
        RulesFixture::SetUp();
        jars = board->getBottomGuanzi();
        ASSERT_NE(jars, nullptr);
    }

    // Counts children and not slots, so a ball that is leaving still counts until its removal
    // movement has ended.
    int furBallChildren() const {
        int count = 0;
        for (const engine::Node* child : jars->getChildren()) count += dynamic_cast<const MQDown*>(child) != nullptr;
        return count;
    }

    BottomGuanzi* jars = nullptr;
};

TEST_F(BottomGuanziLevelTest, EachJarPaysItsPointsForEveryCatch) {
    const struct {
        int tag;
        // Tubes are numbered from left to right, unlike the tags: the centre jar 50001 has tube 2.
        int tube;
        int points;
    } cases[] = {{50001, 2, 1000}, {50002, 0, 200}, {50003, 1, 500}, {50004, 3, 500}, {50005, 4, 200}};
    for (const auto& jar : cases) {
        SCOPED_TRACE(jar.tag);
        // No frame runs between the two catches, so the second comes while the tube is still
        // playing and must pay in full all the same.
        for (int catchNumber = 0; catchNumber < 2; ++catchNumber) {
            const int before = score();
            jars->playTubeBall(jar.tag);
            EXPECT_EQ(score() - before, jar.points);
        }
        EXPECT_TRUE(jars->getTube(jar.tube)->getAnimation()->isPlaying());
        EXPECT_EQ(jars->getTube(jar.tube)->getAnimation()->getCurrentMovementID(), "tx_tube_emit");
    }
    EXPECT_GE(countSounds(soundPath("b_drop_green")), 1);
    const int before = score();
    // The tag of a solid part and a tag that no jar has must both pay nothing.
    jars->playTubeBall(50013);
    jars->playTubeBall(0);
    EXPECT_EQ(score(), before);
}

TEST_F(BottomGuanziLevelTest, ABubbleThatFallsIntoTheCentreJarScoresAndGoes) {
    BUBBLE_DATA data = NewBData::SharedBubbleDate()->GetBubbleDateByKey("red");
    Bubbles* bubble = Bubbles::create(data, board);
    ASSERT_NE(bubble, nullptr);
    board->getBubbleContainer()->addChild(bubble, 5000);
    bubble->initBody(world, board->getAnchorBody(), RowCol(8, 5), true, 2);
    bubble->fallBubble2();
    // Directly over the centre jar, 220 pixels above its middle at y 200.
    bubble->GetBody()->SetTransform(b2Vec2(360.f / 32.f, 420.f / 32.f), 0.f);
    bubble->GetBody()->SetLinearVelocity(b2Vec2_zero);
    // The catch takes the bubble off its parent, which could free it before the checks below read
    // it.
    bubble->retain();
    kept.push_back(bubble);

    const int before = score();
    runSeconds(1.5f);
    // One catch pays once, even if the bubble overlaps the sensor for several frames.
    EXPECT_EQ(score() - before, 1000);
    EXPECT_EQ(bubble->getParent(), nullptr);
    EXPECT_EQ(bubble->GetBody(), nullptr);
}

TEST_F(BottomGuanziLevelTest, FurBallMovementsReturnToIdleAndARemovedBallLeaves) {
    jars->addMaoQiu();
    ASSERT_EQ(furBallChildren(), 1);
    // The ball just added is the last child; the cast gives null if that child is of another type.
    MQDown* ball = jars->getChildren().empty() ? nullptr : dynamic_cast<MQDown*>(jars->getChildren().back());
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(movementOf(ball), "tx_maoqiu_lan_Add");
    // The running level advances the armature, and a second is long enough for the movement to end
    // and the idle one to take over.
    runSeconds(1.f);
    EXPECT_EQ(movementOf(ball), "tx_maoqiu_lan_Static");

    ball->playHit();
    EXPECT_EQ(movementOf(ball), "tx_maoqiu_lan_Hit");
    runSeconds(1.f);
    EXPECT_EQ(movementOf(ball), "tx_maoqiu_lan_Static");

    ball->addLevel();
    runSeconds(1.f);
    EXPECT_EQ(movementOf(ball), "tx_maoqiu_huang_Static");
    // The ball is yellow at this point, so this is the step from yellow to red; the seven-shot
    // test covers the jump from blue.
    ball->changeToHong();
    EXPECT_EQ(movementOf(ball), "tx_maoqiu_hong_Add02");
    runSeconds(1.f);
    EXPECT_EQ(movementOf(ball), "tx_maoqiu_hong_Static");

    // With one ball in the jars, the choice by highest level can fall on no other.
    jars->deleteMaoQiu();
    EXPECT_EQ(movementOf(ball), "tx_maoqiu_hong_Remove");
    EXPECT_EQ(furBallChildren(), 1);
    runSeconds(1.f);
    EXPECT_EQ(furBallChildren(), 0);
}

TEST_F(BottomGuanziLevelTest, MQDownPointsFollowLevelComboAndHitsOfTheBubble) {
    // Hits are counted on the bubble, so each case takes a new one and its points depend on level
    // and combo alone.
    const auto freshBubble = [this] {
        Bubbles* bubble = Bubbles::create(NewBData::SharedBubbleDate()->GetBubbleDateByKey("red"), board);
        bubble->retain();
        kept.push_back(bubble);
        return bubble;
    };
    // Takes the difference, because clearing groups to raise the combo changes the score as well.
    const auto pointsFor = [this](MQDown* ball, Bubbles* bubble) {
        const int before = score();
        ball->addScore(bubble);
        return score() - before;
    };
    // Five shots that each clear a three-group: a combo of 5.
    const auto clearAGroup = [this] {
        Bubbles* first = put("red", 0, 0);
        put("red", 0, 1);
        put("red", 0, 2);
        rules->execClearBubble(first);
    };

    jars->addMaoQiu();
    MQDown* ball = dynamic_cast<MQDown*>(jars->getChildren().back());
    ASSERT_NE(ball, nullptr);
    // The loop below can raise the combo but not lower it, so the cases must stay in rising order
    // of combo. A combo of 4 still pays the plain 10, 25 or 50; from 5 on, the same levels pay 25,
    // 50 and 100.
    const struct {
        int combo;
        int level;
        int points;
    } cases[] = {{0, 1, 10}, {0, 2, 25}, {0, 3, 50}, {4, 1, 10}, {4, 3, 50}, {5, 1, 25}, {5, 2, 50}, {5, 3, 100}};
    for (const auto& hit : cases) {
        SCOPED_TRACE(testing::Message() << "combo " << hit.combo << " level " << hit.level);
        while (rules->getComboCount() < hit.combo) clearAGroup();
        ASSERT_EQ(rules->getComboCount(), hit.combo);
        ball->setlevel(hit.level);
        Bubbles* bubble = freshBubble();
        EXPECT_EQ(pointsFor(ball, bubble), hit.points);
        EXPECT_EQ(bubble->getNum(), 1);
    }

    // The same bubble again and again on a red ball in a combo of 5.
    ball->setlevel(3);
    Bubbles* bubble = freshBubble();
    // The base is 100 here, and the four hits pay 1, 2, 3 and then 8 times that, so the last is
    // not simply 400.
    for (int points : {100, 200, 300, 800}) EXPECT_EQ(pointsFor(ball, bubble), points);
    EXPECT_EQ(bubble->getNum(), 4);
}

} // namespace

namespace {

// A board whose jars are still to come, as while the level opens.
class JarPicturesTest : public BoardFixture {};

TEST_F(JarPicturesTest, PicturesReadWhileTheLevelOpensLeaveNothingToReadWhenTheJarsAppear) {
    const char* const kJarPictures[] = {
        "cylinder/jar_purple.png", "cylinder/jar_purple_collide.png", "cylinder/jar_gold.png",
        "cylinder/jar_gold_collide.png", "cylinder/jar_green.png", "cylinder/jar_green_collide.png",
    };
    engine::TextureCache& textures = engine::TextureCache::getInstance();
    // Nodes waiting in the pool can still hold textures, so it is drained first; in the other
    // order those textures would count as used and stay.
    engine::AutoreleasePool::getInstance().clear();
    textures.removeUnusedTextures();
    // Shows that none of the pictures is there yet; otherwise the check after loadPictures could
    // pass without it having read anything.
    for (const char* picture : kJarPictures) ASSERT_EQ(textures.textureForKey(picture), nullptr) << picture;

    BottomGuanzi::loadPictures();
    for (const char* picture : kJarPictures) EXPECT_NE(textures.textureForKey(picture), nullptr) << picture;
    // Taken between loading and building, so a picture that is first read while the jars are made
    // would raise the count.
    const size_t loaded = textures.getTextureCount();
    board->initDownLayer();
    ASSERT_NE(board->getBottomGuanzi(), nullptr);
    EXPECT_EQ(textures.getTextureCount(), loaded) << "the jars or their tubes read a picture of their own";
}

} // namespace
