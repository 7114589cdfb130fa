#pragma once
#include <string>
#include <vector>

#include "content/CatalogueRecords.h"
#include "content/HCSVFile.h"
#include "engine/base/Log.h"

// The nine columns of the upper-object and lower-object files.
struct LevelObjectRow {
    template <class Record>
    static void read(const HCSVFile& csv, int row, Record& record) {
        record.key = csv.getData(row, 0);
        record.text1 = csv.getData(row, 1);
        record.animationName = csv.getData(row, 2);
        record.animationFile = csv.getData(row, 3);
        record.animationFilePattern = csv.getData(row, 4);
        record.animationVariantCount = HCSVFile::toInt(csv.getData(row, 5));
        record.text6 = csv.getData(row, 6);
        record.value7 = HCSVFile::toInt(csv.getData(row, 7));
        record.value8 = HCSVFile::toInt(csv.getData(row, 8));
    }
};

// The body shared by the catalogues read from a comma-separated file keyed
// by its first column: the upper-object and lower-object catalogues, whose
// files have the same columns, and the bubble catalogue with a row reader of
// its own. Loaded once; a file that cannot be read leaves the table loaded
// and empty.
template <class Record, class RowReader = LevelObjectRow>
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
            RowReader::read(csv_, row, record);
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
