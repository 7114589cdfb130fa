#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/input/KeyboardDispatcher.h"
#include "engine/ui/Widget.h"
#include "play/dialogs/ModalDialog.h"
#include "save/ControlBindings.h"

namespace engine {
class Button;
class Label;
}

// The controls and settings page, opened from the main menu and from the
// pause dialog over whatever runs. Its "Keys" tab shows the keys of each
// action (two each): pressing one waits for the key to bind in its place,
// Escape gives up, and a key that another action has or that the game keeps
// is refused with the reason; "Reset keys" brings the default keys back.
// Its "Settings" tab holds the player's settings (PlayerSettings): reduced
// motion, text size, the colour symbols, the music and effects volumes, the
// way of firing and the language (GameLanguage: each shipped one by its own
// name, or the system's). Every change is stored at once and counts at once;
// a new language redraws the page and the screen under it.
//
// Each tab is a table of rows (a title and its buttons), so a new setting is
// one more row. The page takes the phone's back key and Escape (through its
// "Done" button, the close button the keys look for) to close.
class ControlsPage : public ModalDialog, public engine::KeyboardDelegate {
public:
    static constexpr int kTag = 2900;
    static constexpr int kZOrder = 1000;
    static constexpr int kBackdropOpacity = 200;
    static constexpr const char* kLayout = "UI/Controls_UI.ExportJson";
    static constexpr float kRowTop = 310.f;
    static constexpr float kRowStep = 74.f;
    // The catalogue's texts the page asks for by itself (its layout names
    // the others; the actions' are ControlBindings'). Every text is the
    // text catalogue's, in the player's language.
    static constexpr const char* kTextIds[] = {
        "controls.no_key",         "controls.waiting",       "controls.press_key",     "controls.no_change",
        "controls.bound",          "controls.defaults",      "controls.key_taken",     "controls.key_kept",
        "controls.key_unusable",   "controls.try_another",   "settings.reduced_motion", "settings.text_size",
        "settings.colour_symbols", "settings.music_volume",  "settings.effects_volume", "settings.firing",
        "settings.on",             "settings.off",           "settings.percent",       "settings.fire_hold",
        "settings.fire_tap",       "settings.language",      "settings.language_system"};

    enum class Tab { Keys, Settings };

    // One button of a row: its picture ("key", "key_wide", "key_small"; an
    // empty shape is a value shown without a button), its text, asked again
    // after every change, and what a press does.
    struct RowButton {
        std::string name;
        const char* shape;
        std::function<std::string()> text;
        std::function<void()> press;
    };
    // The title is a catalogue id, so that it follows a change of language.
    struct Row {
        std::string titleId;
        std::vector<RowButton> buttons;
    };

    // A new page over the running scene, or null when its layout cannot be
    // read (logged by the reader).
    static ControlsPage* open();
    static ControlsPage* create() { return engine::createRef<ControlsPage>(); }
    bool init() override;
    ~ControlsPage() override;
    const char* getClassName() const override { return "ControlsPage"; }

    void onEnterTransitionDidFinish() override;
    void onExit() override;
    // While a key is awaited: every key is the answer.
    bool keyPressed(engine::KeyCode key, int modifiers) override;
    void keyBackClicked() override { close(); }

    void showTab(Tab tab);
    Tab getTab() const { return tab_; }
    bool isWaitingForKey() const { return waiting_; }
    const std::string& getMessage() const { return message_; }
    void close();

protected:
    void describeState(rapidjson::Value& out, Allocator& allocator) const override;

private:
    std::vector<Row> keyRows();
    std::vector<Row> settingRows();
    void buildRows();
    void refresh();
    void onPressed(engine::Widget* button, engine::TouchEventType event);
    void waitForKey(ControlAction action, int slot);
    void stopWaiting();
    void say(const std::string& text);
    void chooseLanguage(const std::string& choice);
    static std::string refusalText(const ControlBindings::Binding& binding, engine::KeyCode key);

    Tab tab_ = Tab::Keys;
    engine::Widget* rows_ = nullptr;
    engine::Label* messageLabel_ = nullptr;
    std::string message_;
    // What each shown row button says and does, by its widget.
    struct ShownButton {
        engine::Widget* widget;
        RowButton row;
    };
    std::vector<ShownButton> shown_;
    bool waiting_ = false;
    ControlAction waitingAction_ = ControlAction::Press;
    int waitingSlot_ = 0;
    bool closed_ = false;
};
