/*
 * Checks the rating prompt: how its two answers move the stored rating level, when they lead on to
 * a revival or to the result, and that a closed prompt is freed. showPrompt sets the win flag and
 * then builds the prompt with callbacks that count in two fields. A test answers the prompt, lets
 * time run and reads those counts or the settings store.
 */
#include "Classes/play/dialogs/DialogFixture.h"
#include "screens/VorodPauseLayer.h"

namespace {

class RatingPromptTest : public DialogFixture {
protected:
    VorodPauseLayer* showPrompt(bool won) {
        GlobalData::sharedGlobalData()->setGameWin(won);
        VorodPauseLayer::LeadOn leadOn;
        leadOn.revive = [this] { ++revives_; };
        leadOn.showResult = [this] { ++results_; };
        return show(VorodPauseLayer::create(leadOn));
    }
    static int rateLevel() { return engine::SettingsStore::getInstance().getIntegerForKey("HAVE_RATE_LEVEL", -1); }
    int revives_ = 0;
    int results_ = 0;
};

TEST_F(RatingPromptTest, RateAndLaterMoveTheRatingLevelOnFromItsDefaultOrTheStoredValue) {
    // Rating doubles the level and later adds 5, starting from 6 when nothing is stored: 6 x 2 =
    // 12, 6 + 5 = 11, 12 x 2 = 24, 11 + 5 = 16. Twice 1500000000 is beyond an int, so the result
    // stops at 2147483647.
    const struct {
        bool present;
        int stored;
        bool rate;
        int after;
    } cases[] = {{false, 0, true, 12},
                 {false, 0, false, 11},
                 {true, 12, true, 24},
                 {true, 11, false, 16},
                 // A stored value at either end of the range stops there.
                 {true, -2147483647 - 1, true, -2147483647 - 1},
                 {true, 1500000000, true, 2147483647},
                 {true, 2147483645, false, 2147483647}};
    for (const auto& c : cases) {
        engine::SettingsStore& store = engine::SettingsStore::getInstance();
        store.clearForTests();
        if (c.present) store.setIntegerForKey("HAVE_RATE_LEVEL", c.stored);
        VorodPauseLayer* prompt = showPrompt(true);
        ASSERT_NE(prompt, nullptr);
        c.rate ? prompt->rate() : prompt->later();
        EXPECT_EQ(rateLevel(), c.after) << c.stored << (c.rate ? " rate" : " later");
        EXPECT_EQ(store.getBoolForKey("HAVE_RATE", false), c.rate);
        // Lets a delayed ending pass before the next prompt opens.
        runSeconds(1.2f);
    }
}

TEST_F(RatingPromptTest, RatingALostLevelRevivesASecondLaterAndLaterShowsTheResultAtOnce) {
    VorodPauseLayer* lost = showPrompt(false);
    ASSERT_NE(lost, nullptr);
    EXPECT_TRUE(lost->widget("reborn")->isVisible());
    EXPECT_FALSE(lost->widget("rate")->isVisible());
    // The revival comes between 0.9 and 1.1 s after this press. The close press falls into that
    // wait and must be dropped.
    press(lost, "btn_rate");
    press(lost, "btn_close");
    runSeconds(0.9f);
    EXPECT_EQ(revives_, 0);
    runSeconds(0.2f);
    EXPECT_EQ(revives_, 1);
    EXPECT_EQ(results_, 0) << "the second press came while busy";

    VorodPauseLayer* won = showPrompt(true);
    ASSERT_NE(won, nullptr);
    press(won, "btn_close");
    EXPECT_EQ(results_, 1);
    EXPECT_EQ(won->getParent(), nullptr);
}

// Nothing may hold a prompt once it has closed: a long game meets one every
// few levels, each with its layout and pictures.
TEST_F(RatingPromptTest, AClosedPromptIsLetGo) {
    for (const char* button : {"btn_close", "btn_rate"}) {
        VorodPauseLayer* prompt = showPrompt(true);
        ASSERT_NE(prompt, nullptr);
        // This reference keeps the pointer readable after the prompt has left the scene, and it is
        // the one count expected below.
        prompt->retain();
        press(prompt, button);
        runSeconds(1.5f);
        EXPECT_EQ(prompt->getParent(), nullptr) << button;
        EXPECT_EQ(prompt->getReferenceCount(), 1u) << button << ": something besides this test keeps the prompt";
        prompt->release();
    }
}

} // namespace
