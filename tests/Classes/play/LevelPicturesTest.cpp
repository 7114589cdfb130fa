#include "Classes/play/LevelSceneFixture.h"
#include "engine/render/TextureCache.h"

// Pictures a level shows in the middle of play are read while it opens, not
// in the frame of the shot that first shows them.
namespace {

class LevelPicturesTest : public LevelSceneFixture {};

TEST_F(LevelPicturesTest, TheFirstComboBannerAndEffectsReadNoPictureWhenShown) {
    DizurevevScene* scene = openLevel(1);
    ASSERT_NE(scene, nullptr);
    DizurevevLayer* hud = scene->getGameLayer();
    ASSERT_TRUE(runUntilReady(hud, 30.f));
    const size_t loaded = engine::TextureCache::getInstance().getTextureCount();
    // A combo of 2 shows the first banner; one of 3 adds the burst and the first lasting effect.
    hud->gameComb(2);
    runFrames(20);
    hud->gameComb(3);
    runFrames(20);
    EXPECT_EQ(engine::TextureCache::getInstance().getTextureCount(), loaded);
}

} // namespace
