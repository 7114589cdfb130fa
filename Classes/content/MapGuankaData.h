#pragma once
#include <array>
#include <string>
#include <vector>

#include "content/CatalogueRecords.h"
#include "content/HCSVFile.h"

// The level buttons of the level map, one per designed level, in file order
// and by map page. The number of records is the number of designed levels.
class MapGuankaData {
public:
    static constexpr const char* filePath = "config_CSV/Point.csv";
    static constexpr int pageCount = 10;

    // Created and loaded on first use.
    static MapGuankaData* ShareLevelMapData();
    static void destroyInstance();

    // Reads the file once; later calls do nothing. A point whose page is not
    // 1..10 stays in the full list but on no page (logged).
    void initData();
    bool isLoaded() const { return loaded_; }
    const std::vector<UserLevelData>& GetUserLevelData() const { return records_; }
    // Page 0 is the full list; a page outside 0..10 is empty (logged once).
    const std::vector<UserLevelData>& GetMapLevelData(int page) const;
    // The record of that level; an unknown level gives the last record, an
    // empty table an empty record.
    UserLevelData GetUserLevelDataByID(int level) const;

    int getLevelLayerY() const { return levelLayerY_; }
    void setLevelLayerY(int y) { levelLayerY_ = y; }

private:
    MapGuankaData() = default;

    HCSVFile csv_{","};
    std::vector<UserLevelData> records_;
    // Index 0 stays empty: page 0 answers with records_.
    std::array<std::vector<UserLevelData>, pageCount + 1> pages_;
    int levelLayerY_ = 0;
    bool loaded_ = false;
};
