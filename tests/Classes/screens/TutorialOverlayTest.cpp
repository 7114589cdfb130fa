/*
 * Checks how the tutorial overlay moves through its steps and how it ends, on the first shot or by
 * a tap past the last step. The set-up adds a guide for level 9 to the shared config, which has to
 * happen before the overlay for that level is created. The tests call the touch handler directly
 * and then watch the step index, the finger, the widgets and the end flag in the user data.
 */
#include "Classes/play/dialogs/DialogFixture.h"
#include "screens/VorodGuidUi.h"

namespace {

class TutorialOverlayTest : public DialogFixture {
protected:
    // Level 9 gets three steps, the finger second.
    void SetUp() override {
        DialogFixture::SetUp();
        GUIDPARAM guide;
        guide.level = 9;
        guide.picarray = {{"guid_page_aim", "aim", 30, ""}, {"guid_finger", "shoot", 30, ""}, {"guid_page_drop", "drop", 26, ""}};
        UiConfig::getInstance()->guidParams.push_back(guide);
    }
};

TEST_F(TutorialOverlayTest, ThreeStepsWithTheFingerSecondEndOnTheFirstShot) {
    VorodGuidUi* guide = show(VorodGuidUi::create(9), VorodGuidUi::kZOrder);
    ASSERT_NE(guide, nullptr);
    // The shot takes the overlay off its parent, and the test still reads it afterwards.
    guide->retain();
    EXPECT_FALSE(UserData::sharedUserData()->getIsYingdaoEnd());
    EXPECT_TRUE(guide->widget("guid_page_aim")->isVisible());
    EXPECT_FALSE(guide->widget("guid_page_drop")->isVisible());
    EXPECT_EQ(guide->getFinger(), nullptr);

    engine::Widget* skip = guide->widget("guid_skip_pic");
    // A press and its release make one step together: the index goes from 0 to 1, not to 2.
    guide->onSkipTouched(skip, engine::TouchEventType::Began);
    guide->onSkipTouched(skip, engine::TouchEventType::Ended);
    EXPECT_EQ(guide->getStepIndex(), 1u);
    ASSERT_NE(guide->getFinger(), nullptr);
    // Nothing of the pages stays over the board: not the board picture, the
    // page, its title or caption, the skip button or the marker.
    for (engine::Node* child : guide->widget("guid_main_pannel")->getChildren()) {
        // A child may be a plain node without a name; the cast serves the failure text.
        const auto* shown = dynamic_cast<engine::Widget*>(child);
        EXPECT_FALSE(child->isVisible()) << (shown ? shown->getName() : "a node");
    }
    EXPECT_FALSE(skip->isVisible());
    EXPECT_FALSE(guide->widget("guid_main_pannel")->isTouchEnabled());
    EXPECT_FALSE(guide->widget("guid_pannal_root")->isTouchEnabled());

    // The shot ends the guide from step 1, so the third page is never reached.
    engine::NotificationCenter::getInstance().postNotification("shoot_the_first_bubble");
    EXPECT_TRUE(UserData::sharedUserData()->getIsYingdaoEnd());
    EXPECT_EQ(guide->getParent(), nullptr);
    EXPECT_EQ(guide->getFinger(), nullptr);
    guide->release();
}

TEST_F(TutorialOverlayTest, TappingPastTheLastStepClosesItAfterRemove) {
    VorodGuidUi* guide = show(VorodGuidUi::create(2), VorodGuidUi::kZOrder);
    ASSERT_NE(guide, nullptr);
    guide->retain();
    ASSERT_EQ(guide->getStepCount(), 1u);
    engine::Widget* skip = guide->widget("guid_skip_pic");
    // With one step, a single release passes the end. The overlay counts as finished at once,
    // while the end flag and the removal follow within the next second.
    guide->onSkipTouched(skip, engine::TouchEventType::Ended);
    EXPECT_TRUE(guide->isFinished());
    EXPECT_FALSE(UserData::sharedUserData()->getIsYingdaoEnd());
    runSeconds(1.f);
    EXPECT_TRUE(UserData::sharedUserData()->getIsYingdaoEnd());
    EXPECT_EQ(guide->getParent(), nullptr);
    guide->release();
}

} // namespace
