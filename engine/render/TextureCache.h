#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

struct SDL_Surface;

namespace engine {


// Pictures loaded from the resources, shared by everything that draws them.
// The cache holds one reference to each; whoever keeps a texture beyond the
// current frame retains it.
class TextureCache {
public:
    static TextureCache& getInstance();

    // Loads a PNG or JPG by resource path, or returns the one already loaded.
    // A missing or unreadable picture gives null and is logged once. The
    // size is checked from the header before decoding: a picture wider or
    // taller than PictureHeader::kMaxSide is refused. A picture that failed
    // is not read again until removeAllTextures.
    Texture* addImage(const std::string& relativePath);
    // Loads every picture of the list as addImage would, decoding several at
    // once on a few threads: for reading what a screen can show before it
    // opens. Files are read and everything is logged on the calling thread.
    void addImages(const std::vector<std::string>& relativePaths);
    // The texture addImage made for that path, without loading; null if none.
    Texture* textureForKey(const std::string& relativePath) const;

    void removeAllTextures();
    // Drops the textures nobody but the cache holds.
    void removeUnusedTextures();
    size_t getTextureCount() const { return textures_.size(); }

private:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    // The full path of a picture to load, or empty (logged) when there is
    // nothing to load: missing, already loaded or failed before.
    std::string fullPathToLoad(const std::string& relativePath) const;
    // Keeps a decoded picture (null when decoding failed).
    Texture* keep(const std::string& fullPath, SDL_Surface* rgba, const Texture::Coverage& coverage);

    // Keyed by full path, so two spellings of one file share a texture.
    std::map<std::string, Texture*> textures_;
    std::set<std::string> failed_;
};

} // namespace engine
