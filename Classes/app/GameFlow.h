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
//   level map ── picked (or the start dialog's Play) ──► levelChosen(level)
//   levelChosen ── above level 5 ──► gift box ── Play ──► giftBoxPlayed(level) ──► wait scene
//   levelChosen ── up to level 5 ──────────────────────────────────────────────► wait scene
//   wait scene ── afterWait(level) ──► the level, or the map when the wait was for the map
//   level ── result or pause dialog ──► replayLevel(level), goToNextLevel(level), gotoLevelMap()
//   replayLevel ── above level 5 ──► wait scene ──► map ──► gift box ──► wait scene ──► level
//   replayLevel ── up to level 5 ──► wait scene ──► level
//   goToNextLevel ── past the playable levels ──► map
//
// The screens and the level reach it through the routes their rooms declare
// (ScreenRoutes, LevelRoutes). UserData's current level is written at each
// step that picks a level, for the screens that show it; GlobalData's
// gift-show and gift-or-game flags tell the map to open the gift box on its
// own and the wait scene to lead to the map.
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
    void levelChosen(int level) override;
    void giftBoxPlayed(int level) override;
    engine::Scene* afterWait(int level) override;

    // --- on the way out of a level (LevelRoutes)
    // Level L again; above level 5 by the map and its gift box.
    void replayLevel(int level) override;
    // L + 1 while there are level files after L (else L again); past the
    // configured playable levels, the map at once, without the gift box.
    void goToNextLevel(int level) override;
    void gotoLevelMap() override;

private:
    GameFlow() = default;
    void showWaitScene(int level);
    void openLevelMap();

    Scenes gameScenes_;
    Scenes* scenes_ = &gameScenes_;
};
