/*
 * Checks, without starting the game, that a background covers screens of several shapes
 * undistorted and that the loading picture has its title above its caption. The set-up points the
 * file system at the shipped resources, and screen() has to choose the size before a backdrop is
 * created, because the result is measured against that visible size. Director, texture cache and
 * resource root are shared, so the tear-down clears or restores them.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "screens/LoadingBackdrop.h"

namespace {

class LoadingBackdropTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot_ = engine::FileUtils::getInstance().getResourceRoot();
        ASSERT_TRUE(engine::FileUtils::getInstance().setResourceRoot(VOROD_SOURCE_DIR "/Resources"));
    }
    void TearDown() override {
        // The pool goes first: sprites waiting there still hold their textures, and
        // removeUnusedTextures drops just those that nobody holds.
        engine::AutoreleasePool::getInstance().clear();
        engine::TextureCache::getInstance().removeUnusedTextures();
        engine::Director::getInstance().reset();
        if (!previousRoot_.empty()) engine::FileUtils::getInstance().setResourceRoot(previousRoot_);
    }

    // 720 x 1280 has a ratio of 1.78 and 1080 x 2400 one of 2.22, so both get the fixed width; 768
    // x 1024 and 1536 x 2048 have 1.33 and get the fixed height.
    static void screen(float width, float height) {
        engine::Director& director = engine::Director::getInstance();
        director.reset();
        director.setFrameSize(engine::Size(width, height));
        // As the launch chooses: a screen of ratio 1.6 or less is wide.
        director.setDesignResolutionSize(720.f, 1280.f, height / width > 1.6f ? engine::ResolutionPolicy::FixedWidth
                                                                               : engine::ResolutionPolicy::FixedHeight);
    }

    // Searches the node and everything below it, depth first, for a texture whose path ends in the
    // given name; the start of the path does not matter. The length is compared first because the
    // subtraction would wrap for a path shorter than the name. The node must not be null.
    static bool shows(const engine::Node* node, const std::string& picture) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        if (sprite && sprite->getTexture()) {
            const std::string& path = sprite->getTexture()->getPath();
            if (path.size() >= picture.size() && path.compare(path.size() - picture.size(), picture.size(), picture) == 0)
                return true;
        }
        for (const engine::Node* child : node->getChildren())
            if (shows(child, picture)) return true;
        return false;
    }

    std::string previousRoot_;
};

TEST_F(LoadingBackdropTest, ABackgroundCoversTheScreenWithItsBubblesKeptRound) {
    const struct {
        float width, height;
    } screens[] = {{720, 1280}, {768, 1024}, {1080, 2400}, {1536, 2048}};
    for (const auto& s : screens) {
        screen(s.width, s.height);
        const engine::Size visible = engine::Director::getInstance().getVisibleSize();
        engine::Sprite* background = LoadingBackdrop::createFilling("other/bg_main.jpg");
        ASSERT_NE(background, nullptr);
        EXPECT_FLOAT_EQ(background->getScaleX(), background->getScaleY()) << s.width << "x" << s.height;
        const engine::Size size = background->getContentSize();
        ASSERT_GT(size.width, 0.f);
        // The slack of 0.01 allows for rounding where the scaled side should match the screen
        // exactly.
        EXPECT_GE(size.width * background->getScaleX() + 0.01f, visible.width) << s.width << "x" << s.height;
        EXPECT_GE(size.height * background->getScaleY() + 0.01f, visible.height) << s.width << "x" << s.height;
        EXPECT_FLOAT_EQ(background->getPositionX(), visible.width / 2.f);
    }
}

TEST_F(LoadingBackdropTest, TheLoadingPictureShowsTheGamesNameAboveTheCaption) {
    for (const float height : {1280.f, 1024.f}) {
        screen(height == 1280.f ? 720.f : 768.f, height);
        engine::Sprite* backdrop = LoadingBackdrop::create();
        ASSERT_NE(backdrop, nullptr);
        EXPECT_TRUE(shows(backdrop, "other/loading_title.png"));
        EXPECT_TRUE(shows(backdrop, "other/loading.png"));
        const engine::Node* title = nullptr;
        const engine::Node* caption = nullptr;
        // Direct children are matched by what they or their descendants show, so the two positions
        // compared below share one parent.
        for (const engine::Node* child : backdrop->getChildren()) {
            if (shows(child, "other/loading_title.png")) title = child;
            if (shows(child, "other/loading.png")) caption = child;
        }
        ASSERT_TRUE(title && caption);
        // The name, round as drawn, stands above the caption.
        EXPECT_FLOAT_EQ(title->getScaleX(), title->getScaleY());
        EXPECT_GT(title->getPositionY(), caption->getPositionY() + 200.f);
    }
}

} // namespace
