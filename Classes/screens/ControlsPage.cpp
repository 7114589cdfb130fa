/*
 * Builds a modal page out of rows described as data: each button carries a function that yields
 * its text and, where it can be pressed, one that acts. showTab() turns the current tab's rows
 * into widgets and remembers them in shown_; from then on onPressed() looks the pressed widget up
 * there, runs its action, and refresh() asks for the texts again. Binding a key spans two calls:
 * waitForKey() joins the keyboard dispatcher, and a later keyPressed() stores the key, refuses it
 * or gives up. The waiting_ flag mirrors that membership, so it is switched off through
 * stopWaiting() alone.
 */
#include "screens/ControlsPage.h"

#include <algorithm>

#include "board/ColourSymbols.h"
#include "engine/core/Director.h"
#include "engine/text/TextCatalog.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutActionManager.h"
#include "play/dialogs/DialogButtonPress.h"
#include "save/GameLanguage.h"
#include "save/PlayerSettings.h"

namespace {

constexpr const char* kActions = "Controls_UI.ExportJson";
constexpr const char* kFont = "fonts/DejaVuSans-Bold.ttf";
constexpr float kTitleLeft = -275.f;
// The row titles' box: larger text wraps, then shrinks, inside it.
constexpr float kTitleWidth = 250.f;
constexpr float kTitleHeight = 66.f;
constexpr float kRowRight = 285.f;
constexpr float kGap = 8.f;
constexpr float kValueWidth = 110.f;
constexpr float kTitleSize = 25.f;
constexpr float kButtonTextSize = 22.f;
const engine::Color3B kInk(86, 44, 128);
const engine::Color3B kWhite(255, 255, 255);

std::string tr(const char* id) { return engine::TextCatalog::getInstance().text(id); }
std::string tr(const char* id, const engine::TextValues& values) { return engine::TextCatalog::getInstance().text(id, values); }
std::string onOff(bool on) { return tr(on ? "settings.on" : "settings.off"); }
std::string percent(int value) { return tr("settings.percent", {{"value", std::to_string(value)}}); }

// The file name is built from shape, colour and state: "key", "green" and pressed give
// UI/UI/dialog/key_green_down.png, and without pressed the name ends in key_green.png.
std::string keyPicture(const char* shape, const char* colour, bool pressed) {
    return std::string("UI/UI/dialog/") + shape + "_" + colour + (pressed ? "_down.png" : ".png");
}

// The shape is copied into a std::string because == on two char pointers would compare addresses,
// not letters. The empty shape of a plain value falls through to kValueWidth, and so does a shape
// missing from this list, so a new picture needs its own line here.
float widthOf(const char* shape) {
    const std::string name = shape;
    if (name == "key") return 152.f;
    if (name == "key_wide") return 312.f;
    if (name == "key_small") return 68.f;
    return kValueWidth;
}

engine::Label* makeLabel(const std::string& text, float size, const engine::Color3B& colour) {
    engine::Label* label = engine::Label::create();
    label->setFontName(kFont);
    label->setFontSize(size);
    label->setColor(colour);
    label->setText(text);
    return label;
}

} // namespace

// A page made while no scene is running is returned without a parent, so a non-null result does
// not prove that it is on the screen.
ControlsPage* ControlsPage::open() {
    ControlsPage* page = create();
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (page && scene) scene->addChild(page, kZOrder, kTag);
    return page;
}

bool ControlsPage::init() {
    if (!initDialog(kBackdropOpacity)) return false;
    if (!loadLayout(kLayout, 1)) return false;
    // Both lookups must come before showTab(), which fills rows_. Either may be null: buildRows()
    // and say() test for it and the page works on without that part.
    rows_ = widget("controls_rows");
    messageLabel_ = dynamic_cast<engine::Label*>(widget("controls_message"));
    const auto handler = [this](engine::Widget* sender, engine::TouchEventType event) { onPressed(sender, event); };
    for (const char* name : {"btn_tab_keys", "btn_tab_settings", "btn_controls_reset", "btn_controls_close"}) {
        if (engine::Widget* button = widget(name)) button->addTouchEventListener(handler);
    }
    setKeypadEnabled(true);
    showTab(Tab::Keys);
    return true;
}

// Covers a page destroyed without onExit(): the dispatcher was given a plain pointer to this
// object and must not keep it.
ControlsPage::~ControlsPage() { engine::Director::getInstance().getKeyboardDispatcher().removeDelegate(this); }

