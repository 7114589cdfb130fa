/*
 * Turns the decision at the end of a level into short words for logs and dumps. describe() prints
 * only the fields that matter for the result: stars and dialog for a finished level, the number of
 * offers for a pending loss offer.
 */
#include "play/LevelOutcome.h"

#include "engine/base/Log.h"

const char* LevelOutcome::resultName(Result result) {
    switch (result) {
    case Result::Won: return "won";
    case Result::Lost: return "lost";
    case Result::LossOfferDue: return "lossOfferDue";
    // None shares the final return, which also covers a value outside the enum.
    case Result::None: break;
    }
    return "none";
}

const char* LevelOutcome::dialogName(Dialog dialog) {
    switch (dialog) {
    case Dialog::Result: return "result";
    case Dialog::RatingPrompt: return "ratingPrompt";
    case Dialog::Revive: return "revive";
    case Dialog::None: break;
    }
    return "none";
}

std::string LevelOutcome::describe() const {
    switch (result) {
    case Result::Won:
    case Result::Lost:
        return engine::formatString("%s with %d star%s, %s dialog", resultName(result), stars, stars == 1 ? "" : "s",
                                    dialogName(dialog));
    case Result::LossOfferDue:
        return engine::formatString("loss offer due (asked %d %s)", lossOffers, lossOffers == 1 ? "time" : "times");
    case Result::None: break;
    }
    return "none";
}
