#pragma once
#include <string>
#include <vector>

#include "content/CatalogueRecords.h"
#include "content/HCSVFile.h"

// The bubble catalogue: every kind of bubble a level can name by key.
class NewBData {
public:
    static constexpr const char* filePath = "config_CSV/Vorod.csv";

    static NewBData* SharedBubbleDate();
    static void destroyInstance();

    // Reads the file once; later calls do nothing. A file that cannot be read
    // leaves the table loaded and empty.
    void initData();
    bool isLoaded() const { return loaded_; }
    const std::vector<BUBBLE_DATA>& GetBubbleDate() const { return records_; }
    // A key not in the table gives the last row (logged once); an empty table
    // a row of empty texts and zeros.
    BUBBLE_DATA GetBubbleDateByKey(const std::string& key) const;

private:
    NewBData() = default;

    HCSVFile csv_{","};
    std::vector<BUBBLE_DATA> records_;
    bool loaded_ = false;
};
