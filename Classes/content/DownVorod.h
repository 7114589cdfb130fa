#pragma once
#include <string>
#include <vector>

#include "content/CatalogueRecords.h"
#include "content/LevelObjectTable.h"

// The lower-object catalogue: objects lying under cells, such as the star tiles.
class DownVorod {
public:
    static constexpr const char* filePath = "config_CSV/VorodDown.csv";

    static DownVorod* SharedDownDate();
    static void destroyInstance();

    // Reads the file once; later calls do nothing.
    void initData() { table_.load(filePath); }
    bool isLoaded() const { return table_.isLoaded(); }
    const std::vector<Down_Ddata>& GetDownDate() const { return table_.records(); }
    // A key not in the table gives the last row; an empty table an empty row.
    Down_Ddata GetDownDateByKey(const std::string& key) const { return table_.byKey(key, filePath); }

private:
    DownVorod() = default;
    LevelObjectTable<Down_Ddata> table_;
};
