/*
 * The tests write small JSON layouts, have the shared LayoutReader build widgets from them, and
 * check the tree, the defaults and the logged warnings. The reader keeps parsed files by path, so
 * a test that rewrites a file must purge the reader before the new text counts. Bad members cost
 * only themselves and a log line, while a file without a usable root gives null. The fixture
 * collects the warnings in warnings_, which tests clear between cases when they count them.
 */
#include "UiFixture.h"

#include <functional>

#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutParser.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UILayer.h"

namespace uitest {
namespace {

class LayoutReaderTest : public UiFixture {
protected:
    // Goes through the reader's cache, so a path loaded before is built from its first parse, even
    // if the file has changed since.
    Widget* load(const std::string& path) { return LayoutReader::getInstance().widgetFromFile(path); }

    // A one-widget layout from the members of its root.
    Widget* loadRoot(const std::string& members) {
        // The argument is the inside of an object without its braces: "tag": 7 becomes {"root":
        // {"tag": 7}}.
        writeFile("UI/one.json", R"({"root": {)" + members + "}}");
        // Every call writes to the same path, so without the purge the second case of a table
        // would be built from the first case's layout.
        LayoutReader::getInstance().purge();
        return load("UI/one.json");
    }
};

// What a read-ahead asks of a layout before it is shown.
TEST_F(LayoutReaderTest, ListsEveryPictureItsWidgetsShowOnce) {
    writeFile("UI/Dialog_UI.ExportJson", R"({
      "format": "vorod-layout", "version": 1,
      "root": {"type": "Panel", "name": "root", "pictures": {"background": "board.png"}, "children": [
        {"type": "Button", "name": "ok", "pictures": {"normal": "green.png", "pressed": "green_down.png"}},
        {"type": "Panel", "name": "inner", "children": [
          {"type": "Button", "name": "again", "pictures": {"normal": "green.png", "pressed": "green_down.png"}},
          {"type": "AtlasLabel", "name": "score", "pictures": {"charMap": "digits.png"}, "itemWidth": 10,
           "itemHeight": 20, "startChar": "0"}
        ]}
      ]}})");
    // The order is that of the document, going into children as they come. Both buttons name
    // green.png and green_down.png, and each is listed at its first place only.
    EXPECT_EQ(LayoutReader::getInstance().picturePaths("UI/Dialog_UI.ExportJson"),
              (std::vector<std::string>{"board.png", "green.png", "green_down.png", "digits.png"}));
    // A layout that cannot be found gives an empty list, so a caller can loop over the result
    // without a check.
    EXPECT_TRUE(LayoutReader::getInstance().picturePaths("UI/None_UI.ExportJson").empty());
}

TEST_F(LayoutReaderTest, BuildsTheTreeAndFindsNestedWidgetsByNameAndTag) {
    installDefaultFont();
    // At 10 pixels an item, 110 pixels hold eleven characters from '0' on: the ten digits and ':',
    // which follows '9' in ASCII. The text "12:30" needs that last one.
    writePicture("digits.png", 110, 20);
    // The button in the layout has no size member, so this picture decides its content size.
    writePicture("button.png", 80, 40);
    writeFile("UI/Game_UI.ExportJson", R"({
      "format": "vorod-layout", "version": 1,
      "root": {"type": "Panel", "name": "root", "size": [720, 1280], "children": [
        {"type": "Panel", "name": "main_goal", "size": [720, 200], "position": [0, 1080],
         "backgroundColor": [10, 20, 30, 128], "clipping": true, "children": [
          {"type": "AtlasLabel", "name": "AtlasLabel_num", "text": "12:30",
           "pictures": {"charMap": "digits.png"}, "itemWidth": 10, "itemHeight": 20, "startChar": "0"},
          {"type": "Button", "name": "main_skill1_bt", "tag": 2062, "position": [100, 50], "anchor": [0, 1],
           "scale": [2, 0.5], "rotation": 30, "opacity": 128, "color": [255, 0, 0], "zOrder": 3,
           "visible": false, "enabled": false, "pictures": {"normal": "button.png"}}
        ]},
        {"type": "LoadingBar", "name": "main_progress_bar", "percent": 40, "direction": "right"},
        {"type": "Slider", "name": "volume", "percent": 84},
        {"type": "CheckBox", "name": "CheckBox_sound", "selected": true, "touchEnabled": false},
        {"type": "Label", "name": "main_score", "text": "0", "fontSize": 30},
        {"type": "ImageView", "name": "main_goal_pic", "tag": 7}
      ]}})");
    Widget* root = load("UI/Game_UI.ExportJson");
    ASSERT_NE(root, nullptr);
    UILayer* layer = UILayer::create();
    // With the root in a layer, the searches from a widget and those from the layer can be
    // compared on the same tree.
    layer->addWidget(root);

