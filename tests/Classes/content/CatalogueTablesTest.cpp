/*
 * Checks how the CSV catalogues become tables of records and how animation records become lists of
 * files to load. Each table test writes its CSV into the fixture's temporary folder, has the
 * singleton load it, then looks rows up by key, page or number. The file has to be written before
 * the first load, because a table reads its file once and then counts as loaded, even if the file
 * was missing. ContentFixture drops the singletons around each test, so no rows carry over.
 */
#include "ContentFixture.h"

#include "content/AnimationFileList.h"

namespace {

// Fourteen columns, counted from 0. The rows cover a direct file, a numbered pattern with a quoted
// comma, and a line that stops after two fields. The CRLF endings matter, since the tests expect
// the carriage return to stay in the last text field.
const char* kBubbles =
    "key,colour,animation,file,pattern,variants,name,note,mode,note2,low_row,kind,unused,score\r\n"
    "red,1,bubble_red,tx_effect/bubble_red/bubble_red.ExportJson,,0,Red,,0,,0,0,,normal\r\n"
    "gem,0,gem_%d,,tx_effect/gem_%d/gem_%d.ExportJson,3,Gem,\"a, b\",1,,1,6,,big\r\n"
    "short,2\r\n";

using CatalogueTest = ContentFixture;

} // namespace

TEST_F(CatalogueTest, BubbleRowsFillEveryColumn) {
    write("config_CSV/Vorod.csv", kBubbles);
    NewBData* table = NewBData::SharedBubbleDate();
    table->initData();
    ASSERT_EQ(table->GetBubbleDate().size(), 3u);

    const BUBBLE_DATA gem = table->GetBubbleDateByKey("gem");
    EXPECT_EQ(gem.animationName, "gem_%d");
    EXPECT_EQ(gem.animationFilePattern, "tx_effect/gem_%d/gem_%d.ExportJson");
    EXPECT_EQ(gem.animationVariantCount, 3);
    EXPECT_EQ(gem.extraText7, "a, b");
    EXPECT_EQ(gem.animationMode, "1");
    EXPECT_EQ(gem.lowRowFlag, 1);
    EXPECT_EQ(gem.kind, 6);
    EXPECT_EQ(gem.scoreStyle, "big\r"); // the last field keeps the line's carriage return
    // Kind 6 in the row does not set these two fields; they are still zero after loading.
    EXPECT_EQ(gem.gemFlag, 0);
    EXPECT_EQ(gem.gemColor, 0);

    // A short row reads empty texts and zeros for what it lacks.
    const BUBBLE_DATA shortRow = table->GetBubbleDateByKey("short");
    EXPECT_EQ(shortRow.colorNumber, "2\r");
    EXPECT_EQ(shortRow.animationName, "");
    EXPECT_EQ(shortRow.kind, 0);
}

// Column 11 holds these numbers; the rules' tests build bubbles by the names.
TEST(BubbleKindTest, NamesStandForTheCatalogueNumbers) {
    const struct {
        const char* what;
        int kind;
        int expected;
    } cases[] = {
        {"ordinary", BubbleKind::Ordinary, 0}, {"air", BubbleKind::Air, 1},
        {"lightning", BubbleKind::Lightning, 2}, {"rock", BubbleKind::Rock, 3},
        {"black hole", BubbleKind::BlackHole, 4}, {"no rule", BubbleKind::NoRule, 5},
        {"gem", BubbleKind::Gem, 6},
    };
    for (const auto& c : cases) EXPECT_EQ(c.kind, c.expected) << c.what;
}

TEST_F(CatalogueTest, AnUnknownKeyGivesTheLastRow) {
    write("config_CSV/Vorod.csv", kBubbles);
    write("config_CSV/VorodDown.csv", "key,t,anim\nstar,Star,tx_star\nplate,Plate,tx_plate\n");
    NewBData::SharedBubbleDate()->initData();
    DownVorod::SharedDownDate()->initData();
    // A lookup that misses returns the last row and not an empty one, so a caller that must know
    // whether the key exists has to compare the key of the result.
    EXPECT_EQ(NewBData::SharedBubbleDate()->GetBubbleDateByKey("nothing").key, "short");
    EXPECT_EQ(NewBData::SharedBubbleDate()->GetBubbleDateByKey("").key, "short");
    EXPECT_EQ(DownVorod::SharedDownDate()->GetDownDateByKey("star").animationName, "tx_star");
    EXPECT_EQ(DownVorod::SharedDownDate()->GetDownDateByKey("gold").key, "plate");
}

