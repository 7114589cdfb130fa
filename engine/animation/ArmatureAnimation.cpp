/*
 * Turns elapsed time into bone poses, display switches and callbacks. Starting a movement fills
 * the per-bone track table and resets the playhead. After that a running update goes through
 * advance, which moves the time and describes the result as a Step, then show, which poses the
 * bones or leaves the pose waiting, and last the event senders, which walk the Step's segments.
 * Calls that change playback first settle the updates the armature owes, because those must run
 * with the state they were owed under. The generation counter tells a running update that a
 * callback started or stopped a movement.
 */
#include "engine/animation/ArmatureAnimation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "engine/animation/Armature.h"
#include "engine/animation/ArmatureData.h"
#include "engine/animation/Bone.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
// A frame counts as reached within this much, so that steps of a float 1/60 s
// land on the frame they aim at instead of one update later.
constexpr double kFrameSlack = 1e-3;
// Marks a bone whose display the current movement has not switched yet.
constexpr int kNotSwitched = -2;
// Before any frame, so that events at frame 0 fire at the start of a pass.
constexpr double kPassStart = -1.0;

// Keeps the armature alive while game callbacks run.
class ArmatureHold {
public:
    explicit ArmatureHold(Armature& armature) : armature_(armature) { armature_.retain(); }
    ~ArmatureHold() { armature_.release(); }
    // A copy would release the armature a second time without having retained it.
    ArmatureHold(const ArmatureHold&) = delete;
    ArmatureHold& operator=(const ArmatureHold&) = delete;

private:
    Armature& armature_;
};

// The keyframe after the last one reached at frame.
std::vector<MovementFrameData>::const_iterator nextKeyframe(const std::vector<MovementFrameData>& frames, double frame) {
    // Binary search, so the keyframes must be in ascending order. With keyframes at 0, 10 and 20,
    // frame 9.9995 plus the slack is 10.0005, so the result is the keyframe at 20 and the one at
    // 10 counts as reached.
    return std::upper_bound(frames.begin(), frames.end(), frame + kFrameSlack,
                            [](double f, const MovementFrameData& k) { return f < k.frame; });
}
} // namespace

ArmatureAnimation::ArmatureAnimation(Armature& armature) : armature_(armature) { emptyMovement_.frames = 0.f; }

void ArmatureAnimation::play(const std::string& movementName, int durationTo, int tweenDuration, int loop,
                             int tweenEasing) {
    const auto& data = armature_.getArmatureData();
    const MovementData* movement = data ? data->findMovement(movementName) : nullptr;
    if (!movement)
        Log::warningOnce("Armature '" + armature_.getName() + "' has no movement '" + movementName +
                         "'; it ends at once");
    // A null movement still goes through start, so the name asked for becomes the current ID and
    // Complete is sent for it by the next update.
    start(movement, movementName, durationTo, tweenDuration, loop, tweenEasing);
}

void ArmatureAnimation::playByIndex(int index, int durationTo, int tweenDuration, int loop, int tweenEasing) {
    const auto& data = armature_.getArmatureData();
    if (!data || index < 0 || index >= static_cast<int>(data->movements.size())) {
        Log::warningOnce("Armature '" + armature_.getName() + "' has no movement number " + std::to_string(index) +
                         "; it ends at once");
        start(nullptr, std::string(), durationTo, tweenDuration, loop, tweenEasing);
        return;
    }
    const MovementData& movement = data->movements[static_cast<size_t>(index)];
    start(&movement, movement.name, durationTo, tweenDuration, loop, tweenEasing);
}

