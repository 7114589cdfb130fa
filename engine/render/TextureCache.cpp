/*
 * Turns a resource path into a shared Texture, decoding each picture at most once while it stays
 * cached. addImage resolves the path, then looks among the loaded textures and the known failures
 * before it lets load read the file. load checks the stated size, decodes, converts and stores the
 * result. The two remove methods give back the cache's references, so a texture retained elsewhere
 * lives on after it leaves the map.
 */
#include "engine/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <vector>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/PictureHeader.h"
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
    // A path that cannot be resolved returns earlier and is not recorded here, so a file that
    // appears later can still be loaded.
    if (failed_.count(fullPath) != 0) return nullptr;
    Texture* texture = load(relativePath, fullPath);
    if (!texture) failed_.insert(fullPath);
    return texture;
}

Texture* TextureCache::load(const std::string& relativePath, const std::string& fullPath) {
    const std::vector<unsigned char> bytes = FileUtils::getInstance().getDataFromFile(relativePath);
    int width = 0;
    int height = 0;
    // The size limit is needed because SDL_RWFromConstMem takes its length as an int. It is tested
    // first, so an oversized file is not parsed at all.
    if (bytes.size() > static_cast<size_t>(INT_MAX) ||
        !PictureHeader::readSize(bytes.data(), bytes.size(), width, height)) {
        Log::warningOnce(formatString("TextureCache: '%s' is not a PNG or JPEG with a readable size",
                                      relativePath.c_str()));
        return nullptr;
    }
    if (width > PictureHeader::kMaxSide || height > PictureHeader::kMaxSide) {
        Log::warningOnce(formatString("TextureCache: picture '%s' states %d x %d pixels, more than %d on a side; "
                                      "not loaded",
                                      relativePath.c_str(), width, height, PictureHeader::kMaxSide));
        return nullptr;
    }
    // SDL reads straight from bytes without copying, so the vector must stay alive until decoding
    // ends. The final 1 makes IMG_Load_RW close the stream, on failure too.
    SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!loaded) {
        Log::warningOnce(formatString("TextureCache: cannot read picture '%s': %s", relativePath.c_str(),
                                      IMG_GetError()));
        return nullptr;
    }
    auto* texture = new Texture();
    const bool ok = texture->init(loaded);
    // init made its own RGBA32 copy, so the decoded surface is freed whether or not that worked.
    SDL_FreeSurface(loaded);
    if (!ok) {
        delete texture;
        Log::warningOnce(formatString("TextureCache: cannot use picture '%s'", relativePath.c_str()));
        return nullptr;
    }
    texture->setPath(fullPath);
    // There is no retain here: the map takes over the reference the new texture started with, and
    // the remove methods release it.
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
    failed_.clear();
    std::map<std::string, Texture*> textures;
    // Emptying the member first means that the releases below walk a private map, which a call
    // back into the cache cannot disturb.
    textures.swap(textures_);
    for (auto& entry : textures) entry.second->release();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 is the cache's own reference. erase returns the next entry, which keeps the
        // loop valid after a removal.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
