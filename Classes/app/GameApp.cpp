/*
 * Turns the host's calls into engine work: create prepares the game state and runs the main menu,
 * the input methods feed the director or the controls and also the recorder, and step runs one
 * frame. The int results are 0 for success, 2 for a call that does not fit the arguments or the
 * state, and 1 for work that could not be done. Recorded input is played back through the same
 * public input methods, so a replayed level takes the path of a played one. What create installs
 * in other singletons, destroy takes out again.
 */
#include "app/GameApp.h"
#include "app/GameFlow.h"
#include "app/TapTarget.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cmath>
#include <filesystem>

#include "app/DataHolders.h"
#include "app/HeadlessSetup.h"
#include "app/LevelResume.h"
#include "callbacks/HostCallbacks.h"
#include "content/LevelPapasData.h"
#include "engine/animation/ArmatureAnimation.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/core/SceneDump.h"
#include "engine/files/FileUtils.h"
#include "engine/files/JsonText.h"
#include "engine/messages/NotificationCenter.h"
#include "engine/render/OffscreenBackend.h"
#include "engine/render/TextureCache.h"
#include "engine/render/WindowBackend.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "engine/storage/StoreTransaction.h"
#include "engine/ui/TextScale.h"
#include "host/HostBridge.h"
#include "host/HostDump.h"
#include "host/HostSettings.h"
#include "host/MobClickCpp.h"
#include "host/OpJni.h"
#include "play/BoardDump.h"
#include "play/DizurevevLayer.h"
#include "play/DizurevevScene.h"
#include "play/LevelContentLoader.h"
#include "play/LevelDialogMakers.h"
#include "play/LevelDump.h"
#include "save/GameLanguage.h"
#include "save/GlobalData.h"
#include "save/PlayerSettings.h"
#include "save/ProgressDump.h"
#include "save/ScreenLayout.h"
#include "screens/LevelDialogRegistration.h"
#include "screens/OneScene.h"
#include "screens/ResumeLevelDialog.h"
#include "screens/ScreenDump.h"
#include "screens/VorodCoinsLayer.h"

using namespace engine;

// One object for the whole process, built at the first call. destroy only empties it, so create
// can be called on it again.
GameApp& GameApp::getInstance() {
    static GameApp app;
    return app;
}

