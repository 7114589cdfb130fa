#pragma once
#include <string>

#include "engine/base/Vec2.h"

namespace engine {
class Node;
}

// Finds what a scripted tap names: the first node, in a walk of the tree
// from its root (parents before children, children in their order), that
// is shown with all its ancestors and has that name (a widget's or any
// node's) or, for an empty name, that tag.
class TapTarget {
public:
    // Null when nothing matches.
    static engine::Node* find(engine::Node* root, const std::string& name, int tag);
    // The centre of the node's content box, in design units.
    static engine::Vec2 centreOf(const engine::Node& node);
    // "widget \"btn_play\"" or "tag 6001", for log lines.
    static std::string describe(const std::string& name, int tag);
};