    auto* goal = Widget::seekByNameAs<Panel>(root, "main_goal");
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(goal->getContentSize(), Size(720, 200));
    EXPECT_TRUE(goal->isClippingEnabled());
    EXPECT_EQ(goal->getBackgroundColor(), Color4B(10, 20, 30, 128));

    auto* num = Widget::seekByNameAs<AtlasLabel>(root, "AtlasLabel_num");
    ASSERT_NE(num, nullptr);
    EXPECT_EQ(num->getStringValue(), "12:30");
    // Five characters of 10 by 20 each give 50 by 20.
    EXPECT_EQ(num->getContentSize(), Size(50, 20));

    auto* buy = Widget::seekByNameAs<Button>(root, "main_skill1_bt");
    ASSERT_NE(buy, nullptr);
    // The button is a grandchild of the root, so the searches have to go below the first level,
    // and all of them must return the same object.
    EXPECT_EQ(Widget::seekByTag(root, 2062), buy);
    EXPECT_EQ(layer->getWidgetByTag(2062), buy);
    EXPECT_EQ(layer->getWidgetByName("main_skill1_bt"), buy);
    EXPECT_EQ(buy->getParent(), goal);
    // The content size is the unscaled one: the scale of 2 and 0.5 leaves it at 80 by 40.
    EXPECT_EQ(buy->getContentSize(), Size(80, 40));
    EXPECT_EQ(buy->getPosition(), Vec2(100, 50));
    EXPECT_EQ(buy->getAnchorPoint(), Vec2(0, 1));
    EXPECT_EQ(buy->getScaleX(), 2.f);
    EXPECT_EQ(buy->getScaleY(), 0.5f);
    EXPECT_EQ(buy->getRotation(), 30.f);
    EXPECT_EQ(buy->getOpacity(), 128);
    EXPECT_EQ(buy->getColor(), Color3B(255, 0, 0));
    EXPECT_EQ(buy->getLocalZOrder(), 3);
    EXPECT_FALSE(buy->isVisible());
    EXPECT_FALSE(buy->isEnabled());

