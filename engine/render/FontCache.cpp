/*
 * Turns a font name and a pixel size into an open SDL_ttf face. A request is resolved to a
 * resource path and looked up by its full path; a path not seen before has its bytes loaded and
 * opened, and a failure leads to one try with a default face. Callers asking for the same file
 * share one face, which is resized in place, so the latest request decides its size. Clearing
 * closes the faces and makes pointers handed out earlier invalid.
 */
#include "engine/render/FontCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <climits>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

namespace engine {

namespace {

std::string lowered(const std::string& text) {
    std::string out = text;
    // Taking unsigned char matters: std::tolower is undefined for the negative values a plain char
    // may hold.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

bool endsWith(const std::string& text, const std::string& suffix) {
    // The length test comes first because the subtraction would wrap for a text shorter than the
    // suffix.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool isFontFile(const std::string& fontName) {
    const std::string name = lowered(fontName);
    return endsWith(name, ".ttf") || endsWith(name, ".otf") || endsWith(name, ".ttc");
}

const char* defaultFor(const std::string& fontName) {
    return lowered(fontName).find("bold") != std::string::npos ? FontCache::kDefaultBoldFont
                                                                : FontCache::kDefaultFont;
}

} // namespace

FontCache& FontCache::getInstance() {
    static FontCache cache;
    return cache;
}

FontCache::~FontCache() {
    // Faces must be closed before TTF_Quit shuts the library down.
    clear();
    if (ttfStarted_) TTF_Quit();
}

std::string FontCache::resolveFontName(const std::string& fontName) {
    return isFontFile(fontName) ? fontName : defaultFor(fontName);
}

TTF_Font* FontCache::font(const std::string& fontName, int pixelSize) {
    // A size of 0 or below becomes 1, and 5000 becomes 1024.
    pixelSize = std::clamp(pixelSize, 1, 1024);
    const std::string path = resolveFontName(fontName);
    if (TTF_Font* found = open(path, pixelSize)) return found;
    const std::string fallback = defaultFor(fontName);
    // "Arial" already resolves to the default path, so path equals fallback and the failed open is
    // not repeated.
    TTF_Font* replacement = path == fallback ? nullptr : open(fallback, pixelSize);
    if (replacement) {
        Log::warningOnce(
            formatString("FontCache: font '%s' not found, using '%s'", fontName.c_str(), fallback.c_str()));
    } else {
        Log::warningOnce(formatString("FontCache: neither '%s' nor the default font '%s' can be opened; text is not "
                                      "drawn",
                                      fontName.c_str(), fallback.c_str()));
    }
    return replacement;
}

TTF_Font* FontCache::open(const std::string& resourcePath, int pixelSize) {
    // Keyed by full path: a font found under one resource root is not reused,
    // nor a miss remembered, when the root changes.
    const std::string fullPath = FileUtils::getInstance().fullPathForFilename(resourcePath);
    // No entry is stored here, so the next request looks the file up again.
    if (fullPath.empty()) return nullptr;
    auto found = fonts_.find(fullPath);
    if (found != fonts_.end()) {
        OpenFont& entry = found->second;
        if (entry.font && entry.pixelSize != pixelSize) {
            if (TTF_SetFontSize(entry.font, pixelSize) != 0) {
                Log::warningOnce(formatString("FontCache: cannot size font '%s' to %d: %s", resourcePath.c_str(),
                                              pixelSize, TTF_GetError()));
                // pixelSize keeps its old value, so a later request tries the resize again.
                return nullptr;
            }
            entry.pixelSize = pixelSize;
        }
        return entry.font;
    }

    if (!ttfStarted_) {
        if (TTF_Init() != 0) {
            Log::warningOnce(formatString("FontCache: SDL_ttf does not start: %s", TTF_GetError()));
            return nullptr;
        }
        // Set only after success: a failed start is retried on the next request and never paired
        // with TTF_Quit.
        ttfStarted_ = true;
    }
    // A broken file is remembered too, so it is not reopened for every label.
    OpenFont& entry = fonts_[fullPath];
    entry.pixelSize = pixelSize;
    entry.data = FileUtils::getInstance().getDataFromFile(resourcePath);
    // SDL_RWFromConstMem takes its length as an int.
    const bool usable = !entry.data.empty() && entry.data.size() <= static_cast<size_t>(INT_MAX);
    SDL_RWops* bytes = usable ? SDL_RWFromConstMem(entry.data.data(), static_cast<int>(entry.data.size())) : nullptr;
    // The 1 hands the stream to SDL_ttf to close; the bytes stay owned by the entry.
    entry.font = bytes ? TTF_OpenFontRW(bytes, 1, pixelSize) : nullptr;
    if (!entry.font) {
        Log::warningOnce(formatString("FontCache: cannot open font '%s': %s", resourcePath.c_str(), TTF_GetError()));
        entry.data.clear();
        entry.data.shrink_to_fit();
    }
    return entry.font;
}

void FontCache::clear() {
    // Close first: erasing the entries frees the bytes that open faces still read.
    for (auto& entry : fonts_)
        if (entry.second.font) TTF_CloseFont(entry.second.font);
    fonts_.clear();
}

} // namespace engine
