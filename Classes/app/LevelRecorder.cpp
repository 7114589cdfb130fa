/*
 * Snapshots the game's state before a level is built, stamps each input with the number of the
 * frame it precedes, and adds the frames as they finish. The file is rewritten when a frame ends
 * with fewer shots left, so what followed the last shot is not in it. Two flags, recording_ and
 * replaying_, steer this: during a replay both are true, inputs and frames are ignored, and kept
 * host answers are handed out in order. When the level is still running, endReplay clears just
 * replaying_, so the same record goes on growing.
 */
#include "app/LevelRecorder.h"

#include <unistd.h>

#include "app/VorodApi.h"
#include "content/LevelPapasData.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Scene.h"
#include "host/OpJni.h"
#include "play/DizurevevLayer.h"
#include "play/DizurevevScene.h"

using Kind = LevelRecord::Event::Kind;

using engine::Log;

namespace {

// A query is a method whose signature has something other than V after the last closing
// parenthesis: ()Z is one, (I)V is not, and neither is text without a parenthesis.
bool isQuery(const HostMethodId& method) {
    const size_t close = method.signature.rfind(')');
    return close != std::string::npos && method.signature.compare(close + 1, std::string::npos, "V") != 0;
}

std::string levelFileText(int level) {
    const std::string file = LevelPapasData::fileNameOf(level);
    return engine::FileUtils::getInstance().isFileExist(file) ? engine::FileUtils::getInstance().getStringFromFile(file)
                                                              : std::string();
}

} // namespace

void LevelRecorder::attach(const std::string& storeFile) {
    path_ = LevelRecord::pathFor(storeFile);
    recording_ = false;
    replaying_ = false;
    scene_ = nullptr;
}

// An empty why means there was no file, so nothing is logged. A record that passes is returned but
// its file stays, so it is still there if the game is killed again before the next write.
std::optional<LevelRecord> LevelRecorder::takeUnfinished() {
    LevelRecord record;
    std::string why;
    if (!LevelRecord::readFile(path_, record, why)) {
        if (!why.empty()) drop(("it is unreadable: " + why).c_str());
        return std::nullopt;
    }
    if (record.gameVersion != VOROD_VERSION) {
        drop(("it was made by version " + record.gameVersion + ", this is " VOROD_VERSION).c_str());
        return std::nullopt;
    }
    const std::string text = levelFileText(record.level);
    if (text.empty()) {
        drop(engine::formatString("level %d has no file now", record.level).c_str());
        return std::nullopt;
    }
    if (LevelRecord::fingerprintOf(text) != record.levelFile) {
        drop(engine::formatString("the file of level %d has changed since", record.level).c_str());
        return std::nullopt;
    }
    return record;
}

void LevelRecorder::drop(const char* why) {
    if (path_.empty()) return;
    if (::unlink(path_.c_str()) == 0) Log::info(std::string("level record ") + path_ + " dropped: " + why);
}

// Must run before the scene is built, so that random numbers drawn or settings changed while
// building are replayed too. Does nothing during a replay, where a new snapshot would overwrite
// the record being replayed.
void LevelRecorder::levelStarting(int level, bool insideStep) {
    if (replaying_ || path_.empty()) return;
    record_ = LevelRecord();
    record_.gameVersion = VOROD_VERSION;
    record_.level = level;
    record_.levelFile = LevelRecord::fingerprintOf(levelFileText(level));
    record_.random = engine::Random::saveState();
    record_.levelStart = GlobalData::sharedGlobalData()->captureLevelStart();
    record_.videoReady = OpJni::_isVideoReady;
    record_.coinsReward = OpJni::_coinsReward;
    record_.store = engine::SettingsStore::getInstance().allEntries();
    recording_ = true;
    skipFrame_ = insideStep;
    scene_ = nullptr;
    shotsLeft_ = 0;
}

void LevelRecorder::add(LevelRecord::Event event) {
    if (!recording_ || replaying_) return;
    // After 120 recorded frames the stamp is 120: the input belongs before the next frame. As the
    // count never falls within a record, events stay in the order fromJson demands.
    event.step = record_.stepCount();
    record_.events.push_back(std::move(event));
}

void LevelRecorder::addInput(LevelRecord::Event::Kind kind, int id, int phase, float x, float y) {
    LevelRecord::Event event;
    event.kind = kind;
    event.id = id;
    event.phase = phase;
    event.x = x;
    event.y = y;
    add(std::move(event));
}

void LevelRecorder::touch(int phase, int touchId, float x, float y) { addInput(Kind::Touch, touchId, phase, x, y); }
void LevelRecorder::key(int key) { addInput(Kind::Key, key); }
void LevelRecorder::keyDown(int keyCode, int modifiers) { addInput(Kind::KeyDown, keyCode, modifiers); }
void LevelRecorder::keyUp(int keyCode) { addInput(Kind::KeyUp, keyCode); }
void LevelRecorder::padButton(int button, bool down) { addInput(Kind::PadButton, button, down ? 1 : 0); }
void LevelRecorder::padAxis(int axis, float value) { addInput(Kind::PadAxis, axis, 0, value); }
void LevelRecorder::aim(float degrees) { addInput(Kind::Aim, 0, 0, degrees); }
void LevelRecorder::background() { addInput(Kind::Background); }

