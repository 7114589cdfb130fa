/*
 * Pins down two rules: which dialog a lost level offers, and when an armed skill's stock is spent
 * or returned. The first depends on its arguments alone, so a table covers it. The second changes
 * stocks held in the data singletons, so its tests use the level fixture, which starts them fresh.
 */
#include <gtest/gtest.h>

#include "Classes/play/LevelSceneFixture.h"
#include "play/LossOfferChoice.h"
#include "play/SkillArming.h"

namespace {

using Dialog = LossOfferChoice::Dialog;

// At levels 1 and 3, or once rated, even the highest r still revives. At level 4 without a video
// even r = 0 asks for a rating.
TEST(LossOfferChoiceTest, TheTableOfRatingLevelAndVideo) {
    const uint32_t low = 0, high = 0x7fffffffu;
    const struct {
        bool rated;
        int level;
        bool video;
        uint32_t r;
        Dialog dialog;
    } cases[] = {
        {false, 3, false, high, Dialog::Revive},
        {false, 1, true, high, Dialog::Revive},
        {false, 4, false, low, Dialog::RatingPrompt},
        {false, 4, true, low, Dialog::Revive},
        // int(r / 2^31 x 100) = 89 still revives, 90 rates.
        {false, 7, true, 1932735283u, Dialog::Revive},
        {false, 7, true, 1932735284u, Dialog::RatingPrompt},
        {true, 9, false, high, Dialog::Revive},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LossOfferChoice::choose(c.rated, c.level, c.video, c.r), c.dialog)
            << c.rated << " " << c.level << " " << c.video << " " << c.r;
    }
}

class SkillArmingTest : public LevelSceneFixture {};

TEST_F(SkillArmingTest, ArmingSpendsAtOnceSwitchingGivesBackAndFiringKeepsItSpent) {
    GlobalData* global = GlobalData::sharedGlobalData();
    SkillArming arming;
    // Slot and skill number are the same here, so the loop below can read stocks by slot.
    arming.setSkillNumbers({0, 1, 2});
    global->SetXXSkillNum(0, 2);
    global->SetXXSkillNum(1, 3);
    global->SetXXSkillNum(2, 0);
    const struct {
        std::array<bool, 3> armed;
        std::array<int, 3> stocks;
    } steps[] = {
        {{true, false, false}, {1, 3, 0}},
        {{false, true, false}, {2, 2, 0}},
    };
    for (const auto& step : steps) {
        arming.change(step.armed);
        for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(global->GetXXSkillNum(slot), step.stocks[slot]) << slot;
    }
    // Arming slot 1 took its stock from 3 to 2. clean() disarms without giving back, so it stays
    // 2.
    arming.clean();
    EXPECT_FALSE(arming.isArmed(1));
    EXPECT_EQ(global->GetXXSkillNum(1), 2);
    EXPECT_EQ(UserData::sharedUserData()->GetXXSkillNum(1), 2) << "stored too";
}

} // namespace
