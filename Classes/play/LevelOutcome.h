#pragma once
#include <string>

// What the end of a level decided: the result, what the player earned and
// what was missing, and the dialog it opens. The level's end keeps the last
// decision so dumps, logs and tests can see it, and hands the result dialog
// what it shows.
struct LevelOutcome {
    enum class Result {
        None,
        Won,
        // The goal was reached below the first star, or the shots ran out
        // and no revive followed: nothing is kept.
        Lost,
        // Out of shots with the goal open: the revive offer decides next.
        LossOfferDue,
    };
    enum class Dialog { None, Result, RatingPrompt, Revive };
    // What a lost level lacked.
    struct Missing {
        // Goal items still needed when the shots ran out.
        int goalItems = 0;
        // Points short of the first star when the goal was reached below it.
        int points = 0;
    };
    // The level's goal, as the loss dialog tells what was missing.
    struct Goal {
        int type = -1; // 0 tiles, 1 bubbles of one kind, 2 gems
        int number = 0;
        // The goal icon ("goalmaps" picpath) and its scale.
        std::string picture;
        float scale = 1.f;
    };

    int level = 0;
    Result result = Result::None;
    // Stars earned by the score when the goal was reached.
    int stars = 0;
    int score = 0;
    Missing missing;
    Goal goal;
    Dialog dialog = Dialog::None;
    // How often the loss offer was asked for in this level.
    int lossOffers = 0;

    bool won() const { return result == Result::Won; }
    static const char* resultName(Result result);
    static const char* dialogName(Dialog dialog);
    // One line for the log: "won with 2 stars, result dialog".
    std::string describe() const;
};
