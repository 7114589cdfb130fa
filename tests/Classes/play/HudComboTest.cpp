/*
 * Builds the combo banners and effects from a small configuration and checks which movements start
 * at each combo count. SetUp preloads armature files written in memory, fills the shared UiConfig,
 * builds the presenter and then attaches listeners that write movement starts into one list. The
 * second test presents a series of counts and compares that list after each. The presenter keeps
 * its effects running from one count to the next, so the order of the counts matters.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "Classes/play/HudFixture.h"
#include "engine/animation/Armature.h"
#include "engine/animation/ArmatureAnimation.h"
#include "engine/animation/Bone.h"
#include "engine/scene/LabelAtlas.h"
#include "play/ComboPresenter.h"

namespace {

// Used for the preloaded file and again in the config, where the two paths have to match.
constexpr const char* kBannerFile = "tx_effect/tx_combo/tx_combo.ExportJson";

// Movements long enough that none ends while the test looks.
std::string armatureFile(const std::string& armature, const std::string& bone,
                         const std::vector<std::string>& movements) {
    // Writes one armature with a single bone and an empty display, followed by its movements. The
    // names go in unescaped, so they must not contain quotes or backslashes.
    std::string json = R"({"format": "vorod-armature", "version": 1, "armatures": [ {"name": ")" + armature +
                       R"(", "bones": [ {"name": ")" + bone + R"(", "displays": [ {"type": "empty"} ]} ]} ], "movements": [)";
    for (size_t i = 0; i < movements.size(); ++i) {
        // A comma goes before each entry but the first. The std::string around the next literal is
        // needed because two plain character pointers cannot be added.
        json += (i ? "," : "") + std::string(R"({"armature": ")") + armature + R"(", "name": ")" + movements[i] +
                R"(", "frames": 600})";
    }
    return json + "]}";
}

class HudCombo : public HudFixture {
protected:
    // The order counts: the files are preloaded before build uses them, and the listeners come
    // last, so the idle movements started by build stay out of the list.
    void SetUp() override {
        HudFixture::SetUp();
        preloadArmature(kBannerFile, armatureFile("tx_combo", "number", {"tx_combo_Show", "tx_combo_Big"}));
        UiConfig* config = UiConfig::getInstance();
        config->comboArms = {{1, kBannerFile}};
        // One file per effect here; the game's file holds all three.
        for (const char* name : {"pop", "fire", "storm"}) {
            const std::string armature = std::string("tx_comboFX_") + name;
            const std::string file = "tx_effect/" + armature + ".ExportJson";
            preloadArmature(file, armatureFile(armature, "body", {armature + "_add", armature + "_Play"}));
            config->comboArms.push_back({2, file});
        }
        // The first number is the id that a banner row names after its "x". The banner for 2 uses
        // font 1 and gets items 40 wide; the one for 10 uses font 2 and gets items 66 high.
        config->comboFonts = {{1, 40, 56, "UI/combo_1.png"}, {2, 48, 66, "UI/combo_2.png"}};
        // Each row begins with the highest count it serves, in rising order. A count of 2 takes
        // the first row, 3 to 5 the second, and 6 and above the third, which also serves counts
        // past 10. A count of 1 takes none.
        config->comboFontParams = {
            {2, "tx_combo", "number", 0.8f, 0.8f, "x", 1, "tx_combo_Show", 0.5f, 0.6f},
            {5, "tx_combo", "number", 1.f, 1.f, "x", 2, "tx_combo_Show", 0.5f, 0.6f},
            {10, "tx_combo", "number", 1.2f, 1.2f, "x", 2, "tx_combo_Big", 0.5f, 0.6f},
        };
        // The pop, flagged true, plays at exactly 3. The other two serve ranges: the fire from 3
        // to 5, the storm from 6 on, also past its own 8.
        config->comboArmParams = {
            {3, true, "tx_comboFX_pop", "tx_comboFX_pop_Play", 0.5f, 0.5f},
            {5, false, "tx_comboFX_fire", "tx_comboFX_fire_Play", 0.5f, 0.f},
            {8, false, "tx_comboFX_storm", "tx_comboFX_storm_Play", 0.5f, 0.f},
        };
        engine::Scene* scene = engine::Scene::create();
        hud = engine::Node::create();
        container = engine::Node::create();
        // Added before the HUD, so the container lies behind it, as in the level scene.
        scene->addChild(container);
        scene->addChild(hud);
        engine::Director::getInstance().runWithScene(scene);
        runFrames(1);
        combo.build(*config, hud, container, engine::Size(720.f, 1280.f));
        // The idle movements start before anyone listens.
        runFrames(1);
        listenForStarts();
    }

    // Every movement start, as "banner<i>:<movement>" or "<effect>:<movement>".
    void listenForStarts() {
        const auto listen = [this](engine::Armature* armature, const std::string& who) {
            // `who` is copied into the callback because the callers pass a temporary string. The
            // list is reached through `this`, so the fixture has to outlive the callbacks.
            armature->getAnimation()->setMovementEventCallFunc(
                [this, who](engine::Armature*, engine::MovementEventType type, const std::string& movement) {
                    if (type == engine::MovementEventType::Start) started.push_back(who + ":" + movement);
                });
        };
        for (size_t i = 0; i < combo.getFontRecords().size(); ++i) {
            listen(combo.getFontRecords()[i].armature, "banner" + std::to_string(i));
        }
        for (const ComboPresenter::EffectRecord& record : combo.getEffectRecords()) {
            // Cuts off the common prefix, so tx_comboFX_pop is listed as "pop".
            listen(record.armature, record.param.armname.substr(std::string("tx_comboFX_").size()));
        }
    }

    ComboPresenter combo;
    engine::Node* hud = nullptr;
    engine::Node* container = nullptr;
    std::vector<std::string> started;
};

// Places are fractions of the 720 x 1280 size given to build: a banner with 0.5 and 0.6 stands at
// 360 and 768. The label takes its text from the row's count, and its scale as well comes from the
// row.
TEST_F(HudCombo, BuildPutsEachNumberOnItsBannerAndTheEffectsInTheirPlaces) {
    const std::vector<ComboPresenter::FontRecord>& banners = combo.getFontRecords();
    ASSERT_EQ(banners.size(), 3u);
    const char* texts[] = {"2x", "5x", "10x"};
    for (size_t i = 0; i < banners.size(); ++i) {
        const ComboPresenter::FontRecord& banner = banners[i];
        EXPECT_EQ(banner.armature->getParent(), hud);
        EXPECT_FLOAT_EQ(banner.armature->getPositionX(), 360.f);
        EXPECT_FLOAT_EQ(banner.armature->getPositionY(), 1280.f * 0.6f);
        EXPECT_FALSE(banner.armature->isVisible());
        ASSERT_NE(banner.label, nullptr);
        EXPECT_EQ(banner.label->getString(), texts[i]);
        EXPECT_EQ(banner.armature->getBone("number")->getDisplayRenderNode(), banner.label) << i;
        EXPECT_FLOAT_EQ(banner.label->getRotation(), 90.f);
        EXPECT_FLOAT_EQ(banner.label->getScaleX(), banner.param.scalx);
    }
    EXPECT_EQ(banners[0].label->getItemWidth(), 40);
    EXPECT_EQ(banners[2].label->getItemHeight(), 66);

    const std::vector<ComboPresenter::EffectRecord>& effects = combo.getEffectRecords();
    ASSERT_EQ(effects.size(), 3u);
    // The pop stands in the scene's effect container; the bottom effects
    // leave room for the advert.
    const struct {
        engine::Node* parent;
        float y;
    } places[] = {{container, 640.f}, {hud, 120.f}, {hud, 120.f}};
    // The pop's 0.5 gives 1280 * 0.5 = 640. The other two have a fraction of 0 and stand at 120
    // instead of at the very bottom.
    for (size_t i = 0; i < effects.size(); ++i) {
        EXPECT_EQ(effects[i].armature->getParent(), places[i].parent) << i;
        EXPECT_FLOAT_EQ(effects[i].armature->getPositionX(), 360.f);
        EXPECT_FLOAT_EQ(effects[i].armature->getPositionY(), places[i].y) << i;
        EXPECT_EQ(effects[i].armature->getAnimation()->getCurrentMovementID(), effects[i].param.armname + "_add");
        EXPECT_TRUE(effects[i].idlePlaying);
        EXPECT_FALSE(effects[i].effectPlaying);
    }

    // Without a container the pop goes over the HUD.
    combo.build(*UiConfig::getInstance(), hud, nullptr, engine::Size(720.f, 1280.f));
    EXPECT_EQ(combo.getEffectRecords()[0].armature->getParent(), hud);
    EXPECT_EQ(combo.getEffectRecords()[0].armature->getLocalZOrder(), 50000);
    // The second build must remove what the first one added. The HUD already held three banners
    // and two effects, so without that it would now have 11 children instead of 6.
    EXPECT_EQ(hud->getChildrenCount(), 3u + 3u);
}

// The steps share one presenter and each starts from the state the last one left. At 4 the fire is
// already playing from 3, so just the banner starts; at 6 the fire returns to its idle movement
// and the storm takes over.
TEST_F(HudCombo, EachCountPlaysTheBannerAndEffectsItReaches) {
    const struct {
        int count;
        std::vector<std::string> starts;
    } steps[] = {
        // Below the first banner and the first effect: nothing.
        {1, {}},
        {2, {"banner0:tx_combo_Show"}},
        // The pop at exactly 3; the fire serves counts up to its 5.
        {3, {"banner1:tx_combo_Show", "pop:tx_comboFX_pop_Play", "fire:tx_comboFX_fire_Play"}},
        {4, {"banner1:tx_combo_Show"}},
        {5, {"banner1:tx_combo_Show"}},
        {6, {"banner2:tx_combo_Big", "fire:tx_comboFX_fire_add", "storm:tx_comboFX_storm_Play"}},
        // Past the last number the last banner and the last effect stay.
        {9, {"banner2:tx_combo_Big"}},
        {12, {"banner2:tx_combo_Big"}},
        // The walk stops at the fire: the storm plays on.
        {3, {"banner1:tx_combo_Show", "pop:tx_comboFX_pop_Play", "fire:tx_comboFX_fire_Play"}},
        {0, {"fire:tx_comboFX_fire_add", "storm:tx_comboFX_storm_add"}},
    };
    for (const auto& step : steps) {
        // Clears the starts of the step before, so a movement that merely goes on playing does not
        // appear.
        started.clear();
        combo.present(step.count);
        // The starts are reported while the armatures update, so a frame has to run before the
        // list is compared.
        runFrames(1);
        // Armatures update in no promised order.
        std::vector<std::string> expected = step.starts;
        std::sort(expected.begin(), expected.end());
        std::sort(started.begin(), started.end());
        EXPECT_EQ(started, expected) << "count " << step.count;
    }
    const std::vector<ComboPresenter::EffectRecord>& effects = combo.getEffectRecords();
    for (const ComboPresenter::EffectRecord& effect : effects) {
        EXPECT_FALSE(effect.effectPlaying) << effect.param.armname;
    }
    EXPECT_TRUE(effects[1].idlePlaying);
    // A count of 0 sends the effects back to idle but leaves the banners alone. The third still
    // shows the 12 and the second the later 3, each the last count it served.
    EXPECT_TRUE(combo.getFontRecords()[2].armature->isVisible());
    EXPECT_EQ(combo.getFontRecords()[2].label->getString(), "12x");
    EXPECT_EQ(combo.getFontRecords()[1].label->getString(), "3x");
}

} // namespace
