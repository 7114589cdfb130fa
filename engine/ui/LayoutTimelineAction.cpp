#include "engine/ui/LayoutTimelineAction.h"

#include "engine/base/Log.h"
#include "engine/ui/LayoutTimeline.h"

namespace engine {

bool LayoutTimelineAction::init(std::shared_ptr<const LayoutTimeline> timeline) {
    if (!timeline) {
        Log::error("LayoutTimelineAction::create: no timeline");
        return false;
    }
    timeline_ = std::move(timeline);
    return initWithDuration(timeline_->getDuration());
}

void LayoutTimelineAction::update(float t) {
    if (!target_) return;
    // The end is taken from the keyframe itself: seconds times fps drifts.
    const float last = static_cast<float>(timeline_->getLastFrame());
    timeline_->applyAtFrame(target_, t >= 1.f ? last : t * last);
}

} // namespace engine
