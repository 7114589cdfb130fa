/*
 * Turns a string into a texture of white glyphs placed in a box, and draws it tinted with the
 * node's colour. A change of text, font, box or alignment ends in render, which gets its surface
 * from renderFitted: renderAt draws the text at one size, fitsIn judges it, and halving finds the
 * largest size that fits. render then sets texture_, the content size and the flags that tell how
 * well it went; draw only uses what is there.
 */
#include "engine/scene/LabelTTF.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/FontCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

int wrappedAlign(TextHAlignment alignment) {
    switch (alignment) {
    case TextHAlignment::Left: return TTF_WRAPPED_ALIGN_LEFT;
    case TextHAlignment::Center: return TTF_WRAPPED_ALIGN_CENTER;
    case TextHAlignment::Right: return TTF_WRAPPED_ALIGN_RIGHT;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

// Offset of a span inside outer; both alignment enums list start, middle, end.
int alignedOffset(int outer, int inner, int where) {
    // With an outer of 100 and a span of 40 the offsets are 0, 30 and 60. A span longer than outer
    // gives a negative one, -15 for 80 centred in 50, and the blit then cuts both ends.
    return where == 0 ? 0 : where == 1 ? (outer - inner) / 2 : outer - inner;
}

// The first code point of a UTF-8 text from at, which moves past it; a
// broken sequence gives U+FFFD and moves one byte.
char32_t nextCodePoint(const std::string& text, size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    int follow = -1;
    if (lead < 0x80) {
        follow = 0;
    } else if ((lead & 0xE0) == 0xC0) {
        follow = 1;
    } else if ((lead & 0xF0) == 0xE0) {
        follow = 2;
    } else if ((lead & 0xF8) == 0xF0) {
        follow = 3;
    }
    // A byte that cannot lead a sequence, or a sequence running past the end, is given up here.
    // The position moves on in every case, which is what ends the caller's loop.
    if (follow < 0 || at + static_cast<size_t>(follow) >= text.size()) {
        ++at;
        return 0xFFFD;
    }
    // The shift leaves the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three bytes to
    // follow. C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
    char32_t code = follow == 0 ? lead : lead & (0x3F >> follow);
    for (int k = 1; k <= follow; ++k) code = (code << 6) | (static_cast<unsigned char>(text[at + k]) & 0x3F);
    at += static_cast<size_t>(follow) + 1;
    return code;
}

// The first letter of the text the font has no glyph for; 0 when none.
char32_t firstMissingGlyph(TTF_Font* font, const std::string& text) {
    for (size_t at = 0; at < text.size();) {
        const char32_t code = nextCodePoint(text, at);
        // Spaces, line breaks and control characters need no glyph. Skipping them, code 0
        // included, also leaves 0 free to mean none.
        if (code <= 0x20 || code == 0x7F) continue;
        if (!TTF_GlyphIsProvided32(font, static_cast<Uint32>(code))) return code;
    }
    return 0;
}

} // namespace

bool LabelTTF::init(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                    TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    text_ = text;
    fontName_ = fontName;
    fontSize_ = fontSize;
    dimensions_ = Size(std::max(dimensions.width, 0.f), std::max(dimensions.height, 0.f));
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    render();
    return true;
}

LabelTTF::~LabelTTF() { safeRelease(texture_); }

void LabelTTF::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    render();
}

void LabelTTF::setFontName(const std::string& fontName) {
    if (fontName == fontName_) return;
    fontName_ = fontName;
    render();
}

void LabelTTF::setFontSize(float fontSize) {
    if (fontSize == fontSize_) return;
    fontSize_ = fontSize;
    render();
}

void LabelTTF::setDimensions(const Size& dimensions) {
    // Clamped before comparing, so -5 on a side already at 0 causes no new rendering.
    const Size clamped(std::max(dimensions.width, 0.f), std::max(dimensions.height, 0.f));
    if (clamped == dimensions_) return;
    dimensions_ = clamped;
    render();
}

void LabelTTF::setHorizontalAlignment(TextHAlignment alignment) {
    if (alignment == hAlignment_) return;
    hAlignment_ = alignment;
    render();
}

void LabelTTF::setVerticalAlignment(TextVAlignment alignment) {
    if (alignment == vAlignment_) return;
    vAlignment_ = alignment;
    render();
}

SDL_Surface* LabelTTF::renderAt(int pixelSize) const {
    TTF_Font* font = FontCache::getInstance().font(fontName_, pixelSize);
    if (!font) return nullptr;
    // Glyphs are white so that the node's colour can tint them when drawn.
    TTF_SetFontWrappedAlign(font, wrappedAlign(hAlignment_));
    // A width of 0 makes SDL_ttf break lines only at the line breaks in the text. Fractions are
    // dropped, so a box 120.7 wide wraps at 120.
    const auto wrap = static_cast<Uint32>(dimensions_.width);
    SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(font, text_.c_str(), SDL_Color{255, 255, 255, 255}, wrap);
    if (!rendered) Log::warningOnce(formatString("LabelTTF: cannot render '%s': %s", text_.c_str(), TTF_GetError()));
    return rendered;
}

// Asked only with a width above zero; at zero every word would count as too wide. The height is
// rounded up as render does for the box, so 40.2 lets 41 rows pass.
bool LabelTTF::fitsIn(const SDL_Surface* rendered, int pixelSize) const {
    if (dimensions_.height > 0.f && static_cast<float>(rendered->h) > std::ceil(dimensions_.height)) return false;
    // Wrapping breaks lines between words only; a word wider than the box
    // would be split or run out of it.
    TTF_Font* font = FontCache::getInstance().font(fontName_, pixelSize);
    if (!font) return true;
    size_t start = 0;
    while (start < text_.size()) {
        const size_t end = std::min(text_.find_first_of(" \t\r\n", start), text_.size());
        if (end > start) {
            int w = 0, h = 0;
            const std::string word = text_.substr(start, end - start);
            if (TTF_SizeUTF8(font, word.c_str(), &w, &h) == 0 && static_cast<float>(w) > dimensions_.width) return false;
        }
        start = end + 1;
    }
    return true;
}

