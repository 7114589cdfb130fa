/*
 * Maps layout file names to their timelines and tree root, and runs a chosen timeline as a tagged
 * action on that root. The tag, one per action name, is how stopAction, isPlaying and a restart
 * find the running action again. When there is nothing to run, the callback goes into a pending
 * list and a scheduler entry calls it later. Both ways must be undone together, so stopAction and
 * releaseActions clear the pending entries as well as the running actions.
 */
#include "engine/ui/LayoutActionManager.h"

#include <algorithm>

#include "engine/actions/CallFunc.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/ui/LayoutTimeline.h"
#include "engine/ui/LayoutTimelineAction.h"
#include "engine/ui/Widget.h"

namespace engine {

namespace {
// Far from the small tags game code gives its own actions.
constexpr int kFirstActionTag = 0x4C410000;

// The id makes the key unique, so one pending completion can be unscheduled without touching the
// others, which share the same scheduler target.
std::string pendingKey(unsigned long id) { return formatString("layout-action-done-%lu", id); }
} // namespace

LayoutActionManager& LayoutActionManager::getInstance() {
    // Never destroyed: layout roots that die during exit still report here.
    static LayoutActionManager* instance = new LayoutActionManager();
    return *instance;
}

void LayoutActionManager::registerLayout(const std::string& relativePath, const Timelines& timelines, Widget* root) {
    if (!root) return;
    root->layoutRoot_ = true;
    const size_t slash = relativePath.find_last_of('/');
    files_[relativePath] = Registration{timelines, root};
    // "UI/Game_UI.ExportJson" is also stored as "Game_UI.ExportJson". Files of the same name in
    // two folders share that short entry, and the one registered last holds it.
    if (slash != std::string::npos) files_[relativePath.substr(slash + 1)] = Registration{timelines, root};
}

const LayoutActionManager::Registration* LayoutActionManager::registration(const std::string& fileName) const {
    auto it = files_.find(fileName);
    return it == files_.end() ? nullptr : &it->second;
}

std::shared_ptr<const LayoutTimeline> LayoutActionManager::timeline(const Registration& registration,
                                                                    const std::string& actionName) const {
    for (const auto& t : registration.timelines)
        if (t->getName() == actionName) return t;
    return nullptr;
}

int LayoutActionManager::tagFor(const std::string& actionName) {
    // The size is read before the insertion, so the first name gets kFirstActionTag, the second
    // that plus 1. A known name keeps its tag. Nothing here erases from tags_, so no number is
    // given out twice.
    auto [it, added] = tags_.try_emplace(actionName, kFirstActionTag + static_cast<int>(tags_.size()));
    return it->second;
}

void LayoutActionManager::playAction(const std::string& fileName, const std::string& actionName,
                                     std::function<void()> onDone) {
    const Registration* found = registration(fileName);
    std::shared_ptr<const LayoutTimeline> played;
    if (!found) {
        Log::warningOnce(formatString("Layout action '%s': no layout '%s' was loaded; it ends at once",
                                      actionName.c_str(), fileName.c_str()));
    } else if (!found->root) {
        // The entry outlives its tree because forgetRoot clears just the pointer, which lets this
        // case be told from a file that was never loaded.
        Log::warningOnce(formatString("Layout action '%s': the tree of '%s' is gone; it ends at once",
                                      actionName.c_str(), fileName.c_str()));
    } else if (!(played = timeline(*found, actionName))) {
        Log::warningOnce(formatString("Layout action '%s' is not in '%s'; it ends at once", actionName.c_str(),
                                      fileName.c_str()));
    }
    FiniteTimeAction* run = played ? LayoutTimelineAction::create(played) : nullptr;
    // onDone is copied here, not moved: if no sequence can be made, the branch below still needs
    // it.
    if (run && onDone) run = Sequence::create(run, CallFunc::create(onDone));
    if (!run) {
        completeNextFrame(fileName, actionName, std::move(onDone));
        return;
    }
    const int tag = tagFor(actionName);
    // The earlier run has to go before the new one is added, since both carry the same tag and a
    // stop by tag could not tell them apart.
    found->root->stopActionByTag(tag);
    run->setTag(tag);
    found->root->runAction(run);
}

void LayoutActionManager::stopAction(const std::string& fileName, const std::string& actionName) {
    // Done before the lookup, because a pending completion may belong to a file that was never
    // registered.
    cancelPending(fileName, actionName);
    const Registration* found = registration(fileName);
    if (found && found->root) found->root->stopActionByTag(tagFor(actionName));
}

bool LayoutActionManager::isPlaying(const std::string& fileName, const std::string& actionName) const {
    const Registration* found = registration(fileName);
    auto tag = tags_.find(actionName);
    // Looks the tag up without creating one: a name that has no tag yet was never run. A
    // completion that is merely pending does not count as playing.
    return found && found->root && tag != tags_.end() && found->root->getActionByTag(tag->second);
}

void LayoutActionManager::releaseActions() {
    for (auto& [fileName, registration] : files_) {
        if (!registration.root) continue;
        // The roots are reached through files_, so the actions are stopped before it is cleared. A
        // root stored under two names is visited twice, and the second pass finds nothing left to
        // stop.
        for (const auto& t : registration.timelines) registration.root->stopActionByTag(tagFor(t->getName()));
    }
    files_.clear();
    Director::getInstance().getScheduler().unscheduleAllForTarget(this);
    // The waiting callbacks are dropped uncalled, together with the scheduler entries that would
    // have run them.
    pending_.clear();
}

void LayoutActionManager::forgetRoot(const Widget* root) {
    // Goes through the whole map, as one root can sit under both its path and its bare name.
    for (auto& [fileName, registration] : files_)
        if (registration.root == root) registration.root = nullptr;
}

void LayoutActionManager::completeNextFrame(const std::string& fileName, const std::string& actionName,
                                            std::function<void()> onDone) {
    if (!onDone) return;
    const unsigned long id = ++nextPendingId_;
    pending_.push_back(PendingCompletion{id, fileName, actionName, std::move(onDone)});
    // The lambda holds the id and not a pointer to the entry, because the vector moves its entries
    // as it grows or shrinks.
    Director::getInstance().getScheduler().schedule([this, id](float) { finishPending(id); }, this, pendingKey(id),
                                                    0.f, 0, 0.f, false);
}

void LayoutActionManager::finishPending(unsigned long id) {
    auto it = std::find_if(pending_.begin(), pending_.end(), [id](const PendingCompletion& p) { return p.id == id; });
    if (it == pending_.end()) return;
    // Taken out first: the callback may play or stop actions.
    std::function<void()> onDone = std::move(it->onDone);
    pending_.erase(it);
    onDone();
}

void LayoutActionManager::cancelPending(const std::string& fileName, const std::string& actionName) {
    Scheduler& scheduler = Director::getInstance().getScheduler();
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->fileName == fileName && it->actionName == actionName) {
            // The key is built from the entry's id, so unscheduling comes before the erase. The
            // loop goes on after a match, since the same action may have been requested several
            // times.
            scheduler.unschedule(pendingKey(it->id), this);
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
