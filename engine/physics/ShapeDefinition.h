#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Vec2.h"

namespace engine {

// One fixture entry of a shape file, already in metres. A circle entry makes
// one fixture; a polygon entry makes one fixture per polygon, all sharing the
// entry's material and filter. Defaults are Box2D's own.
struct FixtureDefinition {
    enum class Kind { Circle, Polygon };

    Kind kind = Kind::Circle;
    float density = 0.f;
    float friction = 0.2f;
    float restitution = 0.f;
    uint16_t categoryBits = 0x0001;
    uint16_t maskBits = 0xFFFF;
    int16_t groupIndex = 0;
    bool isSensor = false;

    float circleRadius = 0.f;
    Vec2 circleCenter;
    // Each polygon is convex, counter-clockwise, 3 to 8 vertices with no two
    // closer than Box2D would weld together: Box2D accepts it as it is.
    std::vector<std::vector<Vec2>> polygons;
};

// A named body of a shape file: where its picture's anchor sits and what it
// is made of.
struct BodyDefinition {
    // Fractions of the picture's size.
    Vec2 anchorPoint;
    std::vector<FixtureDefinition> fixtures;
};

} // namespace engine
