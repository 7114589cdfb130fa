/*
 * Checks which folders of the source tree may include which, and the two helpers that decide it.
 * One test scans the real tree, one scans a small temporary tree with planted faults, and one
 * feeds RoomTable short texts alone. The first two take their rules from the shipped notes through
 * shippedTable, then pass the table to an IncludeScanner, whose faults are compared as text.
 */
#include <gtest/gtest.h>

#include <string>

#include "structure/IncludeScanner.h"
#include "structure/RoomTable.h"
#include "support/TempFolder.h"

namespace {

constexpr const char* kArchitectureNotes = VOROD_SOURCE_DIR "/docs/architecture.md";

// ASSERT macros need a void function, so a failed read is only recorded here and the caller goes
// on with whatever the table holds.
RoomTable shippedTable() {
    RoomTable table;
    std::string error;
    EXPECT_TRUE(table.read(TempFolder::read(kArchitectureNotes), error)) << error;
    return table;
}

std::string listed(const std::vector<IncludeScanner::Fault>& faults) {
    std::string text;
    for (const IncludeScanner::Fault& fault : faults) text += "\n  " + fault.describe();
    return text;
}

// The notes' table is the data: a new folder, or an include the table does
// not allow, fails here until the table says otherwise.
TEST(IncludeRooms, EveryIncludeOfTheTreeFollowsTheTableOfTheArchitectureNotes) {
    const RoomTable table = shippedTable();
    // The scanner keeps a reference to the table, so the table has to outlive it.
    IncludeScanner scanner(VOROD_SOURCE_DIR, table);
    const std::vector<IncludeScanner::Fault> faults = scanner.scan({"Classes", "engine", "desktop", "tools"});
    // scan skips folders that do not exist, so a wrong root would give no faults at all; this
    // count keeps that from passing.
    EXPECT_GT(scanner.filesRead(), 0u);
    EXPECT_TRUE(faults.empty()) << faults.size() << " includes break the table of docs/architecture.md:" << listed(faults);
}

// A small tree under the shipped table, one fault planted per file.
TEST(IncludeRooms, AWrongWayIncludeAndTheOtherFaultsAreFoundWhereTheyAre) {
    const RoomTable table = shippedTable();
    TempFolder tree("include-rooms");
    // These two headers are the targets of the includes below. Without them an include would be
    // reported as naming no file before its rooms were compared.
    tree.write("Classes/play/Level.h", "#pragma once\n");
    tree.write("Classes/board/Grid.h", "#pragma once\n");
    const struct {
        const char* file;
        const char* text;
        const char* fault; // empty: none
    } cases[] = {
        {"Classes/rules/Down.cpp", "#include \"board/Grid.h\"\n#include <vector>\n", ""},
        {"Classes/board/Up.cpp", "// a comment\n#include \"board/Grid.h\"\n  #  include \"play/Level.h\"\n",
         "Classes/board/Up.cpp:3: #include \"play/Level.h\": board may not include play"},
        {"Classes/content/Window.cpp", "#include <SDL.h>\n", "Classes/content/Window.cpp:1: #include <SDL.h>: content may not include SDL"},
        {"Classes/board/Beside.cpp", "#include \"Grid.h\"\n", ""},
        {"Classes/board/Lost.cpp", "#include \"board/Gone.h\"\n", "Classes/board/Lost.cpp:1: #include \"board/Gone.h\": names no file"},
        {"Classes/attic/Old.cpp", "#include \"board/Grid.h\"\n", "Classes/attic/Old.cpp: in no room of the table"},
        {"engine/core/Game.cpp", "#include \"Classes/play/Level.h\"\n",
         "engine/core/Game.cpp:1: #include \"Classes/play/Level.h\": engine may not include play"},
    };
    for (const auto& c : cases) tree.write(c.file, c.text);
    IncludeScanner scanner(tree.path(), table);
    for (const auto& c : cases) {
        const std::vector<IncludeScanner::Fault> faults = scanner.scanFile(c.file);
        if (*c.fault == '\0') {
            EXPECT_TRUE(faults.empty()) << c.file << listed(faults);
        } else {
            // Stops the test before faults[0] is read from an empty list.
            ASSERT_EQ(faults.size(), 1u) << c.file << listed(faults);
            EXPECT_EQ(faults[0].describe(), c.fault);
        }
    }
    // Five of the seven cases plant a fault, and the two headers include nothing, so the scan of
    // the whole tree must add up to five.
    EXPECT_EQ(scanner.scan({"Classes", "engine"}).size(), 5u);
}

TEST(RoomTableReading, RoomsPlacesAndRefusals) {
    const std::string header = "| room | folders | may include |\n|---|---|---|\n";
    RoomTable table;
    std::string error;
    // The row after the closing text must be ignored: if it were read, z would be an unknown room
    // and the read would fail.
    ASSERT_TRUE(table.read("# Notes\n\n" + header +
                               "| `low` | `src/low/` | — |\n"
                               "| `high` | `src/`, `src/high/One.h` | `low`, `lib` |\n"
                               "| `lib` | `<lib*.h>` | — |\n\nText after the table.\n| x | y | z |\n",
                           error))
        << error;
    // The names come back sorted, not in the order of the rows.
    EXPECT_EQ(table.rooms(), (std::vector<std::string>{"high", "lib", "low"}));
    const struct {
        const char* path;
        const char* room;
    } places[] = {{"src/low/a/b.cpp", "low"}, {"src/high/One.h", "high"}, {"src/other.cpp", "high"}, {"lib/x.h", ""}};
    for (const auto& p : places) EXPECT_EQ(table.roomOf(p.path), p.room) << p.path;
    EXPECT_EQ(table.roomOfLibraryHeader("libfoo.h"), "lib");
    EXPECT_EQ(table.roomOfLibraryHeader("vector"), "");
    EXPECT_TRUE(table.allows("high", "low"));
    EXPECT_TRUE(table.allows("low", "low"));
    EXPECT_FALSE(table.allows("low", "high"));
    EXPECT_FALSE(table.allows("low", "lib"));

    const struct {
        std::string text;
        const char* error;
    } refused[] = {
        {"no table here\n", "no table with the header | room | folders | may include |"},
        {header + "| a | `a/` | `b` |\n", "a may include b, which is no room of the table"},
        {header + "| a | `a/` | — |\n| a | `b/` | — |\n", "the room table names a twice"},
        {header + "| a | `a/` |\n", "a row of the room table has 2 cells: | a | `a/` |"},
    };
    // The table is reused on purpose: read clears it first, so rooms of an earlier text cannot
    // cause a false duplicate.
    for (const auto& r : refused) {
        EXPECT_FALSE(table.read(r.text, error)) << r.text;
        EXPECT_EQ(error, r.error);
    }
}

} // namespace