// The order matters: the resource root and the store's file are set before the data holders and
// settings are read, and the observers and routes are installed before the first scene is built. A
// game that already exists is destroyed before the new configuration is checked, so a refused
// configuration leaves no game at all.
int GameApp::create(const VorodConfig& config) {
    if (created_) destroy();
    if (!config.resourceDir || config.frameWidth <= 0 || config.frameHeight <= 0) {
        Log::error("vorod_create: a resource folder and a positive frame size are needed");
        return 2;
    }
    if (!FileUtils::getInstance().setResourceRoot(config.resourceDir)) {
        Log::error(std::string("vorod_create: resource folder not usable: ") + config.resourceDir);
        return 1;
    }
    headless_ = config.headless != 0;
    seed_ = config.seed;
    frameWidth_ = config.frameWidth;
    frameHeight_ = config.frameHeight;
    // Seeded before any scene is built, so that two games with the same seed begin with the same
    // random sequence.
    Random::seed(seed_);

    // The host says where the player's data goes; the library guesses no
    // platform's folder.
    std::string savePath;
    // A full save path wins over a data folder, and an empty string counts as not given. With no
    // savePath and a dataDir of "data", the store is "data/" followed by SettingsStore::kFileName.
    if (config.savePath && *config.savePath) {
        savePath = config.savePath;
    } else if (config.dataDir && *config.dataDir) {
        savePath = std::string(config.dataDir) + "/" + SettingsStore::kFileName;
    } else {
        Log::warning("vorod_create: the host gave no data folder; progress is kept in memory only");
    }
    // Set even when empty, so that the file of an earlier game is not kept as this game's store.
    SettingsStore::getInstance().setFilePath(savePath);

    Director& director = Director::getInstance();
    if (headless_) {
        HeadlessSetup::apply();
    } else {
        director.reset();
        director.setClock(std::make_unique<SystemClock>());
        AudioEngine& audio = AudioEngine::getInstance();
        audio.setBackend(std::make_unique<MixerAudioBackend>());
        audio.clearHistory();
    }
    director.setAnimationInterval(1.0 / 60.0);
    director.setFrameSize(Size(static_cast<float>(frameWidth_), static_cast<float>(frameHeight_)));
    NotificationCenter::getInstance().clearHistory();

    // The game's launch: analytics, the game state (configuration and first
    // run), the layout, the first-launch volumes, the host's wake-up call.
    // A first start seeds the store in one write.
    StoreTransaction launchStore;
    HostBridge::getInstance().clearCalls();
    // Has to come after the new resource root is set and before sharedGlobalData below, so that
    // the holders are read again from the new folder.
    DataHolders::destroyAll();
    umeng::MobClickCpp::reset();
    // Beside the store under its own name, so two stores in one folder keep
    // their records apart; none when the store has no file.
    const std::string& storeFile = SettingsStore::getInstance().getFilePath();
    umeng::MobClickCpp::setRecordFile(storeFile.empty() ? std::string() : storeFile + ".analytics.jsonl");
    umeng::MobClickCpp::startWithAppkey(HostSettings::load().analyticsAppKey.c_str(), "google");
    GlobalData::sharedGlobalData();
    GameLanguage::apply();
    applyDesignResolution();
    SettingsStore& store = SettingsStore::getInstance();
    // A store without the flag reads as false and counts as a first launch. The flag is written
    // along with the volumes, so a later launch does not put the player's own volumes back to 50.
    if (!store.getBoolForKey("FIRST_TIME_VALUE", false)) {
        store.setFloatForKey("SOUND_VOLUME_PERCENT", 50.f);
        store.setFloatForKey("MUSIC_VOLUME_PERCENT", 50.f);
        store.setBoolForKey("FIRST_TIME_VALUE", true);
        store.flush();
    }
    PlayerSettings::apply();
    OpJni::toaWakenCoin();
    umeng::MobClickCpp::startLevel("01");
    umeng::MobClickCpp::finishLevel("01");

    // A level the last game was killed in is offered once the menu shows;
    // every level played from now on is recorded.
    recorder_.attach(storeFile);
    // Taken before the start observer is installed, so that no level started in this game can put
    // its own record in the place of the old one first.
    unfinished_ = recorder_.takeUnfinished();
    resumeOffered_ = false;
    resumeChosen_ = false;
    DizurevevScene::setStartObserver([this](int level) {
        // Another level started first: its record takes the old one's place.
        if (!recorder_.isReplaying()) unfinished_.reset();
        // stepping_ tells the recorder whether the level is being built inside a frame. If it is,
        // afterStep still follows for that same frame; a level built by openLevel from the host
        // has no such frame around it.
        recorder_.levelStarting(level, stepping_);
        // A level starts with the keys let go, the aim straight up and no
        // focus: nothing from before it changes how its inputs play.
        controls_.levelStarting();
    });
    // The bridge is given a plain pointer to a member of this object; destroy sets it back to
    // null.
    HostBridge::getInstance().setJournal(&recorder_);
    HostCallbacks::setArrivalObserver(
        [this](int coins, const std::string* productId) { recorder_.hostCallback(coins, productId); });

    // The host's reward coins are paid by the coin reward popup.
    HostCallbacks::setCoinsLayerFactory([] { return VorodCoinsLayer::create(); });

    // A new game starts in the foreground, even if the last one was destroyed while in the
    // background. Without this, step would do nothing until a foreground event came.
    running_ = true;
    created_ = true;
    GameFlow::getInstance().install();
    LevelDialogRegistration::install();
    // A reward video paid for a revive: the level screen gives the shots.
    HostCallbacks::setReviveHandler([](Node* levelScreen) {
        // The cast gives null for a null node or a node of another class, and then no shots are
        // given.
        if (auto* level = dynamic_cast<DizurevevLayer*>(levelScreen)) level->getEnd().lateGameResurrection();
    });
    director.runWithScene(OneScene::scene(OneScene::kMainMenu));
    return 0;
}

