/*
 * Stands in for the game's input in tests: each override turns its arguments into text and appends
 * it to one shared list, so calls of different kinds keep their order relative to each other.
 * Nothing is passed on to a game. Where the caller expects an answer, a tap reports success, while
 * a screenshot reports whatever flag the test has set beforehand.
 */
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "desktop/GameInput.h"

// Writes every call down as one short line, so a test compares whole
// sequences ("pixels 0 0 12 34", "key 0", ...).
class RecordingGameInput : public desktop::GameInput {
public:
    void touch(int phase, int touchId, float x, float y) override { add("touch", phase, touchId, x, y); }
    void touchPixels(int phase, int touchId, float px, float py) override { add("pixels", phase, touchId, px, py); }
    void key(int key) override { calls.push_back("key " + std::to_string(key)); }
    void keyDown(int keyCode, int modifiers) override {
        calls.push_back("keydown " + std::to_string(keyCode) + " " + std::to_string(modifiers));
    }
    void keyUp(int keyCode) override { calls.push_back("keyup " + std::to_string(keyCode)); }
    void padButton(int button, bool down) override {
        calls.push_back("pad " + std::to_string(button) + (down ? " down" : " up"));
    }
    // %g keeps six significant digits and drops trailing zeros, so axis 2 at 1.0 becomes "axis 2
    // 1" and at 0.5 "axis 2 0.5"; expected strings must use that form.
    void padAxis(int axis, float value) override {
        char line[48];
        std::snprintf(line, sizeof line, "axis %d %g", axis, value);
        calls.emplace_back(line);
    }
    void aim(float degrees) override {
        char line[32];
        std::snprintf(line, sizeof line, "aim %g", degrees);
        calls.emplace_back(line);
    }
    bool tap(const std::string& name, int tag) override {
        calls.push_back("tap " + name + " " + std::to_string(tag));
        return true;
    }
    void appEvent(int event) override { calls.push_back("app " + std::to_string(event)); }
    void resize(int width, int height) override {
        calls.push_back("resize " + std::to_string(width) + " " + std::to_string(height));
    }
    // The call is noted before the result is chosen, so a screenshot set to fail still leaves its
    // line.
    bool screenshot(const std::string& path) override {
        calls.push_back("screenshot " + path);
        return screenshotsSucceed;
    }
    void hostCoinsReward(int coins) override { calls.push_back("coins " + std::to_string(coins)); }
    void hostPurchase(const std::string& productId) override { calls.push_back("purchase " + productId); }
    void hostState(const desktop::HostState& state) override {
        // Keeps an unset flag apart from a false one: videoReady true, offerWall unset and
        // nativeAds false give "host 1-0".
        auto text = [](const std::optional<bool>& flag) { return flag ? (*flag ? "1" : "0") : "-"; };
        calls.push_back(std::string("host ") + text(state.videoReady) + text(state.offerWall) + text(state.nativeAds));
    }

    std::vector<std::string> calls;
    bool screenshotsSucceed = true;

private:
    // Two full ints and two %g numbers after either name stay well below the buffer's 128
    // characters, so no line is cut.
    void add(const char* what, int phase, int id, float x, float y) {
        char line[128];
        std::snprintf(line, sizeof line, "%s %d %d %g %g", what, phase, id, x, y);
        calls.emplace_back(line);
    }
};
