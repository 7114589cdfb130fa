/*
 * Plays keyframed actions on widget trees built from layout files and checks what the tree shows
 * after an exact number of main loop steps. A test loads a layout, puts its root on a UI layer in
 * the running scene, starts an action through the shared manager and steps the director. The
 * manager finds the tree by its file name, so the layout is loaded before the play. Starting an
 * action shows nothing yet: the first step shows frame 0, so at 60 fps frame n is on screen after
 * n + 1 steps.
 */
#include "UiFixture.h"

#include <functional>

#include "engine/ui/LayoutTimeline.h"
#include "engine/ui/UILayer.h"
#include "engine/ui/Widget.h"

namespace uitest {
namespace {

// "Add" slides the panel from x 0 to x 300 over frames 0..30 at 60 fps and
// fades it in; "Remove" hides it at frame 6.
constexpr const char* kDialog = R"({
  "root": {"type": "Panel", "name": "dialog", "children": [
    {"type": "Panel", "name": "panel", "position": [50, 50]},
    {"type": "Button", "name": "btn_close", "position": [10, 10]}
  ]},
  "actions": [
    {"name": "Add", "fps": 60, "tracks": {
      "panel": [
        {"frame": 0, "position": [0, 0], "opacity": 0},
        {"frame": 30, "position": [300, 0], "opacity": 255}
      ]}},
    {"name": "Remove", "fps": 30, "tracks": {
      "panel": [{"frame": 0, "visible": true}, {"frame": 6, "visible": false}]}}
  ]})";

class LayoutActionTest : public UiFixture {
protected:
    void SetUp() override {
        // The base set-up goes first because it creates the resource root and the scene used
        // below.
        UiFixture::SetUp();
        writeFile("UI/Paused_UI.ExportJson", kDialog);
        layer = UILayer::create();
        scene_->addChild(layer);
    }
    Widget* show(const std::string& path) {
        Widget* root = LayoutReader::getInstance().widgetFromFile(path);
        // This check lets the function go on, since gtest's ASSERT macros cannot be used where a
        // value is returned; the null test below then keeps a failed load away from the layer.
        EXPECT_NE(root, nullptr);
        if (root) layer->addWidget(root);
        return root;
    }
    static LayoutActionManager& actions() { return LayoutActionManager::getInstance(); }

    UILayer* layer = nullptr;
    // A count rather than a flag, so that a callback run twice is noticed too.
    int done = 0;
};

TEST_F(LayoutActionTest, AnActionReachesItsKeyframesAndCallsBackOnItsLastFrame) {
    Widget* panel = Widget::seekByName(show("UI/Paused_UI.ExportJson"), "panel");
    actions().playAction("Paused_UI.ExportJson", "Add", [this] { ++done; });
    EXPECT_EQ(done, 0);
    step();  // the first step shows frame 0
    EXPECT_EQ(panel->getPosition(), Vec2(0, 0));
    EXPECT_EQ(panel->getOpacity(), 0);
    // Frame 15 is halfway through the slide: x is 150 and the opacity 127.5, which explains the
    // tolerance of 1 around 128.
    step(15);
    EXPECT_NEAR(panel->getPositionX(), 150.f, 0.01f);
    EXPECT_NEAR(panel->getOpacity(), 128, 1);
    // That makes 1 + 15 + 14 = 30 steps, which show frame 29, one short of the end.
    step(14);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(actions().isPlaying("Paused_UI.ExportJson", "Add"));
    step();  // frame 30
    EXPECT_EQ(done, 1);
    EXPECT_EQ(panel->getPosition(), Vec2(300, 0));
    EXPECT_EQ(panel->getOpacity(), 255);
    EXPECT_FALSE(actions().isPlaying("Paused_UI.ExportJson", "Add"));
    step(10);
    EXPECT_EQ(done, 1);

    // The full path names the same actions; 6 frames at 30 fps take 12 steps.
    actions().playAction("UI/Paused_UI.ExportJson", "Remove", [this] { ++done; });
    // After 12 steps 11/60 s has passed, which is frame 5.5 at 30 fps, so the panel still shows.
    // Visibility is not blended; it flips when the 13th step reaches frame 6.
    step(12);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(done, 1);
    step();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(done, 2);
}

