// A player action reaches the settings store all at once: the game is killed
// (SIGKILL) at every write of the store that a flow makes, the store is
// loaded as the next start loads it, and the keys the flow changes hold
// either what they held before or what the whole flow leaves, never a mix.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"
#include "support/HostRun.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// A stored value set before the flow runs; type is "string" (the encoded
// integers: Base64 of the decimal text), "integer" or "bool".
struct Edit {
    std::string key, type, value;
};

struct Flow {
    std::string name;
    bool firstStart = false;           // from no store at all; otherwise from a started game with the edits
    std::vector<Edit> edits;
    std::vector<std::string> arguments;  // after --headless --save
    std::string script;                // JSON, empty for none
    std::vector<std::string> changed;  // the keys the flow writes
    std::vector<std::string> steady;   // keys no kill may change from what the seed holds
};

void PrintTo(const Flow& flow, std::ostream* os) { *os << flow.name; }

using State = std::map<std::string, std::string>;

class StoreKill : public ::testing::TestWithParam<Flow> {
protected:
    void SetUp() override {
        engine::Log::setSink([this](engine::LogLevel level, const std::string& text) {
            if (level >= engine::LogLevel::Warning) loadWarnings_.push_back(text);
        });
    }
    void TearDown() override {
        engine::SettingsStore::getInstance().clearForTests();
        engine::Log::setSink(nullptr);
    }

    // Every entry of the store at path as the game's next start loads it:
    // "type value" by key.
    State load(const std::string& path) {
        engine::SettingsStore& store = engine::SettingsStore::getInstance();
        store.setFilePath(path);
        State state;
        for (const auto& entry : store.allEntries()) state[entry.key] = entry.type + " " + entry.value;
        store.setFilePath("");
        return state;
    }

    static std::string pick(const State& state, const std::vector<std::string>& keys) {
        std::string text;
        for (const std::string& key : keys) {
            const auto found = state.find(key);
            text += key + "=" + (found == state.end() ? "(none)" : found->second) + "; ";
        }
        return text;
    }

    // Runs the flow on a copy of the seed in a folder of its own; killAt 0 runs it whole.
    ChildProcess::Outcome runFlow(const Flow& flow, const std::string& folder, long killAt) {
        fs::create_directories(folder);
        const std::string store = folder + "/settings.json";
        if (fs::exists(seed_)) fs::copy_file(seed_, store);
        std::vector<std::string> options{"--save", store};
        options.insert(options.end(), flow.arguments.begin(), flow.arguments.end());
        if (!flow.script.empty()) options.insert(options.end(), {"--script", folder_.write("script.json", flow.script)});
        ChildProcess::EnvChanges faults = HostRun::preloading(VOROD_STORE_FAULTS);
        faults.push_back({"VOROD_FAULT_STORE", store});
        faults.push_back({"VOROD_FAULT_COUNT_FILE", folder + "/count"});
        faults.push_back({"VOROD_FAULT_KILL_AT", std::to_string(killAt)});
        return host_.headless(options, faults).outcome;
    }

    TempFolder folder_{"store-kill"};
    std::string seed_ = folder_.file("seed.json");
    HostRun host_{folder_};
    std::vector<std::string> loadWarnings_;
};

TEST_P(StoreKill, EveryKillLeavesTheFlowAllDoneOrNotBegun) {
    const Flow flow = GetParam();
    if (!flow.firstStart) {
        // A started game, then the flow's own starting values.
        ASSERT_EQ(host_.headless({"--save", seed_, "--frames", "5"}).outcome.exitStatus, 0);
        engine::SettingsStore& store = engine::SettingsStore::getInstance();
        store.setFilePath(seed_);
        for (const Edit& edit : flow.edits) {
            if (edit.type == "string") store.setStringForKey(edit.key, edit.value);
            if (edit.type == "integer") store.setIntegerForKey(edit.key, std::stoi(edit.value));
            if (edit.type == "bool") store.setBoolForKey(edit.key, edit.value == "true");
        }
        ASSERT_TRUE(store.flush());
        store.setFilePath("");
    }
    const State seedState = flow.firstStart ? State{} : load(seed_);
    const std::string before = pick(seedState, flow.changed);

    const std::string whole = folder_.file("whole");
    const ChildProcess::Outcome reference = runFlow(flow, whole, 0);
    ASSERT_EQ(reference.exitStatus, 0) << reference.err;
    const std::string counts = TempFolder::read(whole + "/count");
    long calls = 0, replaces = 0;
    ASSERT_EQ(std::sscanf(counts.c_str(), "calls %ld\nreplaces %ld", &calls, &replaces), 2) << counts;
    const std::string after = pick(load(whole + "/settings.json"), flow.changed);
    ASSERT_NE(before, after) << "the flow changed nothing";
    if (flow.firstStart) {
        EXPECT_EQ(replaces, 1) << "a first start writes the store once";
    }
    ASSERT_GT(calls, 0);
    RecordProperty("storeWriteCalls", static_cast<int>(calls));
    RecordProperty("storeReplaces", static_cast<int>(replaces));

    for (long killAt = 1; killAt <= calls; ++killAt) {
        SCOPED_TRACE("killed at store write " + std::to_string(killAt) + " of " + std::to_string(calls));
        const std::string folder = folder_.file("kill" + std::to_string(killAt));
        const ChildProcess::Outcome killed = runFlow(flow, folder, killAt);
        ASSERT_EQ(killed.exitStatus, -1) << "not killed: " << killed.err;
        loadWarnings_.clear();
        const State state = load(folder + "/settings.json");
        const std::string now = pick(state, flow.changed);
        EXPECT_TRUE(now == before || now == after) << "half done: " << now << "\nbefore: " << before
                                                   << "\nafter: " << after;
        EXPECT_EQ(pick(state, flow.steady), pick(flow.firstStart ? state : seedState, flow.steady));
        EXPECT_TRUE(loadWarnings_.empty()) << loadWarnings_.front();
        fs::remove_all(folder);
    }
}

