#include <fstream>

#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "RenderFixture.h"

namespace rendertest {
namespace {

using TextureCacheTest = RenderFixture;

TEST_F(TextureCacheTest, SharesOnePicturePerFileAndDropsOnlyUnusedOnes) {
    TextureCache& cache = TextureCache::getInstance();
    const std::string kept = writePicture("kept.png", 8, 4, {{0, 0, 8, 4, kRed}});
    const std::string dropped = writePicture("dropped.png", 8, 4, {{0, 0, 8, 4, kBlue}});

    Texture* texture = cache.addImage(kept);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 8);
    EXPECT_EQ(texture->getPixelsHigh(), 4);
    EXPECT_TRUE(colorNear(texture->pixelAt(3, 2), kRed));
    EXPECT_EQ(cache.addImage(kept), texture);
    ASSERT_NE(cache.addImage(dropped), nullptr);
    EXPECT_EQ(cache.getTextureCount(), 2u);

    Sprite* holder = Sprite::create(kept);
    holder->retain();
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureCount(), 1u);
    EXPECT_EQ(cache.textureForKey(kept), texture);
    EXPECT_EQ(cache.textureForKey(dropped), nullptr);

    holder->release();
    AutoreleasePool::getInstance().clear();
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, UnreadablePictureGivesNullAndOneLogLine) {
    std::ofstream(root_ / "broken.png") << "this is not a picture";
    TextureCache& cache = TextureCache::getInstance();
    EXPECT_EQ(cache.addImage("broken.png"), nullptr);
    EXPECT_EQ(cache.addImage("broken.png"), nullptr);
    EXPECT_EQ(warningsMentioning("broken.png"), 1);
    EXPECT_EQ(cache.getTextureCount(), 0u);

    Sprite* sprite = Sprite::create("broken.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(0, 0));
}

} // namespace
} // namespace rendertest
