/*
 * Stores and returns lookup answers by the exact path text, so two spellings of one file are two
 * entries.
 */
#include "engine/files/ResolvedPathCache.h"

#include <utility>

namespace engine {

const ResolvedPathCache::Answer* ResolvedPathCache::find(const std::string& relativePath) const {
    auto found = answers_.find(relativePath);
    return found == answers_.end() ? nullptr : &found->second;
}

const ResolvedPathCache::Answer& ResolvedPathCache::remember(const std::string& relativePath, Answer answer) {
    // Asking again overwrites the earlier answer.
    return answers_.insert_or_assign(relativePath, std::move(answer)).first->second;
}

} // namespace engine