TEST_F(LayoutActionTest, ACallbackMayPlayTheNextActionOrTheSameOneAgain) {
    Widget* panel = Widget::seekByName(show("UI/Paused_UI.ExportJson"), "panel");
    int adds = 0;
    // The function hands itself to the next play, so it is a named variable captured by reference
    // and has to outlive the plays that use it.
    std::function<void()> again = [&] {
        if (++adds < 3) {
            actions().playAction("Paused_UI.ExportJson", "Add", again);
        } else {
            actions().playAction("Paused_UI.ExportJson", "Remove", [this] { ++done; });
        }
    };
    actions().playAction("Paused_UI.ExportJson", "Add", again);
    step(31);
    EXPECT_EQ(adds, 1);
    step();  // the replay shows frame 0 again
    EXPECT_EQ(panel->getPositionX(), 0.f);
    // The replay needs 30 more steps after its frame 0; the third run starts from that callback
    // and takes a full 31.
    step(30 + 31);
    EXPECT_EQ(adds, 3);
    // The third callback started "Remove", whose frame 6 at 30 fps comes on the 13th step.
    step(13);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(LayoutActionTest, EachPropertyMovesBetweenTheKeyframesThatGiveIt) {
    writeFile("UI/ease.json", R"({
      "root": {"name": "root", "children": [{"name": "w", "position": [7, 7], "rotation": 5}]},
      "actions": [
        {"name": "linear", "tracks": {"w": [{"frame": 0, "position": [0, 0]}, {"frame": 10, "position": [100, 0]}]}},
        {"name": "in", "easing": "easeIn",
         "tracks": {"w": [{"frame": 0, "position": [0, 0]}, {"frame": 10, "position": [100, 0]}]}},
        {"name": "out", "tracks": {"w": [{"frame": 0, "position": [0, 0], "easing": "easeOut"},
                                         {"frame": 10, "position": [100, 0]}]}},
        {"name": "none", "tracks": {"w": [{"frame": 0, "position": [0, 0], "easing": "none"},
                                          {"frame": 10, "position": [100, 0]}]}},
        {"name": "late", "tracks": {"w": [{"frame": 0, "position": [0, 0]},
                                          {"frame": 4, "rotation": 40}, {"frame": 10, "rotation": 100}]}}
      ]})");
    struct Case {
        const char* action;
        float xAtFrame5, xAtEnd;
        float rotationAtFrame2, rotationAtFrame7;
    };
    // Halfway between keyframes at x 0 and 100, the expected values fit squared curves: easeIn
    // gives 0.5 * 0.5 = 25 %, easeOut 1 - 0.25 = 75 %. With "none" the old value holds until the
    // next keyframe. In "late", frame 7 is halfway from rotation 40 at frame 4 to 100 at frame 10,
    // hence 70.
    const Case cases[] = {
        {"linear", 50.f, 100.f, 5.f, 5.f},
        {"in", 25.f, 100.f, 5.f, 5.f},
        {"out", 75.f, 100.f, 5.f, 5.f},
        {"none", 0.f, 100.f, 5.f, 5.f},
        // Rotation is untouched until its first keyframe, then moves on.
        {"late", 0.f, 0.f, 5.f, 70.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // A fresh tree for each case brings back position 7 and rotation 5 from the layout, so
        // nothing is carried over from the previous action.
        layer->clear();
        Widget* w = Widget::seekByName(show("UI/ease.json"), "w");
        actions().playAction("ease.json", c.action);
        step(3);  // frame 2
        EXPECT_NEAR(w->getRotation(), c.rotationAtFrame2, 0.01f);
        step(3);  // frame 5
        EXPECT_NEAR(w->getPositionX(), c.xAtFrame5, 0.01f);
        step(2);  // frame 7
        EXPECT_NEAR(w->getRotation(), c.rotationAtFrame7, 0.01f);
        // Runs well past frame 10; the end value is compared exactly because the last keyframe
        // must be reached without rounding drift.
        step(10);
        EXPECT_EQ(w->getPositionX(), c.xAtEnd);
    }
}

TEST_F(LayoutActionTest, AnUnknownActionEndsAtTheNextFrameAndIsLoggedOnce) {
    show("UI/Paused_UI.ExportJson");
    const std::pair<const char*, const char*> unknown[] = {
        {"Paused_UI.ExportJson", "Spin"},
        {"Nothing_UI.ExportJson", "Add"},
    };
    for (const auto& [file, action] : unknown) {
        SCOPED_TRACE(action);
        warnings_.clear();
        done = 0;
        actions().playAction(file, action, [this] { ++done; });
        // Two plays of the same unknown action both call back, unlike a restart of a known one,
        // which drops the earlier callback. The warning is still logged once.
        actions().playAction(file, action, [this] { ++done; });
        EXPECT_EQ(done, 0);
        step();
        EXPECT_EQ(done, 2);
        EXPECT_EQ(warningsMentioning(file), 1);
        step(3);
        EXPECT_EQ(done, 2);
    }
    // Stopping one that has not ended yet drops its callback.
    actions().playAction("Nothing_UI.ExportJson", "Add", [this] { ++done; });
    actions().stopAction("Nothing_UI.ExportJson", "Add");
    step();
    // The count is still 2 from the last pass of the loop, so the stopped play added nothing.
    EXPECT_EQ(done, 2);
}

TEST_F(LayoutActionTest, StoppingOrRestartingDropsTheEarlierCallback) {
    Widget* panel = Widget::seekByName(show("UI/Paused_UI.ExportJson"), "panel");
    int first = 0, second = 0;
    actions().playAction("Paused_UI.ExportJson", "Add", [&] { ++first; });
    // Eleven steps show frame 10, a third of the way to 300.
    step(11);
    EXPECT_NEAR(panel->getPositionX(), 100.f, 0.01f);
    actions().stopAction("Paused_UI.ExportJson", "Add");
    // More steps than the rest of the action needs, so a stop that merely delayed it would show.
    // The panel stays where it was stopped.
    step(40);
    EXPECT_EQ(first, 0);
    EXPECT_NEAR(panel->getPositionX(), 100.f, 0.01f);

    actions().playAction("Paused_UI.ExportJson", "Add", [&] { ++first; });
    // This reaches frame 4 at x 40, so the 0 seen after the next play proves that the action
    // started over.
    step(5);
    actions().playAction("Paused_UI.ExportJson", "Add", [&] { ++second; });
    step();
    EXPECT_EQ(panel->getPositionX(), 0.f);
    step(30);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(LayoutActionTest, ActionsPlayOnTheTreeLoadedLast) {
    Widget* older = Widget::seekByName(show("UI/Paused_UI.ExportJson"), "panel");
    Widget* newer = Widget::seekByName(show("UI/Paused_UI.ExportJson"), "panel");
    actions().playAction("Paused_UI.ExportJson", "Add", [this] { ++done; });
    step(31);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(newer->getPosition(), Vec2(300, 0));
    // The older tree has the same file name and widget names but keeps its layout position.
    EXPECT_EQ(older->getPosition(), Vec2(50, 50));
}

TEST_F(LayoutActionTest, ATreeRemovedMidActionStopsItAndLaterPlaysEndAtOnce) {
    show("UI/Paused_UI.ExportJson");
    actions().playAction("Paused_UI.ExportJson", "Add", [this] { ++done; });
    step(5);
    layer->clear();  // the tree is cleaned up and destroyed
    // The action had 26 steps left, so 40 would have ended it if it had outlived its tree.
    step(40);
    EXPECT_EQ(done, 0);
    actions().playAction("Paused_UI.ExportJson", "Add", [this] { ++done; });
    // With the tree gone there is nothing to move, yet the callback still runs on the next step,
    // so code waiting for it can go on.
    step();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(warningsMentioning("gone"), 1);
}

TEST_F(LayoutActionTest, BadKeyframesAreSkippedWithALogLine) {
    writeFile("UI/bad.json", R"({
      "root": {"name": "w"},
      "actions": [
        {"name": "a", "fps": -3, "tracks": {"w": [{"frame": -1, "position": [9, 9]}, {"position": [8, 8]},
                                                  {"frame": 20, "position": [60, 0]},
                                                  {"frame": 0, "position": [0, 0]}],
                                            "ghost": [{"frame": 0, "opacity": 0}]}},
        {"name": "a", "tracks": {}},
        {"tracks": {}}
      ]})");
    Widget* w = show("UI/bad.json");
    EXPECT_EQ(warningsMentioning("fps"), 1);
    // One keyframe has frame -1 and the other has no frame at all.
    EXPECT_EQ(warningsMentioning("frame"), 2);
    EXPECT_EQ(warningsMentioning("second action"), 1);
    EXPECT_EQ(warningsMentioning("without a name"), 1);
    // Keyframes out of order are sorted; the default 60 fps applies.
    actions().playAction("bad.json", "a", [this] { ++done; });
    // Eleven steps show frame 10, halfway between the two valid keyframes at 0 and 20, so x is 30.
    step(11);
    EXPECT_NEAR(w->getPositionX(), 30.f, 0.01f);
    step(10);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(warningsMentioning("ghost"), 1);
}

} // namespace
} // namespace uitest