// Nothing on screen changes until the new level is known to be good: a missing level file or a
// failed build returns 1 and the running scene stays.
int GameApp::openLevel(int level) {
    if (!created_ || level < 1) {
        Log::error("vorod_open_level: needs a created game and a level number of 1 or more");
        return 2;
    }
    const std::string file = LevelPapasData::fileNameOf(level);
    if (!FileUtils::getInstance().isFileExist(file)) {
        Log::error("vorod_open_level: there is no level file " + file);
        return 1;
    }
    // The loading screen is skipped: its tables and armatures are read here.
    LevelContentLoader::load();
    Scene* scene = DizurevevScene::scene(level);
    // The scene object comes back even when the level inside it could not be built; the missing
    // tagged child is the sign of that.
    if (!scene->getChildByTag(DizurevevScene::kTag)) return 1;
    Director::getInstance().replaceScene(scene);
    return 0;
}

// The range test relies on the start screens being numbered without gaps from kMainMenu to
// kLevelStart, 0 to 2. Other numbers are refused before a scene is made.
int GameApp::openScreen(int startUi) {
    if (!created_ || startUi < OneScene::kMainMenu || startUi > OneScene::kLevelStart) {
        Log::error("vorod_open_screen: needs a created game and a start screen of 0, 1 or 2");
        return 2;
    }
    Director::getInstance().replaceScene(OneScene::scene(startUi));
    return 0;
}

// The touches are only queued, so a result of 0 says that a target was found, not what the tap
// did. Both touches use the same point, so the finger does not move between them. A null name is
// treated as an empty one, which leaves the search to the tag.
int GameApp::tap(const char* name, int tag) {
    if (!created_) return 2;
    const std::string wanted = name ? name : "";
    Node* target = TapTarget::find(Director::getInstance().getRunningScene(), wanted, tag);
    if (!target) {
        Log::warning("tap: nothing shown matches " + TapTarget::describe(wanted, tag) + "; no touch sent");
        return 1;
    }
    const Vec2 centre = TapTarget::centreOf(*target);
    controls_.pointerUsed();
    Director::getInstance().queueTouch(TouchPhase::Began, kTapTouchId, centre);
    Director::getInstance().queueTouch(TouchPhase::Ended, kTapTouchId, centre);
    // This path goes straight to the director and not through touch(), so it has to record the
    // pair itself; otherwise a replay would miss the tap.
    recorder_.touch(VOROD_TOUCH_BEGAN, kTapTouchId, centre.x, centre.y);
    recorder_.touch(VOROD_TOUCH_ENDED, kTapTouchId, centre.x, centre.y);
    return 0;
}

// Needs frameWidth_ and frameHeight_ set and GlobalData able to load. The director and GlobalData
// are given the same decision, so that the screens are laid out for the area the director shows.
void GameApp::applyDesignResolution() {
    // Tall phones keep the full 720-unit width; squatter frames keep the full
    // height and show more at the sides.
    const ScreenLayout layout =
        ScreenLayout::decide(Size(static_cast<float>(frameWidth_), static_cast<float>(frameHeight_)));
    Director::getInstance().setDesignResolutionSize(ScreenLayout::kDesignWidth, ScreenLayout::kDesignHeight,
                                                    layout.policy);
    GlobalData::sharedGlobalData()->applyScreenLayout(layout);
}

// Does nothing without a created game, so a second call is harmless. The scenes and renderers go
// first, then settings and analytics are written out, and only then are the data holders dropped
// and the hooks into other singletons removed.
void GameApp::destroy() {
    if (!created_) return;
    Director& director = Director::getInstance();
    director.reset();
    // The director was handed a bare pointer to the object renderer_ owns, so it has to let go
    // before that object is freed.
    director.setRenderer(nullptr);
    renderer_.reset();
    screenshotRenderer_.reset();
    TextureCache::getInstance().removeAllTextures();
    AudioEngine::getInstance().end();
    SettingsStore::getInstance().flush();
    umeng::MobClickCpp::flush();
    DataHolders::destroyAll();
    GameFlow::getInstance().uninstall();
    LevelDialogMakers::clear();
    HostCallbacks::setReviveHandler(nullptr);
    HostCallbacks::setCoinsLayerFactory(nullptr);
    HostCallbacks::setArrivalObserver(nullptr);
    HostBridge::getInstance().setJournal(nullptr);
    DizurevevScene::setStartObserver(nullptr);
    // A record on disk stays: the next game offers to play on.
    recorder_.attach(std::string());
    unfinished_.reset();
    // The player's held idle loops and text size go with the game.
    ArmatureAnimation::setLoopsHeld(false);
    TextScale::set(1.f);
    created_ = false;
}