void ArmatureAnimation::start(const MovementData* movement, const std::string& id, int durationTo,
                              int tweenDuration, int loop, int tweenEasing) {
    // The blend starts from the pose shown, and displays follow from it.
    bringPoseUpToDate();
    // Tells an update that is running further up the stack, through one of its callbacks, to drop
    // the events it has left.
    ++generation_;
    if (!movement) movement = &emptyMovement_;
    movement_ = movement;
    movementId_ = id;
    // An explicit 0 means no blend; a negative value takes the movement's own length.
    durationTo_ = durationTo >= 0 ? static_cast<float>(durationTo) : movement->durationTo;
    // A movement of 30 frames with a tweenDuration of 60 gets rate 0.5, so its playhead needs 60
    // elapsed frames to reach the end.
    rate_ = tweenDuration > 0 && movement->frames > 0.f ? movement->frames / static_cast<double>(tweenDuration) : 1.0;
    // A movement of no length has no pass to repeat.
    loop_ = (loop < 0 ? movement->loop : loop > 0) && movement->frames > 0.f;
    easing_ = movement->easing;
    if (tweenEasing != kMovementEasing && !tweenEasingFromCode(tweenEasing, easing_)) {
        Log::warningOnce("Armature '" + armature_.getName() + "': easing " + std::to_string(tweenEasing) +
                         " is unknown; the movement's own is used");
        // Set again, so that the result does not depend on what the failed conversion left in
        // easing_.
        easing_ = movement->easing;
    }

    const std::vector<Bone*>& bones = armature_.bones_;
    // Rebuilt for each movement: the entries point into its data, and a bone left null shows its
    // rest pose and its own display.
    tracks_.assign(bones.size(), nullptr);
    switchingBones_.clear();
    for (const MovementBoneData& track : movement->bones) {
        if (track.boneIndex < 0 || static_cast<size_t>(track.boneIndex) >= bones.size()) continue;
        const size_t bone = static_cast<size_t>(track.boneIndex);
        tracks_[bone] = &track;
        // Comparing with the first keyframe is enough: if none differs from it, the track shows
        // one display throughout and updates need not look at the bone for switches.
        const auto differs = [&track](const MovementFrameData& frame) {
            return frame.displayIndex != track.frames.front().displayIndex;
        };
        if (std::any_of(track.frames.begin(), track.frames.end(), differs)) switchingBones_.push_back(bone);
    }
    // -2 differs from -1, which stands for no display, so the first apply below switches every
    // bone, even to nothing.
    animatedDisplay_.assign(bones.size(), kNotSwitched);

    playing_ = true;
    paused_ = false;
    started_ = false;
    playhead_ = 0.0;
    blendElapsed_ = 0.0;
    blending_ = durationTo_ > 0.f;
    if (blending_) {
        // Must follow bringPoseUpToDate above, or the blend would start from a pose older than the
        // playback reached.
        blendFrom_.clear();
        for (const Bone* bone : bones) blendFrom_.push_back(bone->getPose());
        // Weight 0 leaves the bones where they are but already switches them to the displays of
        // frame 0.
        applyBlend(0.0);
    } else {
        applyFrame(0.0);
    }
    refreshSchedule();
}

void ArmatureAnimation::stop() {
    armature_.settleOwedUpdates();
    // Makes a running update drop its remaining events. The movement ID, the playhead and a
    // waiting pose are kept.
    ++generation_;
    playing_ = false;
    paused_ = false;
    blending_ = false;
    refreshSchedule();
}

// Does not touch the generation, so when a callback pauses, the events left in that update still
// go out.
void ArmatureAnimation::pause() {
    armature_.settleOwedUpdates();
    if (!playing_) return;
    paused_ = true;
    refreshSchedule();
}

void ArmatureAnimation::resume() {
    armature_.settleOwedUpdates();
    if (!playing_) return;
    paused_ = false;
    refreshSchedule();
}

void ArmatureAnimation::setMovementEventCallFunc(MovementEventCallback callback) {
    // Settled before the swap: whether updates may be owed depends on nobody listening, so the
    // owed ones must not reach the new callback.
    armature_.settleOwedUpdates();
    movementCallback_ = std::move(callback);
}

void ArmatureAnimation::setFrameEventCallFunc(FrameEventCallback callback) {
    armature_.settleOwedUpdates();
    frameCallback_ = std::move(callback);
}

void ArmatureAnimation::setSpeedScale(float scale) {
    armature_.settleOwedUpdates();
    // Written as a negation so that NaN is taken as 0 too.
    if (!(scale >= 0.f)) {
        Log::warning("Armature '" + armature_.getName() + "': speed scale " + std::to_string(scale) +
                     " taken as 0");
        scale = 0.f;
    }
    speedScale_ = scale;
}

void ArmatureAnimation::refreshSchedule() {
    if (playing_ && !paused_) {
        armature_.scheduleUpdate();
    } else {
        armature_.unscheduleUpdate();
    }
}

// Finds the last keyframe reached and moves from its offset towards the next one's, on top of the
// rest pose. The display comes from the keyframe reached and is not blended. A track needs at
// least one keyframe, since front() is read when none is reached yet.
BonePose ArmatureAnimation::poseAt(size_t boneIndex, double frame, int& displayIndex) const {
    const BoneData& data = armature_.bones_[boneIndex]->getBoneData();
    const MovementBoneData* track = tracks_[boneIndex];
    if (!track) {
        displayIndex = data.displayIndex;
        return data.rest;
    }
    const std::vector<MovementFrameData>& frames = track->frames;
    // Last keyframe reached; before the first one, the first one holds.
    auto next = nextKeyframe(frames, frame);
    const MovementFrameData& from = next == frames.begin() ? frames.front() : *(next - 1);
    displayIndex = from.displayIndex;
    // The offset is held unchanged before the first keyframe, after the last one, and where the
    // keyframe or the movement has no tween.
    if (next == frames.begin() || next == frames.end() || !from.tween || easing_ == TweenEasing::None)
        return data.rest.combinedWith(from.offset);
    const MovementFrameData& to = *next;
    // Between keyframes at 10 and 20, frame 15 gives 0.5. Frame 9.9995 already counts as past 10
    // and would give a value just below 0, hence the clamp. The divisor is above 0 because
    // keyframes strictly ascend.
    const double t = std::clamp((frame - from.frame) / (to.frame - from.frame), 0.0, 1.0);
    const float eased = applyTweenEasing(easing_, static_cast<float>(t));
    return data.rest.combinedWith(BonePose::lerp(from.offset, to.offset, eased));
}

