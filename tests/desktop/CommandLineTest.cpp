/*
 * Checks the host's command line at two levels: the parser called directly, and the built binary
 * run as a child process and judged by its exit status and output. The parser tests cover
 * defaults, accepted values and a table of refused arguments, each with the reason the user must
 * be given. Further tests hold the manual page to the usage text, and check the default window
 * size and the order in which the resource folders are tried.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/HostRun.h"
#include "support/TempFolder.h"
#include "desktop/CommandLine.h"
#include "desktop/ResourceLocator.h"
#include "desktop/WindowHost.h"

using desktop::CommandLine;
using desktop::HostOptions;

namespace {

// Each call parses into fresh options, so nothing carries over from an earlier parse. A refusal is
// reported with the parser's reason, but the test goes on with the options as they then are.
HostOptions parseOk(const std::vector<std::string>& args) {
    HostOptions options;
    std::string error;
    EXPECT_TRUE(CommandLine::parse(args, options, error)) << error;
    return options;
}

} // namespace

TEST(CommandLine, DefaultsWithoutArguments) {
    const HostOptions options = parseOk({});
    EXPECT_FALSE(options.showHelp);
    EXPECT_FALSE(options.headless);
    EXPECT_FALSE(options.stats);
    EXPECT_FALSE(options.size.has_value());
    EXPECT_FALSE(options.frames.has_value());
    // `frames` stays unset while headlessFrames() answers 180, so a count that was given can be
    // told from the fallback.
    EXPECT_EQ(options.headlessFrames(), 180);
    EXPECT_EQ(options.seed, 1u);
    EXPECT_TRUE(options.resourceDir.empty());
    EXPECT_TRUE(options.savePath.empty());
}

TEST(CommandLine, ReadsEveryOption) {
    const HostOptions options = parseOk({"--size", "360x640", "--resources", "res", "--save", "s.json", "--seed",
                                         "4294967295", "--headless", "--frames", "0", "--script", "in.json",
                                         "--dump", "out.json", "--screenshot", "shot.png", "--stats", "--colour-blind",
                                         "on", "--language", "pt_BR", "--dump-every", "5"});
    ASSERT_TRUE(options.size.has_value());
    EXPECT_EQ(options.size->width, 360);
    EXPECT_EQ(options.size->height, 640);
    EXPECT_EQ(options.resourceDir, "res");
    EXPECT_EQ(options.savePath, "s.json");
    // 4294967295 is the greatest 32-bit unsigned number; the table of refusals below has the next
    // one, 4294967296.
    EXPECT_EQ(options.seed, 4294967295u);
    EXPECT_TRUE(options.headless);
    // Zero is a valid count and must arrive as a set value: an empty optional would not equal 0.
    EXPECT_EQ(options.frames, 0);
    EXPECT_EQ(options.scriptPath, "in.json");
    EXPECT_EQ(options.dumpPath, "out.json");
    EXPECT_EQ(options.dumpEvery, 5);
    EXPECT_FALSE(parseOk({}).dumpEvery.has_value());
    EXPECT_EQ(options.screenshotPath, "shot.png");
    EXPECT_EQ(options.colourBlind, true);
    EXPECT_EQ(parseOk({"--colour-blind=off"}).colourBlind, false);
    EXPECT_FALSE(parseOk({}).colourBlind.has_value());
    EXPECT_EQ(options.language, "pt_BR");
    // "system" also yields a set optional, which keeps it apart from the option not being given,
    // checked on the next line.
    EXPECT_EQ(parseOk({"--language=system"}).language, "");
    EXPECT_FALSE(parseOk({}).language.has_value());
    EXPECT_TRUE(options.stats);
}

// Both spellings, `--seed=7` and `--seed 9`, feed the same option, so the later 9 replaces the 7.
// The size may be written with a capital X too.
TEST(CommandLine, InlineValuesAndLastRepeatWins) {
    const HostOptions options = parseOk({"--seed=7", "--size=10X20", "--seed", "9"});
    EXPECT_EQ(options.seed, 9u);
    ASSERT_TRUE(options.size.has_value());
    EXPECT_EQ(options.size->width, 10);
    EXPECT_EQ(options.size->height, 20);
}

TEST(CommandLine, VersionStopsParsingAndResetIsAFlag) {
    HostOptions options;
    std::string error;
    // `--bogus` alone is refused, so success here shows that nothing after `--version` is looked
    // at.
    EXPECT_TRUE(CommandLine::parse({"--version", "--bogus"}, options, error));
    EXPECT_TRUE(options.showVersion);
    EXPECT_FALSE(parseOk({}).resetProgress);
    EXPECT_TRUE(parseOk({"--reset-progress", "--headless"}).resetProgress);
    EXPECT_FALSE(CommandLine::parse({"--reset-progress=yes"}, options, error));
}

TEST(CommandLine, HelpStopsParsing) {
    HostOptions options;
    std::string error;
    EXPECT_TRUE(CommandLine::parse({"--help", "--bogus"}, options, error));
    EXPECT_TRUE(options.showHelp);
}

struct BadArguments {
    std::vector<std::string> args;
    const char* expectedInError;

    // GoogleTest prints the parameter of a failing case through this function. An empty argument
    // is shown as '' because it would otherwise be invisible.
    friend void PrintTo(const BadArguments& bad, std::ostream* out) {
        for (const std::string& arg : bad.args) *out << (arg.empty() ? "''" : arg) << ' ';
    }
};

class CommandLineRefuses : public ::testing::TestWithParam<BadArguments> {};

// The expected text need only be part of the error, so a row can name just the words that matter
// to it.
TEST_P(CommandLineRefuses, WithAReason) {
    HostOptions options;
    std::string error;
    EXPECT_FALSE(CommandLine::parse(GetParam().args, options, error));
    EXPECT_NE(error.find(GetParam().expectedInError), std::string::npos) << error;
}

// Some rows sit on a boundary. "0x10" is a size with no width, not a hexadecimal number, and
// 99999999999 does not fit a 32-bit int. `--script --headless` shows that a following option is
// not swallowed as the missing value. `--dump-every 3` is well formed but refused without
// `--dump`. The last two rows are refused for what the path is on disk, not for how it is written.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineRefuses,
    ::testing::Values(BadArguments{{"--bogus"}, "unknown option '--bogus'"},
                      BadArguments{{"-h"}, "unknown option '-h'"},
                      BadArguments{{"stray"}, "unexpected argument 'stray'"},
                      BadArguments{{"--size", "10x"}, "bad size '10x'"},
                      BadArguments{{"--size", "x10"}, "bad size"},
                      BadArguments{{"--size", "0x10"}, "bad size"},
                      BadArguments{{"--size", "10x10x10"}, "bad size"},
                      BadArguments{{"--size", "-5x10"}, "bad size"},
                      BadArguments{{"--size", "99999x10"}, "bad size"},
                      BadArguments{{"--frames", "-3"}, "bad frame count '-3'"},
                      BadArguments{{"--frames", "2.5"}, "bad frame count"},
                      BadArguments{{"--frames", "99999999999"}, "bad frame count"},
                      BadArguments{{"--seed", "4294967296"}, "bad seed"},
                      BadArguments{{"--seed", "+1"}, "bad seed"},
                      BadArguments{{"--seed", ""}, "bad seed"},
                      BadArguments{{"--frames"}, "'--frames' needs a value N"},
                      BadArguments{{"--dump", "d.json", "--dump-every", "0"}, "bad frame count '0'"},
                      BadArguments{{"--dump-every", "3"}, "give --dump FILE too"},
                      BadArguments{{"--script", "--headless"}, "'--script' needs a value"},
                      BadArguments{{"--dump="}, "empty dump path"},
                      BadArguments{{"--headless=1"}, "takes no value"},
                      BadArguments{{"--colour-blind", "yes"}, "--colour-blind takes on or off"},
                      BadArguments{{"--language", "../de"}, "--language takes a language code"},
                      BadArguments{{"--language="}, "--language takes a language code"},
                      BadArguments{{"--screen", "shop"}, "bad screen 'shop'"},
                      BadArguments{{"--level", "2", "--screen", "map"}, "give one of them"},
                      BadArguments{{"--save", "/dev/null"}, "save path '/dev/null' is a character device"},
                      BadArguments{{"--save", "."}, "save path '.' is a directory"}));

// The binary must turn a refusal into status 2 and print both the reason and the usage to the
// error output, not to standard output.
TEST(CommandLine, BinaryExitsWithStatusTwoOnBadInput) {
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--size", "10x"}, {"--frames", "-3"}, {"--nope"}, {"--headless", "--seed"},
          {"--headless", "--frames", "1", "--save", "/dev/null"}}) {
        const ChildProcess::Outcome outcome = HostRun().run(bad, {}).outcome;
        EXPECT_EQ(outcome.exitStatus, 2) << bad[0];
        EXPECT_NE(outcome.err.find("vorod: "), std::string::npos) << outcome.err;
        EXPECT_NE(outcome.err.find("Usage: vorod"), std::string::npos) << outcome.err;
    }
}

// A language the game does not ship is a bad value, found once the game
// knows its languages; a shipped one is stored and shown.
TEST(CommandLine, BinaryStoresAShippedLanguageAndRefusesAnother) {
    TempFolder folder;
    HostRun host(folder);
    const ChildProcess::Outcome refused = host.headless({"--frames", "1", "--language", "xx"}).outcome;
    EXPECT_EQ(refused.exitStatus, 2);
    EXPECT_NE(refused.err.find("no language 'xx'"), std::string::npos) << refused.err;
    // The names are matched as one string, so their order counts and a language put between them
    // would fail here.
    EXPECT_NE(refused.err.find("en, de, es, pt_BR"), std::string::npos) << refused.err;

    // de_AT falls back to the shipped de. The environment asks for Spanish, which also ships, so a
    // host that followed the locale would show up in the values below.
    const HostRun::Result run =
        host.headless({"--frames", "1", "--language", "de_AT"}, {{"LANG", "es_ES.UTF-8"}, {"LANGUAGE", "es"}});
    const ChildProcess::Outcome& chosen = run.outcome;
    ASSERT_EQ(chosen.exitStatus, 0) << chosen.err;
    const rapidjson::Document& state = run.dump;
    ASSERT_TRUE(state.IsObject());
    EXPECT_STREQ(state["language"]["shown"].GetString(), "de");
    EXPECT_STREQ(state["language"]["chosen"].GetString(), "de");
    // Headless runs read no locale.
    EXPECT_STREQ(state["language"]["system"].GetString(), "");
}

TEST(CommandLine, BinaryHelpPrintsUsage) {
    const ChildProcess::Outcome outcome = HostRun().run({"--help"}, {}).outcome;
    EXPECT_EQ(outcome.exitStatus, 0);
    EXPECT_NE(outcome.out.find("--screenshot FILE"), std::string::npos) << outcome.out;
    // The help must name the keys as well as the options.
    for (const char* key : {"Left/Right, A/D", "Space, Enter", "Tab", "F11, Alt+Enter"}) {
        EXPECT_NE(outcome.out.find(key), std::string::npos) << key;
    }
}

// The manual page lists every option the usage does.
TEST(CommandLine, TheManualPageHasEveryOption) {
    // The path is built from the source folder, so the test does not depend on the directory it is
    // started in.
    std::ifstream page(VOROD_SOURCE_DIR "/packaging/vorod.6.in");
    ASSERT_TRUE(page);
    std::stringstream text;
    text << page.rdbuf();
    std::istringstream usage(CommandLine::usage());
    std::string line;
    int options = 0;
    while (std::getline(usage, line)) {
        // Only a line that begins with two spaces and two dashes introduces an option; headings
        // and continuation lines are passed over.
        if (line.rfind("  --", 0) != 0) continue;
        // The option runs from column 2 to the next space: in "  --frames N" that space is at 10,
        // so 8 characters are taken, "--frames".
        const std::string option = line.substr(2, line.find(' ', 2) - 2);
        std::string roff;
        // The page is roff source, where these dashes are written with a backslash, so
        // `--dump-every` is looked for as `\-\-dump\-every`.
        for (char c : option) roff += c == '-' ? std::string("\\-") : std::string(1, c);
        EXPECT_NE(text.str().find(roff), std::string::npos) << option << " is not in the manual page";
        ++options;
    }
    // If the layout of the usage changed, the loop could match nothing and pass; the count
    // prevents that.
    EXPECT_GT(options, 10) << "the usage was not read";
}

TEST(CommandLine, BinaryVersionPrintsTheProjectVersion) {
    const ChildProcess::Outcome outcome = HostRun().run({"--version"}, {}).outcome;
    EXPECT_EQ(outcome.exitStatus, 0);
    // The whole output is compared, so a single extra line on standard output would fail.
    EXPECT_EQ(outcome.out, std::string("vorod ") + VOROD_VERSION + "\n");
}

TEST(WindowHost, DefaultWindowIsANineBySixteenColumn) {
    // The argument is 1000 and the height nine tenths of it, 900. The width is 900 * 9 / 16 =
    // 506.25, cut to 506.
    const desktop::FrameSize size = desktop::WindowHost::defaultWindowSize(1000);
    EXPECT_EQ(size.height, 900);
    EXPECT_EQ(size.width, 506);
}

TEST(ResourceLocator, PrefersResourcesBesideTheBinary) {
    TempFolder folder;
    // The folder is still empty, so the answer falls back to the source tree.
    EXPECT_EQ(desktop::ResourceLocator::resourceDirFor(folder.path().string()),
              desktop::ResourceLocator::sourceTreeResourceDir());
    std::filesystem::create_directory(folder.path() / "Resources");
    // The folder is passed with a slash at its end, which must not appear doubled in the answer.
    EXPECT_EQ(desktop::ResourceLocator::resourceDirFor(folder.path().string() + "/"), folder.file("Resources"));
    EXPECT_EQ(desktop::ResourceLocator::sourceTreeResourceDir(), std::string(VOROD_SOURCE_DIR) + "/Resources");
}

TEST(ResourceLocator, AnInstalledBinaryFindsShareVorodBesideItsBinFolder) {
    TempFolder prefix;
    std::filesystem::create_directories(prefix.path() / "bin");
    std::filesystem::create_directories(prefix.path() / "share" / "vorod");
    // The paths are compared as text, so the answer must not keep a "bin/.." in it.
    EXPECT_EQ(desktop::ResourceLocator::resourceDirFor(prefix.file("bin")), prefix.file("share/vorod"));
    // Resources beside the binary still come first.
    std::filesystem::create_directory(prefix.path() / "bin" / "Resources");
    // Both folders exist by now, so this checks which one wins and not merely which one is found.
    EXPECT_EQ(desktop::ResourceLocator::resourceDirFor(prefix.file("bin")), prefix.file("bin/Resources"));
}
