#include <SDL.h>
#include <SDL_image.h>

#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "RenderFixture.h"

namespace rendertest {
namespace {

class SpriteDrawTest : public RenderFixture {
protected:
    // 40 x 20: left half red, right half blue.
    std::string redBlue() {
        // Each entry is x, y, width, height and colour, in picture pixels.
        return writePicture("red_blue.png", 40, 20, {{0, 0, 20, 20, kRed}, {20, 0, 20, 20, kBlue}});
    }
    std::string white() { return writePicture("white.png", 40, 40, {{0, 0, 40, 40, kWhite}}); }
};

// Clockwise turns move the red (left) half: up at 90, right at 180, down at 270.
TEST_F(SpriteDrawTest, RotatedScaledSpriteCoversItsTurnedBox) {
    // The sprite is drawn at twice its size, 80 x 40, so it reaches 40 from the centre along its
    // long axis and 20 across it.
    struct Case {
        float degrees;
        Vec2 red, blue;   // offsets from the centre that must show each half
        Vec2 outside[2];  // offsets inside the unturned box or past the turned one
    };
    // At 90 degrees the box is 40 wide and 80 high: (0, 30) is inside it, while (-30, 0) would be
    // covered only if the turn were ignored. At 45 degrees (-21, 21) lies 29.7 along the long axis
    // and shows red, (-21, -21) lies 29.7 across it, past the limit of 20, and (38, 0) lies 26.9
    // across.
    const Case cases[] = {
        {0, {-20, 0}, {20, 0}, {{0, 30}, {44, 0}}},
        {90, {0, 30}, {0, -30}, {{-30, 0}, {32, 0}}},
        {180, {20, 0}, {-20, 0}, {{0, 30}, {-44, 0}}},
        {270, {0, -30}, {0, 30}, {{30, 0}, {0, 48}}},
        {45, {-21, 21}, {21, -21}, {{-21, -21}, {38, 0}}},
    };
    const std::string file = redBlue();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        Sprite* sprite = Sprite::create(file);
        ASSERT_EQ(sprite->getContentSize(), Size(40, 20));
        sprite->setPosition(360, 640);
        sprite->setScale(2.f);
        sprite->setRotation(c.degrees);
        drawFrame(sprite);
        EXPECT_TRUE(colorNear(probe(360 + c.red.x, 640 + c.red.y), kRed));
        EXPECT_TRUE(colorNear(probe(360 + c.blue.x, 640 + c.blue.y), kBlue));
        for (const Vec2& o : c.outside) EXPECT_TRUE(colorNear(probe(360 + o.x, 640 + o.y), kBlack));
    }
}

TEST_F(SpriteDrawTest, OpacityAndTintModulateThePicture) {
    struct Case {
        const char* name;
        uint8_t parentOpacity, opacity;
        Color3B tint;
        Color4B expected;
    };
    // Over opaque black a factor of 128/255 turns white 255 into 128 and leaves the frame's alpha
    // at 255. The last case sets it on the parent alone, so the child has to multiply it in: 128 *
    // 255 / 255 = 128.
    const Case cases[] = {
        {"half opacity", 255, 128, Color3B::white(), {128, 128, 128, 255}},
        {"tint", 255, 255, Color3B(255, 0, 0), kRed},
        {"tint and opacity", 255, 128, Color3B(0, 255, 0), {0, 128, 0, 255}},
        {"parent opacity", 128, 255, Color3B::white(), {128, 128, 128, 255}},
    };
    const std::string picture = white();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* parent = Node::create();
        parent->setOpacity(c.parentOpacity);
        Sprite* sprite = Sprite::create(picture);
        sprite->setPosition(200, 200);
        sprite->setOpacity(c.opacity);
        sprite->setColor(c.tint);
        parent->addChild(sprite);
        drawFrame(parent);
        EXPECT_TRUE(colorNear(probe(200, 200), c.expected));
        // The sprite spans 180 to 220, so x = 230 must stay background.
        EXPECT_TRUE(colorNear(probe(230, 200), kBlack));
    }
}

