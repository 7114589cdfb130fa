/*
 * Builds a picture node from a file, a texture or a part of one, and draws it with a single tinted
 * drawTexture call. The init overloads that take a picture run the plain init first and then set
 * the texture, which resets the rect to the whole picture and, through it, the content size.
 */
#include "engine/scene/Sprite.h"

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {

Sprite* Sprite::create(const std::string& file) { return createRef<Sprite>(file); }
Sprite* Sprite::createWithTexture(Texture* texture) { return createRef<Sprite>(texture); }
Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) { return createRef<Sprite>(texture, rect); }

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Sprite::init(const std::string& file) {
    if (!init()) return false;
    setTexture(file);
    return true;
}

bool Sprite::init(Texture* texture) {
    if (!init()) return false;
    setTexture(texture);
    return true;
}

bool Sprite::init(Texture* texture, const Rect& rect) {
    if (!init()) return false;
    setTexture(texture);
    // Must follow setTexture, which would overwrite the rect; without a texture the size stays
    // zero.
    if (texture_) setTextureRect(rect);
    return true;
}

Sprite::~Sprite() { safeRelease(texture_); }

void Sprite::setTexture(Texture* texture) {
    safeRetainAssign(texture_, texture);
    setTextureRect(texture_ ? Rect(Vec2(), texture_->getContentSize()) : Rect());
}

void Sprite::setTexture(const std::string& file) { setTexture(TextureCache::getInstance().addImage(file)); }

void Sprite::setTextureRect(const Rect& rect) {
    textureRect_ = rect;
    setContentSize(rect.size);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& world, uint8_t displayedOpacity) {
    if (!texture_ || displayedOpacity == 0) return;
    // The picture keeps its rect's size; content size only moves the anchor.
    const float w = textureRect_.size.width, h = textureRect_.size.height;
    if (w <= 0.f || h <= 0.f) return;
    // With w = 100 and flipX_ set, the matrix below maps x to 100 - x: 0 lands on 100, 30 on 70.
    AffineTransform local = world;
    // Mirroring about the content box keeps the box (and the anchor) in place.
    if (flipX_ || flipY_)
        local = world.concat({flipX_ ? -1.f : 1.f, 0.f, 0.f, flipY_ ? -1.f : 1.f, flipX_ ? w : 0.f, flipY_ ? h : 0.f});
    renderer.drawTexture(texture_, textureRect_, Rect(0.f, 0.f, w, h), local,
                         Color4B(color_.r, color_.g, color_.b, displayedOpacity));
}

} // namespace engine
