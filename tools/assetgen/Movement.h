#pragma once
#include "tools/assetgen/Keyframe.h"
#include <string>
#include <utility>
#include <vector>

namespace assetgen {

struct FrameEvent {
    int frame = 0;
    std::string bone;
    std::string name;
};

// One named movement of an armature: keyframes per bone and frame events.
struct Movement {
    std::string name;
    int frames = 0;
    int fps = 30;
    bool loop = false;
    int durationTo = 0;
    int tweenEasing = 0; // 0 linear, 1 in, 2 out, 3 in-out, -1 none
    std::vector<std::pair<std::string, std::vector<Keyframe>>> tracks;
    std::vector<FrameEvent> events;

    Movement& track(const std::string& bone, std::vector<Keyframe> keys) {
        tracks.emplace_back(bone, std::move(keys));
        return *this;
    }
    Movement& event(int frame, const std::string& bone, const std::string& eventName) {
        events.push_back({frame, bone, eventName});
        return *this;
    }
};

} // namespace assetgen
