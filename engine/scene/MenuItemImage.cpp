/*
 * Turns three file names into picture nodes and hands them to the base class, passing null for an
 * empty name so that the base class's fallback applies.
 */
#include "engine/scene/MenuItemImage.h"

#include "engine/scene/Sprite.h"

namespace engine {

namespace {
Node* spriteOrNone(const std::string& file) { return file.empty() ? nullptr : Sprite::create(file); }
} // namespace

bool MenuItemImage::init(const std::string& normalFile, const std::string& selectedFile,
                         const std::string& disabledFile, const ItemCallback& callback) {
    return MenuItemSprite::init(spriteOrNone(normalFile), spriteOrNone(selectedFile), spriteOrNone(disabledFile),
                                callback);
}

} // namespace engine
