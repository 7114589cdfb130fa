// The demo through the library's C entry, as a host drives it: pictures probed
// at known points, a tap and the back key seen in the state dump.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <string>

#include <rapidjson/document.h>

#include "app/VorodApi.h"
#include "support/TempFolder.h"

namespace {

struct Rgb {
    int r, g, b;
};

// Converts to RGBA32 first, so that the bytes lie in the order red, green, blue, alpha whatever
// format the picture had. Rows are found by pitch, which may exceed width times 4. The point must
// lie inside the picture; the caller keeps ownership of the surface.
Rgb pixel(SDL_Surface* surface, int x, int y) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
    Rgb out{p[0], p[1], p[2]};
    SDL_FreeSurface(rgba);
    return out;
}

struct DemoSceneTest : ::testing::Test {
    TempFolder folder{"demo"};
    void SetUp() override {
        const std::string resources = std::string(VOROD_SOURCE_DIR) + "/Resources";
        const std::string save = folder.file("settings.json");
        // The config holds bare pointers into the two strings above, so they must live until
        // vorod_create has returned.
        VorodConfig config{resources.c_str(), save.c_str(), 7u, 1, 720, 1280};
        ASSERT_EQ(vorod_create(&config), 0);
        ASSERT_EQ(vorod_attach_offscreen(), 0);
    }
    void TearDown() override { vorod_destroy(); }
    // Steps have a fixed length, so a run does not depend on the machine's speed.
    static void steps(int n) {
        for (int i = 0; i < n; ++i) vorod_step(1.f / 60.f);
    }
    // Parse copies the text's strings into the document, so the result stays valid after later
    // steps.
    rapidjson::Document dump() {
        rapidjson::Document doc;
        doc.Parse(vorod_dump_state());
        return doc;
    }
    static bool posted(const rapidjson::Document& doc, const char* name) {
        for (const auto& m : doc["messages"].GetArray())
            if (std::string(m["name"].GetString()) == name) return true;
        return false;
    }
};

} // namespace

TEST_F(DemoSceneTest, ScreenshotShowsBackgroundTitleAndBubbles) {
    steps(1);
    const std::string png = folder.file("demo.png");
    ASSERT_EQ(vorod_screenshot(png.c_str()), 0);
    SDL_Surface* picture = IMG_Load(png.c_str());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 720);
    EXPECT_EQ(picture->h, 1280);

    const Rgb corner = pixel(picture, 5, 5);
    EXPECT_EQ(corner.r, 24);
    EXPECT_EQ(corner.g, 36);
    EXPECT_EQ(corner.b, 72);
    // The red bubble starts on the right of the wheel, at the screen's middle height.
    const Rgb red = pixel(picture, 580, 640);
    EXPECT_GT(red.r, 150);
    EXPECT_LT(red.g, 110);
    // Somewhere in the title's letters there is white.
    bool white = false;
    for (int x = 220; x < 500 && !white; ++x) {
        // Each probe converts the whole picture, so the loop stops at the first white point.
        const Rgb p = pixel(picture, x, 165);
        white = p.r > 230 && p.g > 230 && p.b > 230;
    }
    EXPECT_TRUE(white);
    SDL_FreeSurface(picture);
}

TEST_F(DemoSceneTest, TapIsStoredAndPostedAndBackKeyPosts) {
    steps(2);
    // Press and release each get a step of their own, at the same point; the back key shares the
    // second step.
    vorod_touch(VOROD_TOUCH_BEGAN, 0, 100.f, 300.f);
    steps(1);
    vorod_touch(VOROD_TOUCH_ENDED, 0, 100.f, 300.f);
    vorod_key(VOROD_KEY_BACK);
    steps(1);
    rapidjson::Document doc = dump();
    ASSERT_TRUE(doc.IsObject());
    EXPECT_TRUE(posted(doc, "demo_touch_msg"));
    EXPECT_TRUE(posted(doc, "demo_back_msg"));
    ASSERT_TRUE(doc["settings"].HasMember("DEMO_TAPS"));
    // The count is stored as text, and the back key does not add to it.
    EXPECT_STREQ(doc["settings"]["DEMO_TAPS"]["value"].GetString(), "1");
    bool effect = false;
    for (const auto& s : doc["sounds"].GetArray())
        effect = effect || std::string(s["path"].GetString()) == "sounds/demo_pop.wav";
    EXPECT_TRUE(effect);
}