// The caller owns the surface returned; the others tried are freed here. With 40 asked and 20 the
// smallest, 29 is tried first; if it fits 34 follows, otherwise 24. Without a width nothing is
// shrunk, even when a height is set.
SDL_Surface* LabelTTF::renderFitted(int askedSize) {
    SDL_Surface* rendered = renderAt(askedSize);
    if (!rendered || dimensions_.width <= 0.f || fitsIn(rendered, askedSize)) return rendered;
    // The largest size that fits, found by halving: sizes below it fit too.
    const int smallest = std::max(1, static_cast<int>(std::lround(askedSize * kSmallestFitShare)));
    SDL_Surface* best = nullptr;
    int low = smallest, high = askedSize - 1;
    while (low <= high) {
        const int middle = (low + high) / 2;
        SDL_Surface* tried = renderAt(middle);
        // A size that cannot be rendered ends the search, and the best found so far is still used.
        if (!tried) break;
        if (fitsIn(tried, middle)) {
            if (best) SDL_FreeSurface(best);
            best = tried;
            fittedFontSize_ = middle;
            low = middle + 1;
        } else {
            SDL_FreeSurface(tried);
            high = middle - 1;
        }
    }
    if (best) {
        SDL_FreeSurface(rendered);
        return best;
    }
    // An asked size of 1 is its own smallest, and that rendering is in hand already. If the
    // smallest cannot be rendered, the one at the asked size stays and fittedFontSize_ still names
    // it.
    SDL_Surface* smallestRendered = smallest == askedSize ? nullptr : renderAt(smallest);
    if (smallestRendered) {
        SDL_FreeSurface(rendered);
        rendered = smallestRendered;
        fittedFontSize_ = smallest;
    }
    fitsBox_ = false;
    Log::warningOnce(formatString("LabelTTF: '%s' does not fit its %.0f x %.0f box even at %d px; it is cut",
                                  text_.c_str(), dimensions_.width, dimensions_.height, fittedFontSize_));
    return rendered;
}

void LabelTTF::render() {
    // Dropped first, so a text that is empty or fails to render leaves no old picture behind, and
    // draw then shows nothing.
    safeRelease(texture_);
    // Fonts are asked for in whole pixels, at least 1: 17.5 becomes 18 and 0.2 becomes 1.
    const int askedSize = std::max(1, static_cast<int>(std::lround(fontSize_)));
    fittedFontSize_ = askedSize;
    fitsBox_ = true;
    hasEveryGlyph_ = true;
    if (TTF_Font* font = text_.empty() ? nullptr : FontCache::getInstance().font(fontName_, askedSize)) {
        if (const char32_t missing = firstMissingGlyph(font, text_)) {
            hasEveryGlyph_ = false;
            Log::warningOnce(formatString("LabelTTF: the font '%s' has no letter U+%04X of '%s'",
                                          FontCache::resolveFontName(fontName_).c_str(),
                                          static_cast<unsigned>(missing), text_.c_str()));
        }
    }
    SDL_Surface* rendered = text_.empty() ? nullptr : renderFitted(askedSize);
    if (!rendered) {
        setContentSize(dimensions_);
        return;
    }

    const int boxW = dimensions_.width > 0.f ? static_cast<int>(std::ceil(dimensions_.width)) : rendered->w;
    const int boxH = dimensions_.height > 0.f ? static_cast<int>(std::ceil(dimensions_.height)) : rendered->h;
    SDL_Surface* picture = rendered;
    if (boxW != rendered->w || boxH != rendered->h) {
        // Place the text in its box here, once, rather than at every draw.
        picture = SDL_CreateRGBSurfaceWithFormat(0, boxW, boxH, 32, SDL_PIXELFORMAT_RGBA32);
        if (picture) {
            // Copied without blending: blending soft white edges onto the transparent black of the
            // new surface would darken them.
            SDL_SetSurfaceBlendMode(rendered, SDL_BLENDMODE_NONE);
            SDL_Rect at{alignedOffset(boxW, rendered->w, static_cast<int>(hAlignment_)),
                        alignedOffset(boxH, rendered->h, static_cast<int>(vAlignment_)), rendered->w, rendered->h};
            SDL_BlitSurface(rendered, nullptr, picture, &at);
        }
    }
    if (picture) safeRetainAssign(texture_, Texture::createWithSurface(picture));
    // createWithSurface made its own copy, so both surfaces go; when the text already filled its
    // box they are one and the same, to be freed once.
    if (picture != rendered && picture) SDL_FreeSurface(picture);
    SDL_FreeSurface(rendered);
    // The box keeps its fractions though the picture has whole pixels: one 100.5 wide has a 101
    // pixel picture, which draw fits into 100.5.
    setContentSize(Size(dimensions_.width > 0.f ? dimensions_.width : static_cast<float>(boxW),
                        dimensions_.height > 0.f ? dimensions_.height : static_cast<float>(boxH)));
}

void LabelTTF::draw(Renderer& renderer, const AffineTransform& world, uint8_t displayedOpacity) {
    if (!texture_ || displayedOpacity == 0) return;
    renderer.drawTexture(texture_, Rect(Vec2(), texture_->getContentSize()), Rect(Vec2(), contentSize_), world,
                         Color4B(color_.r, color_.g, color_.b, displayedOpacity));
}

} // namespace engine
