#pragma once
#include <memory>
#include <vector>

#include "engine/ui/LayoutTimeline.h"
#include "engine/ui/WidgetDescription.h"

namespace engine {

// A parsed layout file: its widget tree and its named actions. Shared, never
// changed once read, so cached copies and running actions can hold it.
struct LayoutDocument {
    WidgetDescription root;
    std::vector<std::shared_ptr<const LayoutTimeline>> actions;
};

} // namespace engine
