#pragma once
#include <SDL.h>

#include <functional>
#include <vector>

namespace desktop {

// The game pads, through SDL's game-controller API with hot-plug: the first
// pad that comes drives the game, and when it goes the next one still there
// takes over. Buttons and axes go to the sink as SDL numbers them (the
// game's VOROD_PAD_* values), axes scaled to -1..1.
//
// The script's pad is a virtual game controller (SDL_JoystickAttachVirtualEx)
// that is attached at its first use and drives the game while attached; its
// presses come back as SDL's controller events, as a real pad's do. With
// scriptOnly (headless runs) real pads are never opened, so a run does not
// depend on what is plugged in.
class Gamepads {
public:
    struct Sink {
        std::function<void(int button, bool down)> button;
        std::function<void(int axis, float value)> axis;
    };

    Gamepads(Sink sink, bool scriptOnly) : sink_(std::move(sink)), scriptOnly_(scriptOnly) {}
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;
    // Closes the pads, takes the script's pad away and, when it opened it,
    // SDL's game-controller subsystem.
    ~Gamepads();

    // Opens SDL's game-controller subsystem, once; false (with SDL's reason
    // on stderr) when it cannot.
    bool start();
    // Takes an SDL event: pads coming and going, their buttons and sticks.
    // False for any other event.
    bool handle(const SDL_Event& event);
    // Takes the pad events waiting in SDL's queue and drops the joystick
    // events under them (a headless run has no event loop).
    void pump();

    // The script's pad: a button down or up, a stick or trigger at -1..1.
    // False when the virtual pad cannot be made.
    bool pressScriptButton(int button, bool down);
    bool moveScriptAxis(int axis, float value);

    // The instance id of the pad that drives the game, -1 for none.
    SDL_JoystickID activePad() const { return active_; }

    // Plugs in a virtual game controller with every button and axis of SDL's
    // standard layout; its device index, or -1 (SDL_GetError says why).
    static int attachVirtualPad(const char* name);

private:
    struct Pad {
        SDL_GameController* controller;
        SDL_JoystickID instance;
    };

    void deviceAdded(int deviceIndex);
    void deviceRemoved(SDL_JoystickID instance);
    bool ensureScriptPad();
    void chooseActive();

    Sink sink_;
    bool scriptOnly_;
    bool started_ = false;
    std::vector<Pad> pads_;  // in the order they came
    SDL_JoystickID active_ = -1;
    int scriptDeviceIndex_ = -1;
    SDL_Joystick* scriptJoystick_ = nullptr;
    SDL_JoystickID scriptInstance_ = -1;
};

} // namespace desktop
