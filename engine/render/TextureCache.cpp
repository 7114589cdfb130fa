#include "engine/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Texture.h"

namespace engine {

TextureCache& TextureCache::getInstance() {
    static TextureCache cache;
    return cache;
}

TextureCache::~TextureCache() { removeAllTextures(); }

Texture* TextureCache::addImage(const std::string& relativePath) {
    const std::string fullPath = FileUtils::getInstance().fullPathForFilename(relativePath);
    if (fullPath.empty()) {
        Log::warningOnce(formatString("TextureCache: missing picture '%s'", relativePath.c_str()));
        return nullptr;
    }
    auto found = textures_.find(fullPath);
    if (found != textures_.end()) return found->second;

    SDL_Surface* loaded = IMG_Load(fullPath.c_str());
    if (!loaded) {
        Log::warningOnce(formatString("TextureCache: cannot read picture '%s': %s", relativePath.c_str(),
                                      IMG_GetError()));
        return nullptr;
    }
    auto* texture = new Texture();
    const bool ok = texture->init(loaded);
    SDL_FreeSurface(loaded);
    if (!ok) {
        delete texture;
        Log::warningOnce(formatString("TextureCache: cannot use picture '%s'", relativePath.c_str()));
        return nullptr;
    }
    texture->setPath(fullPath);
    textures_.emplace(fullPath, texture);
    return texture;
}

Texture* TextureCache::textureForKey(const std::string& relativePath) const {
    const std::string fullPath = FileUtils::getInstance().fullPathForFilename(relativePath);
    if (fullPath.empty()) return nullptr;
    auto found = textures_.find(fullPath);
    return found == textures_.end() ? nullptr : found->second;
}

void TextureCache::removeAllTextures() {
    std::map<std::string, Texture*> textures;
    textures.swap(textures_);
    for (auto& entry : textures) entry.second->release();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
