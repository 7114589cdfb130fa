#pragma once
#include <optional>

namespace desktop {

// What the host application can offer at a moment: a reward video, an
// offer wall, native adverts. A missing member leaves that answer as it was.
struct HostState {
    std::optional<bool> videoReady;
    std::optional<bool> offerWall;
    std::optional<bool> nativeAds;
};

} // namespace desktop
