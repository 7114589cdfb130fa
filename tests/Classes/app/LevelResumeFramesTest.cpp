#include <gtest/gtest.h>

#include <string>

#include <rapidjson/document.h>

#include "app/VorodApi.h"
#include "support/TempFolder.h"

namespace {

// A window's frames are not alike: a level played with uneven frame lengths,
// keys and aim is resumed on the board a game never stopped reaches in the
// same frames. So is one played with keys held over several frames and a
// pad's stick, which turn the aim inside the game's own steps.
class LevelResumeFramesTest : public ::testing::Test {
protected:
    using Play = void (*)(long long frame);
    // SDL's codes of Left, Right and Space.
    static constexpr int kLeft = 0x40000050;
    static constexpr int kRight = 0x4000004F;
    static constexpr int kSpace = 32;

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
    // Every 120 frames after 200 a turn (a key held a while, or the stick
    // leant) and then a shot (Space, or the pad's A).
    static void playFrameByKeysAndPad(long long i) {
        const long long phase = i % 120;
        const bool byPad = (i / 120) % 2 == 1;
        if (i > 200) {
            const int key = (i / 240) % 2 == 0 ? kLeft : kRight;
            if (phase == 0) byPad ? vorod_pad_axis(VOROD_PAD_LEFT_X, key == kLeft ? -0.7f : 0.55f) : vorod_key_down(key, 0);
            if (phase == 11 + (i / 120) % 5) byPad ? vorod_pad_axis(VOROD_PAD_LEFT_X, 0.f) : vorod_key_up(key);
            if (phase == 40 && byPad) {
                vorod_pad_button(VOROD_PAD_A, 1);
                vorod_pad_button(VOROD_PAD_A, 0);
            } else if (phase == 40) {
                vorod_key_down(kSpace, 0);
                vorod_key_up(kSpace);
            }
        }
        vorod_step(i % 2 == 0 ? 1.f / 53.f : 1.f / 67.f);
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

    // Plays `frames` frames of level 30, leaves the game as a kill would,
    // and compares the resumed board with that of a game never stopped.
    void expectTheResumedBoardIsTheStraightOne(Play play, long long framesPlayed) {
        const std::string save = folder_.file("settings.json");
        create(save);
        ASSERT_EQ(vorod_open_level(30), 0);
        for (long long i = 0; i < framesPlayed; ++i) play(i);
        vorod_destroy(); // the record stays, as after a kill
        const long long frames = recordedFrames(save + ".level.json");
        ASSERT_GT(frames, 200);

        create(folder_.file("straight.json"));
        ASSERT_EQ(vorod_open_level(30), 0);
        for (long long i = 0; i < frames; ++i) play(i);
        const rapidjson::Document straight = dump();
        vorod_destroy();
        ASSERT_TRUE(straight.IsObject() && straight["board"].IsObject()) << "the level runs";
        // The landing cell is written as numbers (-1 before any shot landed).
        ASSERT_NE(straight["board"]["landingCell"][0].GetDouble(), -1.0) << "the play fired";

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
};

TEST_F(LevelResumeFramesTest, UnevenFramesAndKeysReplayToTheSameBoard) {
    expectTheResumedBoardIsTheStraightOne(playFrame, 1000);
}

TEST_F(LevelResumeFramesTest, HeldKeysAndThePadsStickReplayToTheSameBoard) {
    expectTheResumedBoardIsTheStraightOne(playFrameByKeysAndPad, 1100);
}

} // namespace
