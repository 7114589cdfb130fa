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
        RenderFixture::SetUp();
        FileUtils::getInstance().setResourceRoot(VOROD_SOURCE_DIR "/Resources");
    }

    // Bounds of the texture's visible pixels: {minX, minY, maxX, maxY}, or
    // all -1 when nothing shows.
    static std::array<int, 4> inkBounds(const Texture* texture) {
        std::array<int, 4> b{-1, -1, -1, -1};
        for (int y = 0; y < texture->getPixelsHigh(); ++y)
            for (int x = 0; x < texture->getPixelsWide(); ++x) {
                if (texture->pixelAt(x, y).a < 128) continue;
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
    EXPECT_NEAR(label->getContentSize().width, 2 * two.width, 4.f);
    label->setFontSize(60);
    EXPECT_GT(label->getContentSize().height, 1.8f * two.height);

    label->setString("");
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
    EXPECT_GT(r[0], 150);
    EXPECT_GT(r[1], 30);

    LabelTTF* left = LabelTTF::create("Hi", kFont, 20, box, TextHAlignment::Left, TextVAlignment::Top);
    const auto l = inkBounds(left->getTexture());
    EXPECT_LT(l[2], 50);
    EXPECT_LT(l[3], 30);

    left->setHorizontalAlignment(TextHAlignment::Center);
    const auto c = inkBounds(left->getTexture());
    EXPECT_NEAR((c[0] + c[2]) / 2.0, 100.0, 4.0);

    // Width only: the text wraps to it and the height follows the lines.
    const float oneLine = LabelTTF::create("word", kFont, 20)->getContentSize().height;
    LabelTTF* wrapped = LabelTTF::create("word word word word word word", kFont, 20, Size(100, 0));
    EXPECT_EQ(wrapped->getContentSize().width, 100.f);
    EXPECT_GT(wrapped->getContentSize().height, 2.5f * oneLine);
}

TEST_F(LabelTTFTest, ColourTintsTheDrawnText) {
    LabelTTF* label = LabelTTF::create("MMMM", kFont, 60);
    label->setColor(Color3B(255, 0, 0));
    label->setPosition(360, 640);
    drawFrame(label);
    const Size size = label->getContentSize();
    int strongRed = 0, green = 0;
    for (float y = 640 - size.height / 2; y < 640 + size.height / 2; y += 2)
        for (float x = 360 - size.width / 2; x < 360 + size.width / 2; x += 2) {
            const Color4B p = probe(x, y);
            strongRed += p.r > 200 ? 1 : 0;
            green += p.g > 0 ? 1 : 0;
        }
    EXPECT_GT(strongRed, 20);
    EXPECT_EQ(green, 0);
}

} // namespace
} // namespace rendertest

namespace rendertest {
namespace {

// The scale stays on for the rest of a test only.
struct TextScale {
    explicit TextScale(float scale) { LabelTTF::setTextScale(scale); }
    ~TextScale() { LabelTTF::setTextScale(1.f); }
};

TEST_F(LabelTTFTest, TheTextScaleGrowsEveryLabelAtItsNextDrawingAndABoxedOneWraps) {
    LabelTTF* free = LabelTTF::create("Reduced motion", kFont, 30);
    LabelTTF* boxed = LabelTTF::create("Reduced motion and larger text", kFont, 30, Size(300.f, 0.f));
    ASSERT_TRUE(free && boxed);
    const Size freeBefore = free->getContentSize();
    const Size boxedBefore = boxed->getContentSize();
    free->retain();
    boxed->retain();
    const auto drawBoth = [&] {
        Node* both = Node::create();
        both->addChild(free);
        both->addChild(boxed);
        drawFrame(both);
        free->removeFromParentAndCleanup(false);
        boxed->removeFromParentAndCleanup(false);
    };
    {
        const TextScale scale(1.5f);
        EXPECT_EQ(free->getContentSize(), freeBefore) << "nothing changes before the next drawing";
        drawBoth();
        EXPECT_NEAR(free->getContentSize().width, 1.5f * freeBefore.width, 0.1f * freeBefore.width);
        EXPECT_NEAR(free->getContentSize().height, 1.5f * freeBefore.height, 0.1f * freeBefore.height);
        EXPECT_FLOAT_EQ(boxed->getContentSize().width, 300.f) << "a boxed label keeps its width";
        EXPECT_GT(boxed->getContentSize().height, 1.5f * boxedBefore.height) << "and takes more lines";
        // A label made while the scale is on is made at that size.
        EXPECT_NEAR(LabelTTF::create("Reduced motion", kFont, 30)->getContentSize().width, free->getContentSize().width,
                    1.f);
    }
    drawBoth();
    EXPECT_EQ(free->getContentSize(), freeBefore);
    EXPECT_EQ(boxed->getContentSize(), boxedBefore);
    LabelTTF::setTextScale(100.f);
    EXPECT_FLOAT_EQ(LabelTTF::getTextScale(), 3.f) << "held to three times";
    LabelTTF::setTextScale(1.f);
    free->release();
    boxed->release();
}

} // namespace
} // namespace rendertest
