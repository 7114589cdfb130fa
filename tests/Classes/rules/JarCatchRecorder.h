#pragma once
#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include <box2d/box2d.h>

#include "board/BoardConstants.h"
#include "board/Bubbles.h"

// Watches falling bubbles and notes every jar sensor fixture each one
// touches, as the contact listener hears of it, so a test knows what the
// jars owe without trusting the code that pays.
class JarCatchRecorder {
public:
    JarCatchRecorder() = default;
    JarCatchRecorder(const JarCatchRecorder&) = delete;
    JarCatchRecorder& operator=(const JarCatchRecorder&) = delete;
    ~JarCatchRecorder() {
        for (Bubbles* bubble : watched_) bubble->release();
    }

    void watch(Bubbles* bubble) {
        if (!bubble || isWatching(bubble)) return;
        bubble->retain();
        watched_.push_back(bubble);
    }
    bool isWatching(const Bubbles* bubble) const {
        return std::find(watched_.begin(), watched_.end(), bubble) != watched_.end();
    }
    const std::vector<Bubbles*>& watched() const { return watched_; }

    // Call after every frame.
    void look() {
        for (Bubbles* bubble : watched_) {
            b2Body* body = bubble->GetBody();
            if (!body) continue;
            for (b2ContactEdge* edge = body->GetContactList(); edge; edge = edge->next) {
                if (!edge->contact->IsTouching()) continue;
                const engine::Node* jar = nodeOfBody(edge->other);
                if (!jar || pointsOfJar(jar->getTag()) == 0) continue;
                b2Fixture* sensor = edge->contact->GetFixtureA()->GetBody() == edge->other
                                        ? edge->contact->GetFixtureA()
                                        : edge->contact->GetFixtureB();
                catches_.insert({bubble, {sensor, jar->getTag()}});
            }
        }
    }

    // What the jars pay for the catches seen so far.
    int owedPoints() const {
        int points = 0;
        for (const auto& entry : catches_) points += pointsOfJar(entry.second.second);
        return points;
    }

    // The bubble touched a jar sensor and has since left the board.
    bool wasCaught(const Bubbles* bubble) const {
        if (bubble->getParent()) return false;
        return std::any_of(catches_.begin(), catches_.end(),
                           [bubble](const auto& entry) { return entry.first == bubble; });
    }
    bool allCaught() const {
        return std::all_of(watched_.begin(), watched_.end(), [this](const Bubbles* b) { return wasCaught(b); });
    }

    static int pointsOfJar(int sensorTag) {
        switch (sensorTag) {
        case 50001: return 1000;
        case 50003:
        case 50004: return 500;
        case 50002:
        case 50005: return 200;
        default: return 0;
        }
    }

private:
    std::vector<Bubbles*> watched_;
    // (bubble, (sensor fixture, jar tag)): the listener records one entry a fixture.
    std::set<std::pair<const Bubbles*, std::pair<const b2Fixture*, int>>> catches_;
};
