#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "desktop/GameInput.h"

namespace desktop {

struct ScriptEvent {
    int frame = 0;
    std::string type;
    // Hands the event to the game; false when it failed (reported on stderr).
    std::function<bool(GameInput&)> deliver;
};

// A list of timed input events (JSON, see docs/formats.md). The whole
// script is checked when read, so a bad one is refused before any frame
// runs. Event kinds are rows of one table in the source; a new kind is a
// row and a reader.
class InputScript {
public:
    // On failure returns false with a reason naming the event index and
    // field; the script is then empty. Paths in the script (screenshots) are
    // taken from folder, the script's own, and may not leave it: an absolute
    // path or a ".." is refused.
    bool parse(const std::string& text, std::string& error, const std::string& folder = std::string());
    bool loadFile(const std::string& path, std::string& error);

    // Delivers the events of `frame`, in script order. Frames must be
    // visited in increasing order. False when any event failed.
    bool deliverFrame(int frame, GameInput& input);

    const std::vector<ScriptEvent>& events() const { return events_; }
    // Events not delivered yet (their frame has not been visited).
    size_t pendingCount() const { return events_.size() - next_; }
    int lastFrame() const { return events_.empty() ? -1 : events_.back().frame; }

    // The event types a script may use, in table order.
    static std::vector<std::string> knownTypes();

private:
    std::vector<ScriptEvent> events_; // stable-sorted by frame
    size_t next_ = 0;
};

} // namespace desktop
