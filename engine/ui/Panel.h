#pragma once
#include <string>

#include "engine/ui/Widget.h"

namespace engine {

// A container with an optional background: a colour fill and/or a picture
// stretched over the content box (colour below the picture). With clipping,
// children are cut at the content box and cannot be touched outside it.
// Anchored at its bottom-left corner; takes no touches unless enabled.
class Panel : public Widget {
public:
    static Panel* create() { return createRef<Panel>(); }
    bool init() override;
    ~Panel() override;
    const char* getClassName() const override { return "Panel"; }

    void setBackgroundColor(const Color4B& color);
    void clearBackgroundColor() { hasBackgroundColor_ = false; }
    bool hasBackgroundColor() const { return hasBackgroundColor_; }
    const Color4B& getBackgroundColor() const { return backgroundColor_; }
    // An empty path removes the picture.
    void setBackgroundImage(const std::string& path);
    bool hasBackgroundImage() const;

    void setClippingEnabled(bool clipping) { clipping_ = clipping; }
    bool isClippingEnabled() const { return clipping_; }
    bool clipsChildren() const override { return clipping_; }

    void setColor(const Color3B& color) override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity) override;
    void draw(Renderer& renderer, const AffineTransform& world, uint8_t displayedOpacity) override;

protected:
    void layoutRenderers() override;

private:
    Sprite* background_ = nullptr;
    Color4B backgroundColor_;
    bool hasBackgroundColor_ = false;
    bool clipping_ = false;
};

} // namespace engine
