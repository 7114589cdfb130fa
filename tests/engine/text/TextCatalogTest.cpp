/*
 * The tests write a template, a language list and two translation files under a temporary resource
 * root, then check which text the catalogue gives for an id, a language and a locale name. The
 * catalogue is one shared object that carries its chosen language from test to test, so the
 * fixture resets it before and after each one. The last two tests follow texts into widgets: a
 * widget given an id takes its text from the catalogue, and takes it anew when refreshed or when
 * it enters the scene.
 */
#include <string>

#include "engine/text/TextCatalog.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiFixture.h"

namespace uitest {
namespace {

// Ids are the msgctxt values and the English text is the msgid, so each msgstr stays empty:
// "button.play" shows "PLAY" when no translation applies.
const char* kTemplate = R"(msgid ""
msgstr ""
"Content-Type: text/plain; charset=UTF-8\n"

msgctxt "language.name"
msgid "English"
msgstr ""

msgctxt "button.play"
msgid "PLAY"
msgstr ""

msgctxt "button.map"
msgid "Map"
msgstr ""

msgctxt "hud.level"
msgid "LV.{level}"
msgstr ""

msgctxt "result.won"
msgid "Level complete!"
msgstr ""
)";

// German: one text fuzzy, one left empty, one made for an older English
// text, and an id the template does not have.
const char* kGerman = R"(msgid ""
msgstr "Content-Type: text/plain; charset=UTF-8\n"

msgctxt "language.name"
msgid "English"
msgstr "Deutsch"

msgctxt "button.play"
msgid "PLAY"
msgstr "SPIELEN"

#, fuzzy
msgctxt "button.map"
msgid "Map"
msgstr "Kart"

msgctxt "hud.level"
msgid "LV.{level}"
msgstr "ST.{level}"

msgctxt "result.won"
msgid "Level won!"
msgstr "Gewonnen!"

msgctxt "gone"
msgid "Gone"
msgstr "Weg"
)";

// The literal needs its own delimiter: the text holds a bracket followed by a quote, in "Português
// (Brasil)", which would end a plain raw string there. It has no entry for "hud.level", which a
// later test uses to see English step in.
const char* kBrazilian = R"po(msgctxt "language.name"
msgid "English"
msgstr "Português (Brasil)"

msgctxt "button.play"
msgid "PLAY"
msgstr "JOGAR"
)po";

class TextCatalogTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Drops whatever language and texts an earlier test loaded, so the files written below are
        // the ones read.
        TextCatalog::getInstance().reset();
        writeFile("lang/vorod.pot", kTemplate);
        // Covers a comment, two codes on one line, a code without a file (es) and an entry that is
        // not a code at all.
        writeFile("lang/LINGUAS", "# shipped\nde pt_BR\nes\n../x\n");
        writeFile("lang/de.po", kGerman);
        writeFile("lang/pt_BR.po", kBrazilian);
    }
    void TearDown() override {
        TextCatalog::getInstance().reset();
        UiFixture::TearDown();
    }
    TextCatalog& catalog() { return TextCatalog::getInstance(); }
};

