#pragma once
#include <string>
#include <vector>

#include "content/CatalogueRecords.h"
#include "content/HCSVFile.h"
#include "content/LevelObjectTable.h"

// The bubble catalogue: every kind of bubble a level can name by key.
class NewBData {
public:
    static constexpr const char* filePath = "config_CSV/Vorod.csv";

    static NewBData* SharedBubbleDate();
    static void destroyInstance();

    // Reads the file once; later calls do nothing. A file that cannot be read
    // leaves the table loaded and empty.
    void initData() { table_.load(filePath); }
    bool isLoaded() const { return table_.isLoaded(); }
    const std::vector<BUBBLE_DATA>& GetBubbleDate() const { return table_.records(); }
    // A key not in the table gives the last row (logged once); an empty table
    // a row of empty texts and zeros.
    BUBBLE_DATA GetBubbleDateByKey(const std::string& key) const { return table_.byKey(key, filePath); }

private:
    // The bubble file's columns; 12 is unused.
    struct BubbleRow {
        static void read(const HCSVFile& csv, int row, BUBBLE_DATA& record);
    };

    NewBData() = default;
    LevelObjectTable<BUBBLE_DATA, BubbleRow> table_;
};
