/*
 * Builds a JSON report of a run and saves it to disk. The host's own counts go in first, then the
 * game's state members, then the optional window and timing objects, so the output order is the
 * order of the AddMember calls. A state that is refused sets the error but does not stop the
 * build, so the caller still gets text to write. Saving is a separate step that takes the finished
 * text.
 */
#include "desktop/StateDump.h"

#include <cstdio>

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "Classes/app/VorodApi.h"
#include "engine/files/JsonText.h"

namespace desktop {

namespace {

// Milliseconds, rounded to the microsecond.
double milliseconds(double seconds) { return static_cast<double>(static_cast<long long>(seconds * 1e6 + 0.5)) / 1e3; }

rapidjson::Value timingObject(const VorodTiming& timing, rapidjson::Document::AllocatorType& allocator) {
    rapidjson::Value object(rapidjson::kObjectType);
    object.AddMember("clock", "steady", allocator);
    object.AddMember("frames", static_cast<int64_t>(timing.frames), allocator);
    object.AddMember("boardFrames", static_cast<int64_t>(timing.boardFrames), allocator);
    object.AddMember("frameMs", milliseconds(timing.frameSeconds), allocator);
    object.AddMember("boardUpdateMs", milliseconds(timing.boardUpdateSeconds), allocator);
    object.AddMember("physicsMs", milliseconds(timing.physicsSeconds), allocator);
    // The ratio stays null when no physics time was measured: dividing by 0 would give an infinity
    // or NaN, which JSON cannot hold. With 3 ms of board update and 2 ms of physics it is 1.5.
    rapidjson::Value ratio(rapidjson::kNullType);
    if (timing.physicsSeconds > 0.0) ratio.SetDouble(timing.boardUpdateSeconds / timing.physicsSeconds);
    object.AddMember("boardUpdatePerPhysics", ratio, allocator);
    return object;
}

} // namespace

bool StateDump::build(int frames, unsigned int seed, const char* gameState, std::string& json, std::string& error,
                      const VorodTiming* timing, const WindowReport* window) {
    rapidjson::Document dump(rapidjson::kObjectType);
    auto& allocator = dump.GetAllocator();
    dump.AddMember("frames", frames, allocator);
    dump.AddMember("seed", seed, allocator);

    bool ok = true;
    // Parsing into the dump's own allocator lets the members below be moved across without a deep
    // copy, and their memory lasts as long as the dump.
    rapidjson::Document state(&allocator);
    if (gameState == nullptr) {
        error = "the game gave no state";
        ok = false;
    } else if (!engine::JsonText::parse(state, gameState)) {
        error = "the game's state is not valid JSON: " + engine::JsonText::errorText(state);
        ok = false;
    } else if (!state.IsObject()) {
        error = "the game's state is not a JSON object";
        ok = false;
    } else {
        for (auto& member : state.GetObject()) {
            // The host's own counts are the ones a replay is checked against.
            if (member.name == "frames" || member.name == "seed" || member.name == "timing") continue;
            // AddMember moves both name and value and leaves nulls behind, so `state` must not be
            // read after this loop.
            dump.AddMember(member.name, member.value, allocator);
        }
    }

    // From here on nothing depends on `ok`: the window and timing go in even when the state was
    // refused.
    if (window) {
        rapidjson::Value object(rapidjson::kObjectType);
        object.AddMember("width", window->width, allocator);
        object.AddMember("height", window->height, allocator);
        object.AddMember("fullscreen", window->fullscreen, allocator);
        dump.AddMember("window", object, allocator);
    }
    if (timing) dump.AddMember("timing", timingObject(*timing, allocator), allocator);

    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.SetIndent(' ', 2);
    dump.Accept(writer);
    json.assign(buffer.GetString(), buffer.GetSize());
    json += '\n';
    return ok;
}

bool StateDump::writeFile(const std::string& path, const std::string& json, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = "cannot open " + path + " for writing";
        return false;
    }
    const bool written = std::fwrite(json.data(), 1, json.size(), file) == json.size();
    // Output is buffered, so a full disk may show only when fclose flushes it; its result counts
    // as much as fwrite's. The file is closed even after a short write.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool StateDump::replaceFile(const std::string& path, const std::string& json, std::string& error) {
    // The temporary name is in the same folder as the target, which keeps the rename on one file
    // system. A failed rename removes the temporary file.
    const std::string part = path + ".part";
    if (!writeFile(part, json, error)) return false;
    if (std::rename(part.c_str(), path.c_str()) != 0) {
        std::remove(part.c_str());
        error = "cannot replace " + path;
        return false;
    }
    return true;
}

} // namespace desktop
