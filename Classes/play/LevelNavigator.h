#pragma once

class LevelRoutes;

// Where the game goes when a level is left: the same level again, the next
// level, or the level map, each through the wait scene of the installed
// routes. Without routes a replay or the next level starts at once as a new
// level scene and the level map cannot be reached (logged; the level stays).
class LevelNavigator {
public:
    // Not owned; null uninstalls.
    static void setRoutes(LevelRoutes* routes);

    // Level L again; the gift box shows on the way when L is above 5.
    static void replayLevel(int level);
    static void gotoLevelMap();
    // L + 1 while there are level files after L (else L again); past the
    // configured playable levels, the level map instead.
    static void goToNextLevel(int level);

private:
    static void startLevel(int level);
    static void openLevelMap();
    static void showWaitScene();
    static LevelRoutes*& routes();
};
