/*
 * Loads the input as one of four game tables and queries what was read. run chooses the file path,
 * the accessor, the destroy function and a lambda of queries; loadTable then writes, loads, asks
 * and destroys in that order. The tables are shared instances, so destroying them keeps rows from
 * one input out of the next.
 */
#include "CsvTableFuzz.h"

#include <string>
#include <vector>

#include "FuzzResources.h"
#include "content/AnimationFileList.h"
#include "content/DownVorod.h"
#include "content/MapGuankaData.h"
#include "content/NewBData.h"
#include "content/UpBubble.h"

namespace {

template <class Record>
void listFiles(const std::vector<Record>& rows) {
    for (const Record& row : rows) {
        // The result is dropped: the call is made only to run the pattern and variant count
        // through the file listing.
        AnimationFileList::forFiles(row.animationFile, row.animationFilePattern, row.animationVariantCount,
                                    row.animationName);
    }
}

// Writes the input as the table's file, loads the table afresh, asks it and
// drops it again.
template <class Table, class Ask>
void loadTable(const char* path, const uint8_t* data, size_t size, Table* (*instance)(), void (*destroy)(),
               Ask ask) {
    // Must come before initData, or the table would not be loaded from this input.
    FuzzResources::get().write(path, data, size);
    Table* table = instance();
    table->initData();
    // The reference is good only until destroy() below, so the queries must not keep it.
    ask(*table);
    destroy();
}

} // namespace

void CsvTableFuzz::run(Table table, const uint8_t* data, size_t size) {
    switch (table) {
    case Table::Bubbles:
        loadTable(NewBData::filePath, data, size, &NewBData::SharedBubbleDate, &NewBData::destroyInstance,
                  [](NewBData& rows) {
                      listFiles(rows.GetBubbleDate());
                      // A fixed key, asked for whether or not the input has such a row.
                      rows.GetBubbleDateByKey("red");
                  });
        break;
    case Table::UpperObjects:
        loadTable(UpBubble::filePath, data, size, &UpBubble::SharedUpDate, &UpBubble::destroyInstance,
                  [](UpBubble& rows) {
                      listFiles(rows.GetUpDate());
                      rows.GetUpDateByKey("cloud");
                  });
        break;
    case Table::LowerObjects:
        loadTable(DownVorod::filePath, data, size, &DownVorod::SharedDownDate, &DownVorod::destroyInstance,
                  [](DownVorod& rows) {
                      listFiles(rows.GetDownDate());
                      rows.GetDownDateByKey("star");
                  });
        break;
    case Table::LevelMap:
        loadTable(MapGuankaData::filePath, data, size, &MapGuankaData::ShareLevelMapData,
                  &MapGuankaData::destroyInstance, [](MapGuankaData& map) {
                      // Each row's own level is looked up, so the keys come from the input, and a
                      // repeated level is asked for again.
                      for (const UserLevelData& point : map.GetUserLevelData()) map.GetUserLevelDataByID(point.level);
                  });
        break;
    }
    FuzzResources::endRun();
}
