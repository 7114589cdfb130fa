#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/BonePose.h"
#include "engine/animation/MovementData.h"
#include "engine/animation/MovementEventType.h"

namespace engine {

class Armature;
class Bone;

// Plays an armature's movements by name. Time advances from the armature's
// own per-frame update, which is scheduled only while a movement runs, by
// dt × the movement's fps × the speed scale frames.
//
// Timing, counting the armature's updates after play() from 1: play() shows
// the pose of the movement's frame 0 at once (or starts blending into it);
// update k shows the pose at k × dt × fps frames. Start is sent by the first
// update (or by the update that ends the blend); a frame event is sent by
// the update whose pose first reaches its frame (frame 0 by the first update
// of each pass); LoopComplete by the update that wraps round, Complete by the
// update that reaches the end, after that update's frame events. No event is
// ever sent from inside play(), so callbacks may be set after it.
//
// Callbacks may play another movement, stop, remove the armature from its
// parent or replace the callbacks: the armature is held while they run, and
// the events left in that update are dropped once the movement changed or
// the armature was cleaned up.
class ArmatureAnimation {
public:
    using MovementEventCallback =
        std::function<void(Armature*, MovementEventType, const std::string& movementID)>;
    using FrameEventCallback =
        std::function<void(Bone*, const std::string& eventName, int originFrameIndex, int currentFrameIndex)>;

    // play()'s tweenEasing argument that keeps the movement's own easing.
    static constexpr int kMovementEasing = 10000;

    explicit ArmatureAnimation(Armature& armature);

    // While held, every looping movement stands on its frame 0 (its Start
    // and that frame's events still go out): for players who asked for
    // less motion, the idle loops stop bouncing. Off at first.
    static void setLoopsHeld(bool held) { loopsHeld_ = held; }
    static bool areLoopsHeld() { return loopsHeld_; }

    // -1 (and kMovementEasing) keep the movement's own setting. durationTo:
    // frames of blending from the current pose into frame 0; tweenDuration:
    // frames the movement takes (stretches or squeezes it); loop: 0 plays
    // once, above 0 repeats; tweenEasing: a TweenEasing code. An unknown
    // movement (logged once) is an empty one: it ends at the next update.
    void play(const std::string& movementName, int durationTo = -1, int tweenDuration = -1, int loop = -1,
              int tweenEasing = kMovementEasing);
    // By the movement's place in the armature file.
    void playByIndex(int index, int durationTo = -1, int tweenDuration = -1, int loop = -1,
                     int tweenEasing = kMovementEasing);
    // Ends playback where it is; no event is sent.
    void stop();
    void pause();
    void resume();

    // The name last played (kept after it ends or stops); empty before.
    const std::string& getCurrentMovementID() const { return movementId_; }
    // A movement runs and is not paused.
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return playing_ && paused_; }
    // Nothing left to play: the movement ended, was stopped, or none was played.
    bool isComplete() const { return !playing_; }

    // Negative values are taken as 0 (logged).
    void setSpeedScale(float scale);
    float getSpeedScale() const { return speedScale_; }

    void setMovementEventCallFunc(MovementEventCallback callback);
    void setFrameEventCallFunc(FrameEventCallback callback);

    // Called by the armature's update. While the armature says its updates
    // do not pose it (off screen or hidden), time, events and display
    // switches go on and the pose waits for bringPoseUpToDate.
    void update(float dt);
    // Applies the pose the updates left waiting, if any.
    void bringPoseUpToDate();
    // Nobody can tell its updates apart but by the pose: a loop that is not
    // blending, sends no event anyone listens to and switches no display.
    // The armature may then owe it updates and replay them later.
    bool runsUnwatched() const;
    // Replays that many updates of dt, as update would have run them while
    // runsUnwatched held and the loops were held or not; the pose is left
    // waiting.
    void replayUnwatched(float dt, bool loopsHeld, unsigned long updates);

private:
    enum class WaitingPose { None, Frame, Blend };
    // Passes of a looping movement one update may run through with events; a
    // huge step past this skips to where it lands.
    static constexpr size_t kMaxPassesPerUpdate = 64;
    struct Segment {
        double after; // events after this frame ...
        double upTo;  // ... up to this one are sent
        bool endsPass;
    };
    // What one update's time did.
    struct Step {
        bool inBlend = false;
        bool starting = false;
        bool completes = false;
        size_t segmentCount = 0;
        std::array<Segment, kMaxPassesPerUpdate + 1> segments;
    };
    // Moves the blend or the playhead on by dt; a held loop stays put.
    void advance(float dt, bool loopsHeld, Step& step);

    void start(const MovementData* movement, const std::string& id, int durationTo, int tweenDuration, int loop,
               int tweenEasing);

    // Pose (relative to the bone's parent) and display of a bone at a frame.
    BonePose poseAt(size_t boneIndex, double frame, int& displayIndex) const;
    void applyFrame(double frame);
    void applyBlend(double weight);
    // What an update shows: applied now, or left waiting with only the
    // display switches done.
    void show(WaitingPose pose, double at);
    void switchDisplays(double frame);
    void refreshSchedule();
    // False when the event changed the movement or cleaned the armature up.
    bool sendMovementEvent(MovementEventType type, unsigned int generation);
    bool sendFrameEvents(double after, double upTo, unsigned int generation);

    Armature& armature_;
    MovementData emptyMovement_;
    const MovementData* movement_ = &emptyMovement_;
    std::string movementId_;
    // Keyframes of each bone of the armature in the current movement, or null.
    std::vector<const MovementBoneData*> tracks_;
    // Display each bone was last switched to by this movement; switches are
    // applied only when that changes, so game code can set a display between.
    std::vector<int> animatedDisplay_;
    // Bones whose keyframes in the current movement switch displays.
    std::vector<size_t> switchingBones_;
    std::vector<BonePose> blendFrom_;
    WaitingPose waiting_ = WaitingPose::None;
    double waitingAt_ = 0.0; // the frame, or the blend's weight

    float durationTo_ = 0.f;
    double rate_ = 1.0; // movement frames per elapsed frame
    bool loop_ = false;
    TweenEasing easing_ = TweenEasing::Linear;
    float speedScale_ = 1.f;
    static inline bool loopsHeld_ = false;

    bool playing_ = false;
    bool paused_ = false;
    bool blending_ = false;
    bool started_ = false;
    double blendElapsed_ = 0.0;
    double playhead_ = 0.0;
    // Bumped by play and stop, so a running update sees that a callback
    // changed the movement.
    unsigned int generation_ = 0;

    MovementEventCallback movementCallback_;
    FrameEventCallback frameCallback_;
};

} // namespace engine
