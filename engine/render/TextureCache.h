#pragma once
#include <map>
#include <set>
#include <string>

namespace engine {

class Texture;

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
    Texture* load(const std::string& relativePath, const std::string& fullPath);

    // Keyed by full path, so two spellings of one file share a texture.
    std::map<std::string, Texture*> textures_;
    std::set<std::string> failed_;
};

} // namespace engine
