#pragma once
#include <functional>
#include <string>

class GameDriver;
namespace engine {
class Node;
}

// Goes through the game's screens as a player does: it taps the buttons that
// are shown (main menu, level map, gift box, the level's end dialogs) at their
// centres, through the driver, so the walk is part of the recorded script.
// A button that does not take its press yet (an entry action still runs) is
// tapped again until what it leads to shows. Every wait is bounded; a walk
// that gets stuck says where on stderr and returns false.
class ScreenWalker {
public:
    // How a finished level is left for the next one.
    enum class Route { Next, Replay, Map };

    explicit ScreenWalker(GameDriver& driver) : driver_(driver) {}

    // From the launch to the level map, through the main menu's Play.
    bool launchToMap();
    // From the level map into `level`: its cell (the list scrolled to it),
    // its start dialog's Play and, for a level with the gift box, the box's
    // play button.
    bool mapToLevel(int level);
    // After the level has decided: past the revive offer and the rating
    // prompt ("btn_close") to the result dialog.
    bool toResult();
    // From the result dialog by `route` towards `wanted` (Next and Replay
    // end in the running level, through the map and the level's start
    // dialog; Map on the map). The wait scene between them calls
    // `betweenLevels` once, while no level runs.
    bool leaveResult(Route route, int wanted, const std::function<void()>& betweenLevels);
    // Which route reaches `wanted` from the result of `played`.
    static Route routeFor(int played, bool won, int wanted, int levelCount);

    // The running scene shows level `level` and its board.
    static bool levelRuns(int level);

private:
    engine::Node* shown(const std::string& name, int tag) const;
    // Taps the named node until `done` holds, within `maxFrames`.
    bool tapUntil(const std::string& name, int tag, const std::function<bool()>& done, int maxFrames);
    bool stepUntil(const std::function<bool()>& done, int maxFrames);
    void tapNode(const engine::Node& node);
    // From the level's start dialog, when it shows, past the gift box,
    // when it shows, into the running level.
    bool throughGiftBoxInto(int level);
    // Drags the level list by one stroke, up (true) or down.
    void dragMap(bool up);
    bool fail(const std::string& where) const;

    GameDriver& driver_;
};
