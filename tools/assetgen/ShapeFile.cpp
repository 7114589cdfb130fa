/*
 * Checks named physics bodies and writes them as an XML property list. fault() reports the first
 * problem it meets, or an empty string, and toPlist() writes without checking, so fault() should
 * be asked first. Both walk the bodies in order and lean on signedArea, whose size tells whether a
 * polygon is flat and whose sign tells which way it winds.
 */
#include "tools/assetgen/ShapeFile.h"
#include "tools/assetgen/NumberText.h"
#include <algorithm>
#include <cmath>
#include <sstream>

namespace assetgen {

namespace {

// Shoelace sum: positive when the points run counterclockwise with y up, negative the other way.
// The square (0,0), (2,0), (2,2), (0,2) sums to 8 and gives 4; reversed it gives -4. The modulo
// joins the last point to the first.
double signedArea(const std::vector<ShapeFile::Point>& polygon) {
    double area = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const auto& a = polygon[i];
        const auto& b = polygon[(i + 1) % polygon.size()];
        area += a.first * b.second - b.first * a.second;
    }
    return area / 2;
}

// Every corner has to turn the same way as the polygon as a whole, so either winding is accepted.
// A zero area would leave the orientation without meaning; fault() has ruled that out before it
// calls this.
bool convex(const std::vector<ShapeFile::Point>& polygon) {
    const double orientation = signedArea(polygon) > 0 ? 1 : -1;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const auto& a = polygon[i];
        const auto& b = polygon[(i + 1) % polygon.size()];
        const auto& c = polygon[(i + 2) % polygon.size()];
        const double cross = (b.first - a.first) * (c.second - b.second) - (b.second - a.second) * (c.first - b.first);
        // Zero fails too, so three points in a line or a repeated point are refused.
        if (cross * orientation <= 0) return false;
    }
    return true;
}

std::string point(const ShapeFile::Point& p) {
    return "{" + NumberText::format(p.first) + "," + NumberText::format(p.second) + "}";
}

} // namespace

// Stops at the first problem and names its body. A body without fixtures passes and gets an empty
// array in toPlist().
std::string ShapeFile::fault() const {
    for (const Body& body : bodies_) {
        for (const Fixture& fixture : body.fixtures) {
            if (fixture.circle) {
                if (fixture.radius <= 0) return body.name + ": circle without radius";
                continue;
            }
            if (fixture.polygons.empty()) return body.name + ": polygon fixture without polygons";
            for (const auto& polygon : fixture.polygons) {
                if (polygon.size() < 3 || polygon.size() > 8) return body.name + ": polygon needs 3 to 8 vertices";
                // Compares the size without the sign, as both windings are allowed. A right
                // triangle with two sides of 1 has an area of 0.5 and is refused.
                if (std::fabs(signedArea(polygon)) < 1.0) return body.name + ": polygon without area";
                if (!convex(polygon)) return body.name + ": polygon not convex";
            }
        }
    }
    return {};
}

std::string ShapeFile::toPlist() const {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n  <key>bodies</key>\n  <dict>\n";
    for (const Body& body : bodies_) {
        // The name is written as it is, so it must not contain characters that XML reserves, such
        // as & or <.
        out << "    <key>" << body.name << "</key>\n    <dict>\n";
        out << "      <key>anchorpoint</key><string>" << point({body.anchorX, body.anchorY}) << "</string>\n";
        out << "      <key>fixtures</key>\n      <array>\n";
        for (const Fixture& f : body.fixtures) {
            out << "        <dict>\n";
            out << "          <key>fixture_type</key><string>" << (f.circle ? "CIRCLE" : "POLYGON") << "</string>\n";
            out << "          <key>density</key><real>" << NumberText::format(f.density) << "</real>\n";
            out << "          <key>friction</key><real>" << NumberText::format(f.friction) << "</real>\n";
            out << "          <key>restitution</key><real>" << NumberText::format(f.restitution) << "</real>\n";
            out << "          <key>filter_categoryBits</key><integer>" << f.category << "</integer>\n";
            out << "          <key>filter_maskBits</key><integer>" << f.mask << "</integer>\n";
            out << "          <key>filter_groupIndex</key><integer>" << f.group << "</integer>\n";
            out << "          <key>isSensor</key>" << (f.sensor ? "<true/>" : "<false/>") << "\n";
            if (f.circle) {
                out << "          <key>circle_radius</key><real>" << NumberText::format(f.radius) << "</real>\n";
                out << "          <key>circle_position</key><string>" << point(f.centre) << "</string>\n";
            } else {
                out << "          <key>polygons</key>\n          <array>\n";
                // Each polygon is copied on purpose: the reversal below must not touch the stored
                // points, and this method is const.
                for (auto polygon : f.polygons) {
                    // Turns negative windings round so that all polygons are written with a
                    // positive area, whichever way they were given.
                    if (signedArea(polygon) < 0) std::reverse(polygon.begin(), polygon.end());
                    out << "            <array>";
                    for (const auto& p : polygon) out << "<string>" << point(p) << "</string>";
                    out << "</array>\n";
                }
                out << "          </array>\n";
            }
            out << "        </dict>\n";
        }
        out << "      </array>\n    </dict>\n";
    }
    out << "  </dict>\n  <key>metadata</key>\n  <dict>\n    <key>format</key><integer>1</integer>\n"
           "    <key>ptm_ratio</key><real>32</real>\n  </dict>\n</dict>\n</plist>\n";
    return out.str();
}

} // namespace assetgen
