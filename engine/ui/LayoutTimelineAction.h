#pragma once
#include <memory>

#include "engine/actions/ActionInterval.h"

namespace engine {

class LayoutTimeline;

// Plays a layout timeline on the widgets under its target (the layout's
// root), looked up by name at every step so that a widget removed meanwhile
// is simply skipped. It starts from the timeline's first frame and ends
// exactly on its last keyframe values.
class LayoutTimelineAction : public ActionInterval {
public:
    static LayoutTimelineAction* create(std::shared_ptr<const LayoutTimeline> timeline) {
        return createRef<LayoutTimelineAction>(std::move(timeline));
    }
    // A null timeline is refused.
    bool init(std::shared_ptr<const LayoutTimeline> timeline);
    const char* getClassName() const override { return "LayoutTimelineAction"; }
    LayoutTimelineAction* clone() const override { return create(timeline_); }
    void update(float t) override;

private:
    std::shared_ptr<const LayoutTimeline> timeline_;
};

} // namespace engine
