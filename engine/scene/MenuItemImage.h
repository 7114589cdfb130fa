#pragma once
#include <string>

#include "engine/scene/MenuItemSprite.h"

namespace engine {

// A MenuItemSprite whose pictures are sprites loaded from files. An empty
// name means no picture of that kind; a missing file gives an empty sprite
// (logged once by the texture cache), so the item still exists.
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const ItemCallback& callback) {
        return createRef<MenuItemImage>(normalFile, selectedFile, std::string(), callback);
    }
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile, const ItemCallback& callback) {
        return createRef<MenuItemImage>(normalFile, selectedFile, disabledFile, callback);
    }
    using MenuItemSprite::init;
    bool init(const std::string& normalFile, const std::string& selectedFile, const std::string& disabledFile,
              const ItemCallback& callback);
    const char* getClassName() const override { return "MenuItemImage"; }
};

} // namespace engine
