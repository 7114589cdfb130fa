#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Node;

// Per-frame updates (by priority, lower first; ties in order of scheduling)
// and keyed timers. Scheduling or unscheduling from inside any callback is
// safe: removals take effect at once, additions from the next frame.
// Targets are not retained; a node unschedules itself when cleaned up.
class Scheduler {
public:
    static constexpr unsigned int kRepeatForever = 0xFFFFFFFFu;
    using Callback = std::function<void(float)>;

    void scheduleUpdate(Node* target, int priority, bool paused);
    void unscheduleUpdate(Node* target);
    bool isUpdateScheduled(const Node* target) const;

    // Runs callback every interval seconds (0: every frame) after delay;
    // repeat counts the runs after the first. A key already scheduled for the
    // target only has its interval updated.
    void schedule(const Callback& callback, const void* target, const std::string& key, float interval,
                  unsigned int repeat, float delay, bool paused);
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;
    // Timers and the per-frame update of the target.
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    // Per-frame updates, then timers.
    void update(float dt);

private:
    struct UpdateEntry {
        Node* target;
        int priority;
        unsigned long order;
        bool paused;
        bool removed;
    };
    struct Timer {
        Callback callback;
        const void* target;
        std::string key;
        float interval;
        unsigned int repeat;
        float delay;
        bool paused;
        bool removed;
        float elapsed;
        bool started;
        unsigned int runs;
    };
    void compact();

    std::vector<UpdateEntry> updates_;
    // updates_ is in running order; sorted again only after it changed.
    bool updatesSorted_ = true;
    std::vector<UpdateEntry> pendingUpdates_;
    std::vector<Timer> timers_;
    std::vector<Timer> pendingTimers_;
    std::vector<const void*> pausedTargets_;
    unsigned long nextOrder_ = 0;
    bool updating_ = false;
    float timeScale_ = 1.f;
};

} // namespace engine
