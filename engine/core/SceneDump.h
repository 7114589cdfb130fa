#pragma once
#include <rapidjson/document.h>

namespace engine {

class Node;

// The node tree as JSON for headless dumps: class name, tag, name, position,
// z-order, visibility, opacity and children in drawing order.
class SceneDump {
public:
    static rapidjson::Value nodeTree(Node& node, rapidjson::Document::AllocatorType& allocator);
};

} // namespace engine
