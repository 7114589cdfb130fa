/*
 * Checks how keys map to the actions of play, through three routes: the default table, assign()
 * calls and the stored JSON text. The cases look keys up by name and ask which action a key now
 * triggers, if any. Changes go through assign(), which either binds the key or names a refusal and
 * leaves the bindings as they were. toText() and parse() carry the bindings to stored text and
 * back, and parse() reports what it had to leave out while the rest still applies.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/input/KeyNames.h"
#include "save/ControlBindings.h"

using engine::KeyCode;

namespace {

// Yields nullopt for a key that no action owns, so a table can expect "does nothing" in the same
// column as an action.
std::optional<ControlAction> actionOf(const ControlBindings& keys, const char* name) {
    return keys.actionOf(engine::KeyNames::keyNamed(name));
}

} // namespace

// Q, F11 and F1 stand for keys without an action. Q has to stay free by default, since the tests
// below use it as an unbound key.
TEST(ControlBindings, TheDefaultKeysPlayAsBeforeAndMoveTheFocus) {
    const ControlBindings keys;
    const struct {
        const char* key;
        std::optional<ControlAction> action;
    } cases[] = {
        {"Left", ControlAction::Left},       {"A", ControlAction::Left},          {"Right", ControlAction::Right},
        {"D", ControlAction::Right},         {"Up", ControlAction::Up},           {"W", ControlAction::Up},
        {"Down", ControlAction::Down},       {"S", ControlAction::Down},          {"Space", ControlAction::Press},
        {"Return", ControlAction::Press},    {"Keypad Enter", ControlAction::Press}, {"Tab", ControlAction::Next},
        {"E", ControlAction::Skill},         {"P", ControlAction::Pause},         {"Escape", ControlAction::Back},
        {"Backspace", ControlAction::Back},  {"Q", std::nullopt},                 {"F11", std::nullopt},
        {"F1", std::nullopt},
    };
    // The label names the key on failure; EXPECT lets the remaining rows run, so one wrong default
    // does not hide another.
    for (const auto& c : cases) EXPECT_EQ(actionOf(keys, c.key), c.action) << c.key;
}

TEST(ControlBindings, AKeyTakenByAnotherActionOrKeptByTheGameIsRefusedSayingWhy) {
    using Refusal = ControlBindings::Refusal;
    ControlBindings keys;
    // A copy taken before the first refusal. The refused calls below all work on the same object,
    // so one comparison at the end covers them together.
    const ControlBindings before = keys;
    const struct {
        const char* key;
        Refusal refusal;
        ControlAction owner;
    } refused[] = {
        {"Space", Refusal::Taken, ControlAction::Press},    {"Escape", Refusal::Taken, ControlAction::Back},
        {"F11", Refusal::Reserved, ControlAction::Press},   {"Menu", Refusal::Reserved, ControlAction::Press},
        {"AC Back", Refusal::Reserved, ControlAction::Press},
    };
    // Each key is tried on Pause's first slot, which is a valid slot, so the refusal can come only
    // from the key.
    for (const auto& c : refused) {
        const ControlBindings::Binding binding = keys.assign(ControlAction::Pause, 0, engine::KeyNames::keyNamed(c.key));
        EXPECT_EQ(binding.refusal, c.refusal) << c.key;
        // The owner means something only for a taken key. The Press in the Reserved rows merely
        // fills the column and is not compared.
        if (c.refusal == Refusal::Taken) {
            EXPECT_EQ(binding.owner, c.owner) << c.key;
        }
    }
    EXPECT_EQ(keys.assign(ControlAction::Pause, 0, KeyCode::Unknown).refusal, Refusal::Unusable);
    // Slots count from 0, so index 2 is the first one past the end. Q is free, which leaves the
    // slot as the only ground for refusal.
    EXPECT_EQ(keys.assign(ControlAction::Pause, 2, engine::KeyNames::keyNamed("Q")).refusal, Refusal::NoSlot)
        << "two slots only";
    EXPECT_TRUE(keys == before) << "a refused key changes nothing";
    EXPECT_EQ(ControlBindings::describe({Refusal::Taken, ControlAction::Press}, KeyCode::Space),
              "Space is already \"press\"");
}

TEST(ControlBindings, AFreeKeyIsBoundAndAKeyOfTheSameActionChangesSlots) {
    ControlBindings keys;
    // Press starts with Space in slot 0 and Return in slot 1. Keypad Enter is taken as Return,
    // already in slot 1, so the two swap and neither key is lost.
    ASSERT_TRUE(keys.assign(ControlAction::Press, 0, KeyCode::KeypadEnter).bound());
    EXPECT_EQ(keys.keyOf(ControlAction::Press, 0), KeyCode::Return) << "Keypad Enter counts as Return";
    EXPECT_EQ(keys.keyOf(ControlAction::Press, 1), KeyCode::Space) << "Return's old slot takes Space";

    // Filling the second slot leaves P in the first, so both keys pause afterwards.
    ASSERT_TRUE(keys.assign(ControlAction::Pause, 1, engine::KeyNames::keyNamed("Q")).bound());
    EXPECT_EQ(actionOf(keys, "Q"), ControlAction::Pause);
    EXPECT_EQ(actionOf(keys, "P"), ControlAction::Pause);
}

TEST(ControlBindings, TheStoredTextReadsBackAsItWasWritten) {
    ControlBindings keys;
    // J replaces Space in slot 0. Space moves nowhere else, which is why it has no action after
    // reading back.
    ASSERT_TRUE(keys.assign(ControlAction::Press, 0, engine::KeyNames::keyNamed("J")).bound());
    // A comma is also JSON's separator, so this key name shows that names are quoted properly in
    // the text.
    ASSERT_TRUE(keys.assign(ControlAction::Next, 1, engine::KeyNames::keyNamed(",")).bound());
    std::vector<std::string> problems;
    const ControlBindings read = ControlBindings::parse(keys.toText(), &problems);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_TRUE(read == keys) << keys.toText() << "\n" << read.toText();
    EXPECT_EQ(actionOf(read, "J"), ControlAction::Press);
    EXPECT_EQ(actionOf(read, "Space"), std::nullopt);
}

// Each row spoils one thing and names a key that shows the outcome: Left and Space still answer by
// default, J in the two-action row stays with the first action listed, and T is dropped as the
// third key of a two-slot action.
TEST(ControlBindings, ABrokenStoredTextKeepsWhatItCanAndSaysWhatIsLeftOut) {
    const struct {
        const char* name;
        const char* text;
        const char* problem;  // in the first problem line
        const char* key;      // then this key...
        std::optional<ControlAction> action;  // ...does this
    } cases[] = {
        {"not JSON", "{left", "no JSON object", "Left", ControlAction::Left},
        {"not an object", "[1, 2]", "no JSON object", "Space", ControlAction::Press},
        {"an unknown action", R"({"jump": ["J"]})", "no action \"jump\"", "J", std::nullopt},
        {"not a list", R"({"press": "J"})", "no list of keys", "Space", ControlAction::Press},
        {"a name that is no key", R"({"press": ["Spacebar", "J"]})", "Spacebar left out", "J", ControlAction::Press},
        {"a key kept by the game", R"({"pause": ["F11"]})", "F11 is kept by the game", "P", std::nullopt},
        {"one key for two actions", R"({"press": ["J"], "pause": ["J"]})", "J is already \"press\"", "J",
         ControlAction::Press},
        {"too many keys", R"({"skill": ["Q", "R", "T"]})", "more than 2 keys", "T", std::nullopt},
        {"a key that is no text", R"({"skill": [7, "R"]})", "a key that is no text", "R", ControlAction::Skill},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> problems;
        const ControlBindings keys = ControlBindings::parse(c.text, &problems);
        // Stops the test before front() is called on an empty list.
        ASSERT_FALSE(problems.empty());
        EXPECT_NE(problems.front().find(c.problem), std::string::npos) << problems.front();
        EXPECT_EQ(actionOf(keys, c.key), c.action);
    }
    // An action left out of the text keeps its default keys.
    const ControlBindings partial = ControlBindings::parse(R"({"press": ["J"]})");
    EXPECT_EQ(actionOf(partial, "Escape"), ControlAction::Back);
    // A listed action gets its keys from the list instead of adding them to its defaults, so Space
    // is gone once press names only J.
    EXPECT_EQ(actionOf(partial, "Space"), std::nullopt);
}
