#pragma once
#include "engine/scene/Node.h"

namespace engine {

// The root of a node tree the director runs; it covers the visible area.
class Scene : public Node {
public:
    static Scene* create() { return createRef<Scene>(); }
    bool init() override;
    const char* getClassName() const override { return "Scene"; }
};

} // namespace engine
