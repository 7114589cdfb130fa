#pragma once

namespace engine {
class Scene;
}

// Where the screens lead on the way into a level: the level tapped on the
// map (its start dialog), the start dialog's Play, the gift box's Play, and
// what follows the wait scene. The game's flow implements it above this room
// (GameFlow) and installs it while a game exists; without it a screen that
// needs it logs and stays.
class ScreenRoutes {
public:
    virtual ~ScreenRoutes() = default;
    // A level tapped on the map: its start dialog, over the map.
    virtual void levelPicked(int level) = 0;
    // The start dialog's Play: the gift box above level 5, else the wait
    // scene and the level.
    virtual void levelChosen(int level) = 0;
    virtual void giftBoxPlayed(int level) = 0;
    // A new scene to follow the wait scene that waited for that level: the
    // level, or the map when the wait was for the map; null when it cannot
    // be made (the wait scene then opens the map).
    virtual engine::Scene* afterWait(int level) = 0;

    // Not owned; null uninstalls.
    static void install(ScreenRoutes* routes);
    static ScreenRoutes* installed();
};
