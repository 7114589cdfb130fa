#include <array>

#include "engine/render/FontCache.h"
#include "engine/render/Texture.h"
#include "engine/scene/LabelTTF.h"
#include "RenderFixture.h"

namespace rendertest {
namespace {

constexpr const char* kFont = "fonts/DejaVuSans.ttf";

// Labels use the fonts the game ships.
class LabelTTFTest : public RenderFixture {
protected:
    void SetUp() override {
        // The base set-up has to run first, since it points the resource root at the temporary
        // folder. In the other order that folder would win and the fonts would not be found.
        RenderFixture::SetUp();
        FileUtils::getInstance().setResourceRoot(VOROD_SOURCE_DIR "/Resources");
    }

    // Bounds of the texture's visible pixels: {minX, minY, maxX, maxY}, or
    // all -1 when nothing shows.
    static std::array<int, 4> inkBounds(const Texture* texture) {
        std::array<int, 4> b{-1, -1, -1, -1};
        for (int y = 0; y < texture->getPixelsHigh(); ++y)
            for (int x = 0; x < texture->getPixelsWide(); ++x) {
                // Pixels less than about half opaque are skipped, so faint smoothed edges do not
                // widen the bounds.
                if (texture->pixelAt(x, y).a < 128) continue;
                // The first visible pixel starts the box; otherwise the -1 values would win every
                // minimum.
                if (b[0] < 0) b = {x, y, x, y};
                b = {std::min(b[0], x), std::min(b[1], y), std::max(b[2], x), std::max(b[3], y)};
            }
        return b;
    }
};

TEST_F(LabelTTFTest, SizeFollowsTheTextAndItsChanges) {
    LabelTTF* label = LabelTTF::create("88", kFont, 30);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
    const Size two = label->getContentSize();
    EXPECT_GT(two.width, 20.f);
    EXPECT_GE(two.height, 30.f);
    ASSERT_NE(label->getTexture(), nullptr);
    EXPECT_NE(inkBounds(label->getTexture())[0], -1);

    label->setString("8888");
    EXPECT_EQ(label->getString(), "8888");
    // Twice the digits should give about twice the width; the 4 units allow for rounding and
    // edges.
    EXPECT_NEAR(label->getContentSize().width, 2 * two.width, 4.f);
    label->setFontSize(60);
    // The size doubles from 30 to 60, and 1.8 leaves room for rounding of line metrics.
    EXPECT_GT(label->getContentSize().height, 1.8f * two.height);

    label->setString("");
    // Empty text has no texture at all, so callers of getTexture must be ready for null.
    EXPECT_EQ(label->getTexture(), nullptr);
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
}

// Labels of one font in different sizes, rendered in turn, each keep their
// own size: one open font serves them all, sized for each.
TEST_F(LabelTTFTest, LabelsOfOneFontInTurnKeepTheirSizes) {
    const float small = LabelTTF::create("Score 120", kFont, 20)->getContentSize().height;
    const float large = LabelTTF::create("Score 120", kFont, 60)->getContentSize().height;
    ASSERT_GT(large, 2.5f * small);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(LabelTTF::create("Score 120", kFont, 20)->getContentSize().height, small) << i;
        EXPECT_EQ(LabelTTF::create("Score 120", "Arial", 60)->getContentSize().height, large) << i;
    }
    EXPECT_EQ(FontCache::getInstance().font(kFont, 20), FontCache::getInstance().font(kFont, 60));
}

TEST_F(LabelTTFTest, FontNamesFallBackToTheDefaultFont) {
    const Size reference = LabelTTF::create("Score 120", kFont, 24)->getContentSize();
    // A bare font name gives the same size as the shipped font file, which shows that both use the
    // same face.
    EXPECT_EQ(LabelTTF::create("Score 120", "Arial", 24)->getContentSize(), reference);

    LabelTTF* missing = LabelTTF::create("Score 120", "fonts/NoSuchFont.ttf", 24);
    EXPECT_EQ(missing->getContentSize(), reference);
    EXPECT_EQ(warningsMentioning("fonts/NoSuchFont.ttf"), 1);

    // Bold names take the bold face, which is wider.
    EXPECT_GT(LabelTTF::create("Score 120", "Arial-BoldMT", 24)->getContentSize().width, reference.width);
}

TEST_F(LabelTTFTest, BoxPlacesTheTextByAlignmentAndWraps) {
    const Size box(200, 60);
    LabelTTF* right = LabelTTF::create("Hi", kFont, 20, box, TextHAlignment::Right, TextVAlignment::Bottom);
    EXPECT_EQ(right->getContentSize(), box);
    const auto r = inkBounds(right->getTexture());
    // The box is 200 x 60 with rows counted from the top, so right and bottom alignment put the
    // ink beyond column 150 and below row 30.
    EXPECT_GT(r[0], 150);
    EXPECT_GT(r[1], 30);

    LabelTTF* left = LabelTTF::create("Hi", kFont, 20, box, TextHAlignment::Left, TextVAlignment::Top);
    const auto l = inkBounds(left->getTexture());
    EXPECT_LT(l[2], 50);
    EXPECT_LT(l[3], 30);

    left->setHorizontalAlignment(TextHAlignment::Center);
    // The texture is fetched again because changing the alignment changes the rendered picture.
    const auto c = inkBounds(left->getTexture());
    // The middle of the ink should lie at half the box width, 100.
    EXPECT_NEAR((c[0] + c[2]) / 2.0, 100.0, 4.0);

    // Width only: the text wraps to it and the height follows the lines.
    const float oneLine = LabelTTF::create("word", kFont, 20)->getContentSize().height;
    // A height of 0 leaves the box open downwards. Six words cannot fit in 100 units on two lines,
    // hence a height of more than 2.5 lines.
    LabelTTF* wrapped = LabelTTF::create("word word word word word word", kFont, 20, Size(100, 0));
    EXPECT_EQ(wrapped->getContentSize().width, 100.f);
    EXPECT_GT(wrapped->getContentSize().height, 2.5f * oneLine);
}

// A boxed text never draws outside its box: too many lines or a word too
// wide for it make it smaller, down to 60 % of its size; what still does not
// fit is cut, reported and logged.
TEST_F(LabelTTFTest, BoxedTextShrinksToFitAndIsCutOnlyBelowItsSmallestSize) {
    struct Case {
        const char* what;
        const char* text;
        Size box;
        bool shrinks;
        bool fits;
    };
    const Case cases[] = {
        {"fits as asked", "Next", Size(200, 60), false, true},
        {"two lines in a box of one", "Pop the top row: all below it falls.", Size(260, 60), true, true},
        {"one word wider than the box", "Wiederbeleben", Size(150, 60), true, true},
        {"width only, a long word", "Wiederbeleben", Size(150, 0), true, true},
        {"too much even at 60 %", "word word word word word word word word word word", Size(120, 40), true, false},
    };
    for (const Case& c : cases) {
        Log::resetOnceMemory();
        warnings_.clear();
        LabelTTF* label = LabelTTF::create(c.text, kFont, 30, c.box);
        ASSERT_NE(label, nullptr) << c.what;
        EXPECT_EQ(label->getFontSize(), 30.f) << c.what;
        EXPECT_EQ(label->getFittedFontSize() < 30, c.shrinks) << c.what;
        EXPECT_GE(label->getFittedFontSize(), 18) << c.what;
        EXPECT_EQ(label->fitsBox(), c.fits) << c.what;
        EXPECT_EQ(warningsMentioning("does not fit"), c.fits ? 0 : 1) << c.what;
        // The picture is the box: nothing is drawn outside it.
        ASSERT_NE(label->getTexture(), nullptr) << c.what;
        EXPECT_EQ(label->getContentSize().width, c.box.width) << c.what;
        if (c.box.height > 0) {
            EXPECT_EQ(label->getContentSize().height, c.box.height) << c.what;
        }
        if (!c.fits) continue;
        // What fits is the largest size that does: one pixel more is too much.
        if (c.shrinks) {
            LabelTTF* larger = LabelTTF::create(c.text, kFont, static_cast<float>(label->getFittedFontSize() + 1), c.box);
            EXPECT_EQ(larger->getFittedFontSize(), label->getFittedFontSize()) << c.what;
        }
        const auto ink = inkBounds(label->getTexture());
        EXPECT_GT(ink[0], 0) << c.what;
        EXPECT_LT(ink[2], label->getTexture()->getPixelsWide() - 1) << c.what;
    }
}

TEST_F(LabelTTFTest, ColourTintsTheDrawnText) {
    LabelTTF* label = LabelTTF::create("MMMM", kFont, 60);
    label->setColor(Color3B(255, 0, 0));
    label->setPosition(360, 640);
    drawFrame(label);
    const Size size = label->getContentSize();
    int strongRed = 0, green = 0;
    // Two design units are one output pixel at half scale, so the loops visit the label's area
    // pixel by pixel.
    for (float y = 640 - size.height / 2; y < 640 + size.height / 2; y += 2)
        for (float x = 360 - size.width / 2; x < 360 + size.width / 2; x += 2) {
            const Color4B p = probe(x, y);
            strongRed += p.r > 200 ? 1 : 0;
            green += p.g > 0 ? 1 : 0;
        }
    EXPECT_GT(strongRed, 20);
    // White text multiplied by pure red has no green, and neither has the black background, so
    // even smoothed edges must show none.
    EXPECT_EQ(green, 0);
}

} // namespace
} // namespace rendertest