TEST_F(CatalogueTest, MissingAndHeaderOnlyFilesGiveLoadedEmptyTables) {
    write("config_CSV/VorodUp.csv", "key,t,anim,f,p,v,t6,v7,v8\n");
    UpBubble* up = UpBubble::SharedUpDate();
    up->initData();
    EXPECT_TRUE(up->isLoaded());
    EXPECT_TRUE(up->GetUpDate().empty());
    // With no last row to fall back on, the lookup gives a default record with an empty key.
    EXPECT_EQ(up->GetUpDateByKey("cloud").key, "");

    NewBData* bubbles = NewBData::SharedBubbleDate();
    // Vorod.csv does not exist yet. The failed read still marks the table as loaded, which is why
    // the later initData leaves it empty.
    bubbles->initData();
    EXPECT_TRUE(bubbles->isLoaded());
    EXPECT_TRUE(bubbles->GetBubbleDate().empty());
    // Loaded once: the file appearing later is not read.
    write("config_CSV/Vorod.csv", kBubbles);
    bubbles->initData();
    EXPECT_TRUE(bubbles->GetBubbleDate().empty());
    EXPECT_EQ(bubbles->GetBubbleDateByKey("red").kind, 0);
}

TEST_F(CatalogueTest, UpperAndLowerRowsShareTheirColumns) {
    write("config_CSV/VorodUp.csv",
          "key,t,anim,f,p,v,t6,v7,v8\ncloud,Cloud,tx_yunduo,tx_effect/tx_yunduo/tx_yunduo.ExportJson,,0,note,7,-8\n");
    UpBubble::SharedUpDate()->initData();
    const Up_Ddata cloud = UpBubble::SharedUpDate()->GetUpDateByKey("cloud");
    EXPECT_EQ(cloud.text1, "Cloud");
    EXPECT_EQ(cloud.animationName, "tx_yunduo");
    EXPECT_EQ(cloud.animationFile, "tx_effect/tx_yunduo/tx_yunduo.ExportJson");
    EXPECT_EQ(cloud.text6, "note");
    EXPECT_EQ(cloud.value7, 7);
    EXPECT_EQ(cloud.value8, -8);
}

TEST_F(CatalogueTest, MapPointsGoToTheirPagesAndStrayPagesToNone) {
    // The fifth column is the page. Levels 2 and 5 share page 2 and keep their file order, while
    // pages 11 and 0 are outside 1 to 10, so levels 3 and 4 appear in the full list only. The last
    // line shows that a trailing carriage return does not spoil a number.
    write("config_CSV/Point.csv",
          "level,x,y,v,page\n1,100.5,200,0,1\n2,150,300,0,2\n3,10,10,0,11\n4,20,20,0,0\n5,30,30,0,2\r\n");
    MapGuankaData* map = MapGuankaData::ShareLevelMapData();
    ASSERT_EQ(map->GetUserLevelData().size(), 5u);
    // Page 0 stands for the whole list, and the equal addresses show that it is the same vector
    // and not a copy.
    EXPECT_EQ(&map->GetMapLevelData(0), &map->GetUserLevelData());
    ASSERT_EQ(map->GetMapLevelData(1).size(), 1u);
    EXPECT_FLOAT_EQ(map->GetMapLevelData(1)[0].x, 100.5f);
    ASSERT_EQ(map->GetMapLevelData(2).size(), 2u);
    EXPECT_EQ(map->GetMapLevelData(2)[1].level, 5);
    for (int page = 3; page <= 10; ++page) EXPECT_TRUE(map->GetMapLevelData(page).empty());
    EXPECT_TRUE(map->GetMapLevelData(11).empty());
    EXPECT_TRUE(map->GetMapLevelData(-1).empty());

    EXPECT_FLOAT_EQ(map->GetUserLevelDataByID(2).y, 300.f);
    // As with the keyed tables, an unknown level number gives the last row.
    EXPECT_EQ(map->GetUserLevelDataByID(99).level, 5);
    map->setLevelLayerY(-420);
    EXPECT_EQ(MapGuankaData::ShareLevelMapData()->getLevelLayerY(), -420);
}