void ArmatureAnimation::applyFrame(double frame) {
    const std::vector<Bone*>& bones = armature_.bones_;
    for (size_t i = 0; i < bones.size(); ++i) {
        int display = -1;
        bones[i]->setPose(poseAt(i, frame, display));
        // Calling this for an unchanged display would undo one that game code set in the meantime.
        if (display != animatedDisplay_[i]) {
            animatedDisplay_[i] = display;
            bones[i]->showAnimatedDisplay(display);
        }
    }
}

// Mixes the poses saved by start with the pose of frame 0; weight 0 is the saved pose, 1 the
// movement's. blendFrom_ needs one entry per bone.
void ArmatureAnimation::applyBlend(double weight) {
    const std::vector<Bone*>& bones = armature_.bones_;
    for (size_t i = 0; i < bones.size(); ++i) {
        int display = -1;
        const BonePose target = poseAt(i, 0.0, display);
        bones[i]->setPose(BonePose::lerp(blendFrom_[i], target, static_cast<float>(weight)));
        if (display != animatedDisplay_[i]) {
            animatedDisplay_[i] = display;
            bones[i]->showAnimatedDisplay(display);
        }
    }
}

void ArmatureAnimation::show(WaitingPose pose, double at) {
    if (armature_.isPosedByUpdates()) {
        // The pose applied now is newer than one left waiting, which would otherwise be put back
        // later.
        waiting_ = WaitingPose::None;
        if (pose == WaitingPose::Blend) applyBlend(at);
        else applyFrame(at);
        return;
    }
    waiting_ = pose;
    waitingAt_ = at;
    // A blend shows the displays of frame 0 throughout, switched when it began.
    if (pose == WaitingPose::Frame) switchDisplays(at);
}

// The display half of applyFrame, limited to the bones whose display can change. The others got
// theirs when the movement started.
void ArmatureAnimation::switchDisplays(double frame) {
    const std::vector<Bone*>& bones = armature_.bones_;
    for (const size_t i : switchingBones_) {
        const std::vector<MovementFrameData>& frames = tracks_[i]->frames;
        auto next = nextKeyframe(frames, frame);
        const int display = (next == frames.begin() ? frames.front() : *(next - 1)).displayIndex;
        if (display != animatedDisplay_[i]) {
            animatedDisplay_[i] = display;
            bones[i]->showAnimatedDisplay(display);
        }
    }
}

// Settling comes first because a replay may itself leave a newer pose waiting, and that is the one
// to apply.
void ArmatureAnimation::bringPoseUpToDate() {
    armature_.settleOwedUpdates();
    const WaitingPose pose = waiting_;
    waiting_ = WaitingPose::None;
    if (pose == WaitingPose::Frame) applyFrame(waitingAt_);
    if (pose == WaitingPose::Blend) applyBlend(waitingAt_);
}

void ArmatureAnimation::advance(float dt, bool loopsHeld, Step& step) {
    // In movement frames before the rate is applied: 1/30 s at 24 fps and speed scale 2 gives 1.6.
    double advance = static_cast<double>(dt) * movement_->fps * speedScale_;
    step = Step();
    if (blending_) {
        blendElapsed_ += advance;
        if (blendElapsed_ + kFrameSlack < durationTo_) {
            step.inBlend = true;
            return;
        }
        blending_ = false;
        // Time beyond the blend goes to the movement: a blend of 5 frames at 5.5 elapsed passes on
        // 0.5. At 4.9995 the slack has ended the blend early, and the difference is raised to 0.
        advance = std::max(0.0, blendElapsed_ - durationTo_);
    }

    // Only the time is taken away. The code below still runs, so Start and the events at the
    // playhead's first frame are sent once.
    if (loop_ && loopsHeld) advance = 0.0;
    step.starting = !started_;
    started_ = true;
    double after = step.starting ? kPassStart : playhead_;
    playhead_ += advance * rate_;
    const double length = movement_->frames;
    if (loop_) {
        // Cuts the step at each wrap. With length 10, a playhead moved from 9 to 21 gives the
        // segments 9 to 10 and -1 to 10, both ending a pass, and leaves the playhead at 1 for the
        // last segment, from -1 to 1.
        while (playhead_ + kFrameSlack >= length) {
            if (step.segmentCount == kMaxPassesPerUpdate) {
                // At the cap the remaining passes are skipped without events. One array slot is
                // still free for the closing segment.
                playhead_ = std::fmod(playhead_, length);
                if (playhead_ + kFrameSlack >= length) playhead_ = 0.0;
                after = kPassStart;
                break;
            }
            step.segments[step.segmentCount++] = {after, length, true};
            playhead_ -= length;
            after = kPassStart;
        }
        // A wrap granted by the slack, say at 9.9995 of 10, leaves a value just below 0.
        playhead_ = std::max(playhead_, 0.0);
    } else {
        step.completes = playhead_ + kFrameSlack >= length;
        // Puts the last pose exactly on the end, however far the step went past it.
        if (step.completes) playhead_ = length;
    }
    step.segments[step.segmentCount++] = {after, playhead_, false};
}

