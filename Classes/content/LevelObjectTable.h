#pragma once
#include <string>
#include <vector>

#include "content/CatalogueRecords.h"
#include "content/HCSVFile.h"
#include "engine/base/Log.h"

// The body shared by the upper-object and lower-object catalogues, whose
// files have the same columns. Loaded once; a file that cannot be read leaves
// the table loaded and empty.
template <class Record>
class LevelObjectTable {
public:
    // Later calls do nothing.
    void load(const std::string& path) {
        if (loaded_) return;
        loaded_ = true;
        if (!csv_.openFile(path)) {
            engine::Log::warning(path + ": cannot be read; the table is empty");
            return;
        }
        // Row 0 is the header.
        for (int row = 1; row < csv_.getRowCount(); ++row) {
            Record record;
            record.key = csv_.getData(row, 0);
            record.text1 = csv_.getData(row, 1);
            record.animationName = csv_.getData(row, 2);
            record.animationFile = csv_.getData(row, 3);
            record.animationFilePattern = csv_.getData(row, 4);
            record.animationVariantCount = HCSVFile::toInt(csv_.getData(row, 5));
            record.text6 = csv_.getData(row, 6);
            record.value7 = HCSVFile::toInt(csv_.getData(row, 7));
            record.value8 = HCSVFile::toInt(csv_.getData(row, 8));
            records_.push_back(record);
        }
    }

    bool isLoaded() const { return loaded_; }
    const std::vector<Record>& records() const { return records_; }

    // The record with that key; a key not in the table gives the last record
    // (logged once), an empty table an empty record.
    Record byKey(const std::string& key, const char* tableName) const {
        for (const Record& record : records_) {
            if (record.key == key) return record;
        }
        if (records_.empty()) return Record();
        engine::Log::warningOnce(std::string(tableName) + " has no key \"" + key + "\"; its last row is used");
        return records_.back();
    }

private:
    HCSVFile csv_{","};
    std::vector<Record> records_;
    bool loaded_ = false;
};
