#pragma once
#include <string>

#include "engine/scene/Node.h"

namespace engine {

class Texture;

// A picture, or a part of one, drawn at the size of its texture rect with the
// node's colour as tint and its opacity; scale it to make it bigger. Anchored
// at its centre. A sprite without a picture (none given, or the file is
// missing) is valid, has size zero and draws nothing, so game code can go on
// with it.
class Sprite : public Node {
public:
    static Sprite* create() { return createRef<Sprite>(); }
    // Missing file: an empty sprite; the cache logs the miss once.
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(Texture* texture);
    // rect in texture pixels, origin top left.
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);

    bool init() override;
    // The creators' second phase; an absent picture still gives a valid sprite.
    bool init(const std::string& file);
    bool init(Texture* texture);
    bool init(Texture* texture, const Rect& rect);
    ~Sprite() override;
    const char* getClassName() const override { return "Sprite"; }

    // Shows the whole new picture (the rect follows its size); null clears.
    void setTexture(Texture* texture);
    void setTexture(const std::string& file);
    Texture* getTexture() const { return texture_; }
    // The part shown, in texture pixels with origin top left; it also becomes
    // the content size (a later setContentSize moves the anchor, it does not
    // stretch the picture).
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return textureRect_; }

    // Mirror the picture within the content box.
    void setFlipX(bool flip) { flipX_ = flip; }
    void setFlipY(bool flip) { flipY_ = flip; }
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }

    void draw(Renderer& renderer, const AffineTransform& world, uint8_t displayedOpacity) override;

private:
    Texture* texture_ = nullptr;
    Rect textureRect_;
    bool flipX_ = false;
    bool flipY_ = false;
};

} // namespace engine
