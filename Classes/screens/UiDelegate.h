#pragma once

namespace engine {
class Node;
}

// What the screens on the root layer ask of it: replace the sender by the
// screen its button leads to. The code is the pressed button's tag.
class UiDelegate {
public:
    virtual ~UiDelegate() = default;
    virtual void removeThisNode(int code, engine::Node* node) = 0;
    virtual void addVideoLoadFailLayer() = 0;
};
