#include "ArmatureFixture.h"

#include <rapidjson/document.h>

#include "engine/core/SceneDump.h"
#include "engine/render/OffscreenBackend.h"

namespace armaturetest {
namespace {

// A bone that sways in a loop, one that blinks (switches displays) in
// another, and a loop that sends an event every pass.
const char* kDancerFile = R"({
  "format": "vorod-armature", "version": 1,
  "armatures": [ { "name": "dancer", "bones": [
    { "name": "body", "displays": [ { "type": "image", "path": "dancer/body.png" }, { "type": "empty" } ] }
  ] } ],
  "movements": [
    { "armature": "dancer", "name": "sway", "frames": 20, "loop": true,
      "bones": { "body": [ { "frame": 0 }, { "frame": 10, "x": 40, "rotation": 30 }, { "frame": 20 } ] } },
    { "armature": "dancer", "name": "blink", "frames": 12, "loop": true,
      "bones": { "body": [ { "frame": 0, "displayIndex": 0 }, { "frame": 7, "displayIndex": 1, "x": 9 } ] } },
    { "armature": "dancer", "name": "beat", "frames": 8, "loop": true,
      "bones": { "body": [ { "frame": 0 }, { "frame": 8, "y": 16 } ] },
      "events": [ { "frame": 3, "bone": "body", "name": "beat" } ] }
  ]
})";

constexpr float kOnScreenX = 360.f;
constexpr float kOffScreenX = -3000.f;

// Twins play the same movement, one where the screen shows it and the other
// out of sight (far off screen, or under a hidden parent): the one out of
// sight is not posed while it stays there, and is due exactly the twin's
// pose, displays and events.
class ArmatureOffScreenTest : public ArmatureFixture {
protected:
    void SetUp() override {
        ArmatureFixture::SetUp();
        if (HasFatalFailure()) return;
        writePicture("dancer/body.png", 30, 30);
        load("tx_effect/dancer/dancer.ExportJson", kDancerFile);
    }

    Armature* dancer(float x, Node* parent = nullptr) {
        Armature* armature = Armature::create("dancer");
        armature->setPosition(x, 640.f);
        (parent ? parent : static_cast<Node*>(scene_))->addChild(armature);
        return armature;
    }

    // The bone, whose node shows the pose the armature last gave it when read
    // without asking the armature (as getBone and getBones do).
    static Bone* bodyOf(Armature* armature) { return armature->getBones().front(); }
};

TEST_F(ArmatureOffScreenTest, OutOfSightIsNotPosedAndTakesItsTwinsPoseWhenAskedFor) {
    Armature* seen = dancer(kOnScreenX);
    Armature* away = dancer(kOffScreenX);
    Node* cover = Node::create();
    cover->setVisible(false);
    scene_->addChild(cover);
    Armature* hidden = dancer(kOnScreenX, cover);
    for (Armature* armature : {seen, away, hidden}) play(armature, "sway");
    Bone* seenBody = bodyOf(seen);
    Bone* awayBody = bodyOf(away);
    Bone* hiddenBody = bodyOf(hidden);
    const Vec2 rest = awayBody->getPosition();

    step(13);
    EXPECT_NE(seenBody->getPosition(), rest);
    EXPECT_EQ(awayBody->getPosition(), rest);
    EXPECT_EQ(hiddenBody->getPosition(), rest);

    // A dump reads the pose the twin shows.
    rapidjson::Document document;
    rapidjson::Value seenTree = SceneDump::nodeTree(*seen, document.GetAllocator());
    rapidjson::Value awayTree = SceneDump::nodeTree(*away, document.GetAllocator());
    EXPECT_EQ(awayTree["children"], seenTree["children"]);
    EXPECT_EQ(awayBody->getPosition(), seenBody->getPosition());

    step(29);
    cover->setVisible(true);
    EXPECT_EQ(hidden->getBone("body")->getPosition(), seenBody->getPosition());
    EXPECT_FLOAT_EQ(hidden->getBone("body")->getRotation(), seenBody->getRotation());
    EXPECT_EQ(away->getBone("body")->getPosition(), seenBody->getPosition());
}

