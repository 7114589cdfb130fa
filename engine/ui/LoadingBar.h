#pragma once
#include <string>

#include "engine/ui/Widget.h"

namespace engine {

// A picture shown up to a percentage of its width: from the left edge
// (direction Left) or from the right edge (Right). The content box follows
// the picture unless a size was set; the picture is centred in it.
class LoadingBar : public Widget {
public:
    enum class Direction { Left, Right };

    static LoadingBar* create() { return createRef<LoadingBar>(); }
    static LoadingBar* create(const std::string& path, float percent = 100.f) {
        return createRef<LoadingBar>(path, percent);
    }
    bool init() override;
    bool init(const std::string& path, float percent);
    ~LoadingBar() override;
    const char* getClassName() const override { return "LoadingBar"; }

    void loadTexture(const std::string& path);
    // Clamped to 0..100; a value that is not a number counts as 0.
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    void setDirection(Direction direction);
    Direction getDirection() const { return direction_; }

    void setColor(const Color3B& color) override;
    void draw(Renderer& renderer, const AffineTransform& world, uint8_t displayedOpacity) override;

protected:
    void layoutRenderers() override;

private:
    Sprite* bar_ = nullptr;
    // Size of the whole picture; the sprite only holds the part shown.
    Size pictureSize_;
    float percent_ = 100.f;
    Direction direction_ = Direction::Left;
};

} // namespace engine
