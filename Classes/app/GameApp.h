#pragma once
#include <memory>
#include <optional>
#include <string>

#include "app/LevelRecord.h"
#include "app/LevelRecorder.h"
#include "app/VorodApi.h"
#include "app/PlayerControls.h"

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
    // Runs the root scene on start screen 0, 1 or 2 (menu, map, level start).
    int openScreen(int startUi);
    // A touch began and ended at the centre of the first shown node with
    // that name (or, for an empty name, that tag); 1 when there is none.
    int tap(const char* name, int tag);

    int attachWindow(void* sdlWindow);
    int attachOffscreen();
    void resize(int frameWidth, int frameHeight);

    void touch(int phase, int touchId, float x, float y);
    void touchPixels(int phase, int touchId, float px, float py);
    void key(int key);
    void keyDown(int keyCode, int modifiers);
    void keyUp(int keyCode);
    void padButton(int button, bool down);
    void padAxis(int axis, float value);
    void aim(float degrees);
    void appEvent(int event);
    bool isRunning() const { return running_; }

    void step(float dt);
    int screenshot(const char* path);
    const char* dumpState();

private:
    // Scripted taps use a finger of their own.
    static constexpr int kTapTouchId = 9;

    GameApp() = default;
    void applyDesignResolution();
    // The record of a level the last game did not finish: offered over the
    // main menu once it shows, replayed at the next frame when taken.
    void offerResumeWhenDue();
    void resumeLevel();
    void deliverReplayed(const LevelRecord::Event& event);

    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<engine::Renderer> screenshotRenderer_;
    std::string dump_;
    PlayerControls controls_;
    LevelRecorder recorder_;
    std::optional<LevelRecord> unfinished_;
    bool resumeOffered_ = false;
    bool resumeChosen_ = false;
    // Inside vorod_step: a level built now is built by a frame still running.
    bool stepping_ = false;
    bool created_ = false;
    bool headless_ = false;
    bool running_ = true;
    unsigned int seed_ = 1;
    int frameWidth_ = 720;
    int frameHeight_ = 1280;
};