// A recorded script with one more event at its end.
std::string scriptWith(const char* file, const std::string& event) {
    std::string script = TempFolder::read(file);
    const size_t end = script.rfind(']');
    return end == std::string::npos ? script : script.substr(0, end) + ", " + event + "]";
}

const char* const kWinScript = VOROD_SOURCE_DIR "/tests/desktop/scripts/level1_win.json";
const char* const kLoseScript = VOROD_SOURCE_DIR "/tests/desktop/scripts/level1_lose.json";

// Encoded integers are Base64 of the decimal text ("MA==" 0, "MTA=" 10).
std::vector<Flow> flows() {
    std::vector<Flow> all;
    all.push_back({"FirstStart", true, {}, {"--frames", "5"}, "",
                   {"TheGameIsInited", "FIRST_TIME_VALUE", "USER_GOLD", "UNLOCK_LEVEL", "DESIGN_LEVEL_NUM",
                    "SKILL_NUM_0", "SKILL_NUM_5", "LEVEL_STAR_0", "LEVEL_STAR_60", "SOUND_ON", "MUSIC_ON",
                    "MUSIC_VOLUME_PERCENT"},
                   {}});
    // Skill 3 (the first in-level skill) used up: its button opens the item
    // shop, whose first option sells 1 use for 90 coins.
    all.push_back({"Purchase", false, {{"SKILL_NUM_3", "string", "MA=="}}, {"--level", "2", "--frames", "450"},
                   R"([{"frame": 200, "type": "tap", "widget": "guid_skip_pic"},
                       {"frame": 300, "type": "tap", "widget": "main_skill1_pic"},
                       {"frame": 400, "type": "tap", "widget": "btn_buy_1"}])",
                   {"SKILL_NUM_3", "USER_GOLD"},
                   {}});
    // Score, best score, stars and the next level. The result dialog turns the
    // music off while it shows; that is not the player's setting to store.
    all.push_back({"Win", false, {}, {"--level", "1", "--seed", "5", "--frames", "1400"}, TempFolder::read(kWinScript),
                   {"LEVEL_STAR_1", "LEVEL_SCORE_1", "LEVEL_HIGH_SCORE_1", "UNLOCK_LEVEL"},
                   {"SOUND_ON"}});
    // Out of shots: the revive dialog, and three shots bought for 10 coins.
    all.push_back({"Revive", false, {}, {"--level", "1", "--seed", "6", "--frames", "5460"},
                   scriptWith(kLoseScript, R"({"frame": 5400, "type": "tap", "widget": "reborn_btn_buy"})"),
                   {"USER_GOLD", "GAME_RESURRECTION"},
                   {}});
    all.push_back({"Reward", false, {}, {"--screen", "map", "--frames", "120"},
                   R"([{"frame": 60, "type": "coins_reward", "coins": 50}])", {"USER_GOLD"}, {}});
    // With "HAVE_RATE_LEVEL" 0 the rating prompt comes instead of the result
    // dialog; "rate" doubles it and marks the game rated.
    all.push_back({"RatingAnswer", false, {{"HAVE_RATE_LEVEL", "integer", "0"}},
                   {"--level", "1", "--seed", "5", "--frames", "1500"},
                   scriptWith(kWinScript, R"({"frame": 1400, "type": "tap", "widget": "btn_rate"})"),
                   {"HAVE_RATE", "HAVE_RATE_LEVEL"},
                   {}});
    // Music switched on from the main menu lifts a stored volume of 10 to 50.
    all.push_back({"Switch", false, {{"SOUND_ON", "bool", "false"}, {"SOUND_VALUE", "string", "MTA="}},
                   {"--screen", "menu", "--frames", "150"},
                   R"([{"frame": 100, "type": "tap", "widget": "CheckBox_music"}])", {"SOUND_ON", "SOUND_VALUE"},
                   {}});
    return all;
}

INSTANTIATE_TEST_SUITE_P(Flows, StoreKill, ::testing::ValuesIn(flows()),
                         [](const ::testing::TestParamInfo<Flow>& info) { return info.param.name; });

} // namespace
