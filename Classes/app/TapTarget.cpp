/*
 * Picks the node for a scripted tap by a recursive walk and computes the point to touch. A hidden
 * node ends the walk of its whole branch.
 */
#include "app/TapTarget.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

engine::Node* TapTarget::find(engine::Node* root, const std::string& name, int tag) {
    if (!root || !root->isVisible()) return nullptr;
    if (name.empty() ? root->getTag() == tag : root->getName() == name) return root;
    for (engine::Node* child : root->getChildren())
        if (engine::Node* found = find(child, name, tag)) return found;
    return nullptr;
}

// A content box of 100 by 40 gives the local point (50, 20), which is then converted to world
// space.
engine::Vec2 TapTarget::centreOf(const engine::Node& node) {
    const engine::Size size = node.getContentSize();
    return node.convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
}

std::string TapTarget::describe(const std::string& name, int tag) {
    return name.empty() ? engine::formatString("tag %d", tag) : "widget \"" + name + "\"";
}
