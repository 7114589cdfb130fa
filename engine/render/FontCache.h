#pragma once
#include <map>
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Open TrueType fonts by resource path, one per file, set to the pixel size
// asked for on each call (so a font is used at once, before the next call):
// each open face holds its own tables, and labels come in many sizes. A font
// name that is no resource path ("Arial", "Marker Felt") maps to the default
// font, or to its bold face when the name says bold; so does a path that is
// missing (logged once). SDL_ttf starts on first use.
class FontCache {
public:
    static constexpr const char* kDefaultFont = "fonts/DejaVuSans.ttf";
    static constexpr const char* kDefaultBoldFont = "fonts/DejaVuSans-Bold.ttf";

    static FontCache& getInstance();

    // Null (logged once) when not even the default font can be opened.
    TTF_Font* font(const std::string& fontName, int pixelSize);
    // The resource path a font name stands for.
    static std::string resolveFontName(const std::string& fontName);

    void clear();

private:
    FontCache() = default;
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;
    TTF_Font* open(const std::string& resourcePath, int pixelSize);

    struct OpenFont {
        TTF_Font* font = nullptr; // null: the file cannot be opened
        int pixelSize = 0;
        // SDL_ttf reads the face from these bytes for as long as it is open
        // (a resource in an archive has no file to open).
        std::vector<unsigned char> data;
    };
    bool ttfStarted_ = false;
    std::map<std::string, OpenFont> fonts_;
};

} // namespace engine
