/*
 * Turns a node and its descendants into nested JSON objects by recursion, one object per node with
 * the children in an array. Strings are copied into the caller's allocator, so the allocator must
 * outlive the returned value.
 */
#include "engine/core/SceneDump.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

namespace {
// Rounded so that dumps of the same run compare equal across builds.
double rounded(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; }
} // namespace

rapidjson::Value SceneDump::nodeTree(Node& node, rapidjson::Document::AllocatorType& allocator) {
    node.finishDeferredWork();
    rapidjson::Value out(rapidjson::kObjectType);
    out.AddMember("class", rapidjson::Value(node.getClassName(), allocator), allocator);
    out.AddMember("tag", node.getTag(), allocator);
    // Left out when empty, so readers must treat the name as optional.
    if (!node.getName().empty()) out.AddMember("name", rapidjson::Value(node.getName().c_str(), allocator), allocator);
    rapidjson::Value position(rapidjson::kArrayType);
    // Three decimals are kept: 12.34567 is written as 12.346.
    position.PushBack(rounded(node.getPositionX()), allocator);
    position.PushBack(rounded(node.getPositionY()), allocator);
    out.AddMember("position", position, allocator);
    out.AddMember("z", node.getLocalZOrder(), allocator);
    out.AddMember("visible", node.isVisible(), allocator);
    out.AddMember("opacity", static_cast<unsigned>(node.getOpacity()), allocator);
    // Sorts the node's own child list before it is walked, so dumping can reorder a live tree.
    node.sortChildren();
    rapidjson::Value children(rapidjson::kArrayType);
    for (Node* child : node.getChildren()) children.PushBack(nodeTree(*child, allocator), allocator);
    out.AddMember("children", children, allocator);
    return out;
}

} // namespace engine
