#pragma once
#include <rapidjson/document.h>

namespace engine {
class Node;
}

// The dialogs open over a level in a state dump: every dialog among the
// children of the given nodes (the level screen, the running scene), in
// drawing order, each with its own state. Reads only.
class DialogDump {
public:
    static rapidjson::Value describe(const engine::Node* levelScreen, const engine::Node* scene,
                                     rapidjson::Document::AllocatorType& allocator);
};
