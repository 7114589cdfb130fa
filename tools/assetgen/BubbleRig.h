#pragma once
#include "tools/assetgen/Armature.h"
#include <map>
#include <string>
#include <vector>

namespace assetgen {

// The bone set and stock movements shared by everything that sits in a cell
// or flies as a shot: a "body" picture, a "glow" halo and a "burst" ring
// (both hidden at rest), plus overlay bones on the body for animated detail.
// Every movement keys every bone at frame 0, so no movement inherits a pose
// from the one before it.
class BubbleRig {
public:
    using Tracks = std::map<std::string, std::vector<Keyframe>>;

    struct Pictures {
        std::string body;
        std::string glow;  // may be empty: no glow bone
        std::string burst; // may be empty: no burst bone
    };

    BubbleRig(Armature& armature, const Pictures& pictures);

    // An overlay bone on the body, drawn above it (or just behind it); more
    // displays may follow the first.
    void addOverlay(const std::string& bone, std::vector<BoneDisplay> displays, double x = 0, double y = 0, int restDisplay = 0,
                    bool behindBody = false);

    // Each movement takes tracks that replace the stock ones, by bone name
    // ("glow", "burst", an overlay); "body" too.
    // Idle loop: a gentle breath.
    Movement& idle(const std::string& name, int frames = 48, double breath = 0.035, const Tracks& overlays = {});
    // Entering the shooting slot: a wobble with a flash of the halo.
    Movement& round(const std::string& name, const Tracks& overlays = {});
    // In flight: pulsing body inside a spinning halo.
    Movement& moving(const std::string& name, const Tracks& overlays = {});
    // Pop: swell and fade with a burst ring; frame event "remove" on "body".
    Movement& remove(const std::string& name, const Tracks& overlays = {});
    // Pop-in from nothing.
    Movement& add(const std::string& name, const Tracks& overlays = {});
    // Squash when struck.
    Movement& hit(const std::string& name, const Tracks& overlays = {});

    // Any other movement: the given tracks, the rest pose for the bones left out.
    Movement& custom(const std::string& name, int frames, bool loop, const Tracks& tracks);

    static constexpr int kRemoveEventFrame = 7;

private:
    void finish(Movement& movement, const Tracks& given, bool fadeWithBody);

    Armature& armature_;
    bool hasGlow_;
    bool hasBurst_;
    std::vector<std::pair<std::string, int>> overlays_; // bone, rest display
};

} // namespace assetgen
