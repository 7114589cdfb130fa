// Every text the player reads, in every shipped language and at the largest
// text size, sits in a box on its panel, fits it and has every letter in its
// font: a layout's labels and button titles, and the texts the screens put
// into labels (tutorial pages, goal and item notices, the level caption). A
// text that runs past its panel, needs more than the shrinking a box allows,
// or shows a letter as a box fails here with its language, layout, widget
// and text.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/UiConfig.h"
#include "play/LevelHud.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/text/TextCatalog.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutDocument.h"
#include "engine/ui/LayoutParser.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/TextScale.h"
#include "engine/ui/WidgetDescription.h"
#include "screens/ResumeLevelDialog.h"

using namespace engine;

namespace {

// The settings page offers texts at 100, 125 and 150 %.
const float kTextSizes[] = {1.f, 1.5f};

// Both pointers are borrowed: the description belongs to the parsed document and the widget to the
// built tree, so an entry must not outlive its BuiltLayout.
struct Placed {
    const WidgetDescription* description;
    Widget* widget;
};

// Converts two opposite corners and sorts them, so a mirrored node still gives a positive size:
// corners at x 300 and 100 become an origin of 100 and a width of 200. Two corners describe a box
// that is moved, scaled or mirrored, not one turned at an angle.
Rect worldBox(const Node* node, const Rect& local) {
    const Vec2 a = node->convertToWorldSpace(local.origin);
    const Vec2 b = node->convertToWorldSpace(Vec2(local.origin.x + local.size.width, local.origin.y + local.size.height));
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

Rect worldBox(const Node* node) { return worldBox(node, Rect(Vec2(), node->getContentSize())); }

// Edges may stick out by up to half a unit, which absorbs rounding in the conversions: with an
// outer left edge at 100, an inner one at 99.6 passes and one at 99.4 does not.
bool holds(const Rect& outer, const Rect& inner) {
    constexpr float kSlack = 0.5f;
    return inner.origin.x >= outer.origin.x - kSlack && inner.origin.y >= outer.origin.y - kSlack &&
           inner.origin.x + inner.size.width <= outer.origin.x + outer.size.width + kSlack &&
           inner.origin.y + inner.size.height <= outer.origin.y + outer.size.height + kSlack;
}

std::string describe(const Rect& r) {
    return formatString("(%.0f, %.0f, %.0f x %.0f)", r.origin.x, r.origin.y, r.size.width, r.size.height);
}

// A layout built from its file, with each widget beside its description.
struct BuiltLayout {
    std::string file;
    std::shared_ptr<const LayoutDocument> document;
    Widget* root = nullptr;
    std::vector<Placed> widgets;

    // When the file cannot be parsed or built, root stays null and widgets stays empty, so callers
    // assert root before they use the layout.
    explicit BuiltLayout(std::string path) : file(std::move(path)) {
        document = LayoutParser::parse(FileUtils::getInstance().getStringFromFile(file), file);
        if (!document) return;
        root = LayoutReader::buildWidget(document->root);
        if (root) collect(document->root, root);
    }

    // Pairs descriptions with widgets by position, which holds only while buildWidget adds
    // children in the order of the description. The shorter list ends the walk, and a child that
    // is no Widget is passed over with its subtree while the index still moves on. A parent is
    // stored before its children.
    void collect(const WidgetDescription& d, Widget* w) {
        widgets.push_back({&d, w});
        const auto& children = w->getChildren();
        for (size_t i = 0; i < d.children.size() && i < children.size(); ++i)
            if (auto* child = dynamic_cast<Widget*>(children[i])) collect(d.children[i], child);
    }

    Widget* named(const std::string& name) const { return Widget::seekByName(root, name); }

    // The smallest picture of the layout under the point, short of a
    // whole-screen one: the panel a text is read on.
    const Placed* pictureUnder(const Vec2& point, const Widget* except) const {
        // The smallest area wins, because a small plate lies on a larger panel: under a point
        // covered by 600 x 800 and 200 x 80, the areas are 480000 and 16000 and the plate is
        // chosen. Equal areas keep the one met first, and null means that no picture qualifies.
        const Placed* best = nullptr;
        float bestArea = 0.f;
        for (const Placed& p : widgets) {
            if (p.widget == except || p.description->pictures.empty()) continue;
            const Rect box = worldBox(p.widget);
            // Both sides must reach the screen's size for a picture to be left out, so a
            // full-width strip of 720 x 160 still counts as a panel.
            if (box.size.width >= 720.f && box.size.height >= 1280.f) continue;
            if (!box.containsPoint(point)) continue;
            const float area = box.size.width * box.size.height;
            if (!best || area < bestArea) {
                best = &p;
                bestArea = area;
            }
        }
        return best;
    }
};

struct ShippedTextsFitTest : ::testing::Test {
    std::string previousRoot;

    void SetUp() override {
        previousRoot = FileUtils::getInstance().getResourceRoot();
        ASSERT_TRUE(FileUtils::getInstance().setResourceRoot(
            (std::filesystem::path(VOROD_SOURCE_DIR) / "Resources").string()));
        Log::resetOnceMemory();
        Director& director = Director::getInstance();
        director.reset();
        // The frame equals the design size, so with the width fixed the scale is 720 / 720 = 1 and
        // the world boxes can be compared with 720 x 1280 directly.
        director.setFrameSize(Size(720.f, 1280.f));
        director.setDesignResolutionSize(720.f, 1280.f, ResolutionPolicy::FixedWidth);
        UiConfig::destroyInstance();
        ASSERT_TRUE(UiConfig::getInstance()->InitUiConfig("UI/ui_cfg.json"));
        TextCatalog::getInstance().reset();
    }
    void TearDown() override {
        // A test ends in the last language at the largest text size, and both settings are global,
        // so they are put back here.
        TextCatalog::getInstance().reset();
        TextScale::set(1.f);
        // Widgets waiting in the pool can still hold textures, so the pool is emptied before the
        // caches are asked to drop what is unused.
        AutoreleasePool::getInstance().clear();
        LayoutReader::getInstance().purge();
        TextureCache::getInstance().removeUnusedTextures();
        UiConfig::destroyInstance();
        Director::getInstance().reset();
        if (!previousRoot.empty()) FileUtils::getInstance().setResourceRoot(previousRoot);
    }

    // Each shipped language at each text size.
    template <class Check>
    static void inEveryLanguage(Check check) {
        for (const std::string& language : TextCatalog::getInstance().getLanguages()) {
            // A fatal assertion leaves only the function it stands in. Here it ends the whole run
            // over the languages, while one inside check ends just that call and the next size or
            // language still runs.
            ASSERT_TRUE(TextCatalog::getInstance().setLanguage(language));
            for (const float scale : kTextSizes) {
                TextScale::set(scale);
                // The label names the pass in failure messages: the language, then " at 1" or " at
                // 1.5".
                check(language + formatString(" at %g", static_cast<double>(scale)));
            }
        }
    }

    // Lists the folder itself, so a new layout is checked without being named here. Subfolders are
    // not entered, and ui_cfg.json is left out because it is the configuration, not a layout.
    static std::vector<std::string> layoutFiles() {
        std::vector<std::string> files;
        const std::filesystem::path ui = std::filesystem::path(VOROD_SOURCE_DIR) / "Resources" / "UI";
        for (const auto& entry : std::filesystem::directory_iterator(ui)) {
            const std::string name = entry.path().filename().string();
            if (!entry.is_regular_file() || name == "ui_cfg.json") continue;
            if (entry.path().extension() == ".ExportJson" || entry.path().extension() == ".json")
                files.push_back("UI/" + name);
        }
        // Directory order is unspecified; sorting makes failures come in the same order on every
        // machine.
        std::sort(files.begin(), files.end());
        return files;
    }
};

// Where a text shown by a screen goes: the label, and the text with its
// font size as the screen sets them.
struct FilledText {
    std::string what;
    std::string id;      // of the catalogue; empty for the plain text
    std::string plain;
    TextValues values;
    // Zero means that the label's font size is left as it is.
    float fontSize;

    // A catalogue id takes precedence over the plain text. The id is looked up at the time of the
    // call, so the same entry can be shown again after the language has changed.
    void showIn(Label* label) const {
        if (id.empty()) {
            label->setText(plain);
        } else {
            label->setTextId(id, values);
        }
        if (fontSize > 0.f) label->setFontSize(fontSize);
    }
};

// Measures the label as it stands, so text, font size, language and text scale must be set before
// the call. The last two arguments only word the failure message.
void expectFits(const BuiltLayout& layout, Label* label, const std::string& what, const std::string& shown) {
    EXPECT_TRUE(label->fitsBox()) << shown << ", " << layout.file << ", " << label->getName() << ": '" << what
                                  << "' does not fit its " << describe(Rect(Vec2(), label->getContentSize())) << " box";
    EXPECT_TRUE(label->hasEveryGlyph()) << shown << ", " << layout.file << ", " << label->getName() << ": '" << what
                                        << "' has a letter its font lacks";
}

// The label's box lies inside the picture it is read on.
void expectOnItsPanel(const BuiltLayout& layout, Label* label, const std::string& what) {
    // Judges the box, not the letters in it. Together with expectFits, which keeps the text within
    // the box, this keeps the text on its panel. The panel is the one found under the centre of
    // the box.
    const Rect box = worldBox(label);
    const Vec2 centre(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
    const Placed* under = layout.pictureUnder(centre, label);
    if (!under) {
        // Reports without a fatal assertion and returns, since there is no panel to compare with
        // below.
        ADD_FAILURE() << layout.file << ", " << label->getName() << ": no panel under '" << what << "'";
        return;
    }
    EXPECT_TRUE(holds(worldBox(under->widget), box))
        << layout.file << ", " << label->getName() << ": '" << what << "' in its box " << describe(box)
        << " runs past " << under->widget->getName() << " " << describe(worldBox(under->widget));
}

} // namespace

TEST_F(ShippedTextsFitTest, EveryLayoutTextLiesOnItsPanelAndFitsItsBox) {
    inEveryLanguage([&](const std::string& shown) {
        for (const std::string& file : layoutFiles()) {
            // Built again in every pass, after the language and text size are set, so its texts
            // come up under those settings.
            BuiltLayout layout(file);
            ASSERT_NE(layout.root, nullptr) << file;
            for (const Placed& p : layout.widgets) {
                if (auto* label = dynamic_cast<Label*>(p.widget)) {
                    const bool shownByCode = label->getText().empty();
                    if (shownByCode) continue; // filled and checked below
                    // Tests that the file itself gives a size, since both checks below measure
                    // against the label's box.
                    EXPECT_TRUE(p.description->size) << file << ", " << label->getName() << ": a text needs a box";
                    expectFits(layout, label, label->getText(), shown);
                    expectOnItsPanel(layout, label, label->getText());
                }
                if (auto* button = dynamic_cast<Button*>(p.widget); button && !button->getTitleText().empty()) {
                    EXPECT_TRUE(button->titleFitsBox()) << shown << ", " << file << ", " << button->getName() << ": '"
                                                        << button->getTitleText() << "' does not fit its title box";
                    EXPECT_TRUE(button->titleHasEveryGlyph()) << shown << ", " << file << ", " << button->getName()
                                                              << ": '" << button->getTitleText()
                                                              << "' has a letter its font lacks";
                    // The title box is in the button's own coordinates, so it is converted through
                    // the button before the two are compared.
                    EXPECT_TRUE(holds(worldBox(button), worldBox(button, button->getTitleBox())))
                        << file << ", " << button->getName() << ": the title box runs past the button";
                }
            }
        }
    });
}

TEST_F(ShippedTextsFitTest, EveryTextTheScreensShowFitsItsLabel) {
    const UiConfig& config = *UiConfig::getInstance();
    struct Target {
        std::string file;
        std::string label;
        std::vector<FilledText> texts;
    };
    // The texts are gathered once, outside the language loop. They hold ids and values rather than
    // finished sentences, which is what lets one list serve every pass.
    std::vector<Target> targets;
    Target guide{"UI/guidUi_1.json", "guid_notice", {}};
    for (const GUIDPARAM& level : config.guidParams)
        for (const GUIDPAGE& page : level.picarray)
            if (page.picname != "guid_finger")
                guide.texts.push_back({formatString("level %d, page %s", level.level, page.picname.c_str()),
                                       page.noticeid, page.noticestr, {}, static_cast<float>(page.fontsize)});
    // push_back stores a copy, so a target must have its texts before it is added; later additions
    // to the local one would not be checked.
    targets.push_back(guide);
    Target goal{"UI/LevelSelectUi_1.json", "clear_label", {}};
    // The hint's {count} is the level's number of goal items: two digits at most.
    for (const SELECTEDNOTICE& notice : config.selectedNotices)
        goal.texts.push_back({formatString("goal type %d", notice.leveltype), notice.noticeid, notice.noticestr,
                              {{"count", "99"}}, static_cast<float>(notice.fontsize)});
    targets.push_back(goal);
    // A loss line's {count}: goal items (two digits) or points short of a star (five).
    Target lossLine{"UI/Fail_UI.ExportJson", "lose_missing", {}};
    for (const LOSENOTICE& notice : config.loseNotices)
        lossLine.texts.push_back({"loss line " + notice.reason, notice.noticeid, notice.noticestr,
                                  {{"count", notice.reason == "points" ? "99999" : "99"}},
                                  static_cast<float>(notice.fontsize)});
    targets.push_back(lossLine);
    // These counts have no catalogue id and read the same in every language, but the text size
    // still changes them. Both sides use the largest number of digits: two for items, five for
    // points.
    Target lossCount{"UI/Fail_UI.ExportJson", "lose_goal_count", {}};
    lossCount.texts.push_back({"goal items", "", "99 / 99", {}, 0.f});
    lossCount.texts.push_back({"points", "", "99999 / 99999", {}, 0.f});
    targets.push_back(lossCount);
    Target item{"UI/Prop_UI.ExportJson", "item_text", {}};
    for (const BUYNOTICE& notice : config.buyNotices)
        item.texts.push_back({formatString("skill %d", notice.skillth), notice.noticeid, notice.noticestr, {},
                              static_cast<float>(notice.fontsize)});
    targets.push_back(item);
    // The last level has the highest number, so no earlier caption has more digits.
    Target caption{"UI/Game_UI.ExportJson", "main_level_l", {}};
    caption.texts.push_back({"the last level's caption", LevelHud::kLevelCaptionId, "",
                             {{"level", std::to_string(config.levelCount)}},
                             static_cast<float>(config.mainLvParam.fontsize)});
    targets.push_back(caption);
    Target resume{"UI/Resume_UI.ExportJson", "resume_line1", {}};
    resume.texts.push_back({"the resume offer of the last level", ResumeLevelDialog::kUnfinishedTextId, "",
                            {{"level", std::to_string(config.levelCount)}}, 0.f});
    targets.push_back(resume);

    inEveryLanguage([&](const std::string& shown) {
        for (const Target& target : targets) {
            BuiltLayout layout(target.file);
            ASSERT_NE(layout.root, nullptr) << target.file;
            // The cast gives null both for a missing widget and for one of another kind, so a
            // single check covers the two.
            auto* label = dynamic_cast<Label*>(layout.named(target.label));
            ASSERT_NE(label, nullptr) << target.file << ": " << target.label;
            // An empty list would let the loop below pass without checking anything, for example
            // after a configuration section was lost.
            ASSERT_FALSE(target.texts.empty()) << target.file << ": " << target.label;
            for (const FilledText& text : target.texts) {
                // The same label is refilled for each text, so it must be filled before the two
                // checks measure it.
                text.showIn(label);
                expectFits(layout, label, text.what + ": " + label->getText(), shown);
                expectOnItsPanel(layout, label, text.what);
            }
        }
    });
}
