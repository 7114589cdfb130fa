/*
 * Opens the free coins dialog with a chosen host state and follows its buttons until it closes.
 * Button 3001 depends on the video, 3002 on the offer wall, and 3003 closes. Closing takes time:
 * the dialog first reports that it is closing, then sends its messages and hands itself to the
 * delegate.
 */
#include <gtest/gtest.h>

#include "Classes/screens/CoinScreensFixture.h"
#include "engine/ui/UILayer.h"
#include "screens/UiDelegate.h"
#include "screens/VorodTask.h"

namespace {

// Keeps the codes in order and takes the node off its parent, so the test can see the dialog
// leave.
struct RecordingDelegate : UiDelegate {
    void removeThisNode(int code, engine::Node* node) override {
        codes.push_back(code);
        if (node) node->removeFromParent();
    }
    void addVideoLoadFailLayer() override {}
    std::vector<int> codes;
};

class VorodTaskTest : public CoinScreensFixture {};

TEST_F(VorodTaskTest, ButtonsFollowTheHostAndCloseTellsTheDelegateAfterItsMessages) {
    // Set before the dialog is created, so that its buttons start from these values.
    offerWall = true;
    video = false;
    VorodTask* dialog = VorodTask::create();
    RecordingDelegate delegate;
    dialog->setDelegate(&delegate);
    scene->addChild(dialog, 35);
    EXPECT_EQ(dialog->getTag(), 35);
    EXPECT_EQ(dialog->getUiLayer()->getTouchPriority(), -1280);
    EXPECT_FALSE(dialog->getButton(3001)->isEnabled());
    EXPECT_TRUE(dialog->getButton(3002)->isEnabled());
    EXPECT_FALSE(dialog->getButton(3003)->isTouchEnabled()) << "until the opening animation ends";
    runSeconds(0.5f);
    EXPECT_TRUE(dialog->getButton(3003)->isTouchEnabled());

    tap(dialog->getButton(3002));
    runSeconds(0.2f);
    int offerCalls = 0;
    for (const auto& call : HostBridge::getInstance().calls()) offerCalls += call.method.name == "callOferrwallPlay";
    EXPECT_EQ(offerCalls, 1);

    // The delegate removes the dialog during the close; this reference keeps it readable until the
    // release.
    dialog->retain();
    tap(dialog->getButton(3003));
    runSeconds(0.1f);
    EXPECT_TRUE(dialog->isClosing());
    runSeconds(0.5f);
    EXPECT_EQ(countMessages("free_coins_close_msg"), 1);
    EXPECT_EQ(countMessages("shop_close_msg"), 1);
    // Exactly one entry: the close button reports once, and the offer button pressed earlier did
    // not report at all.
    EXPECT_EQ(delegate.codes, std::vector<int>{3003});
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_FALSE(dialog->isClosing());
    dialog->release();
}

} // namespace
