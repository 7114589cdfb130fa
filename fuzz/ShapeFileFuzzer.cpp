// A physics shape file ("cylinder/*.plist"): read, then every body it
// defines is put on a Box2D body that falls for a few steps.
#include <string_view>

#include <box2d/box2d.h>

#include "FuzzResources.h"
#include "engine/physics/PhysicsShapeCache.h"
#include "engine/physics/ShapeFileReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzResources::get().write("cylinder/fuzz.plist", data, size);
    engine::ShapeFileReader reader("cylinder/fuzz.plist");
    engine::ShapeFileReader::Bodies bodies;
    reader.read(std::string_view(reinterpret_cast<const char*>(data), size), bodies);

    engine::PhysicsShapeCache& cache = engine::PhysicsShapeCache::getInstance();
    if (cache.addShapesWithFile("cylinder/fuzz.plist")) {
        b2World world(b2Vec2(0.f, -10.f));
        for (const auto& [name, definition] : bodies) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            b2Body* body = world.CreateBody(&def);
            cache.addFixturesToBody(body, name);
            cache.anchorPointForShape(name);
        }
        for (int step = 0; step < 3; ++step) world.Step(1.f / 60.f, 12, 1);
    }
    cache.removeAllShapes();
    FuzzResources::endRun();
    return 0;
}
