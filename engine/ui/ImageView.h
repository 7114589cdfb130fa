#pragma once
#include <string>

#include "engine/ui/Widget.h"

namespace engine {

// One picture, tinted by the widget's colour. The content box follows the
// picture unless a size was set.
class ImageView : public Widget {
public:
    static ImageView* create() { return createRef<ImageView>(); }
    static ImageView* create(const std::string& path) { return createRef<ImageView>(path); }
    bool init() override;
    bool init(const std::string& path);
    ~ImageView() override;
    const char* getClassName() const override { return "ImageView"; }

    // An empty path removes the picture; a missing one draws nothing.
    void loadTexture(const std::string& path);
    Texture* getTexture() const;

    void setColor(const Color3B& color) override;
    void draw(Renderer& renderer, const AffineTransform& world, uint8_t displayedOpacity) override;

protected:
    void layoutRenderers() override;

private:
    Sprite* picture_ = nullptr;
};

} // namespace engine
