/*
 * Runs the shared texture cache against picture files written for each test: one entry per file,
 * loading singly and in batches, eviction, remembered failures and a size limit read from the
 * header. The cache is a process-wide singleton, so entries and failures last until they are
 * removed, and the order of calls within a test matters. Expected failures are checked twice over,
 * by the null result and by counting the warnings that mention a name. Two helpers build bare PNG
 * and JPEG headers, so huge sizes can be tested without huge files.
 */
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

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

    // The sprite's hold on its texture is what makes the picture count as used. The extra retain
    // keeps the sprite itself alive until the release below.
    Sprite* holder = Sprite::create(kept);
    holder->retain();
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureCount(), 1u);
    EXPECT_EQ(cache.textureForKey(kept), texture);
    EXPECT_EQ(cache.textureForKey(dropped), nullptr);

    // Releasing drops just the test's own reference. The pool must be emptied before the cache is
    // asked again, or the sprite could still be holding the texture.
    holder->release();
    AutoreleasePool::getInstance().clear();
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, UnreadablePictureGivesNullAndOneLogLine) {
    // The stream is a temporary, so the file is flushed and closed by the end of this statement,
    // before the cache reads it.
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

// A read-ahead gives what picture by picture loading gives: each picture once,
// with its own pixels, failures logged once and remembered.
TEST_F(TextureCacheTest, ABatchLoadsEachPictureAsAddImageWould) {
    TextureCache& cache = TextureCache::getInstance();
    const Color4B colours[] = {kRed, kBlue, kGreen, kWhite, kBlack};
    std::vector<std::string> batch;
    // Colours repeat every five pictures but widths do not, so a mix-up shows: pictures 2 and 7
    // are both green, yet 6 and 11 pixels wide.
    for (int i = 0; i < 12; ++i) {
        const Color4B colour = colours[i % 5];
        batch.push_back(writePicture("batch" + std::to_string(i) + ".png", 4 + i, 3, {{0, 0, 4 + i, 3, colour}}));
    }
    // Loaded ahead of the batch, which must keep this same object rather than replace it.
    Texture* early = cache.addImage(batch[3]);
    ASSERT_NE(early, nullptr);
    std::ofstream(root_ / "broken.png") << "this is not a picture";
    batch.push_back("broken.png");
    batch.push_back("missing.png");
    // A repeated entry: the 15 names hold 12 good pictures, two failures and this duplicate, hence
    // 12 textures.
    batch.push_back(batch[5]);

    cache.addImages(batch);
    EXPECT_EQ(cache.getTextureCount(), 12u);
    EXPECT_EQ(cache.textureForKey(batch[3]), early);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(batch[i]);
        Texture* texture = cache.textureForKey(batch[i]);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->getPixelsWide(), 4 + i);
        EXPECT_TRUE(colorNear(texture->pixelAt(2, 1), colours[i % 5]));
        EXPECT_EQ(cache.addImage(batch[i]), texture);
    }
    EXPECT_EQ(cache.addImage("broken.png"), nullptr);
    EXPECT_EQ(warningsMentioning("broken.png"), 1);
    EXPECT_EQ(warningsMentioning("missing.png"), 1);
}

// A PNG signature and an IHDR chunk stating the size, with nothing after.
std::string pngHeader(uint32_t width, uint32_t height) {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    // The explicit length keeps the zero bytes, at which a plain C string would end. The chunk
    // length 13 is two 4-byte sides plus the 5 bytes added after them.
    bytes += std::string("\0\0\0\x0d", 4) + "IHDR";
    for (uint32_t side : {width, height}) {
        // High byte first: 8193 is 0x2001 and becomes 00 00 20 01.
        for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((side >> shift) & 0xFF);
    }
    bytes += std::string("\x08\x06\0\0\0", 5);
    bytes += std::string(4, '\0'); // checksum, not looked at
    return bytes;
}

// A JPEG start, a comment segment and a baseline frame header stating the size.
std::string jpegHeader(uint16_t width, uint16_t height) {
    std::string bytes = "\xff\xd8";
    // The length 5 counts its own two bytes and the three of text. A reader has to step over this
    // segment to reach the frame header.
    bytes += std::string("\xff\xfe\0\x05hi!", 7);
    bytes += std::string("\xff\xc0\0\x11\x08", 5);
    // JPEG states the height before the width, each high byte first, so 40000 goes out as 9C 40.
    for (uint16_t side : {height, width}) {
        bytes += static_cast<char>(side >> 8);
        bytes += static_cast<char>(side & 0xFF);
    }
    bytes += std::string("\x03\x01\x22\0\x02\x11\x01\x03\x11\x01", 10);
    return bytes;
}

TEST_F(TextureCacheTest, PicturesLargerThan8192OnASideAreRefusedFromTheirHeader) {
    const struct {
        const char* name;
        std::string bytes;
        const char* size;
    } cases[] = {
        {"wide.png", pngHeader(65536, 65536), "65536 x 65536"},
        {"tall.png", pngHeader(1, 8193), "1 x 8193"},
        {"huge.jpg", jpegHeader(65535, 40000), "65535 x 40000"},
    };
    TextureCache& cache = TextureCache::getInstance();
    for (const auto& c : cases) {
        std::ofstream(root_ / c.name, std::ios::binary) << c.bytes;
        EXPECT_EQ(cache.addImage(c.name), nullptr) << c.name;
        ASSERT_EQ(warningsMentioning(c.name), 1) << c.name;
        EXPECT_EQ(warningsMentioning(c.size), 1) << c.name;
        EXPECT_EQ(warningsMentioning("8192"), 1) << c.name;
        // Each case mentions 8192, so warnings left over would make the next count 2.
        warnings_.clear();
    }
    // At the limit the picture loads.
    const std::string edge = writePicture("edge.png", 8192, 1, {{0, 0, 8192, 1, kRed}});
    EXPECT_NE(cache.addImage(edge), nullptr);
}

TEST_F(TextureCacheTest, APictureThatFailedIsNotReadAgainUntilTheCacheIsEmptied) {
    std::ofstream(root_ / "broken.png") << "this is not a picture";
    TextureCache& cache = TextureCache::getInstance();
    EXPECT_EQ(cache.addImage("broken.png"), nullptr);
    EXPECT_EQ(warningsMentioning("broken.png"), 1);
    Log::resetOnceMemory(); // a second read would log again
    // The file is now a good picture, so a null result can come only from the remembered failure.
    writePicture("broken.png", 2, 2, {{0, 0, 2, 2, kRed}});
    EXPECT_EQ(cache.addImage("broken.png"), nullptr);
    EXPECT_EQ(warningsMentioning("broken.png"), 1);

    // Emptying the cache forgets failures as well as textures, so the rewritten file is read at
    // last.
    cache.removeAllTextures();
    EXPECT_NE(cache.addImage("broken.png"), nullptr);
}

TEST_F(TextureCacheTest, TheShippedJpegLoadsAtItsHeaderSize) {
    // Relative names now resolve in the source tree's resources. The macro must expand to a string
    // literal to join with the folder name.
    ASSERT_TRUE(FileUtils::getInstance().setResourceRoot(VOROD_SOURCE_DIR "/Resources"));
    Texture* background = TextureCache::getInstance().addImage("other/bg_game.jpg");
    ASSERT_NE(background, nullptr);
    EXPECT_GT(background->getPixelsWide(), 0);
    EXPECT_TRUE(warnings_.empty());
    TextureCache::getInstance().removeAllTextures();
}

} // namespace
} // namespace rendertest
