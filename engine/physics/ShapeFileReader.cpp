/*
 * Turns the text of a plist shape file into body definitions in metres. read checks the outer
 * structure, takes the pixel ratio, then goes down through readBody, readFixture and readPolygons,
 * each of which first turns its <dict> into a Dictionary of element pointers. Problems end in one
 * of two ways: fail stores a message and the false it returns travels up to refuse the whole file,
 * while skip logs a warning and only the entry concerned is dropped. The ratio in pixelsPerMetre_
 * must be set before any body is read.
 */
#include "engine/physics/ShapeFileReader.h"

#include <box2d/b2_common.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/base/Log.h"

namespace engine {

namespace {

using tinyxml2::XMLElement;

// The result is a view into the caller's characters, so it must not outlive them. Text made only
// of blanks gives an empty view.
std::string_view trimmed(std::string_view text) {
    const char* blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// Locale-independent and all-or-nothing, unlike strtof/atof.
bool parseFloat(std::string_view text, float& out) {
    // from_chars does not skip leading blanks itself, so they are cut first.
    text = trimmed(text);
    if (text.empty()) return false;
    double value = 0.0;
    const char* end = text.data() + text.size();
    // Parsing must reach the end: '1.5px' stops at the 'p' and is refused. from_chars also accepts
    // 'inf' and 'nan', which the finite test turns away, and 1e39 fits a double but not a float.
    const auto [stop, fault] = std::from_chars(text.data(), end, value);
    // The range test also keeps the narrowing below defined.
    if (fault != std::errc() || stop != end || !std::isfinite(value) || std::fabs(value) > FLT_MAX) return false;
    out = static_cast<float>(value);
    return true;
}

bool parseInteger(std::string_view text, long long& out) {
    text = trimmed(text);
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    // For '12.5' this writes 12 to out before the stop test refuses the text, so out counts only
    // when the result is true; readInteger passes a local for that reason.
    const auto [stop, fault] = std::from_chars(text.data(), end, out);
    return fault == std::errc() && stop == end;
}

// Accepts null, so callers can test the result of a child or sibling lookup directly.
bool named(const XMLElement* element, const char* name) {
    return element && std::strcmp(element->Name(), name) == 0;
}

std::string textOf(const XMLElement* element) {
    // GetText gives null for an element without text, from which a std::string must not be built.
    const char* text = element->GetText();
    return text ? std::string(text) : std::string();
}

// Positive when b lies counter-clockwise from a; the area and convexity tests below rest on this
// sign.
float cross(const Vec2& a, const Vec2& b) { return a.x * b.y - a.y * b.x; }

// Why Box2D could not take these vertices as a polygon unchanged, or null
// when it can; a clockwise polygon is turned counter-clockwise on the way.
// Box2D would otherwise build the convex hull behind our back (hiding a
// concave outline) or stop on an assertion for degenerate input.
const char* convexPolygonFault(std::vector<Vec2>& points) {
    const size_t count = points.size();
    if (count < 3) return "has fewer than 3 vertices";
    if (count > static_cast<size_t>(b2_maxPolygonVertices)) return "has more than 8 vertices";

    // The points are already in metres. With Box2D's usual slop of 0.005 the limit is 0.0025 m, or
    // 0.08 pixels at 32 pixels per metre.
    const float weld = 0.5f * b2_linearSlop;
    for (size_t i = 0; i < count; ++i)
        for (size_t j = i + 1; j < count; ++j) {
            const Vec2 d = points[i] - points[j];
            if (d.dot(d) < weld * weld) return "has two vertices at the same place";
        }

    // Shoelace sum, positive for counter-clockwise order. The rectangle (0,0), (2,0), (2,1), (0,1)
    // gives 0 + 2 + 2 + 0 = 4, twice its area of 2; listed the other way round it gives -4.
    float twiceArea = 0.f;
    for (size_t i = 0; i < count; ++i) twiceArea += cross(points[i], points[(i + 1) % count]);
    // Box2D's mass computation asserts on an area this small.
    if (std::fabs(twiceArea) <= 8.f * b2_epsilon) return "has no area";
    // Must come before the edge test, which takes the left of each edge as the inner side and
    // would refuse every clockwise polygon.
    if (twiceArea < 0.f) std::reverse(points.begin(), points.end());

    // Every vertex on the inner side of every edge: this also refuses a
    // star whose corners all turn the same way. The small tolerance absorbs
    // rounding of vertices that lie on one line.
    const float tolerance = 0.01f * b2_linearSlop;
    for (size_t i = 0; i < count; ++i) {
        const Vec2& start = points[i];
        const Vec2 edge = points[(i + 1) % count] - start;
        const float length = edge.length();
        // The cross product is the edge length times the distance from the edge, hence the
        // tolerance scaled by length. In (0,0), (4,0), (4,4), (2,1), (0,4) the edge from (4,4) to
        // (2,1) gives -4 for the corner (0,0), so the notch is found.
        for (size_t j = 0; j < count; ++j) {
            if (j == i || j == (i + 1) % count) continue;
            if (cross(edge, points[j] - start) < -tolerance * length) return "is not convex";
        }
    }
    return nullptr;
}

} // namespace

ShapeFileReader::ShapeFileReader(std::string fileName) : fileName_(std::move(fileName)) {}

// Reads text such as '{3, -4.5}'; blanks around either number are fine because parseFloat trims
// them. out is left as it was unless both numbers are good.
bool ShapeFileReader::parsePoint(std::string_view text, Vec2& out) {
    text = trimmed(text);
    // The size test comes first because front and back need a character and size() - 2 must not
    // wrap around.
    if (text.size() < 2 || text.front() != '{' || text.back() != '}') return false;
    const std::string_view inner = text.substr(1, text.size() - 2);
    const size_t comma = inner.find(',');
    // Exactly one comma: both '{}' and '{1,2,3}' are refused.
    if (comma == std::string_view::npos || inner.find(',', comma + 1) != std::string_view::npos) return false;
    Vec2 point;
    if (!parseFloat(inner.substr(0, comma), point.x) || !parseFloat(inner.substr(comma + 1), point.y)) return false;
    out = point;
    return true;
}

bool ShapeFileReader::read(std::string_view text, Bodies& out) {
    // Both members are reset so that a second read does not inherit the message or ratio of the
    // first.
    error_.clear();
    pixelsPerMetre_ = 32.f;

    // Owns every element the dictionaries point to, so none of them may be used after this
    // function returns.
    tinyxml2::XMLDocument document;
    if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS)
        return fail(formatString("not XML (%s)", document.ErrorStr()));
    const Element* plist = document.RootElement();
    if (!named(plist, "plist")) return fail("the root element is not <plist>");
    const Element* top = plist->FirstChildElement();
    if (!named(top, "dict") || top->NextSiblingElement()) return fail("<plist> does not hold exactly one <dict>");
    Dictionary root;
    if (!readDictionary(top, "top level", root)) return false;

