// The shipped catalogue is complete: every text the layouts, the
// configuration and the code name is in the template, every text of the
// template is used, and every shipped language translates each one, for the
// English text it has now, keeping its "{name}" places and numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/VorodApi.h"
#include "content/UiConfig.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/text/PoFile.h"
#include "engine/text/TextCatalog.h"
#include "engine/ui/LayoutDocument.h"
#include "engine/ui/LayoutParser.h"
#include "engine/ui/WidgetDescription.h"
#include "play/LevelHud.h"
#include "save/ControlBindings.h"
#include "screens/ControlsPage.h"
#include "screens/ResumeLevelDialog.h"

using namespace engine;

namespace {

// VOROD_SOURCE_DIR is set by the build, so the tests read the resources in the source tree and not
// a copy next to the test program.
const std::filesystem::path kResources = std::filesystem::path(VOROD_SOURCE_DIR) / "Resources";

// Binary mode keeps line ends as they are in the file. A file that cannot be opened gives an empty
// string and no failure here, so callers see it as a file without content.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Walks the widget tree depth first and notes the ids of widgets that have one. emplace does not
// replace an existing key, so an id used in several places keeps the first place found, which
// later appears in the failure message.
void collectIds(const WidgetDescription& widget, const std::string& file, std::map<std::string, std::string>& used) {
    if (widget.textId) used.emplace(*widget.textId, file + ", " + widget.name);
    for (const WidgetDescription& child : widget.children) collectIds(child, file, used);
}

// Every id a player can be shown, with where it is used.
std::map<std::string, std::string> usedIds() {
    std::map<std::string, std::string> used;
    for (const auto& entry : std::filesystem::directory_iterator(kResources / "UI")) {
        const std::string name = entry.path().filename().string();
        // ui_cfg.json lies in the same folder but is the configuration, not a layout; its ids come
        // from UiConfig below.
        if (name == "ui_cfg.json" || (entry.path().extension() != ".json" && entry.path().extension() != ".ExportJson"))
            continue;
        auto document = LayoutParser::parse(readFile(entry.path()), "UI/" + name);
        // A layout that does not parse adds no ids, so a text named there and nowhere else is
        // reported as used nowhere.
        if (document) collectIds(document->root, "UI/" + name, used);
    }
    // The lists read here are those SetUp loaded into the shared instance, so this function needs
    // the fixture to have run first.
    const UiConfig& config = *UiConfig::getInstance();
    for (const GUIDPARAM& level : config.guidParams)
        for (const GUIDPAGE& page : level.picarray) used.emplace(page.noticeid, "ui_cfg.json, guid_param");
    for (const BUYNOTICE& notice : config.buyNotices) used.emplace(notice.noticeid, "ui_cfg.json, buy_notice");
    for (const SELECTEDNOTICE& notice : config.selectedNotices)
        used.emplace(notice.noticeid, "ui_cfg.json, selected_notice");
    for (const LOSENOTICE& notice : config.loseNotices) used.emplace(notice.noticeid, "ui_cfg.json, lose_notice");
    // The desktop entry's and the store listing's texts.
    static const std::regex listed(R"(@text:([A-Za-z0-9_.]+)@)");
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(VOROD_SOURCE_DIR) / "packaging")) {
        if (entry.path().extension() != ".in") continue;
        const std::string text = readFile(entry.path());
        // Group 1 is the id without its marks: "@text:game.name@" gives "game.name".
        for (auto it = std::sregex_iterator(text.begin(), text.end(), listed); it != std::sregex_iterator(); ++it)
            used.emplace((*it)[1].str(), "packaging/" + entry.path().filename().string());
    }
    used.emplace(LevelHud::kLevelCaptionId, "the level screen's caption");
    used.emplace(ResumeLevelDialog::kUnfinishedTextId, "the resume dialog's first line");
    for (const char* id : ControlsPage::kTextIds) used.emplace(id, "the controls page");
    for (const ControlBindings::ActionInfo& action : ControlBindings::actions()) {
        used.emplace(action.textId, "the controls page's keys");
    }
    used.emplace(TextCatalog::kLanguageNameId, "the language choice");
    used.emplace(VOROD_TEXT_GAME_NAME, "the window title");
    // An entry without a text puts the empty string in the map. It is not an id, and leaving it
    // would report a missing template text.
    used.erase("");
    return used;
}

// Gives the distinct "{name}" places, braces included. As a set it ignores order and repeats, so a
// translation may move a place or use it twice. Digits in braces, such as "{0}", do not match the
// pattern.
std::set<std::string> placesIn(const std::string& text) {
    static const std::regex place(R"(\{[A-Za-z_]+\})");
    std::set<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), place); it != std::sregex_iterator(); ++it)
        out.insert(it->str());
    return out;
}

// Collects the runs of digits as text, repeats counted and order ignored: "3 of 10" and "10 / 3"
// agree, "3 of 3" and "3" do not. "1,000" gives "1" and "000", so a translation may group
// thousands with another sign.
std::multiset<std::string> numbersIn(const std::string& text) {
    static const std::regex number(R"([0-9]+)");
    std::multiset<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it)
        out.insert(it->str());
    return out;
}

// Points the shared singletons at the shipped resources for one test and collects the warnings
// logged meanwhile. The file tools, configuration, catalogue and log are global, so TearDown has
// to undo this for the tests that follow.
struct TextCatalogueTest : ::testing::Test {
    std::string previousRoot;
    std::vector<std::string> warnings;

