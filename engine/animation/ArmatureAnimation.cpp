#include "engine/animation/ArmatureAnimation.h"

#include <algorithm>
#include <cmath>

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
// Passes of a looping movement one update may run through with events; a
// huge step past this skips to where it lands.
constexpr size_t kMaxPassesPerUpdate = 64;
// Before any frame, so that events at frame 0 fire at the start of a pass.
constexpr double kPassStart = -1.0;

// Keeps the armature alive while game callbacks run.
class ArmatureHold {
public:
    explicit ArmatureHold(Armature& armature) : armature_(armature) { armature_.retain(); }
    ~ArmatureHold() { armature_.release(); }
    ArmatureHold(const ArmatureHold&) = delete;
    ArmatureHold& operator=(const ArmatureHold&) = delete;

private:
    Armature& armature_;
};

struct Segment {
    double after; // events after this frame ...
    double upTo;  // ... up to this one are sent
    bool endsPass;
};
} // namespace

ArmatureAnimation::ArmatureAnimation(Armature& armature) : armature_(armature) { emptyMovement_.frames = 0.f; }

void ArmatureAnimation::play(const std::string& movementName, int durationTo, int tweenDuration, int loop,
                             int tweenEasing) {
    const auto& data = armature_.getArmatureData();
    const MovementData* movement = data ? data->findMovement(movementName) : nullptr;
    if (!movement)
        Log::warningOnce("Armature '" + armature_.getName() + "' has no movement '" + movementName +
                         "'; it ends at once");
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
    ++generation_;
    if (!movement) movement = &emptyMovement_;
    movement_ = movement;
    movementId_ = id;
    durationTo_ = durationTo >= 0 ? static_cast<float>(durationTo) : movement->durationTo;
    rate_ = tweenDuration > 0 && movement->frames > 0.f ? movement->frames / static_cast<double>(tweenDuration) : 1.0;
    // A movement of no length has no pass to repeat.
    loop_ = (loop < 0 ? movement->loop : loop > 0) && movement->frames > 0.f;
    easing_ = movement->easing;
    if (tweenEasing != kMovementEasing && !tweenEasingFromCode(tweenEasing, easing_)) {
        Log::warningOnce("Armature '" + armature_.getName() + "': easing " + std::to_string(tweenEasing) +
                         " is unknown; the movement's own is used");
        easing_ = movement->easing;
    }

    const std::vector<Bone*>& bones = armature_.getBones();
    tracks_.assign(bones.size(), nullptr);
    for (const MovementBoneData& track : movement->bones)
        if (track.boneIndex >= 0 && static_cast<size_t>(track.boneIndex) < bones.size())
            tracks_[static_cast<size_t>(track.boneIndex)] = &track;
    animatedDisplay_.assign(bones.size(), kNotSwitched);

    playing_ = true;
    paused_ = false;
    started_ = false;
    playhead_ = 0.0;
    blendElapsed_ = 0.0;
    blending_ = durationTo_ > 0.f;
    if (blending_) {
        blendFrom_.clear();
        for (const Bone* bone : bones) blendFrom_.push_back(bone->getPose());
        applyBlend(0.0);
    } else {
        applyFrame(0.0);
    }
    refreshSchedule();
}

void ArmatureAnimation::stop() {
    ++generation_;
    playing_ = false;
    paused_ = false;
    blending_ = false;
    refreshSchedule();
}

void ArmatureAnimation::pause() {
    if (!playing_) return;
    paused_ = true;
    refreshSchedule();
}

void ArmatureAnimation::resume() {
    if (!playing_) return;
    paused_ = false;
    refreshSchedule();
}