// The new backend replaces renderer_ only once it has been made; on failure the result is 1 and
// the renderer in use stays. renderer_ keeps the ownership, and the director gets just a pointer.
int GameApp::attachWindow(void* sdlWindow) {
    if (!created_ || !sdlWindow) return 2;
    auto backend = WindowBackend::create(static_cast<SDL_Window*>(sdlWindow));
    if (!backend) return 1;
    renderer_ = std::move(backend);
    Director::getInstance().setRenderer(renderer_.get());
    return 0;
}

// Shares renderer_ with attachWindow, so the later successful call of the two wins. The picture
// has the frame size known at the time of the call.
int GameApp::attachOffscreen() {
    if (!created_) return 2;
    auto backend = OffscreenBackend::create(frameWidth_, frameHeight_);
    if (!backend) return 1;
    renderer_ = std::move(backend);
    // Headless runs draw only when a picture is asked for.
    Director::getInstance().setRenderer(headless_ ? nullptr : renderer_.get());
    return 0;
}

// Example: a game showing 720 x 1280 units is resized to a frame of 1440 x 1280 pixels. The width
// would allow a scale of 2 but the height only 1, so the scale is 1 and the 720 wide picture
// stands between two bars of 360 pixels. A size of zero or less is ignored.
void GameApp::resize(int frameWidth, int frameHeight) {
    if (!created_ || frameWidth <= 0 || frameHeight <= 0) return;
    frameWidth_ = frameWidth;
    frameHeight_ = frameHeight;
    // The screens are laid out for the shape the game started with: keep that
    // visible area and fit it into the new frame, centred between bars, so
    // the game column and its side bars stay as they are.
    Director& director = Director::getInstance();
    // Read before the two setters below, because the visible area depends on both the design size
    // and the frame size.
    const Size shown = director.getVisibleSize();
    director.setDesignResolutionSize(shown.width, shown.height, ResolutionPolicy::ShowAll);
    director.setFrameSize(Size(static_cast<float>(frameWidth), static_cast<float>(frameHeight)));
    // This renderer was made for the old frame size; the next screenshot makes one for the new
    // size.
    screenshotRenderer_.reset();
}

// Translates the C entry's phase number. For an unknown number it returns false and leaves out
// unwritten, so the caller must test the result before reading it.
static bool toTouchPhase(int phase, TouchPhase& out) {
    switch (phase) {
    case VOROD_TOUCH_BEGAN: out = TouchPhase::Began; return true;
    case VOROD_TOUCH_MOVED: out = TouchPhase::Moved; return true;
    case VOROD_TOUCH_ENDED: out = TouchPhase::Ended; return true;
    case VOROD_TOUCH_CANCELLED: out = TouchPhase::Cancelled; return true;
    default: return false;
    }
}

// Takes design units, not pixels. The touch waits in the director's queue, and the record keeps
// the same units, so a replay does not depend on the frame size of the game it runs in. An unknown
// phase is dropped before it reaches either of them.
void GameApp::touch(int phase, int touchId, float x, float y) {
    TouchPhase p;
    if (!created_ || !toTouchPhase(phase, p)) return;
    controls_.pointerUsed();
    Director::getInstance().queueTouch(p, touchId, Vec2(x, y));
    recorder_.touch(phase, touchId, x, y);
}

// Converts with the frame and design size of this moment, then joins touch(), so the recorder
// never sees pixels.
void GameApp::touchPixels(int phase, int touchId, float px, float py) {
    const Vec2 design = Director::getInstance().convertFramePixelToDesign(Vec2(px, py));
    touch(phase, touchId, design.x, design.y);
}

