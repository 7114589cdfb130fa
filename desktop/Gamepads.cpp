/*
 * Opens game controllers as SDL announces them and passes the input of one of them, the active
 * pad, to the sink. Arrivals and removals change the list of pads, and after each change the
 * active pad is chosen again. Script input takes the same road: it sets the state of a virtual
 * joystick, lets SDL turn that into events and pumps them through the same handler as a real
 * pad's. Both the window's event loop and the pump can therefore feed the handler.
 */
#include "desktop/Gamepads.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace desktop {

namespace {

constexpr float kAxisScale = 32767.f;

// Sint16 reaches one step further down than up: -32768 / 32767 is just below -1, hence the clamp.
float axisValue(Sint16 raw) { return std::clamp(static_cast<float>(raw) / kAxisScale, -1.f, 1.f); }

} // namespace

// Handles are closed before the subsystem quits. Detaching needs a device index, which shifts as
// devices come and go, so the script's pad is found again by its instance id.
Gamepads::~Gamepads() {
    for (const Pad& pad : pads_) SDL_GameControllerClose(pad.controller);
    pads_.clear();
    if (scriptJoystick_) {
        SDL_JoystickClose(scriptJoystick_);
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickGetDeviceInstanceID(i) == scriptInstance_) SDL_JoystickDetachVirtual(i);
        }
    }
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool Gamepads::start() {
    if (started_) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "vorod: no game pads (%s)\n", SDL_GetError());
        return false;
    }
    started_ = true;
    return true;
}

bool Gamepads::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: deviceAdded(event.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: deviceRemoved(event.cdevice.which); return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        // Input from a pad that is not active is dropped but still counts as taken, so the caller
        // does not handle it again.
        if (event.cbutton.which == active_ && sink_.button) {
            sink_.button(event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
        }
        return true;
    case SDL_CONTROLLERAXISMOTION:
        if (event.caxis.which == active_ && sink_.axis) sink_.axis(event.caxis.axis, axisValue(event.caxis.value));
        return true;
    case SDL_CONTROLLERDEVICEREMAPPED:
    case SDL_CONTROLLERTOUCHPADDOWN:
    case SDL_CONTROLLERTOUCHPADMOTION:
    case SDL_CONTROLLERTOUCHPADUP:
    case SDL_CONTROLLERSENSORUPDATE: return true;
    default: return false;
    }
}

void Gamepads::pump() {
    if (!started_) return;
    SDL_Event event;
    // SDL_PeepEvents takes only what is already queued and does not gather new input, so the
    // script methods call SDL_JoystickUpdate first.
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERSENSORUPDATE) > 0) {
        handle(event);
    }
    // The controller events above stand for these.
    SDL_FlushEvents(SDL_JOYAXISMOTION, SDL_JOYBATTERYUPDATED);
}

// SDL's added event carries a device index, while the removed event carries an instance id. The
// pad is stored under its instance id, which stays the same while it is connected, and a second
// announcement of a known pad is ignored.
void Gamepads::deviceAdded(int deviceIndex) {
    const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (scriptOnly_ && instance != scriptInstance_) return;
    for (const Pad& pad : pads_)
        if (pad.instance == instance) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        std::fprintf(stderr, "vorod: a game pad could not be opened (%s)\n", SDL_GetError());
        return;
    }
    pads_.push_back({controller, instance});
    chooseActive();
}

void Gamepads::deviceRemoved(SDL_JoystickID instance) {
    const auto gone = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& pad) { return pad.instance == instance; });
    if (gone == pads_.end()) return;
    SDL_GameControllerClose(gone->controller);
    pads_.erase(gone);
    chooseActive();
}

void Gamepads::chooseActive() {
    SDL_JoystickID next = pads_.empty() ? -1 : pads_.front().instance;
    // The script's pad drives while it is there.
    for (const Pad& pad : pads_)
        if (pad.instance == scriptInstance_) next = pad.instance;
    // When a pad that was not driving goes, the active one stays and its held input is left alone.
    if (next == active_) return;
    // What the pad that went held down must not stay held.
    if (active_ != -1 && sink_.button && sink_.axis) {
        // These go straight to the sink, because the pad that went can no longer send its own
        // releases.
        for (int button : {SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT}) sink_.button(button, false);
        for (int axis : {SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY}) sink_.axis(axis, 0.f);
    }
    active_ = next;
}

int Gamepads::attachVirtualPad(const char* name) {
    SDL_VirtualJoystickDesc description{};
    description.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    description.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // With SDL's full counts, a controller button or axis number can be used directly as the
    // virtual joystick's index.
    description.naxes = SDL_CONTROLLER_AXIS_MAX;
    description.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    description.name = name;
    return SDL_JoystickAttachVirtualEx(&description);
}

bool Gamepads::ensureScriptPad() {
    if (scriptJoystick_) return true;
    if (!start()) return false;
    // The script plays whether or not the window has the keyboard.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    const int index = attachVirtualPad("Vorod script pad");
    if (index < 0) {
        std::fprintf(stderr, "vorod: the script's pad could not be made (%s)\n", SDL_GetError());
        return false;
    }
    scriptJoystick_ = SDL_JoystickOpen(index);
    if (!scriptJoystick_) {
        std::fprintf(stderr, "vorod: the script's pad could not be opened (%s)\n", SDL_GetError());
        // Without the detach, each failed attempt would leave another virtual device behind, as
        // the next script input tries again.
        SDL_JoystickDetachVirtual(index);
        return false;
    }
    // Must be set before the pump: deviceAdded compares against it in a script-only run, and
    // chooseActive uses it to prefer this pad.
    scriptInstance_ = SDL_JoystickInstanceID(scriptJoystick_);
    // Its arrival is waiting in the queue.
    pump();
    return true;
}

bool Gamepads::pressScriptButton(int button, bool down) {
    // The range is checked first, so a bad number does not create the pad.
    if (button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX || !ensureScriptPad()) return false;
    SDL_JoystickSetVirtualButton(scriptJoystick_, button, down ? SDL_PRESSED : SDL_RELEASED);
    SDL_JoystickUpdate();
    pump();
    return true;
}

bool Gamepads::moveScriptAxis(int axis, float value) {
    if (axis < 0 || axis >= SDL_CONTROLLER_AXIS_MAX || !std::isfinite(value) || !ensureScriptPad()) return false;
    // Clamping keeps the product within Sint16, and the finite check above keeps NaN from lround.
    // For example, 0.5 gives 16383.5, rounded to 16384, which axisValue turns back into about
    // 0.50002.
    const auto raw = static_cast<Sint16>(std::lround(std::clamp(value, -1.f, 1.f) * kAxisScale));
    SDL_JoystickSetVirtualAxis(scriptJoystick_, axis, raw);
    SDL_JoystickUpdate();
    pump();
    return true;
}

} // namespace desktop