void ArmatureAnimation::setSpeedScale(float scale) {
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

BonePose ArmatureAnimation::poseAt(size_t boneIndex, double frame, int& displayIndex) const {
    const BoneData& data = armature_.getBones()[boneIndex]->getBoneData();
    const MovementBoneData* track = tracks_[boneIndex];
    if (!track) {
        displayIndex = data.displayIndex;
        return data.rest;
    }
    const std::vector<MovementFrameData>& frames = track->frames;
    // Last keyframe reached; before the first one, the first one holds.
    auto next = std::upper_bound(frames.begin(), frames.end(), frame + kFrameSlack,
                                 [](double f, const MovementFrameData& k) { return f < k.frame; });
    const MovementFrameData& from = next == frames.begin() ? frames.front() : *(next - 1);
    displayIndex = from.displayIndex;
    if (next == frames.begin() || next == frames.end() || !from.tween || easing_ == TweenEasing::None)
        return data.rest.combinedWith(from.offset);
    const MovementFrameData& to = *next;
    const double t = std::clamp((frame - from.frame) / (to.frame - from.frame), 0.0, 1.0);
    const float eased = applyTweenEasing(easing_, static_cast<float>(t));
    return data.rest.combinedWith(BonePose::lerp(from.offset, to.offset, eased));
}

void ArmatureAnimation::applyFrame(double frame) {
    const std::vector<Bone*>& bones = armature_.getBones();
    for (size_t i = 0; i < bones.size(); ++i) {
        int display = -1;
        bones[i]->setPose(poseAt(i, frame, display));
        if (display != animatedDisplay_[i]) {
            animatedDisplay_[i] = display;
            bones[i]->showAnimatedDisplay(display);
        }
    }
}

void ArmatureAnimation::applyBlend(double weight) {
    const std::vector<Bone*>& bones = armature_.getBones();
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

void ArmatureAnimation::update(float dt) {
    if (!playing_ || paused_) return;
    ArmatureHold hold(armature_);
    const unsigned int generation = generation_;
    double advance = static_cast<double>(dt) * movement_->fps * speedScale_;

    if (blending_) {
        blendElapsed_ += advance;
        if (blendElapsed_ + kFrameSlack < durationTo_) {
            applyBlend(blendElapsed_ / durationTo_);
            return;
        }
        blending_ = false;
        advance = std::max(0.0, blendElapsed_ - durationTo_);
    }

    if (loop_ && loopsHeld_) advance = 0.0;
    const bool starting = !started_;
    started_ = true;
    double after = starting ? kPassStart : playhead_;
    playhead_ += advance * rate_;
    const double length = movement_->frames;

    std::vector<Segment> segments;
    bool completes = false;
    if (loop_) {
        while (playhead_ + kFrameSlack >= length) {
            if (segments.size() == kMaxPassesPerUpdate) {
                playhead_ = std::fmod(playhead_, length);
                if (playhead_ + kFrameSlack >= length) playhead_ = 0.0;
                after = kPassStart;
                break;
            }
            segments.push_back({after, length, true});
            playhead_ -= length;
            after = kPassStart;
        }
        playhead_ = std::max(playhead_, 0.0);
        segments.push_back({after, playhead_, false});
    } else {
        completes = playhead_ + kFrameSlack >= length;
        if (completes) playhead_ = length;
        segments.push_back({after, playhead_, false});
    }

    applyFrame(playhead_);
    if (completes) {
        playing_ = false;
        refreshSchedule();
    }
    if (starting && !sendMovementEvent(MovementEventType::Start, generation)) return;
    for (const Segment& segment : segments) {
        if (!sendFrameEvents(segment.after, segment.upTo, generation)) return;
        if (segment.endsPass && !sendMovementEvent(MovementEventType::LoopComplete, generation)) return;
    }
    if (completes) sendMovementEvent(MovementEventType::Complete, generation);
}

bool ArmatureAnimation::sendMovementEvent(MovementEventType type, unsigned int generation) {
    // Copies: the callback may replace itself or play another movement.
    const MovementEventCallback callback = movementCallback_;
    if (callback) {
        const std::string id = movementId_;
        callback(&armature_, type, id);
    }
    return generation_ == generation;
}

bool ArmatureAnimation::sendFrameEvents(double after, double upTo, unsigned int generation) {
    const std::vector<Bone*>& bones = armature_.getBones();
    const int currentFrame = static_cast<int>(std::floor(upTo + kFrameSlack));
    for (const FrameEventData& event : movement_->events) {
        if (event.frame <= after + kFrameSlack) continue;
        if (event.frame > upTo + kFrameSlack) break;
        const FrameEventCallback callback = frameCallback_;
        if (!callback) continue;
        Bone* bone = bones[static_cast<size_t>(event.boneIndex)];
        const std::string name = event.name;
        callback(bone, name, static_cast<int>(event.frame), currentFrame);
        if (generation_ != generation) return false;
    }
    return true;
}

} // namespace engine