// Back and Menu wait in the director's queue, while Fire, Swap and Pause go to the level keyboard
// at once. A number that matches none of them is still recorded but has no effect here.
void GameApp::key(int key) {
    if (!created_) return;
    recorder_.key(key);
    if (key == VOROD_KEY_BACK) Director::getInstance().queueKey(KeypadKey::Back);
    if (key == VOROD_KEY_MENU) Director::getInstance().queueKey(KeypadKey::Menu);
    if (key == VOROD_KEY_FIRE) controls_.levelKeyboard().fire();
    if (key == VOROD_KEY_SWAP) controls_.levelKeyboard().swap();
    if (key == VOROD_KEY_PAUSE) controls_.levelKeyboard().pause();
}

// keyDown passes the modifier bits on without translating them, so the two sets must have equal
// values; if one side changes, the build stops here.
static_assert(int{VOROD_MOD_SHIFT} == int{kModShift} && int{VOROD_MOD_CTRL} == int{kModCtrl} &&
                  int{VOROD_MOD_ALT} == int{kModAlt} && int{VOROD_MOD_GUI} == int{kModGui},
              "the C entry's modifier bits are the engine's");

// The code is cast as it is, with no table between, so the host has to send the engine's own
// KeyCode numbers.
void GameApp::keyDown(int keyCode, int modifiers) {
    if (!created_) return;
    recorder_.keyDown(keyCode, modifiers);
    controls_.keyDown(static_cast<KeyCode>(keyCode), modifiers);
}

void GameApp::keyUp(int keyCode) {
    if (!created_) return;
    recorder_.keyUp(keyCode);
    controls_.keyUp(static_cast<KeyCode>(keyCode));
}

void GameApp::padButton(int button, bool down) {
    if (!created_) return;
    recorder_.padButton(button, down);
    controls_.padButton(button, down);
}

// A NaN or infinite value is dropped before it is recorded, so neither the controls nor a later
// replay gets it.
void GameApp::padAxis(int axis, float value) {
    if (!created_ || !std::isfinite(value)) return;
    recorder_.padAxis(axis, value);
    controls_.padAxis(axis, value);
}

// Filters like padAxis: an angle that is not finite reaches neither the record nor the level
// keyboard.
void GameApp::aim(float degrees) {
    if (!created_ || !std::isfinite(degrees)) return;
    recorder_.aim(degrees);
    controls_.levelKeyboard().aim(degrees);
}

// Background and foreground act only when they change running_, so a repeated event does nothing
// and each pause of the sound is matched by one resume. Low memory is handled in either state.
// While running_ is false, step runs no frames.
void GameApp::appEvent(int event) {
    if (!created_) return;
    AudioEngine& audio = AudioEngine::getInstance();
    if (event == VOROD_APP_BACKGROUND && running_) {
        running_ = false;
        // Noted before the message below is posted. On replay, deliverReplayed posts that same
        // message at this point of the level, so its effect on the level comes back too.
        recorder_.background();
        // Key-ups that happen elsewhere never reach us.
        controls_.releaseAll();
        umeng::MobClickCpp::applicationDidEnterBackground();
        // First, so that a level's pause dialog opens before the sound stops
        // and its records are written with the rest.
        NotificationCenter::getInstance().postNotification("app_background_msg");
        audio.pauseBackgroundMusic();
        audio.pauseAllEffects();
        // A phone may end the app in the background without a word.
        SettingsStore::getInstance().flush();
        umeng::MobClickCpp::flush();
    } else if (event == VOROD_APP_LOW_MEMORY) {
        // Pictures on screen stay; the others load again when next shown.
        TextureCache& textures = TextureCache::getInstance();
        // Counted first because the log needs the difference: with 40 pictures before and 25
        // after, it reports 15 of 40 dropped.
        const size_t before = textures.getTextureCount();
        textures.removeUnusedTextures();
        Log::info(formatString("low memory: %zu of %zu cached pictures dropped",
                               before - textures.getTextureCount(), before));
    } else if (event == VOROD_APP_FOREGROUND && !running_) {
        // From here on step runs frames again. The sound is resumed before the message goes out,
        // the reverse of the order used on the way to the background.
        running_ = true;
        umeng::MobClickCpp::applicationWillEnterForeground();
        audio.resumeBackgroundMusic();
        audio.resumeAllEffects();
        NotificationCenter::getInstance().postNotification("app_foreground_msg");
    }
}