void ControlsPage::onEnterTransitionDidFinish() {
    ModalDialog::onEnterTransitionDidFinish();
    engine::LayoutActionManager::getInstance().playAction(kActions, "Add");
}

void ControlsPage::onExit() {
    stopWaiting();
    ModalDialog::onExit();
}

// Describes one row per action and one button per slot. Slots count from 0 but the widget names
// count from 1, so slot 0 of an action ends in "_1". The lambdas take action and slot by value,
// since they are called long after the loop has ended.
std::vector<ControlsPage::Row> ControlsPage::keyRows() {
    std::vector<Row> rows;
    for (const ControlBindings::ActionInfo& info : ControlBindings::actions()) {
        Row row{info.textId, {}};
        for (int slot = 0; slot < ControlBindings::kSlots; ++slot) {
            const ControlAction action = info.action;
            row.buttons.push_back(
                {std::string("btn_key_") + info.id + "_" + std::to_string(slot + 1), "key",
                 [this, action, slot] {
                     // Action and slot must both match, so just the one awaited button shows the
                     // waiting text while its neighbour keeps its key name.
                     if (waiting_ && waitingAction_ == action && waitingSlot_ == slot) return tr("controls.waiting");
                     const engine::KeyCode key = PlayerSettings::keys().keyOf(action, slot);
                     return key == engine::KeyCode::Unknown ? tr("controls.no_key") : engine::KeyNames::nameOf(key);
                 },
                 [this, action, slot] { waitForKey(action, slot); }});
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<ControlsPage::Row> ControlsPage::settingRows() {
    // Takes the setting as a pair of plain functions, so one description serves both volumes. The
    // steps read the stored value at the moment of the press, not when the row was built, and pass
    // on the sum with no limit applied here. The middle entry has an empty shape and a null press:
    // it becomes a label that shows the percentage.
    const auto volumeRow = [](const char* titleId, const char* id, int (*read)(), void (*write)(int)) {
        const std::string name = std::string("btn_set_") + id;
        return Row{titleId,
                   {{name + "_down", "key_small", [] { return std::string("-"); },
                     [read, write] { write(read() - PlayerSettings::kVolumeStep); }},
                    {name, "", [read] { return percent(read()); }, nullptr},
                    {name + "_up", "key_small", [] { return std::string("+"); },
                     [read, write] { write(read() + PlayerSettings::kVolumeStep); }}}};
    };
    return {
        {"settings.reduced_motion",
         {{"btn_set_reduced_motion", "key", [] { return onOff(PlayerSettings::reducedMotion()); },
           [] { PlayerSettings::setReducedMotion(!PlayerSettings::reducedMotion()); }}}},
        {"settings.text_size",
         {{"btn_set_text_size", "key", [] { return percent(PlayerSettings::textSizePercent()); },
           [] { PlayerSettings::setTextSizePercent(PlayerSettings::nextTextSize(PlayerSettings::textSizePercent())); }}}},
        {"settings.colour_symbols",
         {{"btn_set_colour_blind", "key", [] { return onOff(ColourSymbols::isEnabled()); },
           [] { ColourSymbols::setEnabled(!ColourSymbols::isEnabled()); }}}},
        volumeRow("settings.music_volume", "music", PlayerSettings::musicVolumePercent,
                  PlayerSettings::setMusicVolumePercent),
        volumeRow("settings.effects_volume", "effects", PlayerSettings::effectsVolumePercent,
                  PlayerSettings::setEffectsVolumePercent),
        {"settings.firing",
         {{"btn_set_fire_mode", "key_wide",
           [] { return tr(PlayerSettings::tapToFire() ? "settings.fire_tap" : "settings.fire_hold"); },
           [] { PlayerSettings::setTapToFire(!PlayerSettings::tapToFire()); }}}},
        {"settings.language",
         {{"btn_set_language", "key_wide",
           [] {
               // An empty choice stands for following the system's language, which has no native
               // name to look up.
               const std::string choice = GameLanguage::getChoice();
               return choice.empty() ? tr("settings.language_system")
                                     : engine::TextCatalog::getInstance().nativeName(choice);
           },
           [this] { chooseLanguage(GameLanguage::nextChoice()); }}}},
    };
}

// The order matters: buildRows() reads tab_, so that is set first, and the wait ends before the
// new buttons ask for their texts, or one could come up still showing the waiting text.
void ControlsPage::showTab(Tab tab) {
    tab_ = tab;
    stopWaiting();
    buildRows();
    const auto light = [this](const char* name, bool on) {
        if (auto* button = dynamic_cast<engine::Button*>(widget(name))) {
            const char* colour = on ? "green" : "blue";
            button->loadTextures(keyPicture("key", colour, false), keyPicture("key", colour, true), "");
        }
    };
    // Both tab buttons are repainted on every change, so the one left behind goes back to blue.
    light("btn_tab_keys", tab == Tab::Keys);
    light("btn_tab_settings", tab == Tab::Settings);
    if (engine::Widget* reset = widget("btn_controls_reset")) reset->setVisible(tab == Tab::Keys);
}

// Replaces all row widgets with those of the current tab. Row i sits at kRowTop - kRowStep * i, so
// the third row (i = 2) stands at 310 - 148 = 162.
void ControlsPage::buildRows() {
    // shown_ holds plain pointers to the widgets about to be removed, so it is emptied before
    // them, and also when there is no row container.
    shown_.clear();
    if (!rows_) return;
    rows_->removeAllChildren();
    const std::vector<Row> rows = tab_ == Tab::Keys ? keyRows() : settingRows();
    const auto handler = [this](engine::Widget* sender, engine::TouchEventType event) { onPressed(sender, event); };
    for (size_t i = 0; i < rows.size(); ++i) {
        const float y = kRowTop - kRowStep * static_cast<float>(i);
        engine::Label* title = makeLabel("", kTitleSize, kInk);
        title->setTextId(rows[i].titleId);
        title->setName("title_" + rows[i].titleId);
        title->setContentSize(engine::Size(kTitleWidth, kTitleHeight));
        title->setPosition(engine::Vec2(kTitleLeft + kTitleWidth * 0.5f, y));
        rows_->addChild(title);
        // The buttons stand from the row's right edge leftwards.
        float right = kRowRight;
        // Walking the buttons backwards keeps their listed order from left to right. For two "key"
        // buttons the last is centred at 285 - 76 = 209, the edge moves to 285 - 160 = 125, and
        // the first is centred at 125 - 76 = 49.
        for (auto it = rows[i].buttons.rbegin(); it != rows[i].buttons.rend(); ++it) {
            const float width = widthOf(it->shape);
            const engine::Vec2 centre(right - width * 0.5f, y);
            right -= width + kGap;
            engine::Widget* shownWidget = nullptr;
            // A value without a picture is a label and gets no touch listener.
            if (*it->shape == '\0') {
                shownWidget = makeLabel(it->text(), kButtonTextSize, kInk);
            } else {
                engine::Button* button =
                    engine::Button::create(keyPicture(it->shape, "blue", false), keyPicture(it->shape, "blue", true));
                button->setTitleFontName(kFont);
                button->setTitleFontSize(kButtonTextSize);
                button->setTitleColor(kWhite);
                button->setTitleText(it->text());
                button->addTouchEventListener(handler);
                shownWidget = button;
            }
            shownWidget->setName(it->name);
            shownWidget->setPosition(centre);
            rows_->addChild(shownWidget);
            // The description is stored as a copy because the rows vector ends with this call,
            // while its functions are needed for as long as the widget is shown.
            shown_.push_back({shownWidget, *it});
        }
    }
}

// Asks every shown button for its text again and writes it into the existing widget, so the button
// whose press is being handled stays in place. Titles are not touched here; they were given a text
// id instead.
void ControlsPage::refresh() {
    for (const ShownButton& shown : shown_) {
        const std::string text = shown.row.text();
        if (auto* button = dynamic_cast<engine::Button*>(shown.widget)) {
            button->setTitleText(text);
        } else if (auto* label = dynamic_cast<engine::Label*>(shown.widget)) {
            label->setText(text);
        }
    }
}

// One listener serves the layout's buttons and the built rows, told apart by name first and then
// by widget. A closed page gives no feedback either, since closed_ is tested before it. Because
// the wait is ended up front, pressing the awaited button again simply starts a new wait for the
// same slot.
void ControlsPage::onPressed(engine::Widget* button, engine::TouchEventType event) {
    if (!button || closed_ || !DialogButtonPress::feedback(button, event)) return;
    // A press anywhere gives up a key that was awaited.
    stopWaiting();
    const std::string& name = button->getName();
    if (name == "btn_tab_keys") {
        showTab(Tab::Keys);
    } else if (name == "btn_tab_settings") {
        showTab(Tab::Settings);
    } else if (name == "btn_controls_reset") {
        // A default-constructed ControlBindings carries the default keys; the refresh() at the end
        // brings their names onto the buttons.
        PlayerSettings::setKeys(ControlBindings());
        say(tr("controls.defaults"));
    } else if (name == "btn_controls_close") {
        close();
        // Returns early so that refresh() does not run on a page that is closing.
        return;
    } else {
        for (const ShownButton& shown : shown_) {
            // The test of press skips value labels, whose function is null.
            if (shown.widget == button && shown.row.press) {
                // The row's action may rebuild nothing: the copy outlives it.
                const std::function<void()> press = shown.row.press;
                press();
                break;
            }
        }
    }
    refresh();
}

// Reached through onPressed(), which has already ended any earlier wait, so the page is not added
// to the dispatcher twice.
void ControlsPage::waitForKey(ControlAction action, int slot) {
    waiting_ = true;
    waitingAction_ = action;
    waitingSlot_ = slot;
    engine::Director::getInstance().getKeyboardDispatcher().addDelegate(this);
    say(tr("controls.press_key", {{"action", tr(ControlBindings::infoOf(action).textId)}}));
}

// Does nothing when no key is awaited, so callers need not check first. waitingAction_ and
// waitingSlot_ keep their values, which keyPressed() relies on for its message.
void ControlsPage::stopWaiting() {
    if (!waiting_) return;
    waiting_ = false;
    engine::Director::getInstance().getKeyboardDispatcher().removeDelegate(this);
}

// Returns true for every key that arrives during a wait, whether it was bound, refused or Escape,
// and false otherwise.
bool ControlsPage::keyPressed(engine::KeyCode key, int) {
    if (!waiting_) return false;
    if (key == engine::KeyCode::Escape) {
        stopWaiting();
        say(tr("controls.no_change"));
    } else {
        // The assignment is tried on a copy, which is stored only if the key was bound; a refused
        // key leaves the player's settings as they were.
        ControlBindings keys = PlayerSettings::keys();
        const ControlBindings::Binding binding = keys.assign(waitingAction_, waitingSlot_, key);
        if (binding.bound()) {
            PlayerSettings::setKeys(keys);
            stopWaiting();
            say(tr("controls.bound", {{"action", tr(ControlBindings::infoOf(waitingAction_).textId)},
                                      {"key", engine::KeyNames::nameOf(key)}}));
        } else {
            // Still waiting: another key may be free.
            say(tr("controls.try_another", {{"reason", refusalText(binding, key)}}));
        }
    }
    refresh();
    return true;
}

std::string ControlsPage::refusalText(const ControlBindings::Binding& binding, engine::KeyCode key) {
    const std::string name = engine::KeyNames::nameOf(key);
    // The owner is read in the Taken case alone, where another action's name belongs in the
    // message. Reasons without a case of their own share the general text.
    switch (binding.refusal) {
    case ControlBindings::Refusal::Taken:
        return tr("controls.key_taken", {{"key", name}, {"action", tr(ControlBindings::infoOf(binding.owner).textId)}});
    case ControlBindings::Refusal::Reserved: return tr("controls.key_kept", {{"key", name}});
    default: return tr("controls.key_unusable");
    }
}

// Row values such as "on" carry no text id; they change language when onPressed() calls refresh()
// after this action.
void ControlsPage::chooseLanguage(const std::string& choice) {
    // The page's layout, its row titles and the screen under it follow by
    // their ids; a message said in the old language goes.
    if (!GameLanguage::choose(choice)) return;
    say("");
}

// The text is kept in message_ even when the layout has no message label, so getMessage() and
// describeState() still report it.
void ControlsPage::say(const std::string& text) {
    message_ = text;
    if (messageLabel_) messageLabel_->setText(text);
}

void ControlsPage::close() {
    if (closed_) return;
    // Set before the dialog is taken down, so a second call from the back key or a late press
    // finds the page already closed.
    closed_ = true;
    stopWaiting();
    closeDialog();
}

void ControlsPage::describeState(rapidjson::Value& out, Allocator& a) const {
    // The tab name is a literal and can be referenced without copying; the message is copied into
    // the allocator because message_ may change or go before the document is written out.
    out.AddMember("tab", rapidjson::StringRef(tab_ == Tab::Keys ? "keys" : "settings"), a);
    out.AddMember("waitingForKey", waiting_, a);
    out.AddMember("message", rapidjson::Value(message_.c_str(), a), a);
}
