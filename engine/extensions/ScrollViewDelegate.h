#pragma once

namespace engine {

class ScrollView;

// Told about a scroll view's movement. Not retained by the view: the owner
// (usually the layer holding the view) outlives it or clears the delegate.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    // After every change of the content offset: drags, inertia, bounces,
    // animations and offsets set from code.
    virtual void scrollViewDidScroll(ScrollView*) {}
};

} // namespace engine