    // Read before the bodies although it is written after them: every
    // length depends on it.
    const auto metadata = root.find("metadata");
    if (metadata != root.end()) {
        if (!named(metadata->second, "dict")) return fail("'metadata' is not a <dict>");
        Dictionary meta;
        if (!readDictionary(metadata->second, "metadata", meta)) return false;
        // Starts from the default, which readReal leaves alone when the key is absent.
        float ratio = pixelsPerMetre_;
        if (!readReal(meta, "ptm_ratio", "metadata", ratio)) return false;
        // Every length is divided by this ratio, so zero must not get through.
        if (!(ratio > 0.f)) return fail("metadata: ptm_ratio must be above 0");
        pixelsPerMetre_ = ratio;
    }

    const auto bodies = root.find("bodies");
    if (bodies == root.end() || !named(bodies->second, "dict")) return fail("no <dict> under the key 'bodies'");
    Dictionary bodyValues;
    if (!readDictionary(bodies->second, "bodies", bodyValues)) return false;

    // Collected apart from out, so that a fault in the last body leaves the caller's map
    // untouched.
    Bodies parsed;
    for (const auto& [name, value] : bodyValues)
        if (!readBody(name, value, parsed)) return false;
    for (auto& [name, body] : parsed) out.insert_or_assign(name, std::move(body));
    return true;
}

// Walks the children in pairs, a <key> and then its value. The pointers stored in out belong to
// the XML document.
bool ShapeFileReader::readDictionary(const Element* dict, const std::string& where, Dictionary& out) {
    for (const Element* keyElement = dict->FirstChildElement(); keyElement;) {
        if (!named(keyElement, "key"))
            return fail(where + ": <" + keyElement->Name() + "> where a <key> belongs");
        const std::string key = textOf(keyElement);
        const Element* value = keyElement->NextSiblingElement();
        // Two keys in a row mean the first has no value; taking the second as its value would
        // shift every later pair.
        if (!value || named(value, "key")) return fail(where + ": key '" + key + "' has no value");
        if (!out.emplace(key, value).second) return fail(where + ": key '" + key + "' appears twice");
        keyElement = value->NextSiblingElement();
    }
    return true;
}

bool ShapeFileReader::readBody(const std::string& name, const Element* value, Bodies& out) {
    const std::string where = "body '" + name + "'";
    if (!named(value, "dict")) return fail(where + " is not a <dict>");
    Dictionary members;
    if (!readDictionary(value, where, members)) return false;

    BodyDefinition body;
    std::string anchorText;
    bool hasAnchor = false;
    if (!readString(members, "anchorpoint", where, anchorText, hasAnchor)) return false;
    // Judged after the fixtures, so that a bad number further down still
    // refuses the file.
    const bool anchorBad = hasAnchor && !parsePoint(anchorText, body.anchorPoint);

    const auto fixtures = members.find("fixtures");
    // A body without fixtures is accepted and simply has an empty list.
    if (fixtures != members.end()) {
        if (!named(fixtures->second, "array")) return fail(where + ": 'fixtures' is not an <array>");
        // Counts skipped entries as well, so the number in a message matches the position in the
        // file.
        int index = 0;
        for (const Element* entry = fixtures->second->FirstChildElement(); entry;
             entry = entry->NextSiblingElement(), ++index) {
            const std::string fixtureWhere = where + " fixture " + std::to_string(index);
            if (!named(entry, "dict")) return fail(fixtureWhere + " is not a <dict>");
            FixtureDefinition fixture;
            bool keep = true;
            if (!readFixture(entry, fixtureWhere, fixture, keep)) return false;
            if (keep) body.fixtures.push_back(std::move(fixture));
        }
    }

    // Drops the whole body, fixtures included, but returns true so that the file's other bodies
    // still load.
    if (anchorBad) {
        skip(where, "anchor point '" + anchorText + "' is not {x,y}");
        return true;
    }
    out.insert_or_assign(name, std::move(body));
    return true;
}

// Returning false refuses the file; returning true with keep set to false drops just this fixture.
// The material and filter are read before the type, so a bad number there refuses the file even
// for an entry of unknown type.
bool ShapeFileReader::readFixture(const Element* value, const std::string& where, FixtureDefinition& out,
                                  bool& keep) {
    Dictionary members;
    if (!readDictionary(value, where, members)) return false;

    if (!readReal(members, "density", where, out.density) || !readReal(members, "friction", where, out.friction) ||
        !readReal(members, "restitution", where, out.restitution))
        return false;
    // Box2D mixes friction with a square root and needs a non-negative mass.
    if (out.density < 0.f || out.friction < 0.f || out.restitution < 0.f)
        return fail(where + ": density, friction and restitution must not be negative");

    // Held wide so that the range check sees the number as written: 70000 is refused, where a
    // direct cast to 16 bits would turn it into 4464. Starting from the defaults keeps them for
    // absent keys.
    long long category = out.categoryBits;
    long long mask = out.maskBits;
    long long group = out.groupIndex;
    if (!readInteger(members, "filter_categoryBits", where, 0, 0xFFFF, category) ||
        !readInteger(members, "filter_maskBits", where, 0, 0xFFFF, mask) ||
        !readInteger(members, "filter_groupIndex", where, -32768, 32767, group) ||
        !readBool(members, "isSensor", where, out.isSensor))
        return false;
    out.categoryBits = static_cast<uint16_t>(category);
    out.maskBits = static_cast<uint16_t>(mask);
    out.groupIndex = static_cast<int16_t>(group);

    std::string type;
    bool hasType = false;
    // A missing type leaves the text empty and matches neither kind below; hasType only selects
    // the wording of the warning.
    if (!readString(members, "fixture_type", where, type, hasType)) return false;
    if (type == "CIRCLE") {
        out.kind = FixtureDefinition::Kind::Circle;
        // An absent radius costs only this fixture, whereas one that is present but not a positive
        // number refuses the file.
        if (members.find("circle_radius") == members.end()) {
            skip(where, "circle without circle_radius");
            keep = false;
            return true;
        }
        float radius = 0.f;
        if (!readReal(members, "circle_radius", where, radius)) return false;
        if (!(radius > 0.f)) return fail(where + ": circle_radius must be above 0");
        std::string centerText;
        bool hasCenter = false;
        if (!readString(members, "circle_position", where, centerText, hasCenter)) return false;
        Vec2 center;
        // The position is optional: without it the centre stays at (0,0).
        if (hasCenter && !parsePoint(centerText, center)) {
            skip(where, "circle_position '" + centerText + "' is not {x,y}");
            keep = false;
            return true;
        }
        // At 32 pixels per metre a radius of 16 becomes 0.5.
        out.circleRadius = radius / pixelsPerMetre_;
        out.circleCenter = center / pixelsPerMetre_;
        return true;
    }
    if (type == "POLYGON") {
        out.kind = FixtureDefinition::Kind::Polygon;
        return readPolygons(members, where, out, keep);
    }
    skip(where, hasType ? "unknown fixture_type '" + type + "'" : std::string("no fixture_type"));
    keep = false;
    return true;
}

// Works in two passes, first reading every outline and then judging the shapes. A malformed vertex
// drops the whole entry, while an unusable outline drops only that polygon.
bool ShapeFileReader::readPolygons(const Dictionary& members, const std::string& where, FixtureDefinition& out,
                                   bool& keep) {
    const auto polygons = members.find("polygons");
    if (polygons == members.end()) {
        skip(where, "polygon entry without polygons");
        keep = false;
        return true;
    }
    if (!named(polygons->second, "array")) return fail(where + ": 'polygons' is not an <array>");

    std::vector<std::vector<Vec2>> outlines;
    std::string badPoint;
    for (const Element* outline = polygons->second->FirstChildElement(); outline;
         outline = outline->NextSiblingElement()) {
        if (!named(outline, "array")) return fail(where + ": a polygon is not an <array>");
        // This reference holds only until the next emplace_back, so it is used within one turn of
        // the loop.
        std::vector<Vec2>& points = outlines.emplace_back();
        for (const Element* vertex = outline->FirstChildElement(); vertex; vertex = vertex->NextSiblingElement()) {
            if (!named(vertex, "string")) return fail(where + ": a polygon vertex is not a <string>");
            const std::string text = textOf(vertex);
            Vec2 point;
            if (!parsePoint(text, point)) {
                // Keeps the first bad vertex and reads on, so a wrong element later still refuses
                // the file. Empty text is stored as '(empty)' because an empty badPoint means that
                // all vertices were good.
                if (badPoint.empty()) badPoint = text.empty() ? std::string("(empty)") : text;
                continue;
            }
            // Scaled before the checks, since Box2D's limits are in metres.
            points.push_back(point / pixelsPerMetre_);
        }
    }
    if (!badPoint.empty()) {
        skip(where, "vertex '" + badPoint + "' is not {x,y}");
        keep = false;
        return true;
    }

    for (size_t i = 0; i < outlines.size(); ++i) {
        // May reverse the outline in place, so what is moved out below is already
        // counter-clockwise.
        if (const char* fault = convexPolygonFault(outlines[i])) {
            skip(where + " polygon " + std::to_string(i), formatString("%s (%zu given)", fault, outlines[i].size()));
            continue;
        }
        out.polygons.push_back(std::move(outlines[i]));
    }
    // One usable polygon is enough to keep the entry. An empty <array> also ends here with keep
    // false.
    keep = !out.polygons.empty();
    return true;
}

// An absent key counts as success and leaves out alone, which is how the callers' defaults
// survive; readInteger and readBool work the same way.
bool ShapeFileReader::readReal(const Dictionary& dict, const char* key, const std::string& where, float& out) {
    const auto found = dict.find(key);
    if (found == dict.end()) return true;
    const Element* value = found->second;
    // Exporters write whole numbers as <integer> even for real members.
    if ((!named(value, "real") && !named(value, "integer")) || !parseFloat(textOf(value), out))
        return fail(where + ": '" + key + "' is not a number");
    return true;
}

bool ShapeFileReader::readInteger(const Dictionary& dict, const char* key, const std::string& where,
                                  long long minimum, long long maximum, long long& out) {
    const auto found = dict.find(key);
    if (found == dict.end()) return true;
    long long value = 0;
    if (!named(found->second, "integer") || !parseInteger(textOf(found->second), value))
        return fail(where + ": '" + key + "' is not a whole number");
    if (value < minimum || value > maximum)
        return fail(where + formatString(": '%s' is %lld, outside %lld to %lld", key, value, minimum, maximum));
    // Written only once the range is checked, so a refused number never reaches the caller.
    out = value;
    return true;
}

bool ShapeFileReader::readBool(const Dictionary& dict, const char* key, const std::string& where, bool& out) {
    const auto found = dict.find(key);
    if (found == dict.end()) return true;
    // A plist boolean is the element's name, so there is no text to read.
    if (named(found->second, "true")) {
        out = true;
    } else if (named(found->second, "false")) {
        out = false;
    } else {
        return fail(where + ": '" + key + "' is neither <true/> nor <false/>");
    }
    return true;
}

bool ShapeFileReader::readString(const Dictionary& dict, const char* key, const std::string& where,
                                 std::string& out, bool& found) {
    const auto entry = dict.find(key);
    // Tells an absent key from an empty <string>, since both can leave out empty.
    found = entry != dict.end();
    if (!found) return true;
    if (!named(entry->second, "string")) return fail(where + ": '" + key + "' is not a <string>");
    out = textOf(entry->second);
    return true;
}

// Returns false so that a caller can store the message and leave in one statement; the callers
// above only pass the false on, which keeps the first message.
bool ShapeFileReader::fail(const std::string& why) {
    error_ = why;
    return false;
}

// Leaves error_ alone, so a file with skipped entries can still be read successfully.
void ShapeFileReader::skip(const std::string& where, const std::string& why) const {
    Log::warning("PhysicsShapeCache: " + fileName_ + ": " + where + ": " + why + "; skipped");
}

} // namespace engine
