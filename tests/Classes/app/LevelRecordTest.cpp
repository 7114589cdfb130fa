/*
 * Checks that a level record comes back from its file with its floats unchanged to the bit, and
 * that damaged text is refused with a fitting reason. One sample record feeds both checks: the
 * first sends it through writeFile and readFile, the second also damages its JSON one piece at a
 * time and looks for a phrase in the error text. The last test covers a file that does not exist
 * and how the record's path follows from the settings path.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/LevelRecord.h"
#include "support/TempFolder.h"
#include "support/TextReplace.h"

namespace {

using Kind = LevelRecord::Event::Kind;

// The refusal cases search this record's JSON for exact pieces, such as level 30, score 8240 and
// the skills false, true, false, so a value changed here must be changed in those strings too.
LevelRecord sample() {
    LevelRecord record;
    record.gameVersion = "0.1.0";
    record.level = 30;
    record.levelFile = LevelRecord::fingerprintOf("{\"level\": 30}");
    record.random = "1 2 3 4 5";
    record.levelStart.giftBubbleNum = 3;
    record.levelStart.skills[1] = true;
    record.levelStart.freeFuhuo = true;
    record.videoReady = true;
    record.coinsReward = 40;
    record.store = {{"USER_GOLD", "string", "MTAw"}, {"SOUND_ON", "bool", "true"}, {"HAVE_RATE_LEVEL", "integer", "5"},
                    {"MUSIC_VOLUME_PERCENT", "float", "50"}};
    // Frame lengths of a window: no two alike, and none a round number.
    for (float dt : {1.f / 60.f, 1.f / 60.f, 0.0171234f, 1.f / 59.f, 1.f / 59.f, 1.f / 59.f}) record.addFrame(dt);
    LevelRecord::Event touch;
    touch.step = 1;
    touch.kind = Kind::Touch;
    touch.phase = 2;
    touch.id = 9;
    touch.x = 133.9f;
    touch.y = 651.3f / 3.f;
    LevelRecord::Event aim;
    aim.step = 2;
    aim.kind = Kind::Aim;
    aim.x = -30.123456f;
    LevelRecord::Event purchase;
    // Step 6 equals stepCount(), so an event after the last frame has run is still valid; step 99
    // is not.
    purchase.step = 6;
    purchase.kind = Kind::Purchase;
    purchase.product = "quillabet.coins1";
    LevelRecord::Event coins;
    coins.step = 6;
    coins.kind = Kind::Coins;
    coins.id = 40;
    LevelRecord::Event background;
    background.step = 6;
    background.kind = Kind::Background;
    LevelRecord::Event key;
    key.step = 6;
    key.kind = Kind::Key;
    key.id = 2;
    record.events = {touch, aim, purchase, coins, background, key};
    record.hostAnswers = {{"com/trovalink/OpMain", "callIsVideoReady", "()Z", true, 1}};
    record.shotsLeft = 12;
    record.score = 8240;
    return record;
}

// Stricter than ==, as 0.0 and -0.0 count as different.
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(LevelRecordTest, ReadsBackBitForBit) {
    const LevelRecord record = sample();
    // The sample adds 1/60 twice, 0.0171234 once and 1/59 three times: three runs, six steps.
    ASSERT_EQ(record.frames.size(), 3u) << "runs of equal frames are kept as one";
    EXPECT_EQ(record.stepCount(), 6);
    TempFolder folder{"level-record"};
    const std::string path = folder.file("settings.json.level.json");
    std::string why;
    ASSERT_TRUE(record.writeFile(path, why)) << why;
    LevelRecord back;
    ASSERT_TRUE(LevelRecord::readFile(path, back, why)) << why;
    // Equal text covers the fields not compared below, but a float rounded by toJson would look
    // the same on both sides, so the floats are compared again in memory.
    EXPECT_EQ(back.toJson(), record.toJson());
    ASSERT_EQ(back.frames.size(), record.frames.size());
    for (size_t i = 0; i < back.frames.size(); ++i) EXPECT_TRUE(sameBits(back.frames[i].dt, record.frames[i].dt)) << i;
    ASSERT_EQ(back.events.size(), record.events.size());
    for (size_t i = 0; i < back.events.size(); ++i) {
        EXPECT_TRUE(sameBits(back.events[i].x, record.events[i].x)) << i;
        EXPECT_TRUE(sameBits(back.events[i].y, record.events[i].y)) << i;
        EXPECT_EQ(back.events[i].kind, record.events[i].kind) << i;
    }
    EXPECT_EQ(back.events[2].product, "quillabet.coins1");
    EXPECT_TRUE(back.levelStart.skills[1]);
    EXPECT_EQ(back.levelStart.giftBubbleNum, 3);
    // Fails if the folder has no path or if writing left a temporary file beside the record.
    EXPECT_FALSE(folder.path().empty() || std::filesystem::exists(path + ".tmp"));
}

TEST(LevelRecordTest, RefusesWhatIsNoCompleteRecord) {
    const std::string good = sample().toJson();
    const auto with = [&](const std::string& from, const std::string& to) { return replacedOnce(good, from, to); };
    struct Case {
        std::string text;
        const char* reason;
    };
    // The first run holds two frames, so the edits of "[[2," make runs of zero and of minus two.
    // The aim moved from step 2 to step 0 falls before the touch at step 1.
    const std::vector<Case> cases = {
        {"", "not valid JSON"},
        {std::string(100000, '['), "not valid JSON"},
        {"[]", "not a level record"},
        {with("vorod-level-record", "vorod-settings"), "not a level record"},
        {with("\"version\":1", "\"version\":7"), "record format 7"},
        {with("\"level\":30", "\"level\":0"), "no level"},
        {with("\"level\":30", "\"level\":\"30\""), "\"level\""},
        {with("\"skills\":[false,true,false]", "\"skills\":[false,true]"), "three flags"},
        {with("[[2,", "[[0,"), "a run of frames"},
        {with("[[2,", "[[-2,"), "a run of frames"},
        {with("\"step\":1,", "\"step\":99,"), "after the last frame"},
        {with("\"step\":2,", "\"step\":0,"), "out of order"},
        {with("\"type\":\"aim\"", "\"type\":\"wave\""), "unknown type"},
        {with("\"degrees\":", "\"degree\":"), "\"degrees\""},
        {with("\"()Z\",true,1]", "\"()Z\",true]"), "a host answer"},
        {with("\"score\":8240", "\"score\":8240.5"), "\"score\""},
    };
    for (const Case& c : cases) {
        // One case is 100000 characters long, so the trace is cut.
        SCOPED_TRACE(c.text.substr(0, 200));
        LevelRecord out;
        std::string why;
        EXPECT_FALSE(LevelRecord::fromJson(c.text, out, why));
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
    // The unedited text must pass, or the refusals above would prove nothing about the edits.
    LevelRecord out;
    std::string why;
    EXPECT_TRUE(LevelRecord::fromJson(good, out, why)) << why;
}

TEST(LevelRecordTest, AMissingFileIsNoFault) {
    LevelRecord out;
    // Starts filled, so the test sees that readFile empties it: false with an empty reason means
    // no file, not a bad one.
    std::string why = "stale";
    EXPECT_FALSE(LevelRecord::readFile("/nonexistent/settings.json.level.json", out, why));
    EXPECT_TRUE(why.empty());
    EXPECT_EQ(LevelRecord::pathFor(""), "");
    EXPECT_EQ(LevelRecord::pathFor("a/settings.json"), "a/settings.json.level.json");
}

} // namespace
