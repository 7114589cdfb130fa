#pragma once
#include "Classes/play/LevelSceneFixture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"
#include "play/LevelDialogMakers.h"

// The shipped dialogs over an empty running scene, on the level fixture's
// simulated clock, store, audio and analytics.
class DialogFixture : public LevelSceneFixture {
protected:
    void SetUp() override {
        LevelSceneFixture::SetUp();
        engine::FileUtils::getInstance().setResourceRoot(VOROD_SOURCE_DIR "/Resources");
        GlobalData::sharedGlobalData();
        scene_ = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene_);
        runFrames(1);
    }
    void TearDown() override {
        LevelDialogMakers::clear();
        engine::LayoutReader::getInstance().purge();
        LevelSceneFixture::TearDown();
    }

    // Adds the dialog to the running scene and runs one frame.
    template <class Dialog>
    Dialog* show(Dialog* dialog, int z = 34) {
        EXPECT_NE(dialog, nullptr);
        if (dialog) scene_->addChild(dialog, z);
        runFrames(1);
        return dialog;
    }

    // A released touch on the named widget, as its listener sees it.
    template <class Dialog>
    static void press(Dialog* dialog, const std::string& name) {
        engine::Widget* widget = dialog->widget(name);
        ASSERT_NE(widget, nullptr) << name;
        dialog->onButton(widget, engine::TouchEventType::Began);
        dialog->onButton(widget, engine::TouchEventType::Ended);
    }

    engine::Scene* scene_ = nullptr;
};
