/*
 * Turns the program's arguments into a HostOptions, driven by one static table with a row per
 * option. parse walks the arguments once from left to right, finds each one's row, settles where
 * its value comes from and hands that text to the row's apply, which checks it and stores it. The
 * number rows lean on readCount, so they share one idea of a valid number. The first failure ends
 * the walk with a one-line reason, and rules about pairs of options are tested only after the
 * walk. The help text is separate from the table.
 */
#include "desktop/CommandLine.h"

#include <climits>
#include <functional>

#include "engine/storage/SettingsStore.h"

namespace desktop {

namespace {

// The longest side of a frame in pixels, for width and height alike. 16384 itself is accepted,
// since readCount refuses only what is greater.
constexpr long long kMaxFrameSide = 16384;

// One option of the command line. parse calls apply for flags too, with an empty value, and puts
// the option's name in front of whatever reason apply leaves.
struct OptionRow {
    const char* name;
    const char* valueName; // null: a flag without value
    // Stores the value; returns false with the reason in `error`.
    std::function<bool(const std::string& value, HostOptions& options, std::string& error)> apply;
};

// Refuses an empty value, which can arrive as --dump= or as a quoted empty argument. An empty path
// has to keep meaning "not given", as parse's test of dumpPath relies on it. The target keeps its
// old text on failure.
bool storeText(std::string& target, const std::string& value, const char* what, std::string& error) {
    if (value.empty()) {
        error = std::string("empty ") + what;
        return false;
    }
    target = value;
    return true;
}

// Shared by --frames, with a minimum of 0, and --dump-every, with a minimum of 1 so that an
// interval of no frames is refused. The target is written only once the number has passed.
bool storeFrames(std::optional<int>& target, const std::string& value, int minimum, std::string& error) {
    long long frames = 0;
    if (!CommandLine::readCount(value, INT_MAX, frames) || frames < minimum) {
        error = "bad frame count '" + value + "' (expected a whole number, " + std::to_string(minimum) + " or more)";
        return false;
    }
    // The cast loses nothing, as readCount has already capped the number at INT_MAX.
    target = static_cast<int>(frames);
    return true;
}

// Built on the first call and kept for the rest of the run, so the row pointers that findOption
// returns stay valid. A new option needs a row here and its lines in usage.
const std::vector<OptionRow>& optionTable() {
    static const std::vector<OptionRow> table = {
        {"--help", nullptr, [](const std::string&, HostOptions& o, std::string&) { o.showHelp = true; return true; }},
        {"--version", nullptr, [](const std::string&, HostOptions& o, std::string&) { o.showVersion = true; return true; }},
        {"--reset-progress", nullptr, [](const std::string&, HostOptions& o, std::string&) { o.resetProgress = true; return true; }},
        {"--headless", nullptr, [](const std::string&, HostOptions& o, std::string&) { o.headless = true; return true; }},
        {"--colour-blind", "on|off",
         [](const std::string& v, HostOptions& o, std::string& error) {
             if (v != "on" && v != "off") {
                 error = "--colour-blind takes on or off, not '" + v + "'";
                 return false;
             }
             o.colourBlind = v == "on";
             return true;
         }},
        {"--language", "CODE",
         [](const std::string& v, HostOptions& o, std::string& error) {
             // Only the characters are checked here, not whether the language exists. The empty
             // value needs its own test because find_first_not_of finds nothing wrong in an empty
             // text.
             if (v.empty() || v.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_-.@0123456789") !=
                                  std::string::npos) {
                 error = "--language takes a language code (en, de, es, pt_BR) or system, not '" + v + "'";
                 return false;
             }
             // Following the system's language is stored as an empty text. It cannot be confused
             // with a typed value, because an empty one was refused above.
             o.language = v == "system" ? std::string() : v;
             return true;
         }},
        {"--stats", nullptr, [](const std::string&, HostOptions& o, std::string&) { o.stats = true; return true; }},
        {"--size", "WxH",
         [](const std::string& v, HostOptions& o, std::string& error) {
             FrameSize size;
             if (!CommandLine::readFrameSize(v, size)) {
                 error = "bad size '" + v + "' (expected WIDTHxHEIGHT in pixels, e.g. 360x640)";
                 return false;
             }
             o.size = size;
             return true;
         }},
        {"--resources", "PATH", [](const std::string& v, HostOptions& o, std::string& e) { return storeText(o.resourceDir, v, "resources", e); }},
        {"--save", "PATH",
         [](const std::string& v, HostOptions& o, std::string& error) {
             // The path is already stored when refusalOf looks at it, so a refused path stays in
             // the options after parse fails. An empty refusal means the path is accepted;
             // otherwise its words continue the sentence begun in the error.
             if (!storeText(o.savePath, v, "save path", error)) return false;
             const std::string refusal = engine::SettingsStore::refusalOf(v);
             if (refusal.empty()) return true;
             error = "save path '" + v + "' " + refusal +
                     "; the settings store is only written to a regular file or a path that does not exist yet";
             return false;
         }},
        {"--seed", "S",
         [](const std::string& v, HostOptions& o, std::string& error) {
             long long seed = 0;
             // Zero is a valid seed. The number is read as a long long so that the whole unsigned
             // range fits before the cast below.
             if (!CommandLine::readCount(v, UINT_MAX, seed)) {
                 error = "bad seed '" + v + "' (expected a whole number from 0 to " + std::to_string(UINT_MAX) + ")";
                 return false;
             }
             o.seed = static_cast<unsigned int>(seed);
             return true;
         }},
        {"--frames", "N", [](const std::string& v, HostOptions& o, std::string& e) { return storeFrames(o.frames, v, 0, e); }},
        {"--level", "N",
         [](const std::string& v, HostOptions& o, std::string& error) {
             long long level = 0;
             // readCount accepts 0, so the lower bound is tested here. The upper bound is only
             // what an int holds; whether the game has such a level is not checked at this point.
             if (!CommandLine::readCount(v, INT_MAX, level) || level < 1) {
                 error = "bad level '" + v + "' (expected a level number, 1 or more)";
                 return false;
             }
             o.level = static_cast<int>(level);
             return true;
         }},
        {"--screen", "NAME",
         [](const std::string& v, HostOptions& o, std::string& error) {
             // The numbers are what is stored in the options, so they must agree with what the
             // code opening the root scene expects. Names match exactly, in lower case.
             const std::pair<const char*, int> screens[] = {{"menu", 0}, {"map", 1}, {"start", 2}};
             for (const auto& [name, startUi] : screens) {
                 if (v == name) {
                     o.screen = startUi;
                     return true;
                 }
             }
             error = "bad screen '" + v + "' (expected menu, map or start)";
             return false;
         }},
        {"--script", "FILE", [](const std::string& v, HostOptions& o, std::string& e) { return storeText(o.scriptPath, v, "script path", e); }},
        {"--dump", "FILE", [](const std::string& v, HostOptions& o, std::string& e) { return storeText(o.dumpPath, v, "dump path", e); }},
        {"--dump-every", "N", [](const std::string& v, HostOptions& o, std::string& e) { return storeFrames(o.dumpEvery, v, 1, e); }},
        {"--screenshot", "FILE", [](const std::string& v, HostOptions& o, std::string& e) { return storeText(o.screenshotPath, v, "screenshot path", e); }},
    };
    return table;
}

// Names must match in full: abbreviations such as --head are not found. Returns null for an
// unknown name, which parse reports.
const OptionRow* findOption(const std::string& name) {
    for (const OptionRow& option : optionTable()) {
        if (name == option.name) return &option;
    }
    return nullptr;
}

} // namespace

// Builds the number digit by digit and writes it to value only on success. Leading zeros are
// allowed, so 007 reads as 7, but they count towards the limit of 19 characters. A sign, a space
// or a decimal point fails the digit test.
bool CommandLine::readCount(const std::string& text, long long maximum, long long& value) {
    if (text.empty() || text.size() > 19) return false;
    long long result = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        result = result * 10 + (c - '0');
        // Testing after every digit keeps the sum small as well as in range. With a maximum of
        // 16384, the text 16385 passes at 1638 and fails at its last digit. With UINT_MAX, the
        // largest limit used here, the next multiplication stays far below what a long long holds.
        if (result > maximum) return false;
    }
    value = result;
    return true;
}

