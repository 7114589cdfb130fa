#pragma once
#include "tools/assetgen/AssetSink.h"

namespace assetgen {

// The five scoring jars' pictures and physics shapes, and the shapes of a
// bubble and a gem.
//
// Sizes follow the layout that stands the jars side by side with 35 px
// overlaps (green, gold, purple, gold, green fill 720 px) and puts their
// centres at heights that line their tops up. Each picture has a clear
// margin at both sides, so neighbouring glass only just meets. The jar
// picture is the back of the jar (drawn behind the bubbles); the "_collide"
// picture, the same size, is its rim and front glass (drawn in front).
class JarArt {
public:
    struct Jar {
        const char* name;
        int width;
        int height;
        unsigned colour;
        int stars; // points badge: more stars, more points
    };

    static void generate(AssetSink& sink);

    static constexpr int kMargin = 14;
    static constexpr int kWall = 16;

private:
    static void jar(AssetSink& sink, const Jar& jar);
    static void roundShapes(AssetSink& sink);
};

} // namespace assetgen
