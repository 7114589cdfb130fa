#pragma once
#include <functional>

#include "engine/ui/Widget.h"
#include "play/dialogs/ModalDialog.h"

// The five-star rating prompt at the end of a level: after a win ("rate"
// pictures) it leads on to the result dialog, after running out of shots
// ("reborn" pictures) a rating is paid with three more shots. "Rate" opens
// the store page, stores that the player rated and doubles the level after
// which the prompt may show again ("HAVE_RATE_LEVEL"); "later" moves that
// level 5 further on. Either way the prompt then closes and hands over.
class VorodPauseLayer : public ModalDialog {
public:
    static constexpr int kTag = 81111;
    static constexpr int kZOrder = 34;
    static constexpr int kRateTag = 55;
    static constexpr int kLaterTag = 56;
    static constexpr const char* kLayout = "UI/FiveStar_UI.ExportJson";
    static constexpr const char* kRateLevelKey = "HAVE_RATE_LEVEL";
    // The prompt's own default; the level end reads the key with 5.
    static constexpr int kDefaultRateLevel = 6;
    static constexpr float kRateCloseDelay = 1.f;
    static constexpr float kBusySeconds = 0.5f;

    // What closing leads to, asked of the level screen: revive (lost) or
    // the result dialog (won). The prompt only removes itself without one.
    struct LeadOn {
        std::function<void()> revive;
        std::function<void()> showResult;
    };

    static VorodPauseLayer* create(LeadOn leadOn) { return engine::createRef<VorodPauseLayer>(std::move(leadOn)); }
    bool init(LeadOn leadOn);
    const char* getClassName() const override { return "VorodPauseLayer"; }

    void onButton(engine::Widget* button, engine::TouchEventType event);
    void rate();
    void later();

    bool isBusy() const { return busy_; }
    // The level was lost: the prompt stands for a revive.
    bool isForRevive() const { return lost_; }

protected:
    void describeState(rapidjson::Value& out, Allocator& allocator) const override;

private:
    void close(bool revive);

    LeadOn leadOn_;
    bool lost_ = false;
    bool busy_ = false;
    bool closing_ = false;
};
