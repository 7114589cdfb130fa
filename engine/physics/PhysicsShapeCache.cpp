#include "engine/physics/PhysicsShapeCache.h"

#include <box2d/box2d.h>

#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/physics/ShapeFileReader.h"

namespace engine {

PhysicsShapeCache& PhysicsShapeCache::getInstance() {
    static PhysicsShapeCache cache;
    return cache;
}

bool PhysicsShapeCache::addShapesWithFile(const std::string& relativePath) {
    const std::string text = FileUtils::getInstance().getStringFromFile(relativePath);
    if (text.empty()) {
        Log::error("PhysicsShapeCache: '" + relativePath + "' is missing, unreadable or empty; its shapes stay unknown");
        return false;
    }
    ShapeFileReader reader(relativePath);
    ShapeFileReader::Bodies bodies;
    if (!reader.read(text, bodies)) {
        Log::error("PhysicsShapeCache: '" + relativePath + "' refused: " + reader.error() +
                   "; its shapes stay unknown");
        return false;
    }
    for (auto& [name, body] : bodies) {
        if (shapes_.count(name))
            Log::warning("PhysicsShapeCache: shape '" + name + "' from '" + relativePath +
                         "' replaces the one loaded before");
        shapes_.insert_or_assign(name, std::move(body));
    }
    return true;
}

const BodyDefinition* PhysicsShapeCache::find(const std::string& shapeName) const {
    const auto found = shapes_.find(shapeName);
    if (found != shapes_.end()) return &found->second;
    // One text for both callers, so a missing shape is reported once.
    Log::warningOnce("PhysicsShapeCache: unknown shape '" + shapeName + "'");
    return nullptr;
}

bool PhysicsShapeCache::addFixturesToBody(b2Body* body, const std::string& shapeName) const {
    if (!body) {
        Log::warning("PhysicsShapeCache: no body to give shape '" + shapeName + "'");
        return false;
    }
    const BodyDefinition* shape = find(shapeName);
    if (!shape) return false;
    // Box2D asserts when fixtures are created during a step.
    if (body->GetWorld()->IsLocked()) {
        Log::error("PhysicsShapeCache: shape '" + shapeName + "' not added: the world is stepping");
        return false;
    }

    for (const FixtureDefinition& fixture : shape->fixtures) {
        b2FixtureDef def;
        def.density = fixture.density;
        def.friction = fixture.friction;
        def.restitution = fixture.restitution;
        def.isSensor = fixture.isSensor;
        def.filter.categoryBits = fixture.categoryBits;
        def.filter.maskBits = fixture.maskBits;
        def.filter.groupIndex = fixture.groupIndex;

        if (fixture.kind == FixtureDefinition::Kind::Circle) {
            b2CircleShape circle;
            circle.m_radius = fixture.circleRadius;
            circle.m_p.Set(fixture.circleCenter.x, fixture.circleCenter.y);
            def.shape = &circle;
            body->CreateFixture(&def);
            continue;
        }
        for (const std::vector<Vec2>& outline : fixture.polygons) {
            b2Vec2 vertices[b2_maxPolygonVertices];
            const int32 count = static_cast<int32>(outline.size());
            if (count < 3 || count > b2_maxPolygonVertices) continue;
            for (int32 i = 0; i < count; ++i) vertices[i].Set(outline[i].x, outline[i].y);
            b2PolygonShape polygon;
            polygon.Set(vertices, count);
            def.shape = &polygon;
            body->CreateFixture(&def);
        }
    }
    return true;
}

Vec2 PhysicsShapeCache::anchorPointForShape(const std::string& shapeName) const {
    const BodyDefinition* shape = find(shapeName);
    return shape ? shape->anchorPoint : Vec2();
}

bool PhysicsShapeCache::hasShape(const std::string& shapeName) const {
    return shapes_.count(shapeName) != 0;
}

void PhysicsShapeCache::removeAllShapes() {
    shapes_.clear();
}

} // namespace engine
