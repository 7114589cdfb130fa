/*
 * Loads the points of the level map once and answers by page or by level number. initData stores
 * each record in the full list and a copy in its page's list, so a page is a direct index while a
 * level is found by scanning. The page lists are handed out by reference and last only until
 * destroyInstance.
 */
#include "content/MapGuankaData.h"

#include "engine/base/Log.h"

using engine::Log;

namespace {
MapGuankaData*& instanceSlot() {
    static MapGuankaData* instance = nullptr;
    return instance;
}
} // namespace

MapGuankaData* MapGuankaData::ShareLevelMapData() {
    MapGuankaData*& instance = instanceSlot();
    if (!instance) {
        instance = new MapGuankaData();
        instance->initData();
    }
    return instance;
}

void MapGuankaData::destroyInstance() {
    delete instanceSlot();
    instanceSlot() = nullptr;
}

void MapGuankaData::initData() {
    if (loaded_) return;
    // Set before the file is opened, so a failed read is not tried again on later calls.
    loaded_ = true;
    if (!csv_.openFile(filePath)) {
        Log::warning(std::string(filePath) + ": cannot be read; the level map is empty");
        return;
    }
    for (int row = 1; row < csv_.getRowCount(); ++row) {
        UserLevelData record;
        record.level = HCSVFile::toInt(csv_.getData(row, 0));
        record.x = HCSVFile::toFloat(csv_.getData(row, 1));
        record.y = HCSVFile::toFloat(csv_.getData(row, 2));
        record.value3 = HCSVFile::toInt(csv_.getData(row, 3));
        record.page = HCSVFile::toInt(csv_.getData(row, 4));
        records_.push_back(record);
        if (record.page >= 1 && record.page <= pageCount) {
            // The page number is the index itself; the array has pageCount + 1 slots, so page 10
            // fits.
            pages_[static_cast<std::size_t>(record.page)].push_back(record);
        } else {
            Log::warning(std::string(filePath) + ": level " + std::to_string(record.level) + " is on page " +
                         std::to_string(record.page) + ", not 1.." + std::to_string(pageCount) +
                         "; it is on no map page");
        }
    }
}

const std::vector<UserLevelData>& MapGuankaData::GetMapLevelData(int page) const {
    if (page == 0) return records_;
    if (page < 0 || page > pageCount) {
        Log::warningOnce("level map has no page " + std::to_string(page));
        // Static, so the returned reference outlives the call.
        static const std::vector<UserLevelData> none;
        return none;
    }
    return pages_[static_cast<std::size_t>(page)];
}

UserLevelData MapGuankaData::GetUserLevelDataByID(int level) const {
    for (const UserLevelData& record : records_) {
        if (record.level == level) return record;
    }
    // back() on an empty vector is undefined, hence this test first.
    if (records_.empty()) return UserLevelData();
    return records_.back();
}