TEST(AnimationFileListTest, RecordsNameTheirFileOrTheirNumberedFiles) {
    using List = std::vector<std::string>;
    EXPECT_EQ(AnimationFileList::forFiles("a/a.ExportJson", "", 0, "a"), List{"a/a.ExportJson"});
    EXPECT_EQ(AnimationFileList::forFiles("", "", -2, "a"), List{});
    // With a pattern and a positive count, the direct file is ignored and numbering starts at 1.
    // The same number goes into both slots.
    EXPECT_EQ(AnimationFileList::forFiles("ignored", "g_%d/g_%d.ExportJson", 3, "g"),
              (List{"g_1/g_1.ExportJson", "g_2/g_2.ExportJson", "g_3/g_3.ExportJson"}));
    EXPECT_EQ(AnimationFileList::forFiles("", "fx%d.json", 2, "fx"), (List{"fx1.json", "fx2.json"}));
    // A pattern that printf would misread loads nothing rather than garbage.
    EXPECT_EQ(AnimationFileList::forFiles("", "g_%s.json", 2, "g"), List{});
    EXPECT_EQ(AnimationFileList::forFiles("", "g.json", 2, "g"), List{});
    // Two number slots are accepted above, but three are refused.
    EXPECT_EQ(AnimationFileList::forFiles("", "%d%d%d", 1, "g"), List{});
    // A huge count is cut to maxVariants, so a wrong number in a catalogue cannot ask for a
    // million files.
    EXPECT_EQ(AnimationFileList::forFiles("", "g%d", 1000000, "g").size(),
              static_cast<std::size_t>(AnimationFileList::maxVariants));
}

TEST_F(CatalogueTest, AGemPatternWithAnythingButNumberSlotsIsRefusedAtLoad) {
    std::vector<std::string> logged;
    // The sink holds a reference to the local vector. It is removed before the first ASSERT below,
    // because an early return would otherwise leave it pointing at a destroyed object.
    engine::Log::setSink([&](engine::LogLevel, const std::string& text) { logged.push_back(text); });
    write("config_CSV/Vorod.csv",
          "key,colour,animation,file,pattern,variants,name,note,mode\n"
          "gem,0,gem_%d,,,0,Gem,,1\n"
          "text,0,gem_%s,,,0,Gem,,1\n"
          "wide,0,gem_%999999999d,,,0,Gem,,1\n"
          "plain,0,red_%s,,,0,Red,,0\n");
    NewBData* table = NewBData::SharedBubbleDate();
    table->initData();
    engine::Log::setSink(nullptr);

    ASSERT_EQ(table->GetBubbleDate().size(), 4u);
    EXPECT_EQ(table->GetBubbleDateByKey("gem").animationName, "gem_%d");
    // A refused pattern empties only the name. The row itself stays, so the table still counts
    // four.
    EXPECT_EQ(table->GetBubbleDateByKey("text").animationName, "");
    EXPECT_EQ(table->GetBubbleDateByKey("wide").animationName, "");
    // A direct name (mode "0") is never filled in, so its '%' is harmless.
    EXPECT_EQ(table->GetBubbleDateByKey("plain").animationName, "red_%s");
    int refusals = 0;
    for (const std::string& line : logged) {
        // The log line must name the file and quote the accepted slot. Only "text" and "wide"
        // cause one, hence two refusals.
        if (line.find("config_CSV/Vorod.csv") != std::string::npos && line.find("\"%d\"") != std::string::npos) {
            ++refusals;
        }
    }
    EXPECT_EQ(refusals, 2);
}
