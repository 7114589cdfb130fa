/*
 * Checks StarProgress, which fills the score bar and sends a star to its slot when a threshold is
 * reached. The bar's percentage and the flight curve come from static functions and are compared
 * with worked numbers. The rest runs in a scene: buildStars() places the slots, builds the stars
 * and sets the thresholds, and each show() call is then one refresh with a new score. A started
 * star counts as in flight until it lands, which the last test follows through its movements,
 * sounds and final place.
 */
#include <cmath>
#include <string>
#include <vector>

#include "Classes/play/HudFixture.h"
#include "engine/animation/Armature.h"
#include "engine/animation/ArmatureAnimation.h"
#include "engine/ui/LoadingBar.h"
#include "play/StarProgress.h"

namespace {

class HudStars : public HudFixture {
protected:
    // Three star hosts of 40 x 40 along the bar, in a running scene.
    void buildStars(StarProgress& stars) {
        engine::Scene* scene = engine::Scene::create();
        bar = engine::LoadingBar::create();
        scene->addChild(bar);
        std::array<engine::Widget*, 3> hosts{};
        for (int i = 0; i < 3; ++i) {
            hosts[i] = engine::Widget::create();
            hosts[i]->setContentSize(engine::Size(40.f, 40.f));
            // The slots stand at x 300, 400 and 500. They are placed before build() because a
            // star's start is measured from its slot.
            hosts[i]->setPosition(300.f + 100.f * i, 1150.f);
            scene->addChild(hosts[i]);
        }
        stars.build(hosts, bar);
        stars.setThresholds(100, 200, 300);
        engine::Director::getInstance().runWithScene(scene);
        runFrames(1);
    }

    // Writes the started stars as digits and the others as dashes, so "-2-" means that only star
    // two has started.
    static std::string shownStars(const StarProgress& stars) {
        std::string shown;
        for (int n = 1; n <= 3; ++n) shown += stars.isShown(n) ? char('0' + n) : '-';
        return shown;
    }

