/*
 * Puts good and broken input through the host boundary and checks what reaches the game: signature
 * strings through the parser, C callbacks registered by the C entry and then called by the OpJni
 * wrappers, the settings JSON, and the analytics record file. The signature tests stand alone; the
 * others use HostEntryTest for its temporary folder and captured log. The analytics tests depend
 * on an order: the record file is set first, events are made next, and the lines go out only when
 * mainloop runs.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "Classes/save/GameStateFixture.h"
#include "app/VorodApi.h"
#include "host/HostSettings.h"
#include "host/JniSignature.h"

namespace {

using Type = JniSignature::Type;

TEST(JniSignatureTest, ReadsTheSignaturesHostCallsUse) {
    struct Case {
        const char* text;
        std::vector<Type> parameters;
        Type result;
    };
    const Case cases[] = {
        {"()V", {}, Type::Void},
        {"()Z", {}, Type::Boolean},
        {"(F)V", {Type::Float}, Type::Void},
        {"(II)V", {Type::Int, Type::Int}, Type::Void},
        {"(FFFF)V", {Type::Float, Type::Float, Type::Float, Type::Float}, Type::Void},
        {"(Ljava/lang/String;Ljava/lang/String;I)I", {Type::String, Type::String, Type::Int}, Type::Int},
        {"(Z)Z", {Type::Boolean}, Type::Boolean},
    };
    for (const Case& c : cases) {
        JniSignature signature;
        ASSERT_TRUE(JniSignature::parse(c.text, signature)) << c.text;
        EXPECT_EQ(signature.parameters(), c.parameters) << c.text;
        EXPECT_EQ(signature.result(), c.result) << c.text;
    }
    // Each string breaks a rule of the parser. "()" has no result, "(V)V" takes void as a
    // parameter, and "()Ljava/lang/String;" returns a string, which is accepted only as a
    // parameter. "(J)V" is valid JNI, but long is not supported here. "(I)V " has a trailing
    // space, so the whole text must be used up.
    for (const char* bad : {"", "V", "()", "(", "(I", "()VV", "(V)V", "()Ljava/lang/String;", "(Ljava/lang/Object;)V",
                            "(Ljava/lang/String)V", "(J)V", "(I)V ", "[I"}) {
        JniSignature signature;
        EXPECT_FALSE(JniSignature::parse(bad, signature)) << bad;
    }
}

TEST(JniSignatureTest, GarbageSignaturesAreRefusedWithoutAnOverrun) {
    // The fixed seed repeats the same 3000 strings on each run, so a failure can be reproduced.
    std::mt19937 random(11);
    const std::string pieces[] = {"(", ")", "I", "F", "Z", "V", "L", "java/lang/String", ";", "Ljava/lang/String;", "x"};
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        // Joins 0 to 7 pieces, so the empty text occurs too.
        for (unsigned i = random() % 8; i > 0; --i) text += pieces[random() % std::size(pieces)];
        JniSignature signature;
        if (JniSignature::parse(text, signature)) {
            EXPECT_EQ(text.front(), '(') << text;
            // A parsed text spends three pieces on the brackets and the result, which leaves at
            // most four parameters. The nine arguments offered here can therefore never fit, and
            // accepts must notice that without reading past the end of its list.
            EXPECT_FALSE(signature.accepts({std::string("x"), 1, 2.f, 3, 4, 5, 6, 7, 8})) << text;
        }
    }
}

class HostEntryTest : public GameStateFixture {};

// Collects over several calls: kinds and texts keep the order of arrival, while ints and floats
// are running sums.
struct Received {
    std::vector<int> kinds;
    std::vector<std::string> texts;
    int ints = 0;
    float floats = 0;
};

// The context is the pointer handed over at registration, here a Received. Only the field that
// matches an argument's kind is read, and text is copied into a std::string so that the record
// does not depend on the caller's memory. The fixed answer 7 lets a test recognise that this
// callback replied.
int recordArguments(void* context, const VorodHostValue* arguments, int count) {
    Received& received = *static_cast<Received*>(context);
    for (int i = 0; i < count; ++i) {
        received.kinds.push_back(arguments[i].kind);
        if (arguments[i].kind == VOROD_HOST_TEXT) received.texts.emplace_back(arguments[i].text);
        if (arguments[i].kind == VOROD_HOST_INT) received.ints += arguments[i].intValue;
        if (arguments[i].kind == VOROD_HOST_FLOAT) received.floats += arguments[i].floatValue;
    }
    return 7;
}

TEST_F(HostEntryTest, AHostRegistersMethodsThroughTheCEntry) {
    Received received;
    ASSERT_EQ(vorod_host_register("com/common/utils/UmengEvent", "onEvent", "(Ljava/lang/String;Ljava/lang/String;I)I",
                                  recordArguments, &received),
              0);
    ASSERT_EQ(vorod_host_register("com/trovalink/OpMain", "showIcon", "(FFFF)V", recordArguments, &received), 0);
    OpJni::onEvent("win_level", "level_id", 4);
    OpJni::showIcon(0.5f, 0.25f, 0.125f, 0.125f);
    // Both methods share one Received, so the three arguments of onEvent are followed by the four
    // of showIcon. The floats add up to 0.5 + 0.25 + 0.125 + 0.125 = 1.
    EXPECT_EQ(received.kinds, (std::vector<int>{VOROD_HOST_TEXT, VOROD_HOST_TEXT, VOROD_HOST_INT, VOROD_HOST_FLOAT,
                                                VOROD_HOST_FLOAT, VOROD_HOST_FLOAT, VOROD_HOST_FLOAT}));
    EXPECT_EQ(received.texts, (std::vector<std::string>{"win_level", "level_id"}));
    EXPECT_EQ(received.ints, 4);
    EXPECT_FLOAT_EQ(received.floats, 1.f);
    EXPECT_EQ(HostBridge::getInstance().calls().front().answer, 7);

    // A null method removes it; bad names and signatures are refused.
    EXPECT_EQ(vorod_host_register("com/trovalink/OpMain", "showIcon", "(FFFF)V", nullptr, nullptr), 0);
    OpJni::showIcon(1, 1, 1, 1);
    // The call without a method is still listed, but marked as not found.
    EXPECT_FALSE(HostBridge::getInstance().calls().back().found);
    // Refusals answer 2, where registering and removing answer 0. The four calls try a null class,
    // an empty method name, an unsupported type and a null signature.
    EXPECT_EQ(vorod_host_register(nullptr, "a", "()V", recordArguments, &received), 2);
    EXPECT_EQ(vorod_host_register("c", "", "()V", recordArguments, &received), 2);
    EXPECT_EQ(vorod_host_register("c", "a", "(J)V", recordArguments, &received), 2);
    EXPECT_EQ(vorod_host_register("c", "a", nullptr, recordArguments, &received), 2);

    // onEvent is still registered with a pointer to the local Received, so it has to go before
    // this test returns.
    vorod_host_unregister_all();
    OpJni::onEvent("x", "y", 1);
    EXPECT_FALSE(HostBridge::getInstance().calls().back().found);
}

TEST_F(HostEntryTest, HostSettingsSurviveBrokenFiles) {
    const std::string good = R"({"analyticsAppKey": "a1c3e5f70b2d4c6e8f9a0b1c", "other": [1, 2, {"x": null}]})";
    write("host/host_settings.json", good);
    EXPECT_EQ(HostSettings::load().analyticsAppKey, "a19d5e6c157c19297c1e5eeb");

    // Every truncation, and bytes flipped at random: no crash, no key.
    std::mt19937 random(5);
    for (size_t length = 0; length < good.size(); ++length) {
        std::string broken = good.substr(0, length);
        // Every third length also gets one random byte. Length 0 passes the division by three as
        // well, so the check for empty keeps the modulo from dividing by zero.
        if (length % 3 == 0 && !broken.empty()) broken[random() % broken.size()] = static_cast<char>(random() % 256);
        write("host/host_settings.json", broken);
        const HostSettings settings = HostSettings::load();
        // Either no key or the whole key is accepted; a shortened or altered key fails.
        EXPECT_TRUE(settings.analyticsAppKey.empty() || settings.analyticsAppKey == "a19d5e6c157c19297c1e5eeb")
            << broken;
    }
    // A million open brackets would exhaust the stack of a parser that recurses once per level
    // without a limit.
    const std::string deep(1000000, '[');
    for (const char* other :
         {"[]", "null", R"({"analyticsAppKey": 5})", "\x00\x01", "{\"analyticsAppKey\": \"k\0\"}", deep.c_str()}) {
        write("host/host_settings.json", other);
        EXPECT_TRUE(HostSettings::load().analyticsAppKey.size() <= 1) << other;
    }
    remove("host/host_settings.json");
    EXPECT_TRUE(HostSettings::load().analyticsAppKey.empty());
    EXPECT_TRUE(loggedSomething("host_settings.json"));
}

TEST_F(HostEntryTest, AnUnwritableRecordFileLeavesTheAnalyticsInMemory) {
    // The parent folder does not exist, so the file cannot be created.
    umeng::MobClickCpp::setRecordFile(folder_.file("no-such-folder/analytics.jsonl"));
    umeng::MobClickCpp::startLevel("5");
    umeng::MobClickCpp::mainloop(0.f);
    umeng::MobClickCpp::failLevel("5");
    umeng::MobClickCpp::mainloop(0.f);
    EXPECT_EQ(countAnalytics("startLevel", "5"), 1);
    EXPECT_EQ(countAnalytics("failLevel", "5"), 1);
    int warnings = 0;
    for (const std::string& line : logged) warnings += line.find("analytics") != std::string::npos;
    // mainloop ran twice with something to write, yet the failure is reported once and not on each
    // frame.
    EXPECT_EQ(warnings, 1);
}

// A link planted at the record file's name made the game append to the
// link's target; a FIFO there held the game up for good.
TEST_F(HostEntryTest, TheRecordFileIsWrittenOnlyAsARegularFile) {
    namespace fs = std::filesystem;
    folder_.write("victim", "kept");
    const std::string linked = folder_.file("linked.jsonl");
    fs::create_symlink(folder_.file("victim"), linked);
    const std::string fifo = folder_.file("fifo.jsonl");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A reader on the FIFO: an open to write would succeed and write into it.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    for (const std::string& file : {linked, fifo}) {
        SCOPED_TRACE(file);
        // Log and records start empty for each path, so the single warning expected below belongs
        // to this path alone, although two lines were due.
        logged.clear();
        umeng::MobClickCpp::clearRecords();
        umeng::MobClickCpp::setRecordFile(file);
        umeng::MobClickCpp::startLevel("5");
        umeng::MobClickCpp::mainloop(0.f);
        umeng::MobClickCpp::startLevel("6");
        umeng::MobClickCpp::mainloop(0.f);
        int warnings = 0;
        for (const std::string& line : logged) warnings += line.find("analytics") != std::string::npos;
        EXPECT_EQ(warnings, 1);
        EXPECT_EQ(countAnalytics("startLevel", "6"), 1) << "the records stay in memory";
    }
    EXPECT_EQ(TempFolder::read(folder_.file("victim")), "kept");
    char byte = 0;
    // With nothing in the FIFO, read gives 0 when no writer has it open and -1 when one does,
    // because the reader is non-blocking. Only a byte that really arrived gives 1.
    EXPECT_LE(::read(reader, &byte, 1), 0) << "a line went into the FIFO";
    ::close(reader);

    // Without a reader an open to write waits for one, unless it cannot.
    umeng::MobClickCpp::setRecordFile(fifo);
    // Made before the fork, so the child inherits a pending line and its mainloop has something to
    // write.
    umeng::MobClickCpp::startLevel("7");
    // A blocked open would hang whoever makes it, so a child does the writing and the parent keeps
    // the time. _exit ends the child without running the test program's own exit handlers.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        umeng::MobClickCpp::mainloop(0.f);
        _exit(0);
    }
    int status = 0;
    // Polls 500 times at 10 ms, about five seconds. Once the child has been reaped here, the
    // waitpid below returns -1 and not 0, so only a child that is still running gets killed.
    for (int waited = 0; waited < 500 && ::waitpid(child, &status, WNOHANG) == 0; ++waited) ::usleep(10000);
    if (::waitpid(child, &status, WNOHANG) == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        FAIL() << "writing the records waited on the FIFO";
    }
    umeng::MobClickCpp::setRecordFile("");
}

TEST_F(HostEntryTest, ClearingTheAnalyticsRecordsKeepsTheFileAndTheStart) {
    const std::string file = folder_.file("analytics.jsonl");
    umeng::MobClickCpp::setRecordFile(file);
    umeng::MobClickCpp::doNotCallItFromYourCode("k", "google");
    for (int level = 1; level <= 300; ++level) umeng::MobClickCpp::startLevel(std::to_string(level).c_str());
    // No mainloop has run yet, so the lines of all 300 levels are still waiting to be written at
    // this point.
    umeng::MobClickCpp::clearRecords();
    EXPECT_TRUE(umeng::MobClickCpp::records().empty());
    EXPECT_TRUE(umeng::MobClickCpp::isStarted());

    umeng::MobClickCpp::failLevel("7");
    umeng::MobClickCpp::mainloop(0.f);
    ASSERT_EQ(umeng::MobClickCpp::records().size(), 1u);
    EXPECT_EQ(countAnalytics("failLevel", "7"), 1);
    // Lines made before the clear were still pending and are written.
    std::ifstream in(file);
    int lines = 0;
    std::string line;
    std::string last;
    while (std::getline(in, line)) {
        ++lines;
        last = line;
    }
    // The 300 level starts and the one fail make 301, which leaves one line for the start call.
    // Memory holds a single record by now, so the file's lines do not depend on the cleared list.
    EXPECT_EQ(lines, 302);
    EXPECT_NE(last.find("\"failLevel\""), std::string::npos) << last;
}

} // namespace
