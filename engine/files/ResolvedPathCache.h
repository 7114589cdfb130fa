#pragma once
#include <string>
#include <unordered_map>

namespace engine {

// What FileUtils found for each relative path it was asked about: the full
// path of the file, or none, and whether the path was refused. Resources do
// not change under a running game, so each path is looked up on disk once;
// whoever changes where files are looked for (the root, the search paths)
// clears the cache.
class ResolvedPathCache {
public:
    struct Answer {
        // Empty when the file is missing or the path was refused.
        std::string fullPath;
        bool refused = false;
    };

    // Null when the path was not asked about since the last clear.
    const Answer* find(const std::string& relativePath) const;
    const Answer& remember(const std::string& relativePath, Answer answer);
    void clear() { answers_.clear(); }
    size_t size() const { return answers_.size(); }

private:
    std::unordered_map<std::string, Answer> answers_;
};

} // namespace engine
