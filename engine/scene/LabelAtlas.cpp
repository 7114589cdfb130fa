/*
 * Maps each byte of a string to a cell of a picture and draws the cells side by side. setString
 * stores the text, sizes the node and has layoutGlyphs work out the source cells, so draw only
 * walks a ready list. The label keeps its own reference to the shared texture from TextureCache.
 */
#include "engine/scene/LabelAtlas.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {

bool LabelAtlas::init(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                      int startCharacter) {
    if (!Node::init()) return false;
    if (itemWidth <= 0 || itemHeight <= 0) {
        Log::warning(formatString("LabelAtlas: bad glyph size %dx%d for '%s'; the label stays blank", itemWidth,
                                  itemHeight, charMapFile.c_str()));
        // The width is later multiplied by an unsigned length, where a negative value would wrap
        // to a huge one. Zero gives an empty size and stops layoutGlyphs before it divides.
        itemWidth = std::max(itemWidth, 0);
        itemHeight = std::max(itemHeight, 0);
    }
    itemWidth_ = itemWidth;
    itemHeight_ = itemHeight;
    startCharacter_ = startCharacter;
    charMapFile_ = charMapFile;
    // The texture and cell size must be set before setString, which lays out from them. If the
    // picture is missing, the label still gets its size but draws nothing.
    safeRetainAssign(texture_, TextureCache::getInstance().addImage(charMapFile));
    setString(text);
    return true;
}

LabelAtlas::~LabelAtlas() { safeRelease(texture_); }

void LabelAtlas::setString(const std::string& text) {
    text_ = text;
    setContentSize(Size(static_cast<float>(text_.size() * itemWidth_), static_cast<float>(itemHeight_)));
    layoutGlyphs();
}

void LabelAtlas::layoutGlyphs() {
    glyphs_.clear();
    if (!texture_ || itemWidth_ <= 0 || itemHeight_ <= 0) return;
    const int columns = texture_->getPixelsWide() / itemWidth_;
    // Only whole cells count. A picture narrower than one cell gives 0 columns and so 0 cells, and
    // the range checks below then skip each character before the division by columns.
    const int cells = columns * (texture_->getPixelsHigh() / itemHeight_);
    for (size_t i = 0; i < text_.size(); ++i) {
        // The cast keeps bytes above 127 from turning negative. Text is read byte by byte, so a
        // multi-byte UTF-8 character takes several cells.
        const int cell = static_cast<unsigned char>(text_[i]) - startCharacter_;
        // A space outside the map is the usual blank cell: it only takes its width.
        if (text_[i] == ' ' && (cell < 0 || cell >= cells)) continue;
        if (cell < 0 || cell >= cells) {
            Log::warningOnce(formatString("LabelAtlas: '%s' has no glyph for character %d",
                                          charMapFile_.c_str(), static_cast<unsigned char>(text_[i])));
            continue;
        }
        // With 10 columns of 16x16 cells and a start of 48, character 59 is cell 11: column 1, row
        // 1, so the source starts at (16, 16).
        const Rect source(static_cast<float>(cell % columns * itemWidth_),
                          static_cast<float>(cell / columns * itemHeight_), static_cast<float>(itemWidth_),
                          static_cast<float>(itemHeight_));
        // The position comes from the index in the text, not from the number of glyphs so far,
        // which is what leaves the gap for a skipped character.
        glyphs_.push_back(Glyph{source, static_cast<float>(i * itemWidth_)});
    }
}

void LabelAtlas::draw(Renderer& renderer, const AffineTransform& world, uint8_t displayedOpacity) {
    if (glyphs_.empty() || displayedOpacity == 0) return;
    const Color4B tint(color_.r, color_.g, color_.b, displayedOpacity);
    const float w = static_cast<float>(itemWidth_), h = static_cast<float>(itemHeight_);
    for (const Glyph& glyph : glyphs_)
        renderer.drawTexture(texture_, glyph.source, Rect(glyph.x, 0.f, w, h), world, tint);
}

} // namespace engine
