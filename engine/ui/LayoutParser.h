#pragma once
#include <memory>
#include <string>

namespace engine {

struct LayoutDocument;

// Reads the text of a layout file (the format is described with the other
// file formats of the game). Unknown members are ignored; a member of the
// wrong kind or out of range is logged and left to its default. Only text
// that is not JSON, or has no root widget object, fails.
class LayoutParser {
public:
    // source names the file in log lines. Null (logged) on failure.
    static std::shared_ptr<const LayoutDocument> parse(const std::string& text, const std::string& source);

    // Children nested deeper than this are left out (logged).
    static constexpr int kMaxDepth = 64;
};

} // namespace engine