TEST_F(SpriteDrawTest, FlipsAndTextureRectsPickTheRightPixels) {
    const std::string file = redBlue();
    Node* root = Node::create();

    Sprite* flipped = Sprite::create(file);
    flipped->setPosition(200, 200);
    flipped->setFlipX(true);
    root->addChild(flipped);

    // Right half only: a 20 x 20 blue sprite.
    Sprite* part = Sprite::createWithTexture(flipped->getTexture(), Rect(20, 0, 20, 20));
    EXPECT_EQ(part->getContentSize(), Size(20, 20));
    part->setPosition(400, 200);
    root->addChild(part);

    // Rect origin is the top left: the lower half of this picture is green.
    const std::string tall = writePicture("tall.png", 20, 40, {{0, 0, 20, 20, kRed}, {0, 20, 20, 20, kGreen}});
    Sprite* lower = Sprite::createWithTexture(TextureCache::getInstance().addImage(tall), Rect(0, 20, 20, 20));
    lower->setPosition(600, 200);
    root->addChild(lower);
    Sprite* upsideDown = Sprite::create(tall);
    // The picture covers y 380 to 420 here, and the flip puts its green half on top, from 400 up.
    upsideDown->setFlipY(true);
    upsideDown->setPosition(600, 400);
    root->addChild(upsideDown);

    drawFrame(root);
    EXPECT_TRUE(colorNear(probe(190, 200), kBlue));
    EXPECT_TRUE(colorNear(probe(210, 200), kRed));
    // Blue on both sides of the centre shows that the red half is not squeezed in. x = 414 lies
    // past the part's edge at 410 but inside the 380 to 420 that the whole picture would cover.
    EXPECT_TRUE(colorNear(probe(394, 200), kBlue));
    EXPECT_TRUE(colorNear(probe(406, 200), kBlue));
    EXPECT_TRUE(colorNear(probe(414, 200), kBlack));
    EXPECT_TRUE(colorNear(probe(600, 200), kGreen));
    EXPECT_TRUE(colorNear(probe(600, 410), kGreen));
    EXPECT_TRUE(colorNear(probe(600, 390), kRed));
}

TEST_F(SpriteDrawTest, ColourLayerFillsItsBoxWithItsOpacity) {
    LayerColor* layer = LayerColor::create(Color4B(0, 255, 0, 128), 200, 100);
    // With its anchor at (0, 0) the layer grows right and up from its position, here over x 100 to
    // 300 and y 100 to 200.
    EXPECT_EQ(layer->getAnchorPoint(), Vec2(0, 0));
    layer->setPosition(100, 100);
    drawFrame(layer);
    EXPECT_TRUE(colorNear(probe(110, 110), {0, 128, 0, 255}));
    EXPECT_TRUE(colorNear(probe(290, 190), {0, 128, 0, 255}));
    EXPECT_TRUE(colorNear(probe(90, 110), kBlack));
    EXPECT_TRUE(colorNear(probe(110, 210), kBlack));

    // Without a size the layer covers the whole design area. setOpacity replaces the alpha given
    // in the colour; multiplying the two would give 10 and a nearly black frame.
    LayerColor* full = LayerColor::create(Color4B(0, 0, 255, 10));
    full->setOpacity(255);
    drawFrame(full);
    EXPECT_TRUE(colorNear(probe(2, 2), kBlue));
    EXPECT_TRUE(colorNear(probe(718, 1278), kBlue));
}

// Overdraw counts the pixels the clear and each quad cover inside the frame
// and their clip, over the frame's pixels. What a later opaque quad covers
// is left out: the clear under a frame covered at once, a quad wholly under
// one, the part of a quad under a band across it.
TEST_F(SpriteDrawTest, OverdrawCountsThePixelsThatAreDrawnAndShow) {
    target_->setViewTransform({0.5f, 0.f, 0.f, -0.5f, 0.f, 640.f});
    const AffineTransform id = AffineTransform::identity();
    const Rect everything(0, 0, 720, 1280);
    const double screen = 360.0 * 640.0;
    const Color4B red(255, 0, 0, 200), blue(0, 0, 255, 200), green(0, 255, 0, 200);
    EXPECT_DOUBLE_EQ(target_->getLastFrameOverdraw(), 0.0);
    target_->beginFrame(kBlack);
    target_->endFrame();
    EXPECT_DOUBLE_EQ(target_->getLastFrameOverdraw(), 1.0);

    target_->beginFrame(kBlack);
    target_->fillRect(Rect(0, 0, 360, 640), id, red);                     // a quarter, after the clear
    target_->fillRect(Rect(-360, 0, 720, 1280), id, blue);                // half of it on screen
    target_->fillRect(Rect(0, 0, 100, 100), AffineTransform::translation(900, 300), green);  // off screen
    target_->pushClip(Rect(0, 0, 720, 640), id);                          // the bottom half
    target_->fillRect(everything, id, red);
    target_->popClip();
    target_->pushClip(Rect(800, 0, 10, 10), id);                          // clipped away
    target_->fillRect(everything, id, red);
    target_->popClip();
    // A square of 200 design units turned 45 degrees: 100 x 100 pixels.
    target_->fillRect(Rect(-100, -100, 200, 200),
                      AffineTransform::translation(360, 640).concat(AffineTransform::rotationClockwise(45)), green);
    target_->endFrame();
    EXPECT_NEAR(target_->getLastFrameOverdraw(), 1.0 + 0.25 + 0.5 + 0.5 + 10000.0 / screen, 1e-4);

    const struct {
        const char* first;
        Color4B colour;
        double overdraw;
    } firsts[] = {{"opaque over everything", kWhite, 1.0}, {"see-through", {255, 255, 255, 254}, 2.0}};
    for (const auto& first : firsts) {
        SCOPED_TRACE(first.first);
        target_->beginFrame(kRed);
        target_->fillRect(everything, id, first.colour);
        target_->endFrame();
        EXPECT_DOUBLE_EQ(target_->getLastFrameOverdraw(), first.overdraw);
        EXPECT_TRUE(colorNear(target_->pixelAt(180, 320), kWhite));
    }

    // Under an opaque band over the bottom half (y 0 to 640): a quad within
    // it is left out; one reaching above it is drawn whole by the software
    // renderer (a GPU's draws only the part above, WindowRendererTest).
    target_->beginFrame(kBlack);
    target_->fillRect(Rect(100, 100, 200, 200), id, red);
    target_->fillRect(Rect(400, 0, 200, 800), id, green);
    target_->fillRect(Rect(0, 0, 720, 640), id, kBlue);
    target_->endFrame();
    EXPECT_NEAR(target_->getLastFrameOverdraw(), 1.0 + 0.5 + (100.0 * 400.0) / screen, 1e-4);
    EXPECT_TRUE(colorNear(probe(500, 700), {0, 200, 0, 255}));
    EXPECT_TRUE(colorNear(probe(500, 630), kBlue));
    EXPECT_TRUE(colorNear(probe(200, 200), kBlue));
}