    engine::LoadingBar* bar = nullptr;
};

// Each star is worth 33: 50 of 100 points give 16.5, cut to 16, and 199 gives 33 + 32.67, cut to
// 65. Reaching the last threshold gives a full 100 instead of 99, and negative scores stay at 0.
TEST_F(HudStars, BarFillsAThirdPerStarTruncatedAndNeverBelowEmpty) {
    const struct {
        int score;
        int percent;
    } cases[] = {
        {0, 0},    {50, 16},  {99, 32},  {100, 33},  {150, 49},  {199, 65}, {200, 66},
        {250, 82}, {299, 98}, {300, 100}, {5000, 100}, {-1, 0},   {-500, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(StarProgress::barPercent(c.score, 100, 200, 300), c.percent) << c.score;
}

// With 300 points at once the first refresh starts stars three and two, and star one has to wait
// for the second. At 250 only star two starts at first, and star one follows.
TEST_F(HudStars, StarThreeStartsFirstAndAtMostTwoStartInOneRefresh) {
    const struct {
        std::vector<int> scores;
        std::vector<std::string> shown; // after each refresh
    } cases[] = {
        {{0, 99}, {"---", "---"}},
        {{150, 150}, {"1--", "1--"}},
        {{250, 250, 300}, {"-2-", "12-", "123"}},
        {{300, 300, 300}, {"-23", "123", "123"}},
        // A star once started stays, whatever the score does.
        {{200, -50, 250}, {"-2-", "-2-", "12-"}},
    };
    for (const auto& c : cases) {
        StarProgress stars;
        buildStars(stars);
        for (size_t i = 0; i < c.scores.size(); ++i) {
            stars.show(c.scores[i]);
            EXPECT_EQ(shownStars(stars), c.shown[i]) << "refresh " << i << " of " << c.scores.front();
        }
        // No frame runs after the first refresh, so no star can have landed and every visible one
        // must still be in flight.
        int stillHidden = 0;
        for (int n = 1; n <= 3; ++n) stillHidden += stars.getStar(n)->isVisible() ? 0 : 1;
        EXPECT_EQ(stars.getStarsInFlight(), 3 - stillHidden);
        // Unlike the stars, the bar follows the latest score, down as well as up.
        EXPECT_FLOAT_EQ(bar->getPercent(),
                        static_cast<float>(StarProgress::barPercent(c.scores.back(), 100, 200, 300)));
        // Ends this case's scene so that the next one can start its own.
        engine::Director::getInstance().reset();
    }
}

// Positions are offsets from the slot, so each curve ends at (0, 0). The first control point is
// level with the start and 300 units to one side: -300 goes to 0, 200 to -100 and 0 to 300.
TEST_F(HudStars, FlightSwingsOutFromTheSideItStartsOn) {
    const float height = 1280.f;
    const struct {
        engine::Vec2 start;
        float control1X;
        float duration;
    } cases[] = {
        // Left of the slot: out to the right, the straight distance plus 1.2 s.
        {{-300.f, -1790.f}, 0.f, std::hypot(300.f, 1790.f) / height + 1.2f},
        // Right of it (and straight below): out to the left, from the dip at 1.2 heights a second.
        {{200.f, -900.f}, -100.f, std::hypot(200.f, 1300.f) / (height / 1.2f)},
        {{0.f, -800.f}, 300.f, 1200.f / (height / 1.2f)},
    };
    for (const auto& c : cases) {
        const StarProgress::Path path = StarProgress::flightPath(c.start, height);
        EXPECT_FLOAT_EQ(path.curve.controlPoint1.x, c.control1X) << c.start.x;
        EXPECT_FLOAT_EQ(path.curve.controlPoint1.y, c.start.y);
        // The second control point keeps a quarter of the sideways offset and sits in the dip.
        EXPECT_FLOAT_EQ(path.curve.controlPoint2.x, c.start.x * 0.25f) << c.start.x;
        EXPECT_FLOAT_EQ(path.curve.controlPoint2.y, c.start.y - 400.f);
        EXPECT_FLOAT_EQ(path.curve.endPosition.x, 0.f);
        EXPECT_FLOAT_EQ(path.curve.endPosition.y, 0.f);
        EXPECT_NEAR(path.duration, c.duration, 1e-5f) << c.start.x;
    }
}

TEST_F(HudStars, AStarWaitsBelowSwellsFliesToItsSlotCentreAndLights) {
    // The one bone has an empty display, so the armature needs no pictures; only the movements and
    // the "to_fly" event matter here.
    preloadArmature("tx_effect/tx_GoalStar/tx_GoalStar.ExportJson", R"({
  "format": "vorod-armature", "version": 1,
  "armatures": [ { "name": "tx_GoalStar", "bones": [ { "name": "body", "displays": [ { "type": "empty" } ] } ] } ],
  "movements": [
    { "armature": "tx_GoalStar", "name": "tx_goalStar_add", "frames": 10,
      "events": [ { "frame": 8, "bone": "body", "name": "to_fly" } ] },
    { "armature": "tx_GoalStar", "name": "tx_goalStar_fly", "frames": 20, "loop": true },
    { "armature": "tx_GoalStar", "name": "tx_goalStar_get", "frames": 10 }
  ]
})");
    StarProgress stars;
    buildStars(stars);
    engine::Armature* star = stars.getStar(1);
    ASSERT_NE(star, nullptr);
    // Without loaded data the movement checks below would have nothing to play.
    ASSERT_NE(star->getArmatureData(), nullptr);
    // The slot is at (300, 1150), so this offset puts the star at (0, -640), half a screen height
    // below the bottom edge.
    const engine::Vec2 start = stars.starPosition(1);
    EXPECT_FLOAT_EQ(start.x, -300.f);
    EXPECT_FLOAT_EQ(start.y, -640.f - 1150.f);
    EXPECT_FLOAT_EQ(star->getPositionX(), start.x);
    EXPECT_FLOAT_EQ(star->getPositionY(), start.y);
    EXPECT_FALSE(star->isVisible());

    // 120 points pass only the first threshold, so no other star adds flights or sounds.
    stars.show(120);
    EXPECT_TRUE(star->isVisible());
    EXPECT_EQ(star->getAnimation()->getCurrentMovementID(), "tx_goalStar_add");
    // "to_fly" comes at frame 8 of 30 a second.
    runFrames(18);
    // Frame 8 at 30 a second is 0.27 s, or 16 game frames; 18 leave two to spare.
    EXPECT_EQ(star->getAnimation()->getCurrentMovementID(), "tx_goalStar_fly");

    const float flight = StarProgress::flightPath(start, 1280.f).duration;
    // The flight begins one second after the start. Taking off the 18 frames already run stops the
    // clock 0.1 s before landing.
    runSeconds(1.f + flight - 0.1f - 18 * kFrame);
    EXPECT_EQ(stars.getStarsInFlight(), 1);
    EXPECT_EQ(countSounds(soundPath("star_lighten")), 0);
    // Crosses the landing and ends 0.05 s after it.
    runSeconds(0.15f);
    EXPECT_EQ(stars.getStarsInFlight(), 0);
    EXPECT_EQ(star->getAnimation()->getCurrentMovementID(), "tx_goalStar_get");
    EXPECT_NEAR(star->getScaleX(), 1.1f, 1e-4f);
    // On the host's centre.
    const engine::Vec2 landed = star->getParent()->convertToWorldSpace(star->getPosition());
    EXPECT_NEAR(landed.x, 300.f, 0.01f);
    EXPECT_NEAR(landed.y, 1150.f, 0.01f);
    EXPECT_EQ(countSounds(soundPath("starbegin")), 1);
    // It was silent just before landing, so this sound belongs to the arrival.
    EXPECT_EQ(countSounds(soundPath("star_lighten")), 1);
}

} // namespace
