#pragma once
#include <cstdint>
#include <string>

#include <rapidjson/document.h>

// The whole game, headless and in this process, for the targets that play an
// input through the screens: the shipped resources copied once into the
// fuzzing folder (an input may stand in for one of them), a settings store
// file there, and the desktop host's answers to the game's host calls. Every
// state dump it takes must be JSON; one that is not ends the process, so the
// input is kept as a finding.
class FuzzGame {
public:
    // The settings store file the game is started on.
    static std::string storePath();

    // Copies the shipped resources into the fuzzing folder, once.
    static void prepare();
    // Puts the shipped copy of a resource back after an input replaced it.
    static void restore(const std::string& relativePath);

    // Starts the game as a launch does, on the store file as it is; stops a
    // running one first. nativeAds: the host offers native adverts (dialogs
    // then make room for one).
    static void start(unsigned seed, bool nativeAds);
    static void stop();

    // Runs the root scene on the menu (0), the map (1) or the map with the
    // level start dialog (2), or a level, and lets it settle.
    static void openScreen(int startUi);
    static void openLevel(int level);

    // A dialog over the running scene, as the game opens it.
    enum class Dialog { Pause, ItemShop, FreeCoins, GiftBox, Win, Loss, Revive, RatingPrompt, Tutorial, Count };
    static void open(Dialog dialog, int detail);

    static void frames(int count);
    // Presses, one after another with frames between, the buttons the state
    // dump shows as touchable now, at most `most` of them; `skip` picks which
    // come first.
    static void pressButtons(int most, int framesBetween, unsigned skip);
    // A few shots of the running level along the given aims (degrees).
    static void shoot(const int8_t* aims, size_t count);

    // The state dump, checked to be JSON.
    static void dump(rapidjson::Document& out);
};
