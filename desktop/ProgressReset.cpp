#include "desktop/ProgressReset.h"

#include <filesystem>
#include <system_error>

#include "engine/storage/SettingsStore.h"

namespace desktop {

std::vector<std::string> ProgressReset::filesFor(const std::string& storePath) {
    if (storePath.empty()) return {};
    const std::filesystem::path store(storePath);
    // The game keeps its analytics records and the record of an unfinished
    // level next to the store, under its name.
    return {store.string(), store.string() + ".bak", store.string() + ".analytics.jsonl",
            store.string() + ".level.json"};
}

bool ProgressReset::run(const std::string& storePath, std::vector<std::string>& removed, std::string& error) {
    bool ok = true;
    for (const std::string& file : filesFor(storePath)) {
        std::error_code failure;
        const std::filesystem::file_status status = std::filesystem::symlink_status(file, failure);
        if (!std::filesystem::exists(status)) continue;
        // A folder in a file's place is not progress: leave it to its owner.
        if (std::filesystem::is_directory(status)) {
            error = file + " is a folder, not a progress file";
            ok = false;
            continue;
        }
        // Progress the game cannot read now may be read later: it is not ours to drop.
        const std::string unreadable = engine::SettingsStore::readProblemOf(file);
        if (!unreadable.empty()) {
            error = file + " " + unreadable + "; it is left as it is";
            ok = false;
            continue;
        }
        if (std::filesystem::remove(file, failure)) {
            removed.push_back(file);
        } else if (failure) {
            error = "cannot remove " + file + ": " + failure.message();
            ok = false;
        }
    }
    return ok;
}

} // namespace desktop
