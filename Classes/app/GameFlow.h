#pragma once
#include "play/LevelRoutes.h"
#include "screens/ScreenRoutes.h"

namespace engine {
class Node;
class Scene;
} // namespace engine

// The way between the screens and the levels, in one place, each step given
// the level it is for:
//
//   level map ── a level tapped ──► levelPicked(level) ──► its start dialog on the map
//   start dialog ── Play ──► levelChosen(level); Close ──► the map
//   levelChosen ── above level 5 ──► gift box ── Play ──► giftBoxPlayed(level) ──► wait scene
//   levelChosen ── up to level 5 ──────────────────────────────────────────────► wait scene
//   wait scene ── afterWait(level) ──► the level, or the map when the wait was for the map
//   level ── result or pause dialog ──► replayLevel(level), goToNextLevel(level), gotoLevelMap()
//   replayLevel ──► wait scene ──► map ──► the level's start dialog ──► (as above)
//   goToNextLevel ── past the playable levels ──► map
//
// The screens and the level reach it through the routes their rooms declare
// (ScreenRoutes, LevelRoutes). UserData's current level is written at each
// step that picks a level, for the screens that show it; GlobalData's
// gift-show flag tells the map to open the current level's start dialog on
// its own, and its gift-or-game flag the wait scene to lead to the map.
class GameFlow : public LevelRoutes, public ScreenRoutes {
public:
    // Levels above this one pass the gift box on the way in.
    static constexpr int kLastLevelWithoutGift = 5;

    // The scenes and the gift box the flow leads to: the game's own, or
    // stand-ins (tests). Each is new, or null when it cannot be made.
    class Scenes {
    public:
        virtual ~Scenes() = default;
        virtual engine::Scene* waitScene(int level);
        virtual engine::Scene* levelMapScene();
        virtual engine::Scene* levelScene(int level);
        virtual engine::Node* giftBox(int level);
    };

    static GameFlow& getInstance();
    void install();
    void uninstall();
    // Null brings the game's own back.
    void setScenes(Scenes* scenes);

    static bool passesGiftBox(int level) { return level > kLastLevelWithoutGift; }

    // --- on the way in (ScreenRoutes)
    // The start dialog of that level over the running map (one at a time).
    void levelPicked(int level) override;
    void levelChosen(int level) override;
    void giftBoxPlayed(int level) override;
    engine::Scene* afterWait(int level) override;

    // --- on the way out of a level (LevelRoutes)
    // Level L again, by the map and L's start dialog (where boosts are
    // chosen) and, above level 5, the gift box.
    void replayLevel(int level) override;
    // L + 1 while there are level files after L (else L again), as a
    // replay of it; past the configured playable levels, the map at once,
    // without a start dialog.
    void goToNextLevel(int level) override;
    void gotoLevelMap() override;

private:
    GameFlow() = default;
    void showWaitScene(int level);
    void openLevelMap();

    Scenes gameScenes_;
    Scenes* scenes_ = &gameScenes_;
};