// Splits at the first x or X and reads both sides strictly. 360x640 gives 360 and 640; x640 fails
// on its empty width, and 1x2x3 fails because the rest, 2x3, is not all digits. Zero passes
// readCount, so it is refused here. The size is written only when both sides are good.
bool CommandLine::readFrameSize(const std::string& text, FrameSize& size) {
    const auto cross = text.find_first_of("xX");
    if (cross == std::string::npos) return false;
    long long width = 0;
    long long height = 0;
    if (!readCount(text.substr(0, cross), kMaxFrameSide, width) ||
        !readCount(text.substr(cross + 1), kMaxFrameSide, height) || width == 0 || height == 0) {
        return false;
    }
    size = FrameSize{static_cast<int>(width), static_cast<int>(height)};
    return true;
}

// Each round of the loop handles one option and, when its value stands apart, moves the index past
// that value too. Since values are stored as they are read, everything before a failing option is
// already in the options.
bool CommandLine::parse(const std::vector<std::string>& args, HostOptions& options, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const auto equals = arg.find('=');
        // Only arguments beginning with two dashes are split, so a=b is reported whole as an
        // unexpected argument. The split is at the first equals sign: --save=a=b gives the value
        // a=b.
        const bool inlineValue = arg.rfind("--", 0) == 0 && equals != std::string::npos;
        const std::string name = inlineValue ? arg.substr(0, equals) : arg;

        const OptionRow* option = findOption(name);
        if (option == nullptr) {
            error = arg.rfind("-", 0) == 0 ? "unknown option '" + name + "'" : "unexpected argument '" + arg + "'";
            return false;
        }
        std::string value;
        if (option->valueName == nullptr) {
            if (inlineValue) {
                // A flag refuses even an empty inline value, so --headless= fails just as
                // --headless=1 does.
                error = "option '" + name + "' takes no value";
                return false;
            }
        } else if (inlineValue) {
            // This may be empty, as in --seed=. No test is needed here, because each row that
            // takes a value refuses an empty one.
            value = arg.substr(equals + 1);
        } else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) {
            // A following option means the value was forgotten, not that it is "--...".
            value = args[++i];
        } else {
            // Reached when the option comes last or is followed by an argument with two dashes. A
            // value that really begins that way can be given inline, as in --save=--name. A single
            // dash does not stop a value: --seed -5 passes -5 on, and readCount refuses it.
            error = "option '" + name + "' needs a value " + option->valueName;
            return false;
        }
        std::string reason;
        if (!option->apply(value, options, reason)) {
            error = name + ": " + reason;
            return false;
        }
        // Help and version end the parse at once. Later arguments are not looked at, even wrong
        // ones, and the pair rules below are skipped; a mistake before them still fails.
        if (options.showHelp || options.showVersion) return true;
    }
    // Tested after the loop, so --dump may stand before or after --dump-every.
    if (options.dumpEvery && options.dumpPath.empty()) {
        error = "--dump-every rewrites the dump while the game runs; give --dump FILE too";
        return false;
    }
    if (options.level && options.screen) {
        error = "--level and --screen each choose the first screen; give one of them";
        return false;
    }
    return true;
}

