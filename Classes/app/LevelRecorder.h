#pragma once
#include <optional>
#include <string>

#include "app/LevelRecord.h"
#include "host/HostCallJournal.h"

class DizurevevScene;

// Keeps the record of the level being played (LevelRecord) and writes it
// beside the store after each shot, so that a game killed in the background
// can resume the level; drops it when the level ends or is left. While a
// record is replayed it stands in for the host with the answers the record
// kept, and lets the replayed inputs pass unrecorded. Game-loop thread only.
class LevelRecorder : public HostCallJournal {
public:
    // Where the record of this store goes; empty: nothing is kept (a store
    // in memory only).
    void attach(const std::string& storeFile);
    const std::string& path() const { return path_; }

    // The record left by a game that did not finish its level, if it is one
    // this game can play again: read, version and level file checked. A bad
    // or stale record is deleted with a log line.
    std::optional<LevelRecord> takeUnfinished();
    // Deletes the record file (logged with the reason).
    void drop(const char* why);

    // A level scene is about to be built: a new record starts from here.
    // insideStep: it is built by a frame that is still running (the wait
    // scene's end), which is then no frame of the level's.
    void levelStarting(int level, bool insideStep);
    bool isRecording() const { return recording_; }

    // The inputs of the level being recorded, as the host hands them over.
    void touch(int phase, int touchId, float x, float y);
    void key(int key);
    void keyDown(int keyCode, int modifiers);
    void keyUp(int keyCode);
    void padButton(int button, bool down);
    void padAxis(int axis, float value);
    void aim(float degrees);
    void background();
    void hostCallback(int coins, const std::string* productId);
    // A frame of dt stepped the game: the record grows, and is written when
    // a shot was fired, or dropped when the level has ended or is gone.
    void afterStep(float dt);

    // The record is replayed from here on: inputs and host answers come from
    // it. endReplay takes the recording up where the record stops and says
    // what differs, empty when the replay met the record.
    void beginReplay(const LevelRecord& record);
    std::string endReplay();
    bool isReplaying() const { return replaying_; }

    bool replayedAnswer(const HostMethodId& method, bool& found, int& answer) override;
    void answered(const HostMethodId& method, bool found, int answer) override;

private:
    void add(LevelRecord::Event event);
    void addInput(LevelRecord::Event::Kind kind, int id = 0, int phase = 0, float x = 0.f, float y = 0.f);
    void write();
    void stop();
    // The level layer of the recorded scene while it runs, else null.
    DizurevevScene* runningLevel() const;

    std::string path_;
    LevelRecord record_;
    bool recording_ = false;
    bool replaying_ = false;
    bool skipFrame_ = false;
    // The scene the record belongs to, once it runs.
    DizurevevScene* scene_ = nullptr;
    int shotsLeft_ = 0;
    size_t answerCursor_ = 0;
    bool answersDiverged_ = false;
};
