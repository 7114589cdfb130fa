#pragma once
#include <functional>
#include <string>

#include "engine/ui/Widget.h"

namespace engine {

class LoadingBar;

// A bar with a thumb at a percentage 0..100 of its width. A touch that
// begins on the bar and drags along it moves the thumb to the finger (held
// to the bar's ends) and tells the listener each time the percentage
// changes. Draws the bar picture, the progress picture cut to the
// percentage from the left, then the thumb (pressed picture while held,
// disabled picture while disabled, where given). The content box is the
// track; it follows the bar picture unless a size was set. Takes touches by
// default.
class Slider : public Widget {
public:
    using PercentChangedListener = std::function<void(Slider* sender, int percent)>;

    static Slider* create() { return createRef<Slider>(); }
    bool init() override;
    ~Slider() override;
    const char* getClassName() const override { return "Slider"; }

    void loadBarTexture(const std::string& path);
    void loadProgressBarTexture(const std::string& path);
    void loadThumbTextures(const std::string& normal, const std::string& pressed = "",
                           const std::string& disabled = "");

    // Clamped to 0..100; no event.
    void setPercent(int percent);
    int getPercent() const { return percent_; }
    // One listener; a new one replaces the old.
    void addPercentChangedListener(PercentChangedListener listener) { percentListener_ = std::move(listener); }
    bool hasPressListener() const override { return Widget::hasPressListener() || percentListener_; }

    void setColor(const Color3B& color) override;
    void draw(Renderer& renderer, const AffineTransform& world, uint8_t displayedOpacity) override;

protected:
    void onTouchDown(const Vec2& worldPoint) override;
    void onTouchDrag(const Vec2& worldPoint) override;
    void layoutRenderers() override;

private:
    void followFinger(const Vec2& worldPoint);
    Sprite* shownThumb() const;

    Sprite* bar_ = nullptr;
    LoadingBar* progress_ = nullptr;
    Sprite* thumb_ = nullptr;
    Sprite* thumbPressed_ = nullptr;
    Sprite* thumbDisabled_ = nullptr;
    PercentChangedListener percentListener_;
    int percent_ = 0;
};

} // namespace engine
