// The level screen's HUD finds its widgets, animations and fonts by name and
// by the configuration's numbers. Content that drifts from them does not
// fail loudly: a widget goes missing, a star never leaves, a label draws
// blanks. These tests hold the shipped content to those names.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/UiConfig.h"
#include "engine/animation/ArmatureDataManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/LayoutDocument.h"
#include "engine/ui/LayoutParser.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"

using namespace engine;

namespace {

const std::string kLayout = "UI/Game_UI.ExportJson";

struct HudContentTest : ::testing::Test {
    std::vector<std::string> complaints;
    std::string previousRoot;
    const UiConfig* config = nullptr;

    void SetUp() override {
        previousRoot = FileUtils::getInstance().getResourceRoot();
        ASSERT_TRUE(FileUtils::getInstance().setResourceRoot((std::filesystem::path(VOROD_SOURCE_DIR) / "Resources").string()));
        Log::resetOnceMemory();
        Log::setSink([this](LogLevel level, const std::string& text) {
            if (level >= LogLevel::Warning) complaints.push_back(text);
        });
        UiConfig::destroyInstance();
        ASSERT_TRUE(UiConfig::getInstance()->InitUiConfig("UI/ui_cfg.json"));
        config = UiConfig::getInstance();
    }
    void TearDown() override {
        LayoutReader::getInstance().purge();
        TextureCache::getInstance().removeUnusedTextures();
        UiConfig::destroyInstance();
        Log::setSink(nullptr);
        if (!previousRoot.empty()) FileUtils::getInstance().setResourceRoot(previousRoot);
        EXPECT_TRUE(complaints.empty()) << complaints.front();
    }

    std::shared_ptr<const ArmatureData> armature(const std::string& file, const std::string& name) {
        EXPECT_TRUE(ArmatureDataManager::getInstance().addArmatureFileInfo(file)) << file;
        auto data = ArmatureDataManager::getInstance().getArmatureData(name);
        EXPECT_NE(data, nullptr) << file << " has no armature " << name;
        return data;
    }

    // How many glyph cells a character map holds, or 0 when its picture is
    // missing or its size is not a whole number of cells.
    static int cells(const std::string& picture, int width, int height) {
        Texture* texture = TextureCache::getInstance().addImage(picture);
        if (!texture || width <= 0 || height <= 0) return 0;
        if (texture->getPixelsWide() % width != 0 || texture->getPixelsHigh() % height != 0) return 0;
        return (texture->getPixelsWide() / width) * (texture->getPixelsHigh() / height);
    }
};

const FrameEventData* eventNamed(const MovementData& movement, const std::string& name) {
    for (const FrameEventData& event : movement.events)
        if (event.name == name) return &event;
    return nullptr;
}

void collectAtlasLabels(const WidgetDescription& widget, std::vector<const WidgetDescription*>& out) {
    if (widget.type == WidgetDescription::Type::AtlasLabel) out.push_back(&widget);
    for (const WidgetDescription& child : widget.children) collectAtlasLabels(child, out);
}

} // namespace

TEST_F(HudContentTest, TheLayoutHasEveryWidgetTheHudLooksUpWithItsKind) {
    Widget* root = LayoutReader::getInstance().widgetFromFile(kLayout);
    ASSERT_NE(root, nullptr);
    root->retain();
    struct Expected {
        std::string name;
        const char* kind; // null: any kind
    };
    std::vector<Expected> expected = {{"main_goal", "Panel"},          {"main_progress_bar", "LoadingBar"},
                                      {"main_goal_pic", "ImageView"},  {"AtlasLabel_num", "AtlasLabel"},
                                      {"main_score", "AtlasLabel"},    {"main_pause_bt", "Button"},
                                      {"add5_cornnumber", "AtlasLabel"}, {"main_level_l", "Label"},
                                      {"Image_40", nullptr}};
    for (const char* n : {"1", "2", "3"}) {
        const std::string k = n;
        expected.push_back({"main_star" + k + "_1", nullptr});
        expected.push_back({"main_star" + k + "_2", nullptr});
        expected.push_back({"main_skill" + k + "_pic", "ImageView"});
        expected.push_back({"main_skill" + k + "num_pic", "ImageView"});
        expected.push_back({"main_skill" + k + "_num", "AtlasLabel"});
        expected.push_back({"main_skill" + k + "_bt", "Button"});
    }
    for (const Expected& e : expected) {
        Widget* widget = Widget::seekByName(root, e.name);
        ASSERT_NE(widget, nullptr) << e.name;
        if (e.kind) {
            EXPECT_STREQ(widget->getClassName(), e.kind) << e.name;
        }
        // The game gives the buttons their tags; one from the file could clash.
        EXPECT_EQ(widget->getTag(), -1) << e.name;
    }
    // The board measures the top panel and lays its rows out under it.
    Widget* panel = Widget::seekByName(root, "main_goal");
    EXPECT_EQ(panel->getPosition(), Vec2(0.f, 1120.f));
    EXPECT_EQ(panel->getContentSize(), Size(720.f, 160.f));
    // A star starts at (-x, -half the screen - y) from its host, (x, y) the
    // host's position, and flies to the host: both ends must be on screen.
    for (const char* host : {"main_star1_1", "main_star2_1", "main_star3_1"}) {
        Widget* widget = Widget::seekByName(root, host);
        const Vec2 slot = widget->getPosition();
        for (const Vec2& point : {widget->convertToWorldSpace(Vec2(-slot.x, -640.f - slot.y)), widget->convertToWorldSpace(Vec2())}) {
            EXPECT_TRUE(point.x >= 0.f && point.x <= 720.f && point.y >= 0.f && point.y <= 1280.f)
                << host << " at (" << point.x << ", " << point.y << ")";
        }
    }
    root->release();
    AutoreleasePool::getInstance().clear();
}

