#pragma once
#include <string>
#include <vector>

#include "content/CatalogueRecords.h"
#include "content/LevelObjectTable.h"

// The upper-object catalogue: covers laid over bubbles.
class UpBubble {
public:
    static constexpr const char* filePath = "config_CSV/VorodUp.csv";

    static UpBubble* SharedUpDate();
    static void destroyInstance();

    // Reads the file once; later calls do nothing.
    void initData() { table_.load(filePath); }
    bool isLoaded() const { return table_.isLoaded(); }
    const std::vector<Up_Ddata>& GetUpDate() const { return table_.records(); }
    // A key not in the table gives the last row; an empty table an empty row.
    Up_Ddata GetUpDateByKey(const std::string& key) const { return table_.byKey(key, filePath); }

private:
    UpBubble() = default;
    LevelObjectTable<Up_Ddata> table_;
};
