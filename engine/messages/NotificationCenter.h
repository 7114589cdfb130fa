#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Ref;

// Named messages between screens. Observers of a message are called in the
// order they were added. While a message is posted, an observer added for it
// waits for the next post, and one removed (even by its own callback) is not
// called again.
class NotificationCenter {
public:
    using Callback = std::function<void(Ref* object)>;

    struct HistoryEntry {
        std::string name;
        double time; // the director's clock when posted
    };

    static NotificationCenter& getInstance();

    // target only identifies the observer for removal; it is never called or
    // dereferenced. A second observer with the same target and name is ignored.
    void addObserver(void* target, Callback callback, const std::string& name);
    void removeObserver(void* target, const std::string& name);
    void removeAllObservers(void* target);

    // The object, when given, is kept alive until every observer has run.
    void postNotification(const std::string& name);
    void postNotification(const std::string& name, Ref* object);

    size_t observerCount(const std::string& name) const;

    // The last posted messages, oldest first (on by default).
    const std::deque<HistoryEntry>& history() const { return history_; }
    void clearHistory() { history_.clear(); }
    void setHistoryEnabled(bool enabled) { historyEnabled_ = enabled; }
    void setHistoryLimit(size_t limit);

    // Drops every observer and the history.
    void reset();

private:
    struct Observer {
        void* target;
        Callback callback;
        bool removed = false;
    };
    // Shared so that a post in progress keeps the observers it is calling
    // alive while they are removed.
    using ObserverList = std::vector<std::shared_ptr<Observer>>;

    NotificationCenter() = default;
    void record(const std::string& name);

    std::unordered_map<std::string, ObserverList> observers_;
    std::deque<HistoryEntry> history_;
    size_t historyLimit_ = 10000;
    bool historyEnabled_ = true;
};

} // namespace engine