    auto* bar = Widget::seekByNameAs<LoadingBar>(root, "main_progress_bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getPercent(), 40.f);
    EXPECT_EQ(bar->getDirection(), LoadingBar::Direction::Right);
    EXPECT_EQ(Widget::seekByNameAs<Slider>(root, "volume")->getPercent(), 84);
    auto* sound = Widget::seekByNameAs<CheckBox>(root, "CheckBox_sound");
    EXPECT_TRUE(sound->isSelected());
    EXPECT_FALSE(sound->isTouchEnabled());
    auto* score = Widget::seekByNameAs<Label>(root, "main_score");
    EXPECT_EQ(score->getText(), "0");
    EXPECT_EQ(score->getFontSize(), 30.f);
    EXPECT_NE(Widget::seekByNameAs<ImageView>(root, "main_goal_pic"), nullptr);
    EXPECT_EQ(Widget::seekByTag(root, 7)->getName(), "main_goal_pic");

    EXPECT_EQ(Widget::seekByName(root, "no_such_widget"), nullptr);
    EXPECT_EQ(Widget::seekByTag(root, 999), nullptr);
    // The name exists but belongs to a Panel, so asking for it as a Slider gives null and not a
    // wrongly typed pointer.
    EXPECT_EQ(Widget::seekByNameAs<Slider>(root, "main_goal"), nullptr);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(warnings_.empty()) << warnings_.front();
}

TEST_F(LayoutReaderTest, MembersLeftOutKeepTheWidgetsDefaults) {
    writePicture("pic.png", 30, 10);
    struct Case {
        const char* members;
        Vec2 anchor;
        bool touchEnabled;
        Size size;
    };
    // A root without a type is a plain widget. Panels are anchored at their lower left corner and
    // the others at their centre. A picture gives the size unless the layout sets one: the 30 by
    // 10 picture yields to [100, 60]. The last row shows that the case of a type name does not
    // matter.
    const Case cases[] = {
        {R"("name": "w")", {0.5f, 0.5f}, false, {0, 0}},
        {R"("type": "Panel")", {0, 0}, false, {0, 0}},
        {R"("type": "Panel", "pictures": {"background": "pic.png"})", {0, 0}, false, {30, 10}},
        {R"("type": "Button", "pictures": {"normal": "pic.png"})", {0.5f, 0.5f}, true, {30, 10}},
        {R"("type": "Button", "size": [100, 60], "pictures": {"normal": "pic.png"})", {0.5f, 0.5f}, true, {100, 60}},
        {R"("type": "ImageView", "pictures": {"image": "pic.png"})", {0.5f, 0.5f}, false, {30, 10}},
        {R"("type": "Slider", "pictures": {"bar": "pic.png"})", {0.5f, 0.5f}, true, {30, 10}},
        {R"("type": "CheckBox")", {0.5f, 0.5f}, true, {0, 0}},
        {R"("type": "loadingbar", "pictures": {"bar": "pic.png"})", {0.5f, 0.5f}, false, {30, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.members);
        Widget* w = loadRoot(c.members);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->getAnchorPoint(), c.anchor);
        EXPECT_EQ(w->isTouchEnabled(), c.touchEnabled);
        EXPECT_EQ(w->getContentSize(), c.size);
        EXPECT_EQ(w->getPosition(), Vec2());
        EXPECT_EQ(w->getScaleX(), 1.f);
        EXPECT_EQ(w->getRotation(), 0.f);
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->isEnabled());
        EXPECT_EQ(w->getOpacity(), 255);
        // A tag of -1 stands for a widget that was given none.
        EXPECT_EQ(w->getTag(), -1);
    }
    // The two defaults differ: a loading bar starts full and a slider at zero.
    EXPECT_EQ(dynamic_cast<LoadingBar*>(loadRoot(R"("type": "LoadingBar")"))->getPercent(), 100.f);
    EXPECT_EQ(dynamic_cast<Slider*>(loadRoot(R"("type": "Slider")"))->getPercent(), 0);
    EXPECT_FALSE(dynamic_cast<CheckBox*>(loadRoot(R"("type": "CheckBox")"))->isSelected());
    // Members this reader does not know are for newer readers, not faults.
    loadRoot(R"("type": "Button", "futureMember": {"a": [1, 2]}, "name": "x")");
    EXPECT_TRUE(warnings_.empty()) << warnings_.front();
}