// What a picture's alpha lets a renderer skip (its transparent margin, the
// blending of an opaque picture) saves work, not pixels: the frame looks as
// it would with every pixel blended.
TEST_F(SpriteDrawTest, PicturesKnowTheirCoverageAndLookTheSameForIt) {
    // 40 x 40, red in the middle 20 x 20, a faint corner pixel, the rest transparent.
    const std::string framed = writePicture("framed.png", 40, 40, {{10, 10, 20, 20, kRed}, {2, 37, 1, 1, {0, 0, 255, 40}}});
    const std::string solid = writePicture("solid.png", 20, 20, {{0, 0, 20, 20, kBlue}});
    Texture* texture = TextureCache::getInstance().addImage(framed);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getCoverage().visible, Rect(1, 9, 30, 30));
    EXPECT_FALSE(texture->getCoverage().opaque);
    ASSERT_NE(TextureCache::getInstance().addImage(solid), nullptr);
    EXPECT_TRUE(TextureCache::getInstance().addImage(solid)->getCoverage().opaque);

    Node* root = Node::create();
    LayerColor* under = LayerColor::create(Color4B(0, 255, 0, 255), 720, 1280);
    root->addChild(under);
    Sprite* sprite = Sprite::create(framed);
    sprite->setPosition(360, 640);
    sprite->setScale(4.f); // 160 x 160 design units, 80 x 80 pixels
    root->addChild(sprite);
    Sprite* block = Sprite::create(solid);
    block->setPosition(100, 100);
    block->setOpacity(255);
    root->addChild(block);
    drawFrame(root);
    EXPECT_TRUE(colorNear(probe(360, 640), kRed));
    EXPECT_TRUE(colorNear(probe(360 + 70, 640), kGreen));  // the transparent margin
    EXPECT_TRUE(colorNear(probe(360 - 70, 640 + 70), kGreen));
    EXPECT_TRUE(colorNear(probe(100, 100), kBlue));
    // The green layer covers the frame, so there is no clear; the software
    // renderer draws the framed picture whole (80 x 80 pixels; a GPU's only
    // its visible part, WindowRendererTest), and the blue block (10 x 10).
    EXPECT_NEAR(target_->getLastFrameOverdraw(), 1.0 + (80.0 * 80.0 + 10.0 * 10.0) / (360.0 * 640.0), 1e-4);
}

