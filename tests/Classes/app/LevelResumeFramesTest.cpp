#include <gtest/gtest.h>

#include <string>

#include <rapidjson/document.h>

#include "app/VorodApi.h"
#include "support/TempFolder.h"

namespace {

// A window's frames are not alike: a level played with uneven frame lengths,
// keys and aim is resumed on the board a game never stopped reaches in the
// same frames.
class LevelResumeFramesTest : public ::testing::Test {
protected:
    static void create(const std::string& save) {
        const VorodConfig config{VOROD_SOURCE_DIR "/Resources", save.c_str(), 1, 1, 720, 1280, nullptr};
        ASSERT_EQ(vorod_create(&config), 0);
    }
    // Frame i of the play: its length, and a shot now and then along a
    // changing aim.
    static float frameLength(long long i) { return i % 3 == 0 ? 1.f / 47.f : (i % 3 == 1 ? 1.f / 61.f : 1.f / 73.f); }
    static void playFrame(long long i) {
        if (i > 200 && i % 90 == 0) {
            vorod_aim(static_cast<float>((i / 90) % 7) * 9.f - 27.f);
            vorod_key(VOROD_KEY_FIRE);
        }
        vorod_step(frameLength(i));
    }
    static rapidjson::Document dump() {
        rapidjson::Document doc;
        doc.Parse(vorod_dump_state());
        return doc;
    }
    static long long recordedFrames(const std::string& record) {
        rapidjson::Document doc;
        doc.Parse(TempFolder::read(record).c_str());
        if (!doc.IsObject() || !doc.HasMember("frames")) return -1;
        long long frames = 0;
        for (const auto& run : doc["frames"].GetArray()) frames += run[0].GetInt64();
        return frames;
    }

    TempFolder folder_{"resume-frames"};
};

TEST_F(LevelResumeFramesTest, UnevenFramesAndKeysReplayToTheSameBoard) {
    const std::string save = folder_.file("settings.json");
    create(save);
    ASSERT_EQ(vorod_open_level(30), 0);
    for (long long i = 0; i < 1000; ++i) playFrame(i);
    vorod_destroy(); // the record stays, as after a kill
    const long long frames = recordedFrames(save + ".level.json");
    ASSERT_GT(frames, 200);

    create(folder_.file("straight.json"));
    ASSERT_EQ(vorod_open_level(30), 0);
    for (long long i = 0; i < frames; ++i) playFrame(i);
    const rapidjson::Document straight = dump();
    vorod_destroy();

    create(save);
    bool offered = false;
    for (int i = 0; i < 120 && !offered; ++i) {
        vorod_step(1.f / 60.f);
        offered = vorod_tap("btn_resume_level", -1) == 0;
    }
    ASSERT_TRUE(offered);
    vorod_step(1.f / 60.f); // the tap
    vorod_step(1.f / 60.f); // the replay
    const rapidjson::Document resumed = dump();
    vorod_destroy();
    for (const char* part : {"board", "level"}) {
        SCOPED_TRACE(part);
        EXPECT_TRUE(resumed[part] == straight[part]);
    }
}

} // namespace
