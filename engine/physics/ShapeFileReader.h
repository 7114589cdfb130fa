#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/base/Vec2.h"
#include "engine/physics/ShapeDefinition.h"

namespace tinyxml2 {
class XMLElement;
}

namespace engine {

// Turns the text of one plist shape file into body definitions in metres.
// A fault in the file's structure or in any number refuses the whole file;
// a fault confined to one fixture (a bad point string, a missing member) or
// one polygon (not convex, too many vertices) skips just that part with a
// warning naming the file, body and fixture.
class ShapeFileReader {
public:
    using Bodies = std::map<std::string, BodyDefinition>;

    // fileName only names the file in log lines and errors.
    explicit ShapeFileReader(std::string fileName);

    // On success every body of the file is put in out, replacing bodies of
    // the same name. On failure out is untouched and error() says why; the
    // caller logs it.
    bool read(std::string_view text, Bodies& out);
    const std::string& error() const { return error_; }

    // "{x,y}" with optional blanks around each number and nothing else.
    static bool parsePoint(std::string_view text, Vec2& out);

private:
    using Element = tinyxml2::XMLElement;
    // Key to value element; false (error set) for a malformed dictionary.
    using Dictionary = std::map<std::string, const Element*>;

    bool readDictionary(const Element* dict, const std::string& where, Dictionary& out);
    bool readBody(const std::string& name, const Element* value, Bodies& out);
    // keep is false when the fixture is skipped (already logged).
    bool readFixture(const Element* value, const std::string& where, FixtureDefinition& out, bool& keep);
    bool readPolygons(const Dictionary& dict, const std::string& where, FixtureDefinition& out, bool& keep);

    bool readReal(const Dictionary& dict, const char* key, const std::string& where, float& out);
    bool readInteger(const Dictionary& dict, const char* key, const std::string& where, long long minimum,
                     long long maximum, long long& out);
    bool readBool(const Dictionary& dict, const char* key, const std::string& where, bool& out);
    // found is false when the key is absent.
    bool readString(const Dictionary& dict, const char* key, const std::string& where, std::string& out,
                    bool& found);

    bool fail(const std::string& why);
    void skip(const std::string& where, const std::string& why) const;

    std::string fileName_;
    std::string error_;
    float pixelsPerMetre_ = 32.f;
};

} // namespace engine
