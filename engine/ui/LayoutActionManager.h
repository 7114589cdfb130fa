#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class LayoutTimeline;
class Widget;

// Plays the named actions of layout files. Loading a layout registers its
// actions under the file's path as loaded ("UI/Game_UI.ExportJson") and
// under its bare file name ("Game_UI.ExportJson"); they play on the tree
// loaded last from that file, as engine actions on its root, so they follow
// the director's frame, pause with it and stop when the tree is cleaned up.
//
// An action shows its first frame at its first step and calls onDone in the
// frame its last keyframe is reached; on a tree that is not on screen it
// waits until the tree enters. Playing an action
// that is already running on that tree restarts it; the earlier run's onDone
// is then never called. An unknown file or action, or a tree that is gone,
// plays as an empty action: logged once, onDone called at the next frame
// (never from inside playAction), so nothing waits for it forever.
class LayoutActionManager {
public:
    using Timelines = std::vector<std::shared_ptr<const LayoutTimeline>>;

    static LayoutActionManager& getInstance();

    // The layout reader calls this for each tree it builds.
    void registerLayout(const std::string& relativePath, const Timelines& timelines, Widget* root);

    void playAction(const std::string& fileName, const std::string& actionName, std::function<void()> onDone = {});
    // Stops a running or pending action; its onDone is not called.
    void stopAction(const std::string& fileName, const std::string& actionName);
    bool isPlaying(const std::string& fileName, const std::string& actionName) const;
    // Stops everything and forgets every registered file.
    void releaseActions();

    // A registered tree's root calls this as it is destroyed.
    void forgetRoot(const Widget* root);

private:
    LayoutActionManager() = default;

    struct Registration {
        Timelines timelines;
        Widget* root = nullptr;  // not retained; cleared by forgetRoot
    };
    struct PendingCompletion {
        unsigned long id;
        std::string fileName;
        std::string actionName;
        std::function<void()> onDone;
    };

    const Registration* registration(const std::string& fileName) const;
    std::shared_ptr<const LayoutTimeline> timeline(const Registration& registration,
                                                   const std::string& actionName) const;
    int tagFor(const std::string& actionName);
    void completeNextFrame(const std::string& fileName, const std::string& actionName, std::function<void()> onDone);
    void finishPending(unsigned long id);
    void cancelPending(const std::string& fileName, const std::string& actionName);

    std::map<std::string, Registration> files_;
    // Action tags on the root, one per action name.
    std::map<std::string, int> tags_;
    std::vector<PendingCompletion> pending_;
    unsigned long nextPendingId_ = 0;
};

} // namespace engine
