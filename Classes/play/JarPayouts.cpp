/*
 * Keeps one retained label for each payout on show and merges later payouts close by into it.
 * show() first drops entries whose label has lost its parent, the sign that it is finished; the
 * retain keeps the pointer valid for that check.
 */
#include "play/JarPayouts.h"

#include "engine/scene/LabelAtlas.h"
#include "play/ScoreLabelMaker.h"

JarPayouts::~JarPayouts() {
    for (Shown& entry : shown_) entry.label->release();
}

void JarPayouts::forgetFinished() {
    std::vector<Shown> live;
    for (Shown& entry : shown_) {
        if (entry.label->getParent()) {
            live.push_back(entry);
        } else {
            entry.label->release();
        }
    }
    shown_.swap(live);
}

size_t JarPayouts::shownCount() {
    forgetFinished();
    return shown_.size();
}

engine::LabelAtlas* JarPayouts::show(engine::Node* parent, int points, const engine::Vec2& position, float offsetX,
                                     float ceiling) {
    forgetFinished();
    const ScoreLabelMaker::Limits limits{ceiling, kMaxWidth};
    for (Shown& entry : shown_) {
        // Distance is measured from the first payout's place, which a sum keeps, so joined payouts
        // cannot drift: after 100 at x 200, 50 at x 230 makes 150 at x 200, while one at x 245
        // stands alone.
        if (entry.at.distance(position) > kJoinDistance) continue;
        engine::LabelAtlas* sum =
            ScoreLabelMaker::make(parent, entry.total + points, entry.at, true, offsetX, limits);
        // The old label is still untouched here, so a failure leaves it and its total as they
        // were.
        if (!sum) return nullptr;
        entry.label->removeFromParent();
        entry.label->release();
        sum->retain();
        entry.label = sum;
        entry.total += points;
        return sum;
    }
    engine::LabelAtlas* label = ScoreLabelMaker::make(parent, points, position, true, offsetX, limits);
    if (!label) return nullptr;
    label->retain();
    shown_.push_back({position, points, label});
    return label;
}
