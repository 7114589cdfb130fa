#pragma once
#include <string>

// What the end of a level decided: the result and the dialog it opens. The
// HUD keeps the last decision so dumps, logs and tests can see it.
struct LevelOutcome {
    enum class Result {
        None,
        Won,
        // The goal was reached below the first star, so nothing is kept.
        Lost,
        // Out of shots with the goal open: the revive offer decides next.
        LossOfferDue,
    };
    enum class Dialog { None, Result, RatingPrompt, Revive };

    Result result = Result::None;
    // Stars earned by the score when the goal was reached.
    int stars = 0;
    Dialog dialog = Dialog::None;
    // How often the loss offer was asked for in this level.
    int lossOffers = 0;

    static const char* resultName(Result result);
    static const char* dialogName(Dialog dialog);
    // One line for the log: "won with 2 stars, result dialog".
    std::string describe() const;
};