TEST_F(SpriteDrawTest, ClipsNestAsIntersections) {
    // Draws on target_ directly and sets the mapping itself: halve both axes and flip y, which
    // puts (0, 0) at row 640 and (720, 1280) at column 360, row 0.
    target_->setViewTransform({0.5f, 0.f, 0.f, -0.5f, 0.f, 640.f});
    const Rect everything(0, 0, 720, 1280);
    const AffineTransform id = AffineTransform::identity();
    target_->beginFrame(kBlack);
    // This clip covers 100 to 300 on both axes. The second one, x 200 to 600 and y 0 to 400,
    // leaves x 200 to 300 and y 100 to 300 of it. The fills ask for the whole area, so the clips
    // alone decide what shows.
    target_->pushClip(Rect(0, 0, 200, 200), AffineTransform::translation(100, 100));
    target_->fillRect(everything, id, kWhite);
    target_->pushClip(Rect(200, 0, 400, 400), id);
    target_->fillRect(everything, id, kRed);
    target_->pushClip(Rect(500, 500, 100, 100), id);  // disjoint: nothing may show
    target_->fillRect(everything, id, kBlue);
    // Pops must match pushes, or the turned clip below would be cut by whatever is left on the
    // stack.
    target_->popClip();
    target_->popClip();
    target_->popClip();
    // A turned clip clips to its axis-aligned bounds.
    target_->pushClip(Rect(-50, -50, 100, 100),
                      AffineTransform::translation(500, 800).concat(AffineTransform::rotationClockwise(45)));
    target_->fillRect(everything, id, kGreen);
    target_->popClip();
    target_->endFrame();

    EXPECT_TRUE(colorNear(probe(150, 150), kWhite));
    EXPECT_TRUE(colorNear(probe(250, 150), kRed));
    // Inside the second clip but outside the first: red here would mean that the inner clip
    // replaced the outer one.
    EXPECT_TRUE(colorNear(probe(350, 150), kBlack));
    // An empty intersection has to hide the fill, not switch clipping off.
    EXPECT_TRUE(colorNear(probe(550, 550), kBlack));
    // Half the square's diagonal is 70.7, so its bounds run from 429.3 to 570.7 and from 729.3 to
    // 870.7. The offset (60, 60) fits them; the 76 probed next does not.
    EXPECT_TRUE(colorNear(probe(560, 860), kGreen));  // outside the square, inside its bounds
    EXPECT_TRUE(colorNear(probe(576, 800), kBlack));
}

TEST_F(SpriteDrawTest, MissingPictureGivesAnEmptySpriteLoggedOnce) {
    Sprite* first = Sprite::create("nowhere/missing.png");
    Sprite* second = Sprite::create("nowhere/missing.png");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->getTexture(), nullptr);
    EXPECT_EQ(first->getContentSize(), Size(0, 0));
    first->setPosition(200, 200);
    // Scaled up so that even one unit of content would cover 50 units around the probe.
    first->setScale(50.f);
    drawFrame(first);
    EXPECT_TRUE(colorNear(probe(200, 200), kBlack));
    EXPECT_EQ(warningsMentioning("nowhere/missing.png"), 1);
}

TEST_F(SpriteDrawTest, SavedPictureMatchesTheFrame) {
    Sprite* sprite = Sprite::create(redBlue());
    // At half scale with y flipped the centre lands on column 50, row 50, so a mirrored or
    // upside-down file fails the pixel checks.
    sprite->setPosition(100, 1180);
    drawFrame(sprite);
    const std::string path = (root_ / "frame.png").string();
    ASSERT_TRUE(target_->savePng(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->w, kOutputWidth);
    EXPECT_EQ(loaded->h, kOutputHeight);
    Texture* reread = Texture::createWithSurface(loaded);
    // Freed before pixelAt reads, so the texture has to hold pixels of its own.
    SDL_FreeSurface(loaded);
    EXPECT_TRUE(colorNear(reread->pixelAt(45, 50), kRed));
    EXPECT_TRUE(colorNear(reread->pixelAt(55, 50), kBlue));

    // A missing folder is reported as a failure, not created.
    EXPECT_FALSE(target_->savePng((root_ / "no/such/folder/frame.png").string()));
}

// Each renderer keeps its own copy of a texture; either side may go first.
TEST_F(SpriteDrawTest, TextureCopiesFollowTheirRenderers) {
    Texture* texture = TextureCache::getInstance().addImage(white());
    ASSERT_NE(texture, nullptr);
    // This reference carries the texture past removeAllTextures, so the release below decides when
    // it goes.
    texture->retain();
    std::unique_ptr<OffscreenBackend> other = OffscreenBackend::create(64, 64);
    ASSERT_TRUE(other);
    for (OffscreenBackend* r : {target_.get(), other.get()}) {
        r->beginFrame(kBlack);
        r->drawTexture(texture, Rect(0, 0, 40, 40), Rect(0, 0, 40, 40), AffineTransform::identity(), kWhite);
        r->endFrame();
    }
    EXPECT_EQ(texture->uploadedCopyCount(), 2u);
    EXPECT_TRUE(colorNear(other->pixelAt(10, 10), kWhite));

    // Here the renderer goes first and has to take its copy off the texture's count.
    other.reset();
    EXPECT_EQ(texture->uploadedCopyCount(), 1u);
    TextureCache::getInstance().removeAllTextures();
    // The texture goes first; target_ must forget its copy (ASan watches).
    texture->release();
    target_->beginFrame(kBlack);
    target_->endFrame();
}

} // namespace
} // namespace rendertest