TEST_F(LayoutReaderTest, BadMembersAreLoggedAndLeftToTheirDefaults) {
    // Each row pairs one faulty member with a word its warning must contain and a check of what
    // the widget has instead.
    struct Case {
        const char* members;
        const char* logMentions;
        std::function<bool(Widget*)> holds;
    };
    // An array with one bad part is refused whole: the colour [300, 0, 0] leaves white, not a red
    // cut to 255. Opacity is brought into range instead, so -4 gives 0 and not the default 255. A
    // bad child is skipped while its sibling is kept. The casts to LoadingBar hold because those
    // rows name that type.
    const Case cases[] = {
        {R"("position": "left")", "position", [](Widget* w) { return w->getPosition() == Vec2(); }},
        {R"("position": [1, 2, 3])", "position", [](Widget* w) { return w->getPosition() == Vec2(); }},
        // Past the float range a number would become an infinity.
        {R"("position": [3.5e38, 100])", "position", [](Widget* w) { return w->getPosition() == Vec2(); }},
        {R"("rotation": 1e308)", "rotation", [](Widget* w) { return w->getRotation() == 0.f; }},
        {R"("scale": -1e39)", "scale", [](Widget* w) { return w->getScaleX() == 1.f; }},
        {R"("size": [10, 4e38])", "size", [](Widget* w) { return w->getContentSize() == Size(); }},
        {R"("size": [-5, 10])", "size", [](Widget* w) { return w->getContentSize() == Size(); }},
        {R"("scale": "big")", "scale", [](Widget* w) { return w->getScaleX() == 1.f; }},
        {R"("tag": 1.5)", "tag", [](Widget* w) { return w->getTag() == -1; }},
        {R"("visible": 0)", "visible", [](Widget* w) { return w->isVisible(); }},
        {R"("opacity": 300)", "opacity", [](Widget* w) { return w->getOpacity() == 255; }},
        {R"("opacity": -4)", "opacity", [](Widget* w) { return w->getOpacity() == 0; }},
        {R"("color": [300, 0, 0])", "color", [](Widget* w) { return w->getColor() == Color3B::white(); }},
        {R"("type": "Spinner")", "Spinner", [](Widget* w) { return std::string(w->getClassName()) == "Widget"; }},
        {R"("type": "LoadingBar", "percent": 150)", "percent",
         [](Widget* w) { return static_cast<LoadingBar*>(w)->getPercent() == 100.f; }},
        {R"("type": "LoadingBar", "direction": "up")", "direction",
         [](Widget* w) { return static_cast<LoadingBar*>(w)->getDirection() == LoadingBar::Direction::Left; }},
        {R"("type": "Button", "pictures": {"normal": 5})", "normal",
         [](Widget* w) { return w->getContentSize() == Size(); }},
        {R"("children": 5)", "children", [](Widget* w) { return w->getChildrenCount() == 0; }},
        {R"("children": [3, {"name": "kept"}])", "child", [](Widget* w) { return w->getChildrenCount() == 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.members);
        // The count below is for this case alone, so warnings from the case before must go.
        warnings_.clear();
        Widget* w = loadRoot(c.members);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(c.holds(w));
        // Exactly one line is wanted for each fault, and stopping here on a mismatch keeps the
        // indexing below within the list.
        ASSERT_EQ(warnings_.size(), 1u);
        EXPECT_NE(warnings_[0].find(c.logMentions), std::string::npos) << warnings_[0];
        // The path has to be in the message, since the member's name alone would not tell which
        // layout to correct.
        EXPECT_NE(warnings_[0].find("UI/one.json"), std::string::npos) << warnings_[0];
    }
}

TEST_F(LayoutReaderTest, MissingOrBrokenFileGivesNullAndALogLine) {
    struct Case {
        const char* file;
        const char* text;  // null: the file is not written
    };
    // The rows go from no file, through text that does not parse, to valid JSON of the wrong
    // shape: an array at the top, no root, and a root that is not an object.
    const Case cases[] = {
        {"UI/missing.json", nullptr},
        {"UI/empty.json", ""},
        {"UI/cut.json", R"({"root": {"type": "Panel")"},
        {"UI/list.json", "[1, 2]"},
        {"UI/noroot.json", R"({"actions": []})"},
        {"UI/badroot.json", R"({"root": "Panel"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        if (c.text) writeFile(c.file, c.text);
        warnings_.clear();
        EXPECT_EQ(LayoutReader::getInstance().widgetFromFile(c.file), nullptr);
        // At least one line must name the file; more are allowed, as reading and parsing may each
        // report.
        EXPECT_GE(warningsMentioning(c.file), 1);
    }
    // A path that leads out of the resource root gives null too, and here no particular log line
    // is asked for.
    EXPECT_EQ(LayoutReader::getInstance().widgetFromFile("../outside.json"), nullptr);
}

TEST_F(LayoutReaderTest, ParsedFilesAreCachedUntilPurged) {
    writeFile("UI/a.json", R"({"root": {"name": "first"}})");
    Widget* one = load("UI/a.json");
    // The file changes on disk while its parsed form is still held, which is what tells the cache
    // from a fresh read.
    writeFile("UI/a.json", R"({"root": {"name": "second"}})");
    Widget* two = load("UI/a.json");
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    // Only the parsed file is shared. Each load builds its own widgets, so changing one tree does
    // not touch the other.
    EXPECT_NE(one, two);
    EXPECT_EQ(two->getName(), "first");
    EXPECT_EQ(LayoutReader::getInstance().getCachedFileCount(), 1u);
    LayoutReader::getInstance().purge();
    // After the purge the file is read again, and the second name appears at last.
    EXPECT_EQ(load("UI/a.json")->getName(), "second");
}

TEST_F(LayoutReaderTest, DeepNestingIsCutWithALogLine) {
    std::string nested = R"({"name": "leaf"})";
    // Each turn wraps the text so far in one more parent, from the leaf outwards, so the leaf ends
    // up kMaxDepth + 10 levels below the root, beyond what the parser follows.
    for (int i = 0; i < LayoutParser::kMaxDepth + 10; ++i) nested = R"({"children": [)" + nested + "]}";
    writeFile("UI/deep.json", R"({"root": )" + nested + "}");
    Widget* root = load("UI/deep.json");
    // Too much depth costs the lowest widgets, not the layout: the root is still built.
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(Widget::seekByName(root, "leaf"), nullptr);
    // The layout is a single chain, so it is cut at one place and logged once.
    EXPECT_EQ(warningsMentioning("nested deeper"), 1);
}

} // namespace
} // namespace uitest
