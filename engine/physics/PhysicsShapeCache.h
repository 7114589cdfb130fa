#pragma once
#include <string>
#include <unordered_map>

#include "engine/base/Vec2.h"
#include "engine/physics/ShapeDefinition.h"

class b2Body;

namespace engine {

// Named physics shapes read from plist shape files (format in
// docs/formats.md), handed out as Box2D fixtures. Lengths in the files are
// pixels; fixtures come out in metres at the file's ptm_ratio, 32 pixels per
// metre when it gives none.
class PhysicsShapeCache {
public:
    static PhysicsShapeCache& getInstance();

    // Adds every body of a resource file; a body already known by that name
    // is replaced. A missing or refused file adds nothing, logs one error
    // line and returns false.
    bool addShapesWithFile(const std::string& relativePath);

    // Creates the shape's fixtures on body. False, adding nothing, for a null
    // body, a world in the middle of a step, an unknown shape (logged once
    // per name), or a shape so large or so far from its origin that Box2D
    // could not give a dynamic body a mass with it (logged once per name).
    bool addFixturesToBody(b2Body* body, const std::string& shapeName) const;

    // Where the shape's picture must be anchored; (0,0) for an unknown shape.
    Vec2 anchorPointForShape(const std::string& shapeName) const;
    bool hasShape(const std::string& shapeName) const;
    void removeAllShapes();

private:
    PhysicsShapeCache() = default;
    PhysicsShapeCache(const PhysicsShapeCache&) = delete;
    PhysicsShapeCache& operator=(const PhysicsShapeCache&) = delete;

    const BodyDefinition* find(const std::string& shapeName) const;

    std::unordered_map<std::string, BodyDefinition> shapes_;
};

} // namespace engine