    void SetUp() override {
        previousRoot = FileUtils::getInstance().getResourceRoot();
        // The root must be set before the configuration is loaded, because "UI/ui_cfg.json" is
        // relative to it. A failed ASSERT here skips the test body, but TearDown still runs.
        ASSERT_TRUE(FileUtils::getInstance().setResourceRoot(kResources.string()));
        UiConfig::destroyInstance();
        ASSERT_TRUE(UiConfig::getInstance()->InitUiConfig("UI/ui_cfg.json"));
        TextCatalog::getInstance().reset();
        // Set last, so that warnings from loading the configuration above are not collected. The
        // lambda holds this fixture's address.
        Log::setSink([this](LogLevel level, const std::string& text) {
            if (level >= LogLevel::Warning) warnings.push_back(text);
        });
    }
    void TearDown() override {
        // The sink must go before the fixture does, or the next log line would write to a
        // destroyed vector.
        Log::setSink(nullptr);
        TextCatalog::getInstance().reset();
        UiConfig::destroyInstance();
        // An empty previous root means none was set, so there is nothing to put back.
        if (!previousRoot.empty()) FileUtils::getInstance().setResourceRoot(previousRoot);
    }
};

} // namespace

TEST_F(TextCatalogueTest, EveryIdUsedIsInTheTemplateAndEveryTemplateIdIsUsed) {
    const PoFile pot = PoFile::parse(readFile(kResources / TextCatalog::kTemplatePath), TextCatalog::kTemplatePath);
    EXPECT_EQ(pot.faults, 0);
    std::set<std::string> templateIds;
    for (const PoMessage& message : pot.messages) {
        EXPECT_FALSE(message.context.empty()) << "line " << message.line << ": '" << message.source << "' has no id";
        EXPECT_FALSE(message.source.empty()) << message.context << " has no English text";
        EXPECT_TRUE(message.translation.empty()) << message.context << ": the template translates nothing";
        templateIds.insert(message.context);
    }
    const std::map<std::string, std::string> used = usedIds();
    // The two loops compare the sets in both directions, so a failure says whether the template
    // lacks an id or holds one too many.
    for (const auto& [id, where] : used) EXPECT_TRUE(templateIds.count(id)) << where << ": '" << id << "' is not in the template";
    for (const std::string& id : templateIds) EXPECT_TRUE(used.count(id)) << "'" << id << "' is used nowhere";
}

TEST_F(TextCatalogueTest, EveryShippedLanguageTranslatesEveryTextOfTheTemplate) {
    const PoFile pot = PoFile::parse(readFile(kResources / TextCatalog::kTemplatePath), TextCatalog::kTemplatePath);
    const std::vector<std::string> languages = TextCatalog::getInstance().getLanguages();
    // The first language is English, which has no .po file. The ASSERT also keeps begin() + 1
    // below within the vector.
    ASSERT_GE(languages.size(), 4u) << "English and three translations";

    // LINGUAS lists exactly the translations there are.
    std::set<std::string> files;
    // The stem is the language code: "lang/de.po" gives "de". Comparing sets leaves the order of
    // the languages free.
    for (const auto& entry : std::filesystem::directory_iterator(kResources / "lang"))
        if (entry.path().extension() == ".po") files.insert(entry.path().stem().string());
    EXPECT_EQ(files, std::set<std::string>(languages.begin() + 1, languages.end()));

    for (const std::string& code : files) {
        const std::string path = "lang/" + code + ".po";
        const PoFile po = PoFile::parse(readFile(kResources / path), path);
        EXPECT_EQ(po.faults, 0) << path;
        // The line end is part of the search, so that "pt" does not pass on a header that says
        // "Language: pt_BR".
        EXPECT_NE(po.header.find("Language: " + code + "\n"), std::string::npos) << path;
        // The pointers refer into po.messages, which stays alive and unchanged for this round of
        // the loop.
        std::map<std::string, const PoMessage*> byId;
        for (const PoMessage& message : po.messages) {
            byId[message.context] = &message;
            // Finds translations left behind when an id was renamed or taken out of the template.
            const bool known = std::any_of(pot.messages.begin(), pot.messages.end(),
                                           [&](const PoMessage& m) { return m.context == message.context; });
            EXPECT_TRUE(known) << path << " line " << message.line << ": '" << message.context << "' is not in the template";
        }
        for (const PoMessage& english : pot.messages) {
            auto found = byId.find(english.context);
            if (found == byId.end()) {
                ADD_FAILURE() << path << ": '" << english.context << "' is missing";
                // Without an entry there is nothing to compare; going on lets one run report the
                // other texts as well.
                continue;
            }
            const PoMessage& translated = *found->second;
            const std::string at = path + " line " + std::to_string(translated.line) + ", " + english.context;
            // The .po entry carries the English text it was translated from. A difference means
            // the English changed afterwards, even if the translation still reads well.
            EXPECT_EQ(translated.source, english.source) << at << ": made for another English text";
            EXPECT_FALSE(translated.translation.empty()) << at << ": not translated";
            EXPECT_FALSE(translated.fuzzy) << at << ": fuzzy";
            EXPECT_EQ(placesIn(translated.translation), placesIn(english.source)) << at << ": {places} differ";
            EXPECT_EQ(numbersIn(translated.translation), numbersIn(english.source)) << at << ": numbers differ";
        }
        // The catalogue shows it, and names it in itself.
        ASSERT_TRUE(TextCatalog::getInstance().setLanguage(code)) << code;
        EXPECT_NE(TextCatalog::getInstance().nativeName(code), code);
        EXPECT_NE(TextCatalog::getInstance().nativeName(code), "English") << code;
    }
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}
