/*
 * Loads pictures from the resources and keeps them as textures under their full path. Alone or in
 * a batch, a picture takes the same steps: look-up in textures_ and failed_, reading the bytes,
 * Decoding::run, then keep, which files a texture or a failure. addImages spreads only the run
 * step over threads; the maps have no lock, so the cache's methods must not run on two threads at
 * once.
 */
#include "engine/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <atomic>
#include <climits>
#include <thread>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/PictureHeader.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Decoding is what a read-ahead waits for; a few threads share it out.
constexpr unsigned kMostDecodeThreads = 4;

// One picture's bytes in, its RGBA32 surface out, or why not. Touches no
// shared state of ours, so it runs on any thread.
struct Decoding {
    Decoding(std::string relative, std::string full, std::vector<unsigned char> data)
        : relativePath(std::move(relative)), fullPath(std::move(full)), bytes(std::move(data)) {}

    std::string relativePath;
    std::string fullPath;
    std::vector<unsigned char> bytes;
    SDL_Surface* rgba = nullptr;
    Texture::Coverage coverage;
    std::string problem;

    // Leaves either rgba or problem set, never both, for the caller to log and keep. The size is
    // checked first, so a picture over the limit costs no decoding.
    void run() {
        int width = 0;
        int height = 0;
        // SDL_RWFromConstMem takes its size as an int, so a longer buffer is refused before the
        // cast below.
        if (bytes.size() > static_cast<size_t>(INT_MAX) ||
            !PictureHeader::readSize(bytes.data(), bytes.size(), width, height)) {
            problem = formatString("TextureCache: '%s' is not a PNG or JPEG with a readable size", relativePath.c_str());
            return;
        }
        if (width > PictureHeader::kMaxSide || height > PictureHeader::kMaxSide) {
            problem = formatString("TextureCache: picture '%s' states %d x %d pixels, more than %d on a side; not loaded",
                                   relativePath.c_str(), width, height, PictureHeader::kMaxSide);
            return;
        }
        SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
        if (!loaded) {
            problem = formatString("TextureCache: cannot read picture '%s': %s", relativePath.c_str(), IMG_GetError());
            return;
        }
        // Most pictures decode as RGBA32 already; only the others are copied.
        if (loaded->format->format == SDL_PIXELFORMAT_RGBA32 && !SDL_HasColorKey(loaded)) {
            rgba = loaded;
        } else {
            // A colour key marks transparent pixels by their colour, while coverageOf looks at
            // alpha alone, so such a picture is converted even when its layout is already right.
            rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
        if (!rgba) {
            problem = formatString("TextureCache: cannot use picture '%s'", relativePath.c_str());
            return;
        }
        coverage = Texture::coverageOf(rgba);
    }
};

} // namespace

TextureCache& TextureCache::getInstance() {
    static TextureCache cache;
    return cache;
}

TextureCache::~TextureCache() { removeAllTextures(); }

std::string TextureCache::fullPathToLoad(const std::string& relativePath) const {
    const std::string fullPath = FileUtils::getInstance().fullPathForFilename(relativePath);
    if (fullPath.empty()) {
        Log::warningOnce(formatString("TextureCache: missing picture '%s'", relativePath.c_str()));
        return {};
    }
    if (textures_.count(fullPath) != 0 || failed_.count(fullPath) != 0) return {};
    return fullPath;
}

// The pointer comes without a reference for the caller: while nobody retains it, the next
// removeUnusedTextures drops the texture.
Texture* TextureCache::addImage(const std::string& relativePath) {
    const std::string fullPath = FileUtils::getInstance().fullPathForFilename(relativePath);
    if (fullPath.empty()) {
        Log::warningOnce(formatString("TextureCache: missing picture '%s'", relativePath.c_str()));
        return nullptr;
    }
    auto found = textures_.find(fullPath);
    if (found != textures_.end()) return found->second;
    if (failed_.count(fullPath) != 0) return nullptr;
    Decoding decoding(relativePath, fullPath, FileUtils::getInstance().getDataFromFile(relativePath));
    decoding.run();
    if (!decoding.problem.empty()) Log::warningOnce(decoding.problem);
    return keep(fullPath, decoding.rgba, decoding.coverage);
}

void TextureCache::addImages(const std::vector<std::string>& relativePaths) {
    std::vector<Decoding> decodings;
    std::set<std::string> queued;
    for (const std::string& relativePath : relativePaths) {
        const std::string fullPath = fullPathToLoad(relativePath);
        // textures_ and failed_ are not filled until the threads are done, so queued is what
        // catches two names of one file in the same list; without it the file would be decoded
        // twice.
        if (fullPath.empty() || !queued.insert(fullPath).second) continue;
        decodings.emplace_back(relativePath, fullPath, FileUtils::getInstance().getDataFromFile(relativePath));
    }
    if (decodings.empty()) return;

    // The decoders start once, here, before any thread asks for them.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
#ifdef __GLIBC__
    // The pictures decoded on the helpers are freed when their screen goes.
    // In an arena of its own a thread keeps what it freed resident, so the
    // memory between levels would wander; one arena returns it like the rest.
    static const bool oneArena = mallopt(M_ARENA_MAX, 1) == 1;
    (void)oneArena;
#endif
    // Hands each index out once, so no two threads work on the same decoding.
    std::atomic<size_t> next{0};
    const auto work = [&] {
        for (size_t i = next++; i < decodings.size(); i = next++) decodings[i].run();
    };
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // The calling thread works too, hence the minus one: 8 cores and 10 pictures give 3 helpers, a
    // single picture none. The list is not empty here and cores is at least 1, even where
    // hardware_concurrency returns 0, so the subtraction cannot wrap.
    const size_t helpers = std::min<size_t>(std::min(cores, kMostDecodeThreads), decodings.size()) - 1;
    std::vector<std::thread> threads;
    threads.reserve(helpers);
    for (size_t i = 0; i < helpers; ++i) threads.emplace_back(work);
    work();
    // The results may be read only after the join; work also refers to locals of this call, so no
    // thread may outlive it.
    for (std::thread& thread : threads) thread.join();

    for (Decoding& decoding : decodings) {
        if (!decoding.problem.empty()) Log::warningOnce(decoding.problem);
        keep(decoding.fullPath, decoding.rgba, decoding.coverage);
    }
}

// Takes the surface over in every case, as adopt frees one it refuses. The path must not be in
// textures_ yet, because emplace leaves an existing entry alone; both callers check that first.
// The reference that comes with new is the one the cache holds.
Texture* TextureCache::keep(const std::string& fullPath, SDL_Surface* rgba, const Texture::Coverage& coverage) {
    auto* texture = rgba ? new Texture() : nullptr;
    if (!texture || !texture->adopt(rgba, coverage)) {
        delete texture;
        failed_.insert(fullPath);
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

// Textures that others retained live on, but the cache no longer knows them, and the next addImage
// loads the file again.
void TextureCache::removeAllTextures() {
    failed_.clear();
    std::map<std::string, Texture*> textures;
    textures.swap(textures_);
    for (auto& entry : textures) entry.second->release();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 is the cache's own reference. Failures stay recorded here, unlike in
        // removeAllTextures.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
