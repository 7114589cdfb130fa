#pragma once

// Where a level's dialogs lead when the level is left: the same level again,
// the next level, or the level map. The game's flow implements it above this
// room (GameFlow) and installs it while a game exists; without it a level's
// leaving message is logged and the level stays.
class LevelRoutes {
public:
    virtual ~LevelRoutes() = default;
    virtual void replayLevel(int level) = 0;
    // The level after this one, or the map past the playable levels.
    virtual void goToNextLevel(int level) = 0;
    virtual void gotoLevelMap() = 0;

    // Not owned; null uninstalls.
    static void install(LevelRoutes* routes);
    static LevelRoutes* installed();
};
