#pragma once
#include <string>
#include <vector>

#include "content/UiConfigRecords.h"
#include "engine/ui/Widget.h"
#include "play/dialogs/ModalDialog.h"

namespace engine {
class Armature;
}

// The tutorial overlay of a level with guide steps in the configuration.
// Each step shows one widget of the layout with its hint; a tap on the skip
// picture moves on. A step named "guid_finger" clears the way to the board
// (every widget of the pages is hidden) and shows a finger: the player now
// shoots. The level's first shot
// ("shoot_the_first_bubble") or the end of the steps closes it, and the
// tutorial is stored as ended (UserData), which frees the pause button.
class VorodGuidUi : public ModalDialog {
public:
    static constexpr int kTag = 888999;
    static constexpr int kZOrder = 100;
    static constexpr const char* kLayout = "UI/guidUi_1.json";
    static constexpr const char* kFingerFile = "UI/UI/Guid/tutorialFinger/tutorialFinger.ExportJson";
    static constexpr const char* kFingerStep = "guid_finger";

    static VorodGuidUi* create(int level) { return engine::createRef<VorodGuidUi>(level); }
    bool init(int level);
    ~VorodGuidUi() override;
    const char* getClassName() const override { return "VorodGuidUi"; }

    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // Step i of the level's list; past the end the overlay closes.
    void showStep(size_t index);
    void onSkipTouched(engine::Widget* skip, engine::TouchEventType event);
    void onFirstShot();

    int getLevel() const { return level_; }
    size_t getStepIndex() const { return step_; }
    size_t getStepCount() const { return steps_.size(); }
    bool isFinished() const { return finished_; }
    engine::Armature* getFinger() const { return finger_; }

protected:
    void describeState(rapidjson::Value& out, Allocator& allocator) const override;

private:
    void showFinger();
    void end();

    int level_ = 0;
    std::vector<GUIDPAGE> steps_;
    size_t step_ = 0;
    bool finished_ = false;
    engine::Widget* skip_ = nullptr;
    float skipScale_ = 1.f;
    engine::Armature* finger_ = nullptr;
};
