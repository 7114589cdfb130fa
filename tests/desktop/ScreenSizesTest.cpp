// The game draws at the frame sizes of common screens, headless and in a
// window with SDL's software renderer, where the frame is scaled and the
// visible area is not 720 x 1280.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "VirtualDisplay.h"
#include "support/HostDump.h"
#include "support/HostRun.h"
#include "support/TempFolder.h"

namespace {

// Each entry goes unchanged to --size and is compared as text with what pngSize builds, so it has
// to stay plain decimal numbers joined by a lowercase x.
const char* const kSizes[] = {"1280x800", "1024x768", "1280x1024", "940x800", "2000x1280", "1080x2400",
                              "1080x2340", "2048x2732", "720x1280", "720x1600"};

// Width and height from a PNG's header.
std::string pngSize(const std::string& path) {
    const std::string bytes = TempFolder::read(path);
    // A PNG keeps its width at byte 16 and its height at byte 20, four bytes each, so 24 bytes are
    // the least that hold both. A shorter file gives an empty text, which equals no size in the
    // list.
    if (bytes.size() < 24) return "";
    auto word = [&](size_t at) {
        uint32_t v = 0;
        // The bytes come high one first: 00 00 05 00 gives 5 * 256 = 1280. Without the cast a byte
        // of 0x80 or more could be sign-extended and overwrite the bytes already gathered.
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<uint8_t>(bytes[at + i]);
        return v;
    };
    return std::to_string(word(16)) + "x" + std::to_string(word(20));
}

struct SizeCase {
    std::string size;
    std::string screen;  // "level" or a --screen name
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SizeCase.
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.size << " " << c.screen; }

std::vector<std::string> screenArguments(const std::string& screen) {
    if (screen == "level") return {"--level", "1"};
    return {"--screen", screen};
}

class ScreenSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(ScreenSizes, HeadlessRunDrawsTheLastFrame) {
    const SizeCase c = GetParam();
    TempFolder folder;
    HostRun host(folder);
    std::vector<std::string> options{"--size", c.size, "--frames", "60", "--screenshot", folder.file("shot.png")};
    for (const std::string& argument : screenArguments(c.screen)) options.push_back(argument);
    ASSERT_TRUE(host.headless(options).succeeded());
    EXPECT_TRUE(hostdump::isPng(folder.file("shot.png")));
    EXPECT_EQ(pngSize(folder.file("shot.png")), c.size);
}

std::vector<SizeCase> everySizeAndScreen() {
    std::vector<SizeCase> cases;
    for (const char* size : kSizes)
        for (const char* screen : {"level", "menu", "map"}) cases.push_back({size, screen});
    return cases;
}

// GoogleTest takes only letters, digits and underscores here and wants each name once in a suite;
// size and screen together give, for example, 1280x800_level.
std::string caseName(const ::testing::TestParamInfo<SizeCase>& info) {
    return info.param.size + "_" + info.param.screen;
}

INSTANTIATE_TEST_SUITE_P(CommonScreens, ScreenSizes, ::testing::ValuesIn(everySizeAndScreen()), caseName);

class WindowSoftwareRenderer : public ::testing::TestWithParam<SizeCase> {};

// As on a machine without OpenGL: the window's own software renderer.
TEST_P(WindowSoftwareRenderer, PlaysInAWindowOfThatSize) {
    if (!VirtualDisplay::available()) GTEST_SKIP() << "Xvfb is not installed";
    VirtualDisplay display;
    ASSERT_TRUE(display.start()) << "Xvfb did not start";
    const SizeCase c = GetParam();
    TempFolder folder;
    ChildProcess::EnvChanges environment = display.quietWindowEnvironment();
    // Forces SDL's software renderer whatever the machine offers; the check on the printed
    // renderer name below proves that the setting took hold.
    environment.push_back({"SDL_RENDER_DRIVER", "software"});
    HostRun host(folder);
    std::vector<std::string> options{"--size", c.size, "--frames", "60", "--stats"};
    for (const std::string& argument : screenArguments(c.screen)) options.push_back(argument);
    const HostRun::Result run = host.run(options, environment);
    ASSERT_TRUE(run.succeeded());
    EXPECT_NE(run.outcome.out.find("\"renderer\":\"software\""), std::string::npos) << run.outcome.out;
}

INSTANTIATE_TEST_SUITE_P(CommonScreens, WindowSoftwareRenderer,
                         ::testing::Values(SizeCase{"1280x800", "level"}, SizeCase{"1024x768", "map"},
                                           SizeCase{"1080x2340", "level"}, SizeCase{"2000x1280", "menu"}),
                         caseName);

} // namespace