// The controls advance before the main loop, so that what they do counts in the same frame. The
// recorder is told of the frame only after it has run, and the offer comes last, so that a menu
// which finished loading in this frame is already seen. In the background the call returns without
// using dt.
void GameApp::step(float dt) {
    if (!created_ || !running_) return;
    if (resumeChosen_) {
        // This frame's time goes to the replay; the player's frames follow.
        resumeChosen_ = false;
        // Runs outside mainLoop and with stepping_ false, so the replay is not nested inside a
        // frame of the player's.
        resumeLevel();
        return;
    }
    stepping_ = true;
    controls_.advance(dt);
    Director::getInstance().mainLoop(dt);
    stepping_ = false;
    recorder_.afterStep(dt);
    offerResumeWhenDue();
}

// Asked after every frame until the main menu is loaded and shown, then acts once per game.
// Without an unfinished record it returns at once.
void GameApp::offerResumeWhenDue() {
    if (!unfinished_ || resumeOffered_) return;
    OneScene* root = OneScene::findRunning();
    Scene* running = Director::getInstance().getRunningScene();
    if (!root || !root->isLoaded() || !root->getMainMenu() || !running) return;
    // Set before the dialog is made, so that a dialog that cannot be created is reported once and
    // not tried again at each frame.
    resumeOffered_ = true;
    ResumeLevelDialog::Answers answers;
    // Only leaves a note: the answer can arrive while a frame is still running, and the replay
    // must not start inside it. The next step sees the flag and starts the replay.
    answers.resume = [this] { resumeChosen_ = true; };
    answers.drop = [this] {
        unfinished_.reset();
        recorder_.drop("the player did not play on");
    };
    if (ResumeLevelDialog* dialog = ResumeLevelDialog::create(unfinished_->level, std::move(answers))) {
        running->addChild(dialog, ResumeLevelDialog::kZOrder);
    } else {
        Log::error("the offer to play on an unfinished level could not be shown");
    }
}

// Does nothing if the record has gone since the player answered, for example because another level
// was started before the next step.
void GameApp::resumeLevel() {
    if (!unfinished_) return;
    // The record is moved into a local and the member emptied before the run. The level start
    // inside the run calls the start observer, which may reset unfinished_, and the replay still
    // needs its events until the end.
    const LevelRecord record = std::move(*unfinished_);
    unfinished_.reset();
    // The first function feeds the recorded events back in; the second stands in for the controls'
    // part of step, so that held keys and sticks move on with the replayed time.
    LevelResume::run(
        record, recorder_, [this](const LevelRecord::Event& event) { deliverReplayed(event); },
        [this](float dt) { controls_.advance(dt); });
}

// One event type serves all kinds, so its fields change meaning: id is a touch, a key, a button,
// an axis or a number of coins; phase is a touch phase, the modifier bits or the state of a
// button; x is a position, an angle or an axis value. Input goes through the public methods and so
// passes their checks again.
void GameApp::deliverReplayed(const LevelRecord::Event& event) {
    using Kind = LevelRecord::Event::Kind;
    switch (event.kind) {
    case Kind::Touch: touch(event.phase, event.id, event.x, event.y); break;
    case Kind::Key: key(event.id); break;
    case Kind::Aim: aim(event.x); break;
    case Kind::KeyDown: keyDown(event.id, event.phase); break;
    case Kind::KeyUp: keyUp(event.id); break;
    // Any phase but 0 means pressed: an event with id 3 and phase 0 becomes padButton(3, false), a
    // release.
    case Kind::PadButton: padButton(event.id, event.phase != 0); break;
    case Kind::PadAxis: padAxis(event.id, event.x); break;
    // Only what the game did: the host is not in the background now.
    case Kind::Background: NotificationCenter::getInstance().postNotification("app_background_msg"); break;
    case Kind::Coins: HostCallbacks::coinsReward(event.id); break;
    case Kind::Purchase: HostCallbacks::paySucc(event.product); break;
    }
}