TEST_F(ArmatureOffScreenTest, OutOfSightSwitchesDisplaysAndSendsEventsOnItsTwinsFrames) {
    Armature* seen = dancer(kOnScreenX);
    Armature* away = dancer(kOffScreenX);
    std::vector<std::string> seenEvents, awayEvents;
    const auto listen = [this](Armature* armature, std::vector<std::string>& log) {
        armature->getAnimation()->setFrameEventCallFunc([this, &log](Bone*, const std::string& name, int, int) {
            log.push_back(std::to_string(update_) + ":" + name);
        });
        armature->getAnimation()->setMovementEventCallFunc(
            [this, &log](Armature*, MovementEventType type, const std::string&) {
                if (type == MovementEventType::LoopComplete) log.push_back(std::to_string(update_) + ":pass");
            });
    };
    listen(seen, seenEvents);
    listen(away, awayEvents);
    for (Armature* armature : {seen, away}) play(armature, "beat");
    step(40);
    EXPECT_EQ(awayEvents, seenEvents);
    // Beats at frames 3, 11 and 19 of 20, two passes ended.
    EXPECT_EQ(seenEvents.size(), 5u);

    Bone* seenBody = bodyOf(seen);
    Bone* awayBody = bodyOf(away);
    for (Armature* armature : {seen, away}) play(armature, "blink");
    // A movement starts from its first frame, seen or not.
    const Vec2 posed = awayBody->getPosition();
    bool switched = false;
    for (int i = 0; i < 30; ++i) {
        step();
        ASSERT_EQ(awayBody->getDisplayIndex(), seenBody->getDisplayIndex()) << "update " << update_;
        switched = switched || seenBody->getDisplayIndex() == 1;
    }
    EXPECT_TRUE(switched);
    EXPECT_EQ(awayBody->getPosition(), posed);
}

// With no event anyone hears and no display to switch, the updates of a
// movement out of sight are only owed; listening again, or a new movement,
// finds it where its twin is.
TEST_F(ArmatureOffScreenTest, UnheardUpdatesOwedOutOfSightAreReplayedBeforeAnyoneListens) {
    Armature* seen = dancer(kOnScreenX);
    Armature* away = dancer(kOffScreenX);
    for (Armature* armature : {seen, away}) play(armature, "sway");
    step(37);
    // Frames of other lengths, as a window's are.
    for (float dt : {1.f / 50.f, 1.f / 50.f, 1.f / 71.f, 1.f / 60.f, 0.05f}) Director::getInstance().mainLoop(dt);
    std::vector<std::string> seenEvents, awayEvents;
    for (auto [armature, log] : {std::pair{seen, &seenEvents}, std::pair{away, &awayEvents}}) {
        armature->getAnimation()->setMovementEventCallFunc(
            [this, log](Armature*, MovementEventType type, const std::string&) {
                if (type == MovementEventType::LoopComplete) log->push_back(std::to_string(update_));
            });
    }
    step(50);
    EXPECT_EQ(awayEvents, seenEvents);
    EXPECT_FALSE(seenEvents.empty());
    EXPECT_EQ(away->getBone("body")->getPosition(), bodyOf(seen)->getPosition());

    // Owed again, then a blend into a new movement starts from the twin's pose.
    step(23);
    for (Armature* armature : {seen, away}) armature->getAnimation()->play("beat", 6);
    step(3);
    EXPECT_EQ(away->getBone("body")->getPosition(), bodyOf(seen)->getPosition());
}

// Loops held for less motion, or let go, while updates are owed: the one out
// of sight stood or moved in each stretch as its twin did.
TEST_F(ArmatureOffScreenTest, UpdatesOwedAcrossAHoldOfTheLoopsReplayAsTheyRan) {
    Armature* seen = dancer(kOnScreenX);
    Armature* away = dancer(kOffScreenX);
    for (Armature* armature : {seen, away}) play(armature, "sway");
    struct Stretch {
        bool held;
        int updates;
    };
    for (const Stretch& stretch : {Stretch{false, 7}, Stretch{true, 11}, Stretch{false, 4}, Stretch{true, 3}}) {
        ArmatureAnimation::setLoopsHeld(stretch.held);
        step(stretch.updates);
    }
    ArmatureAnimation::setLoopsHeld(false);
    step(2);
    EXPECT_EQ(away->getBone("body")->getPosition(), bodyOf(seen)->getPosition());
    EXPECT_FLOAT_EQ(away->getBone("body")->getRotation(), bodyOf(seen)->getRotation());
}

TEST_F(ArmatureOffScreenTest, DrawingShowsTheDuePoseOnceItComesOnScreen) {
    std::unique_ptr<OffscreenBackend> target = OffscreenBackend::create(360, 640);
    ASSERT_TRUE(target);
    Director::getInstance().setRenderer(target.get());
    Armature* seen = dancer(kOnScreenX);
    Armature* away = dancer(kOffScreenX);
    for (Armature* armature : {seen, away}) play(armature, "sway");
    Bone* seenBody = bodyOf(seen);
    Bone* awayBody = bodyOf(away);
    const Vec2 rest = awayBody->getPosition();
    step(25);
    EXPECT_EQ(awayBody->getPosition(), rest);
    EXPECT_NE(seenBody->getPosition(), rest);
    away->setPositionX(kOnScreenX + 100.f);
    for (int i = 0; i < 10; ++i) {
        step();
        ASSERT_EQ(awayBody->getPosition(), seenBody->getPosition()) << "update " << update_;
    }
    Director::getInstance().setRenderer(nullptr);
}

} // namespace
} // namespace armaturetest