TEST_F(HudContentTest, EveryNumberFontHoldsTheGlyphsItIsAskedFor) {
    auto document = LayoutParser::parse(FileUtils::getInstance().getStringFromFile(kLayout), kLayout);
    ASSERT_NE(document, nullptr);
    std::vector<const WidgetDescription*> labels;
    collectAtlasLabels(document->root, labels);
    ASSERT_FALSE(labels.empty());
    for (const WidgetDescription* label : labels) {
        ASSERT_NE(label->picture("charMap"), nullptr) << label->name;
        const int count = cells(*label->picture("charMap"), label->itemWidth.value_or(0), label->itemHeight.value_or(0));
        EXPECT_GE(count, 10) << label->name;
        for (char c : label->text.value_or("")) {
            const int cell = static_cast<unsigned char>(c) - label->startChar.value_or('0');
            EXPECT_TRUE(cell >= 0 && cell < count) << label->name << ": no glyph for '" << c << "'";
        }
    }
    // The goal counter reads "gained:goal".
    const WidgetDescription* goal = nullptr;
    for (const WidgetDescription* label : labels)
        if (label->name == "AtlasLabel_num") goal = label;
    ASSERT_NE(goal, nullptr);
    EXPECT_GE(cells(*goal->picture("charMap"), *goal->itemWidth, *goal->itemHeight), ':' - '0' + 1);

    // The fonts the configuration names, each of the ten digits in a cell.
    struct Font {
        std::string picture;
        int width, height;
    };
    std::vector<Font> fonts = {{config->laveBubbleParam.atlaspng, config->laveBubbleParam.width, config->laveBubbleParam.height}};
    for (const auto* styles : {&config->scoreParams, &config->bigScoreParams})
        for (const SCORESTYLE& style : *styles) fonts.push_back({style.atlaspng, style.width, style.height});
    for (const COMBOFONT& font : config->comboFonts) fonts.push_back({font.picpath, font.width, font.heigh});
    ASSERT_GT(fonts.size(), 3u);
    for (const Font& font : fonts) EXPECT_EQ(cells(font.picture, font.width, font.height), 10) << font.picture;
}

TEST_F(HudContentTest, TheStarAndComboAnimationsAnswerToTheNamesTheHudPlays) {
    if (auto star = armature("tx_effect/tx_GoalStar/tx_GoalStar.ExportJson", "tx_GoalStar")) {
        const MovementData* add = star->findMovement("tx_goalStar_add");
        const MovementData* fly = star->findMovement("tx_goalStar_fly");
        const MovementData* get = star->findMovement("tx_goalStar_get");
        ASSERT_TRUE(add && fly && get);
        // The flight loop starts on "to_fly", which must fire before the
        // appearance is over.
        const FrameEventData* toFly = eventNamed(*add, "to_fly");
        ASSERT_NE(toFly, nullptr);
        EXPECT_LT(toFly->frame, add->frames);
        EXPECT_FALSE(add->loop);
        EXPECT_TRUE(fly->loop);
        EXPECT_FALSE(get->loop);
    }
    for (const COMBOARM& file : config->comboArms)
        EXPECT_TRUE(ArmatureDataManager::getInstance().addArmatureFileInfo(file.armpath)) << file.armpath;
    ASSERT_FALSE(config->comboFontParams.empty());
    for (const COMBOFONTPARAM& banner : config->comboFontParams) {
        auto data = ArmatureDataManager::getInstance().getArmatureData(banner.armname);
        ASSERT_NE(data, nullptr) << banner.armname;
        EXPECT_NE(data->findMovement(banner.displayname), nullptr) << banner.displayname;
        const int bone = data->findBone(banner.exchangebone);
        ASSERT_GE(bone, 0) << banner.exchangebone;
        // The banner is added to the screen without a movement: the number
        // that replaces the bone's display must not show until one plays.
        EXPECT_EQ(data->bones[static_cast<size_t>(bone)].rest.opacity, 0.f);
        EXPECT_EQ(data->bones[static_cast<size_t>(bone)].displayIndex, 0);
    }
    ASSERT_FALSE(config->comboArmParams.empty());
    for (const COMBOARMPARAM& effect : config->comboArmParams) {
        auto data = ArmatureDataManager::getInstance().getArmatureData(effect.armname);
        ASSERT_NE(data, nullptr) << effect.armname;
        const MovementData* idle = data->findMovement(effect.armname + "_add");
        const MovementData* play = data->findMovement(effect.displayname);
        ASSERT_TRUE(idle && play) << effect.armname;
        EXPECT_TRUE(idle->loop) << effect.armname;
        // An effect that is not "current" stays on while the combo lasts.
        if (!effect.current) {
            EXPECT_TRUE(play->loop) << effect.displayname;
        }
    }
}

TEST_F(HudContentTest, GoalItemsSayEndOnTheLastFrameOfTheirLanding) {
    ASSERT_FALSE(config->goalMaps.empty());
    for (const GOALMAP& goal : config->goalMaps) {
        EXPECT_NE(TextureCache::getInstance().addImage(goal.picpath), nullptr) << goal.picpath;
        auto data = armature(goal.armpath, goal.name);
        if (!data) continue;
        const MovementData* collect = data->findMovement(goal.collectMovement);
        ASSERT_NE(collect, nullptr) << goal.key;
        const FrameEventData* end = eventNamed(*collect, "end");
        ASSERT_NE(end, nullptr) << goal.key << ": " << goal.collectMovement;
        EXPECT_EQ(end->frame, collect->frames) << goal.key;
        EXPECT_FALSE(collect->loop) << goal.key;
    }
}
