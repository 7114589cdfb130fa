#pragma once
#include <string>
#include <utility>
#include <vector>

namespace assetgen {

// A physics shape file: named bodies with an anchor point and fixtures, in
// pixels relative to the picture's anchor.
class ShapeFile {
public:
    using Point = std::pair<double, double>;

    struct Fixture {
        bool circle = false;
        double radius = 0;
        Point centre{0, 0};
        std::vector<std::vector<Point>> polygons;
        double density = 1, friction = 0, restitution = 0;
        int category = 1, mask = 0xFFFF, group = 0;
        bool sensor = false;
    };

    struct Body {
        std::string name;
        double anchorX = 0.5, anchorY = 0.5;
        std::vector<Fixture> fixtures;
    };

    void addBody(Body body) { bodies_.push_back(std::move(body)); }

    // Empty when every polygon is convex with 3 to 8 distinct vertices and
    // every circle has a radius, else what is wrong.
    std::string fault() const;
    // Polygons come out counter-clockwise whichever way they were given.
    std::string toPlist() const;

private:
    std::vector<Body> bodies_;
};

} // namespace assetgen