std::string CommandLine::versionText() { return std::string("vorod ") + VOROD_VERSION + "\n"; }

// Written by hand rather than built from optionTable. The defaults and key names in it are plain
// text, so a change to either elsewhere has to be repeated here.
std::string CommandLine::usage() {
    return "Usage: vorod [options]\n"
           "\n"
           "Options:\n"
           "  --help             show this help and exit\n"
           "  --version          show the version and exit\n"
           "  --size WxH         window size in pixels (default: a 9:16 column, 90% of the\n"
           "                     display height); headless: frame size (default 720x1280)\n"
           "  --resources PATH   game resources, a folder or a zip archive (default:\n"
           "                     Resources next to the binary, else ../share/vorod from\n"
           "                     it, else the source tree's)\n"
           "  --save PATH        settings store file\n"
           "  --reset-progress   delete the settings store, its backup, the analytics log\n"
           "                     and a level's record (no question asked), then start\n"
           "                     afresh\n"
           "  --seed S           seed of every random draw (default 1)\n"
           "  --headless         run without a window: fixed 1/60 s frames, simulated time\n"
           "  --frames N         frames to run (headless default 180); in a window, quit\n"
           "                     after N frames\n"
           "  --level N          open level N directly instead of the first screen\n"
           "  --colour-blind on|off  store the colour-blind switch (a shape on every\n"
           "                     bubble colour) before the game starts\n"
           "  --language CODE    store the language of the texts (en, de, es, pt_BR) before\n"
           "                     the game starts; system follows the system's again\n"
           "  --screen NAME      open the root scene on menu, map or start (the map with\n"
           "                     the level start dialog) instead of the launch\n"
           "  --script FILE      timed input events (JSON), delivered by frame\n"
           "  --dump FILE        write the observable state (JSON) at the end\n"
           "  --dump-every N     with --dump: also rewrite it every N frames while the\n"
           "                     game runs (each time whole, replaced in one step)\n"
           "  --screenshot FILE  write the last frame as PNG at the end\n"
           "  --stats            in a window: print frame times once a second and at exit\n"
           "\n"
           "In the window (the default keys; the controls page, from the main menu's\n"
           "gear and the pause dialog, changes them and holds the other settings):\n"
           "  mouse, touch       the finger: press and drag to aim, release to fire (or\n"
           "                     tap to aim and tap again, as the settings allow); tap the\n"
           "                     launcher to swap its two bubbles\n"
           "  In a level:\n"
           "  Left/Right, A/D    turn the aim while held\n"
           "  Space, Enter       fire along the aim\n"
           "  Tab                swap the launcher's two bubbles\n"
           "  E                  arm the next skill in stock\n"
           "  Up/Down, W/S       move the focus ring over the level's buttons\n"
           "  P                  pause, and resume\n"
           "  On the screens and dialogs:\n"
           "  arrows, W/A/S/D    move the focus ring (Tab, Shift+Tab: on and back)\n"
           "  Space, Enter       press what the ring shows\n"
           "  Esc, Backspace     close, resume or decline a dialog; elsewhere the phone's\n"
           "                     back key (F1: its menu key)\n"
           "  Always:\n"
           "  F11, Alt+Enter     fullscreen on and off (the window can also be resized)\n"
           "A game pad (the first one plugged in): left stick or d-pad aim and move the\n"
           "ring, A fires and presses, B backs, X swaps, Y arms the next skill, Start\n"
           "pauses, the shoulder buttons move the ring back and on.\n";
}

} // namespace desktop