TEST_F(TextCatalogTest, ShowsTheChosenLanguageAndEnglishWhereItHasNone) {
    EXPECT_EQ(catalog().getLanguage(), "en");
    EXPECT_EQ(catalog().text("button.play"), "PLAY");
    // English comes first although the list does not name it, the rest keep the order of the list,
    // and es is listed even though its file is absent.
    EXPECT_EQ(catalog().getLanguages(), (std::vector<std::string>{"en", "de", "pt_BR", "es"}));
    EXPECT_EQ(warningsMentioning("'../x' is no language code"), 1);

    // The number has to rise with a change of language, so that a holder of an old text can tell
    // that it is out of date.
    const unsigned before = catalog().getGeneration();
    ASSERT_TRUE(catalog().setLanguage("de"));
    EXPECT_GT(catalog().getGeneration(), before);
    EXPECT_EQ(catalog().getLanguage(), "de");
    EXPECT_EQ(catalog().text("button.play"), "SPIELEN");
    EXPECT_EQ(catalog().text("button.map"), "Map");              // fuzzy
    EXPECT_EQ(catalog().text("result.won"), "Level complete!");  // made for another English text
    EXPECT_EQ(warningsMentioning("translates another English text"), 1);
    EXPECT_EQ(warningsMentioning("'gone' is not in the template"), 1);
    EXPECT_EQ(catalog().text("hud.level", {{"level", "12"}}), "ST.12");
    // A placeholder without a matching argument stays visible in the text, and the unused argument
    // is ignored.
    EXPECT_EQ(catalog().text("hud.level", {{"other", "12"}}), "ST.{level}");

    // A listed language without its file, and one not shipped, keep German.
    EXPECT_FALSE(catalog().setLanguage("es"));
    EXPECT_FALSE(catalog().setLanguage("fr"));
    // A file does exist for "de", but a code that is really a path is refused like an unlisted
    // one.
    EXPECT_FALSE(catalog().setLanguage("../de"));
    EXPECT_EQ(catalog().getLanguage(), "de");
    EXPECT_EQ(catalog().text("button.play"), "SPIELEN");

    // An unknown id is shown as its own text, so a gap is visible on screen and is logged as well.
    EXPECT_EQ(catalog().text("no.such.id"), "no.such.id");
    EXPECT_EQ(warningsMentioning("'no.such.id'"), 1);
    // Native names are asked for while German is chosen: each comes from that language's own
    // "language.name" entry, English from the template, and an unlisted code is returned
    // unchanged.
    EXPECT_EQ(catalog().nativeName("pt_BR"), "Português (Brasil)");
    EXPECT_EQ(catalog().nativeName("en"), "English");
    EXPECT_EQ(catalog().nativeName("fr"), "fr");

    ASSERT_TRUE(catalog().setLanguage("en"));
    EXPECT_EQ(catalog().text("button.play"), "PLAY");
}

TEST_F(TextCatalogTest, MatchesLocaleNamesToTheShippedLanguages) {
    // Case, the separator, an encoding and a modifier do not matter, and a region that is not
    // shipped falls to the same language: "pt_PT" gives "pt_BR". An empty result means that no
    // shipped language fits, as for "C" or "fr_FR".
    const std::pair<const char*, const char*> cases[] = {
        {"de", "de"},       {"de_AT.UTF-8", "de"}, {"DE-ch", "de"},     {"pt_BR.UTF-8", "pt_BR"},
        {"pt-BR", "pt_BR"}, {"pt_PT", "pt_BR"},    {"pt", "pt_BR"},     {"en_GB.UTF-8", "en"},
        {"C", ""},          {"POSIX", ""},         {"C.UTF-8", ""},     {"", ""},
        {"fr_FR", ""},      {"sr@latin", ""},      {"de@euro", "de"},
    };
    for (const auto& [locale, code] : cases) EXPECT_EQ(catalog().match(locale), code) << locale;
}

TEST_F(TextCatalogTest, WithoutFilesTextsShowTheirIdsAndNothingBreaks) {
    // The old root is destroyed before the new one is made. Assigning directly would construct the
    // new one first and destroy the old one after it.
    resources_.reset();
    resources_ = std::make_unique<TempResourceRoot>("empty");
    ASSERT_TRUE(resources_->isActive());
    EXPECT_EQ(catalog().text("button.play"), "button.play");
    EXPECT_EQ(catalog().getLanguages(), std::vector<std::string>{"en"});
    EXPECT_FALSE(catalog().setLanguage("de"));
    // Several lookups came before this, yet the missing template is logged once.
    EXPECT_EQ(warningsMentioning("no 'lang/vorod.pot'"), 1);
}

