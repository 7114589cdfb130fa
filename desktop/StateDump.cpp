#include "desktop/StateDump.h"

#include <cstdio>

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "engine/files/JsonText.h"

namespace desktop {

bool StateDump::build(int frames, unsigned int seed, const char* gameState, std::string& json, std::string& error) {
    rapidjson::Document dump(rapidjson::kObjectType);
    auto& allocator = dump.GetAllocator();
    dump.AddMember("frames", frames, allocator);
    dump.AddMember("seed", seed, allocator);

    bool ok = true;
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
            if (member.name == "frames" || member.name == "seed") continue;
            dump.AddMember(member.name, member.value, allocator);
        }
    }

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
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace desktop
