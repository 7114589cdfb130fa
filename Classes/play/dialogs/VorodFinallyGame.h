#pragma once
#include <array>
#include <string>

#include "engine/ui/Widget.h"
#include "play/LevelOutcome.h"
#include "play/dialogs/ModalDialog.h"

// The result dialog of a level, won or lost as the outcome it is given says
// (the level's end makes it): the score, on a win the stars earned with a
// burst for each, on a loss what was missing (the goal's icon with how far
// the goal got and a line of the "lose_notice" texts, or the first star and
// the points short of it), and the buttons that leave the level. The pressed button's message
// ("result_next_msg", "result_replay_msg", "result_menu_msg") goes out when
// the layout's "Remove" action has ended, then the dialog removes itself;
// the level screen replaces the scene on it. Only the first press counts.
//
// While it is up the background music is off; any touch on its buttons
// brings the setting back as it was when the dialog was made.
class VorodFinallyGame : public ModalDialog {
public:
    static constexpr int kTag = 7777;
    static constexpr int kZOrder = 34;
    static constexpr int kMenuTag = 20001;
    static constexpr int kReplayTag = 20002;
    static constexpr int kNextTag = 20003;
    // No widget carries it; it would lead to the level map.
    static constexpr int kContinueTag = 20004;
    static constexpr const char* kWinLayout = "UI/Victory_UI.ExportJson";
    static constexpr const char* kLossLayout = "UI/Fail_UI.ExportJson";
    static constexpr const char* kStarBurstFile = "tx_effect/tx_win_star/tx_win_star.ExportJson";
    static constexpr int kBurstZOrder = 200;

    static VorodFinallyGame* create(const LevelOutcome& outcome) { return engine::createRef<VorodFinallyGame>(outcome); }
    bool init(const LevelOutcome& outcome);
    const char* getClassName() const override { return "VorodFinallyGame"; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    // The music setting comes back however the dialog goes, so leaving
    // the game with the dialog up does not keep the music off for good.
    void onExit() override;

    // The buttons' touch handler.
    void onButton(engine::Widget* button, engine::TouchEventType event);
    // The message a result button's tag posts; empty for other tags.
    static std::string messageOfTag(int tag);

    bool isWin() const { return win_; }
    const LevelOutcome& getOutcome() const { return outcome_; }
    // The loss line on what was missing; empty on a win.
    const std::string& getMissingText() const { return missingText_; }
    int getScore() const { return score_; }
    int getStars() const { return stars_; }
    bool isAnswered() const { return answered_; }
    int getPressedTag() const { return pressedTag_; }
    // Star bursts started so far.
    int getBurstCount() const { return bursts_; }
    // How far the layout was moved down to stand without a native advert.
    float getLayoutShift() const { return shift_; }
    bool getSavedMusicOn() const { return savedMusicOn_; }

protected:
    void describeState(rapidjson::Value& out, Allocator& allocator) const override;

private:
    void startStarBurst(int star);
    void showMissing();
    void finish();

    LevelOutcome outcome_;
    bool win_ = false;
    int score_ = 0;
    int stars_ = 0;
    engine::Widget* panel_ = nullptr;
    engine::Widget* starPanel_ = nullptr;
    std::array<engine::Widget*, 3> starMarks_{};
    std::array<engine::Widget*, 3> burstAnchors_{};
    float shift_ = 0.f;
    bool savedMusicOn_ = true;
    bool answered_ = false;
    int pressedTag_ = 0;
    int bursts_ = 0;
    std::string missingText_;
};
