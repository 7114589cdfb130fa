#include "engine/physics/PhysicsShapeCache.h"

#include <box2d/box2d.h>

#include <cfloat>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/physics/ShapeFileReader.h"

namespace engine {

namespace {

bool fitsFloat(double value) { return std::isfinite(value) && std::fabs(value) <= FLT_MAX; }

// Box2D recomputes a dynamic body's mass after each fixture it creates and
// asserts that the rotational inertia about the centre of mass is above 0;
// in float, a shape far from the origin or huge rounds it to 0 or below, or
// overflows. This runs the same sums in double, fixture by fixture, and asks
// for a clear margin above 0, so that float rounding cannot reach it.
bool massStaysUsable(const b2Body& body, const std::vector<b2FixtureDef>& added) {
    if (body.GetType() != b2_dynamicBody) return true;
    double mass = 0.0, weightedX = 0.0, weightedY = 0.0, inertia = 0.0;
    const auto add = [&](const b2Shape& shape, float density) {
        if (density == 0.f) return true;
        b2MassData data;
        shape.ComputeMass(&data, density);
        if (!fitsFloat(data.mass) || !fitsFloat(data.I) || !fitsFloat(data.center.x) || !fitsFloat(data.center.y))
            return false;
        mass += data.mass;
        weightedX += static_cast<double>(data.mass) * data.center.x;
        weightedY += static_cast<double>(data.mass) * data.center.y;
        inertia += data.I;
        return fitsFloat(mass) && fitsFloat(inertia) && fitsFloat(weightedX) && fitsFloat(weightedY);
    };
    const auto centredInertiaUsable = [&] {
        // Box2D takes a mass of 1 and no rotation in these cases, without asserting.
        if (mass <= 0.0 || inertia <= 0.0 || body.IsFixedRotation()) return true;
        const double x = weightedX / mass;
        const double y = weightedY / mass;
        return inertia - mass * (x * x + y * y) > 1e-4 * inertia;
    };
    for (const b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        if (!add(*fixture->GetShape(), fixture->GetDensity())) return false;
    }
    for (const b2FixtureDef& def : added) {
        if (!add(*def.shape, def.density) || !centredInertiaUsable()) return false;
    }
    return true;
}

} // namespace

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

    // All fixtures are built first, so that a shape Box2D cannot take is
    // refused before any of it is on the body.
    std::vector<std::unique_ptr<b2Shape>> shapes;
    std::vector<b2FixtureDef> defs;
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
            auto circle = std::make_unique<b2CircleShape>();
            circle->m_radius = fixture.circleRadius;
            circle->m_p.Set(fixture.circleCenter.x, fixture.circleCenter.y);
            def.shape = shapes.emplace_back(std::move(circle)).get();
            defs.push_back(def);
            continue;
        }
        for (const std::vector<Vec2>& outline : fixture.polygons) {
            b2Vec2 vertices[b2_maxPolygonVertices];
            const int32 count = static_cast<int32>(outline.size());
            if (count < 3 || count > b2_maxPolygonVertices) continue;
            for (int32 i = 0; i < count; ++i) vertices[i].Set(outline[i].x, outline[i].y);
            auto polygon = std::make_unique<b2PolygonShape>();
            polygon->Set(vertices, count);
            def.shape = shapes.emplace_back(std::move(polygon)).get();
            defs.push_back(def);
        }
    }
    if (!massStaysUsable(*body, defs)) {
        Log::warningOnce("PhysicsShapeCache: shape '" + shapeName +
                         "' is too large or too far from its origin for Box2D to give the body a mass; not added");
        return false;
    }
    for (const b2FixtureDef& def : defs) body->CreateFixture(&def);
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
