/*
 * Gives the game a plain C surface by passing most calls to the GameApp singleton and the rest to
 * the timing, language, text and host bridge singletons. The functions here mainly translate at
 * the border: null pointers become empty strings or error codes, ints become flags, and C++
 * strings are kept in statics so that their pointers outlive the call. Functions that bypass
 * GameApp but need a game test isCreated first, while system language and host methods can be set
 * before one exists.
 */
#include "app/VorodApi.h"

#include <string>
#include <vector>

#include "app/GameApp.h"
#include "board/ColourSymbols.h"
#include "callbacks/HostCallbacks.h"
#include "engine/base/FrameTimings.h"
#include "engine/core/Director.h"
#include "engine/render/Renderer.h"
#include "engine/text/TextCatalog.h"
#include "host/HostBridge.h"
#include "host/JniSignature.h"
#include "save/GameLanguage.h"

extern "C" {

int vorod_create(const VorodConfig* config) {
    // Reset before the configuration is looked at, so the totals start from zero even when
    // creation fails.
    engine::FrameTimings::getInstance().reset();
    return config ? GameApp::getInstance().create(*config) : 2;
}
void vorod_destroy(void) { GameApp::getInstance().destroy(); }
int vorod_open_level(int level) { return GameApp::getInstance().openLevel(level); }
int vorod_open_screen(int startUi) { return GameApp::getInstance().openScreen(startUi); }
int vorod_attach_window(void* sdlWindow) { return GameApp::getInstance().attachWindow(sdlWindow); }
int vorod_attach_offscreen(void) { return GameApp::getInstance().attachOffscreen(); }
void vorod_resize(int frameWidth, int frameHeight) { GameApp::getInstance().resize(frameWidth, frameHeight); }
void vorod_touch(int phase, int touchId, float x, float y) { GameApp::getInstance().touch(phase, touchId, x, y); }
void vorod_touch_pixels(int phase, int touchId, float px, float py) {
    GameApp::getInstance().touchPixels(phase, touchId, px, py);
}
void vorod_key(int key) { GameApp::getInstance().key(key); }
void vorod_key_down(int keyCode, int modifiers) { GameApp::getInstance().keyDown(keyCode, modifiers); }
void vorod_key_up(int keyCode) { GameApp::getInstance().keyUp(keyCode); }
void vorod_pad_button(int button, int down) { GameApp::getInstance().padButton(button, down != 0); }
void vorod_pad_axis(int axis, float value) { GameApp::getInstance().padAxis(axis, value); }
void vorod_aim(float degrees) { GameApp::getInstance().aim(degrees); }
int vorod_tap(const char* name, int tag) { return GameApp::getInstance().tap(name, tag); }
void vorod_app_event(int event) { GameApp::getInstance().appEvent(event); }
int vorod_is_running(void) { return GameApp::getInstance().isRunning() ? 1 : 0; }
void vorod_step(float dt) {
    // Tested before the measurement starts, so calls made while the game is stopped add neither a
    // frame nor time.
    if (!GameApp::getInstance().isRunning()) return;
    // Measures for as long as the object lives, so it needs its name: an unnamed temporary would
    // end before the step began.
    engine::FrameTimings::Measure frame(engine::FrameTimings::Part::Frame);
    GameApp::getInstance().step(dt);
}
int vorod_screenshot(const char* path) { return GameApp::getInstance().screenshot(path); }
const char* vorod_dump_state(void) { return GameApp::getInstance().dumpState(); }
void vorod_set_colour_blind_mode(int on) {
    if (GameApp::getInstance().isCreated()) ColourSymbols::setEnabled(on != 0);
}

void vorod_set_system_language(const char* locales) {
    // Stored in any case, with null turned into an empty list, so a language given before creation
    // is not lost. Only a created game is told to apply it at once.
    GameLanguage::setSystemLocales(locales ? locales : "");
    if (GameApp::getInstance().isCreated()) GameLanguage::apply();
}

int vorod_set_language(const char* language) {
    if (!GameApp::getInstance().isCreated()) return 2;
    return GameLanguage::choose(language ? language : "") ? 0 : 1;
}

const char* vorod_language(void) {
    // The static keeps the characters alive after the return. The next call overwrites them, so a
    // host that needs the code longer must copy it.
    static std::string shown;
    shown = GameLanguage::getShown();
    return shown.c_str();
}

const char* vorod_text(const char* id) {
    static std::string text;
    // A null or empty id gives an empty text without asking the catalogue. The static is separate
    // from the one in vorod_language, so neither call disturbs the other's result.
    text = id && *id ? engine::TextCatalog::getInstance().text(id) : std::string();
    return text.c_str();
}

void vorod_timing(VorodTiming* timing) {
    if (!timing) return;
    using Part = engine::FrameTimings::Part;
    const engine::FrameTimings& timings = engine::FrameTimings::getInstance();
    // Converts the clock's own ticks to seconds with a fraction, so a total of 1500 milliseconds
    // becomes 1.5.
    const auto seconds = [&](Part part) { return std::chrono::duration<double>(timings.total(part).time).count(); };
    timing->frames = timings.total(Part::Frame).count;
    timing->boardFrames = timings.total(Part::BoardUpdate).count;
    timing->frameSeconds = seconds(Part::Frame);
    timing->boardUpdateSeconds = seconds(Part::BoardUpdate);
    timing->physicsSeconds = seconds(Part::Physics);
}

double vorod_last_frame_overdraw(void) {
    const engine::Renderer* renderer = engine::Director::getInstance().getRenderer();
    // With no renderer attached the answer is 0, so a host may ask at any time.
    return renderer ? renderer->getLastFrameOverdraw() : 0.0;
}

int vorod_host_register(const char* className, const char* methodName, const char* signature,
                        VorodHostMethod method, void* context) {
    JniSignature parsed;
    // Names and signature are checked before the method is looked at, so removing a method needs a
    // valid signature just as registering it does.
    if (!className || !*className || !methodName || !*methodName || !signature ||
        !JniSignature::parse(signature, parsed)) {
        return 2;
    }
    // Stays empty when method is null, and an empty function is what asks the registry to remove
    // the entry.
    HostFunction function;
    if (method) {
        // Only the raw pointers are captured, so whatever context points to must live until the
        // method is removed or replaced.
        function = [method, context](const std::vector<HostArgument>& arguments) {
            std::vector<VorodHostValue> values(arguments.size());
            for (size_t i = 0; i < arguments.size(); ++i) {
                VorodHostValue& value = values[i];
                // Fields that do not belong to the argument's kind stay zero or null, so reading
                // the wrong one gives no leftover value.
                value = VorodHostValue{VOROD_HOST_INT, 0, 0.f, nullptr};
                if (const int* number = std::get_if<int>(&arguments[i])) {
                    value.intValue = *number;
                } else if (const float* real = std::get_if<float>(&arguments[i])) {
                    value.kind = VOROD_HOST_FLOAT;
                    value.floatValue = *real;
                } else {
                    value.kind = VOROD_HOST_TEXT;
                    // Points into the argument's own string without copying, which is why the text
                    // ends with the call. Whatever is neither int nor float is taken as a string
                    // here and std::get throws otherwise, so a new argument type needs its own
                    // branch.
                    value.text = std::get<std::string>(arguments[i]).c_str();
                }
            }
            // Without arguments the count is 0 and the pointer may be null, so a method must go by
            // the count.
            return method(context, values.data(), static_cast<int>(values.size()));
        };
    }
    HostBridge::getInstance().registry().registerMethod({className, methodName, signature}, std::move(function));
    return 0;
}

void vorod_host_unregister_all(void) { HostBridge::getInstance().registry().clear(); }

void vorod_host_coins_reward(int coins) {
    // A reward that arrives while no game exists is dropped and not kept for later, and the same
    // goes for a purchase below.
    if (GameApp::getInstance().isCreated()) HostCallbacks::coinsReward(coins);
}

void vorod_host_purchase(const char* productId) {
    if (GameApp::getInstance().isCreated() && productId) HostCallbacks::paySucc(productId);
}

void vorod_host_attach_java_vm(void* javaVm) { HostBridge::getInstance().attachJavaVm(javaVm); }
}
