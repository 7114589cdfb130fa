/*
 * Delivers named messages to callbacks kept in one list per name, and logs each post in a bounded
 * history. Posting walks a copy of the list, so removal has two parts: the flag on the shared
 * Observer stops a post in progress, and erasing it from the list stops later ones. A name whose
 * last observer goes loses its map entry too.
 */
#include "engine/messages/NotificationCenter.h"

#include <algorithm>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/core/Director.h"

namespace engine {

NotificationCenter& NotificationCenter::getInstance() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(void* target, Callback callback, const std::string& name) {
    if (!target || !callback) {
        Log::warning(formatString("NotificationCenter: observer of '%s' without a %s; ignored", name.c_str(),
                                  target ? "callback" : "target"));
        return;
    }
    // Creates the list for a new name, but only after the checks above, so a rejected observer
    // leaves no empty list behind.
    ObserverList& list = observers_[name];
    for (const auto& observer : list) {
        if (observer->target == target) {
            Log::warning(formatString("NotificationCenter: target already observes '%s'; ignored", name.c_str()));
            return;
        }
    }
    list.push_back(std::make_shared<Observer>(Observer{target, std::move(callback)}));
}

void NotificationCenter::removeObserver(void* target, const std::string& name) {
    const auto found = observers_.find(name);
    if (found == observers_.end()) return;
    ObserverList& list = found->second;
    for (auto it = list.begin(); it != list.end(); ++it) {
        // addObserver allows one entry per target and name, so the search can stop at the first
        // match.
        if ((*it)->target == target) {
            (*it)->removed = true;
            list.erase(it);
            break;
        }
    }
    if (list.empty()) observers_.erase(found);
}

void NotificationCenter::removeAllObservers(void* target) {
    for (auto it = observers_.begin(); it != observers_.end();) {
        ObserverList& list = it->second;
        for (const auto& observer : list) {
            if (observer->target == target) observer->removed = true;
        }
        list.erase(std::remove_if(list.begin(), list.end(), [](const auto& observer) { return observer->removed; }),
                   list.end());
        it = list.empty() ? observers_.erase(it) : std::next(it);
    }
}

void NotificationCenter::postNotification(const std::string& name) { postNotification(name, nullptr); }

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    // Recorded before the lookup, so a post without observers is logged too, and posts made by the
    // callbacks come after this one.
    record(name);
    const auto found = observers_.find(name);
    if (found == observers_.end()) return;
    // Observers added from here on wait for the next post; the copy also
    // survives the list changing (or vanishing) under the callbacks.
    const ObserverList calling = found->second;
    if (object) object->retain();
    // The flag is read just before each call: if the first callback removes the second observer,
    // the second is skipped although the copy still holds it.
    for (const auto& observer : calling) {
        if (!observer->removed) observer->callback(object);
    }
    if (object) object->release();
}

size_t NotificationCenter::observerCount(const std::string& name) const {
    const auto found = observers_.find(name);
    return found == observers_.end() ? 0 : found->second.size();
}

void NotificationCenter::setHistoryLimit(size_t limit) {
    historyLimit_ = limit;
    while (history_.size() > historyLimit_) history_.pop_front();
}

void NotificationCenter::record(const std::string& name) {
    // A limit of 0 must leave here, or the next line would pop from an empty deque.
    if (!historyEnabled_ || historyLimit_ == 0) return;
    if (history_.size() >= historyLimit_) history_.pop_front();
    history_.push_back(HistoryEntry{name, Director::getInstance().getClock().now()});
}

void NotificationCenter::reset() {
    for (auto& [name, list] : observers_) {
        // Clearing the map alone would not stop a post in progress, which holds its own pointers.
        for (const auto& observer : list) observer->removed = true;
    }
    observers_.clear();
    history_.clear();
}

} // namespace engine
