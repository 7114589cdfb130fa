#pragma once
#include <functional>

#include "engine/ui/Widget.h"
#include "play/dialogs/ModalDialog.h"

// At start, over the main menu: the game was killed while a level was played
// (a phone ends apps in the background), and the level can be played on from
// where it was. "Play on" (btn_resume_level) and "Not now" (btn_drop_level)
// each close the dialog and hand over; the dialog decides nothing itself.
class ResumeLevelDialog : public ModalDialog {
public:
    static constexpr int kTag = 81200;
    static constexpr int kZOrder = 50;
    static constexpr int kResumeTag = 81201;
    static constexpr int kDropTag = 81202;
    static constexpr const char* kLayout = "UI/Resume_UI.ExportJson";
    // The first line's text, with the level's number as "{level}".
    static constexpr const char* kUnfinishedTextId = "resume.unfinished";
    static constexpr const char* kUnfinishedLabel = "resume_line1";

    struct Answers {
        std::function<void()> resume;
        std::function<void()> drop;
    };

    static ResumeLevelDialog* create(int level, Answers answers) {
        return engine::createRef<ResumeLevelDialog>(level, std::move(answers));
    }
    bool init(int level, Answers answers);
    const char* getClassName() const override { return "ResumeLevelDialog"; }

    void onButton(engine::Widget* button, engine::TouchEventType event);

protected:
    void describeState(rapidjson::Value& out, Allocator& allocator) const override;

private:
    Answers answers_;
    int level_ = 0;
    bool answered_ = false;
};