// Draws the running scene without advancing the game, so taking a picture uses no game time. The
// offscreen renderer is made at the first picture and kept until resize or destroy drops it.
int GameApp::screenshot(const char* path) {
    if (!created_ || !path) return 2;
    // A window's frames are gone once shown; pictures are drawn offscreen.
    if (!screenshotRenderer_) screenshotRenderer_ = OffscreenBackend::create(frameWidth_, frameHeight_);
    if (!screenshotRenderer_) return 1;
    Director::getInstance().drawScene(*screenshotRenderer_);
    return screenshotRenderer_->savePng(path) ? 0 : 1;
}

// The returned text belongs to dump_ and is valid only until the next call, so the host must copy
// what it wants to keep and must not free it. There is no test of created_; without a running
// scene, "scene" is written as null.
const char* GameApp::dumpState() {
    rapidjson::Document doc(rapidjson::kObjectType);
    auto& a = doc.GetAllocator();
    Director& director = Director::getInstance();

    if (Scene* scene = director.getRunningScene()) {
        doc.AddMember("scene", SceneDump::nodeTree(*scene, a), a);
    } else {
        doc.AddMember("scene", rapidjson::Value(rapidjson::kNullType), a);
    }

    rapidjson::Value settings(rapidjson::kObjectType);
    for (const auto& entry : SettingsStore::getInstance().allEntries()) {
        rapidjson::Value value(rapidjson::kObjectType);
        // Handing over the allocator makes RapidJSON copy the text into the document, so the value
        // does not point into the entry. Settings are written as text with their type beside them,
        // whatever the type is.
        value.AddMember("type", rapidjson::Value(entry.type.c_str(), a), a);
        value.AddMember("value", rapidjson::Value(entry.value.c_str(), a), a);
        settings.AddMember(rapidjson::Value(entry.key.c_str(), a), value, a);
    }
    // AddMember moves the value into the document and leaves the local one null, so each block has
    // to be filled completely before it is added.
    doc.AddMember("settings", settings, a);

    rapidjson::Value sounds(rapidjson::kArrayType);
    for (const auto& entry : AudioEngine::getInstance().history()) {
        rapidjson::Value sound(rapidjson::kObjectType);
        sound.AddMember("kind", rapidjson::Value(audioKindName(entry.kind), a), a);
        sound.AddMember("path", rapidjson::Value(entry.path.c_str(), a), a);
        sound.AddMember("time", entry.time, a);
        sound.AddMember("found", entry.found, a);
        sounds.PushBack(sound, a);
    }
    doc.AddMember("sounds", sounds, a);

    rapidjson::Value messages(rapidjson::kArrayType);
    // The list starts with this game, since create clears the history.
    for (const auto& entry : NotificationCenter::getInstance().history()) {
        rapidjson::Value message(rapidjson::kObjectType);
        message.AddMember("name", rapidjson::Value(entry.name.c_str(), a), a);
        message.AddMember("time", entry.time, a);
        messages.PushBack(message, a);
    }
    doc.AddMember("messages", messages, a);

    rapidjson::Value language(rapidjson::kObjectType);
    language.AddMember("shown", rapidjson::Value(GameLanguage::getShown().c_str(), a), a);
    language.AddMember("chosen", rapidjson::Value(GameLanguage::getChosen().c_str(), a), a);
    language.AddMember("system", rapidjson::Value(GameLanguage::getSystemLocales().c_str(), a), a);
    doc.AddMember("language", language, a);

    doc.AddMember("board", BoardDump::describe(DizurevevScene::findRunning(), a), a);
    doc.AddMember("level", LevelDump::describe(DizurevevScene::findRunning(), a), a);
    doc.AddMember("progress", ProgressDump::describe(a), a);
    doc.AddMember("screen", ScreenDump::describe(a), a);
    doc.AddMember("hostCalls", HostDump::hostCalls(a), a);
    doc.AddMember("analytics", HostDump::analytics(a), a);

    // A number gone infinite somewhere in the game must not cut the dump short.
    if (const int replaced = JsonText::nullNonFinite(doc)) {
        Log::warningOnce(formatString("state dump: %d numbers that are not finite written as null", replaced));
    }
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    // RapidJSON's writer by default fails on NaN or infinity and Accept then stops midway, which
    // is why the replacement has to come before this call.
    doc.Accept(writer);
    // The buffer is gone when the method returns, so the text is copied into a member that
    // outlives the call.
    dump_ = buffer.GetString();
    return dump_.c_str();
}