void LevelRecorder::hostCallback(int coins, const std::string* productId) {
    LevelRecord::Event event;
    event.kind = productId ? Kind::Purchase : Kind::Coins;
    event.id = coins;
    if (productId) event.product = *productId;
    add(std::move(event));
}

// The kept scene_ is compared, not dereferenced, as that scene may already be gone; a different
// level scene yields null.
DizurevevScene* LevelRecorder::runningLevel() const {
    DizurevevScene* running = DizurevevScene::findRunning();
    return running && running == scene_ ? running : nullptr;
}

void LevelRecorder::afterStep(float dt) {
    if (!recording_ || replaying_) return;
    if (skipFrame_) {
        skipFrame_ = false;
        return;
    }
    // Added before the shot test below, so the written record includes the frame in which the shot
    // was seen.
    record_.addFrame(dt);
    if (!scene_) {
        // The first step runs the scene that was built for the record.
        DizurevevScene* running = DizurevevScene::findRunning();
        if (!running || running->getLevel() != record_.level || !running->getGameLayer()) {
            stop();
            return;
        }
        scene_ = running;
        shotsLeft_ = running->getGameLayer()->getLaveBubbleNum();
    }
    DizurevevScene* scene = runningLevel();
    if (!scene) {
        drop("the level was left");
        stop();
        return;
    }
    DizurevevLayer* level = scene->getGameLayer();
    const engine::Scene* running = engine::Director::getInstance().getRunningScene();
    // Won and stored, or the result shown: nothing is left to play on.
    const bool won = level->getEnd().getUsedGameOver() && GlobalData::sharedGlobalData()->getGameWin();
    if (won || level->getChildByTag(DizurevevLayer::kResultDialogTag) ||
        (running && running->getChildByTag(DizurevevLayer::kResultDialogTag))) {
        drop("the level has ended");
        stop();
        return;
    }
    const int shotsLeft = level->getLaveBubbleNum();
    // Going from 30 to 29 writes the file; going from 29 to 34 only raises the count to compare
    // with next time.
    const bool shot = shotsLeft < shotsLeft_;
    shotsLeft_ = shotsLeft;
    if (shot) write();
}

// The shots and score are taken at the moment of writing because endReplay compares them with the
// replayed board. A failed write leaves recording on, and the next shot tries again.
void LevelRecorder::write() {
    if (DizurevevScene* scene = runningLevel()) {
        record_.shotsLeft = scene->getGameLayer()->getLaveBubbleNum();
        record_.score = scene->getGameLayer()->getScore();
    }
    std::string why;
    if (!record_.writeFile(path_, why)) Log::warningOnce("level record not kept: " + why);
}

void LevelRecorder::stop() {
    recording_ = false;
    scene_ = nullptr;
}

void LevelRecorder::beginReplay(const LevelRecord& record) {
    record_ = record;
    recording_ = true;
    replaying_ = true;
    skipFrame_ = false;
    scene_ = nullptr;
    answerCursor_ = 0;
    answersDiverged_ = false;
}

std::string LevelRecorder::endReplay() {
    replaying_ = false;
    std::string differs;
    DizurevevScene* running = DizurevevScene::findRunning();
    if (!running || running->getLevel() != record_.level || !running->getGameLayer()) {
        stop();
        return "the level is not running";
    }
    scene_ = running;
    DizurevevLayer* level = running->getGameLayer();
    // Set here because afterStep takes its starting count only while scene_ is null.
    shotsLeft_ = level->getLaveBubbleNum();
    // A cursor short of the end means the replay asked fewer questions than the record holds.
    // Differences are reported but do not stop the recording.
    if (answersDiverged_ || answerCursor_ != record_.hostAnswers.size()) differs += "the host was asked otherwise; ";
    if (level->getLaveBubbleNum() != record_.shotsLeft) {
        differs += engine::formatString("%d shots left, not %d; ", level->getLaveBubbleNum(), record_.shotsLeft);
    }
    if (level->getScore() != record_.score) {
        differs += engine::formatString("score %d, not %d; ", level->getScore(), record_.score);
    }
    return differs;
}

// True means found and answer have been filled in here. Void calls get true and 0 without moving
// the cursor, because answered keeps none of them.
bool LevelRecorder::replayedAnswer(const HostMethodId& method, bool& found, int& answer) {
    if (!replaying_) return false;
    // Nothing reaches the host while a level is replayed; what it said then is said again.
    found = true;
    answer = 0;
    if (!isQuery(method)) return true;
    if (answerCursor_ >= record_.hostAnswers.size()) {
        answersDiverged_ = true;
        return true;
    }
    const LevelRecord::HostAnswer& kept = record_.hostAnswers[answerCursor_++];
    // Answers are matched by position, not searched for: on a mismatch the kept answer is given
    // anyway, and the cursor has already moved on.
    if (kept.className != method.className || kept.name != method.name || kept.signature != method.signature) {
        answersDiverged_ = true;
    }
    found = kept.found;
    answer = kept.answer;
    return true;
}

void LevelRecorder::answered(const HostMethodId& method, bool found, int answer) {
    if (!recording_ || replaying_ || !isQuery(method)) return;
    record_.hostAnswers.push_back({method.className, method.name, method.signature, found, answer});
}