void ArmatureAnimation::update(float dt) {
    if (!playing_ || paused_) return;
    // Only a callback can let the armature go in the middle of an update.
    std::optional<ArmatureHold> hold;
    if (movementCallback_ || (frameCallback_ && !movement_->events.empty())) hold.emplace(armature_);
    const unsigned int generation = generation_;
    Step step;
    advance(dt, loopsHeld_, step);
    if (step.inBlend) {
        show(WaitingPose::Blend, blendElapsed_ / durationTo_);
        return;
    }

    // The pose is shown before any event goes out, so callbacks find the bones where this update
    // puts them.
    show(WaitingPose::Frame, playhead_);
    if (step.completes) {
        // Done before the callbacks: they see the movement as complete, and one that plays another
        // movement is not switched off afterwards.
        playing_ = false;
        refreshSchedule();
    }
    if (step.starting && !sendMovementEvent(MovementEventType::Start, generation)) return;
    for (size_t i = 0; i < step.segmentCount; ++i) {
        const Segment& segment = step.segments[i];
        if (!sendFrameEvents(segment.after, segment.upTo, generation)) return;
        if (segment.endsPass && !sendMovementEvent(MovementEventType::LoopComplete, generation)) return;
    }
    if (step.completes) sendMovementEvent(MovementEventType::Complete, generation);
}

// Each condition rules out something an update would do besides moving the playhead: Start,
// blending, events or display switches. Game code setting a callback or changing playback must
// settle first, as the methods above do.
bool ArmatureAnimation::runsUnwatched() const {
    return playing_ && !paused_ && loop_ && !blending_ && started_ && !movementCallback_ &&
           (!frameCallback_ || movement_->events.empty()) && switchingBones_.empty();
}

void ArmatureAnimation::replayUnwatched(float dt, bool loopsHeld, unsigned long updates) {
    Step step;
    // One call per update with the same dt keeps the rounding of the playhead as live updates
    // would give it. The steps are dropped, as nobody would receive their events.
    for (unsigned long i = 0; i < updates; ++i) advance(dt, loopsHeld, step);
    waiting_ = WaitingPose::Frame;
    waitingAt_ = playhead_;
}

bool ArmatureAnimation::sendMovementEvent(MovementEventType type, unsigned int generation) {
    if (!movementCallback_) return generation_ == generation;
    // Copies: the callback may replace itself or play another movement.
    const MovementEventCallback callback = movementCallback_;
    const std::string id = movementId_;
    callback(&armature_, type, id);
    return generation_ == generation;
}

// Sends the events in the range after to upTo, the start excluded and the end included. From 4 to
// 6, an event at 4 went out with the update before, while those at 5 and 6 go out now.
bool ArmatureAnimation::sendFrameEvents(double after, double upTo, unsigned int generation) {
    if (movement_->events.empty()) return true;
    const std::vector<Bone*>& bones = armature_.bones_;
    const int currentFrame = static_cast<int>(std::floor(upTo + kFrameSlack));
    for (const FrameEventData& event : movement_->events) {
        if (event.frame <= after + kFrameSlack) continue;
        // Events are sorted by frame, so none further on can be in range.
        if (event.frame > upTo + kFrameSlack) break;
        // Fetched again for each event, because the callback before may have replaced or cleared
        // it.
        const FrameEventCallback callback = frameCallback_;
        if (!callback) continue;
        Bone* bone = bones[static_cast<size_t>(event.boneIndex)];
        const std::string name = event.name;
        callback(bone, name, static_cast<int>(event.frame), currentFrame);
        // Must come before the loop goes on, since the list walked belongs to the movement that
        // was current when the update began.
        if (generation_ != generation) return false;
    }
    return true;
}

} // namespace engine