// Labels and titles given by id show the new language once refreshed, and
// those off screen when they enter one; plain texts stay as they are.
TEST_F(TextCatalogTest, LabelsAndTitlesByIdFollowTheLanguage) {
    installDefaultFont();
    Label* byId = Label::create();
    byId->setTextId("hud.level", {{"level", "7"}});
    Label* plain = Label::create();
    plain->setText("1200");
    Button* button = Button::create();
    button->setTitleTextId("button.play");
    scene_->addChild(byId);
    scene_->addChild(plain);
    scene_->addChild(button);
    Label* offScreen = Label::create();
    offScreen->setTextId("button.play");
    // The label has no parent yet, so the test holds a reference until the scene takes it over
    // below.
    offScreen->retain();
    EXPECT_EQ(byId->getText(), "LV.7");
    EXPECT_EQ(button->getTitleText(), "PLAY");

    ASSERT_TRUE(catalog().setLanguage("de"));
    Widget::refreshTexts(scene_);
    EXPECT_EQ(byId->getText(), "ST.7");
    EXPECT_EQ(byId->getTextId(), "hud.level");
    EXPECT_EQ(plain->getText(), "1200");
    EXPECT_EQ(button->getTitleText(), "SPIELEN");
    // The refresh walks the tree under the scene, so a label outside it still has the English text
    // until it is added.
    EXPECT_EQ(offScreen->getText(), "PLAY");
    scene_->addChild(offScreen);
    offScreen->release();
    EXPECT_EQ(offScreen->getText(), "SPIELEN");

    // Setting a plain text after an id drops the id; otherwise the refresh below would replace "0"
    // with "JOGAR".
    plain->setTextId("button.play");
    plain->setText("0");
    ASSERT_TRUE(catalog().setLanguage("pt_BR"));
    Widget::refreshTexts(scene_);
    EXPECT_EQ(plain->getText(), "0");
    // Brazilian lacks this id, so the English "LV.{level}" returns, filled with the argument 7 the
    // label has kept since it was set.
    EXPECT_EQ(byId->getText(), "LV.7");
    EXPECT_EQ(button->getTitleText(), "JOGAR");
}

// Layouts name texts by id; older ones give plain texts, which still load,
// and a text beside an id the catalogue lacks stands in for it.
TEST_F(TextCatalogTest, LayoutsGiveIdsOrPlainTexts) {
    installDefaultFont();
    writeFile("UI/texts.json", R"({ "root": { "type": "Panel", "name": "root", "size": [720, 1280], "children": [
        { "type": "Label", "name": "by_id", "textId": "result.won" },
        { "type": "Label", "name": "older", "text": "Level complete!" },
        { "type": "Label", "name": "unknown_id", "textId": "result.lost", "text": "Level failed" },
        { "type": "Label", "name": "id_only", "textId": "result.lost" },
        { "type": "Button", "name": "button", "textId": "button.play", "text": "Go" },
        { "type": "Label", "name": "bad_id", "textId": 3, "text": "Three" } ] } })");
    Widget* root = LayoutReader::getInstance().widgetFromFile("UI/texts.json");
    ASSERT_NE(root, nullptr);
    // The result of the search is used unchecked, so the name has to be that of a Label in this
    // layout.
    const auto text = [&](const char* name) { return Widget::seekByNameAs<Label>(root, name)->getText(); };
    EXPECT_EQ(text("by_id"), "Level complete!");
    EXPECT_EQ(text("older"), "Level complete!");
    EXPECT_EQ(text("unknown_id"), "Level failed");
    EXPECT_EQ(text("id_only"), "result.lost");
    EXPECT_EQ(text("bad_id"), "Three");
    // A known id wins over the plain text beside it, here "Go".
    EXPECT_EQ(Widget::seekByNameAs<Button>(root, "button")->getTitleText(), "PLAY");
    // Only the id of the wrong type, the number 3, is logged as a bad member; an id that is merely
    // unknown is not counted here.
    EXPECT_EQ(warningsMentioning("'textId'"), 1);
}

} // namespace
} // namespace uitest
