#pragma once
#include <memory>
#include <string>

#include "app/VorodApi.h"
#include "play/LevelKeyboard.h"

namespace engine {
class Renderer;
}

// The application object behind the C entry: sets the engine up for a host,
// runs the first scene, forwards input and frames, and describes the state
// for headless dumps.
class GameApp {
public:
    static GameApp& getInstance();

    int create(const VorodConfig& config);
    void destroy();
    bool isCreated() const { return created_; }
    // Runs the level scene of that level (UserData's current level).
    int openLevel(int level);

    int attachWindow(void* sdlWindow);
    int attachOffscreen();
    void resize(int frameWidth, int frameHeight);

    void touch(int phase, int touchId, float x, float y);
    void touchPixels(int phase, int touchId, float px, float py);
    void key(int key);
    void aim(float degrees);
    void appEvent(int event);
    bool isRunning() const { return running_; }

    void step(float dt);
    int screenshot(const char* path);
    const char* dumpState();

private:
    GameApp() = default;
    void applyDesignResolution();

    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<engine::Renderer> screenshotRenderer_;
    std::string dump_;
    LevelKeyboard keyboard_;
    bool created_ = false;
    bool headless_ = false;
    bool running_ = true;
    unsigned int seed_ = 1;
    int frameWidth_ = 720;
    int frameHeight_ = 1280;
};
