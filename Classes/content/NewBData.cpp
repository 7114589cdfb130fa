#include "content/NewBData.h"

#include "content/NumberedName.h"
#include "engine/base/Log.h"

using engine::Log;

namespace {
NewBData*& instanceSlot() {
    static NewBData* instance = nullptr;
    return instance;
}
} // namespace

NewBData* NewBData::SharedBubbleDate() {
    NewBData*& instance = instanceSlot();
    if (!instance) instance = new NewBData();
    return instance;
}

void NewBData::destroyInstance() {
    delete instanceSlot();
    instanceSlot() = nullptr;
}

void NewBData::initData() {
    if (loaded_) return;
    loaded_ = true;
    if (!csv_.openFile(filePath)) {
        Log::warning(std::string(filePath) + ": cannot be read; the table is empty");
        return;
    }
    for (int row = 1; row < csv_.getRowCount(); ++row) {
        BUBBLE_DATA record;
        record.key = csv_.getData(row, 0);
        record.colorNumber = csv_.getData(row, 1);
        record.animationName = csv_.getData(row, 2);
        record.animationFile = csv_.getData(row, 3);
        record.animationFilePattern = csv_.getData(row, 4);
        record.animationVariantCount = HCSVFile::toInt(csv_.getData(row, 5));
        record.extraText6 = csv_.getData(row, 6);
        record.extraText7 = csv_.getData(row, 7);
        record.animationMode = csv_.getData(row, 8);
        record.extraText9 = csv_.getData(row, 9);
        record.lowRowFlag = HCSVFile::toInt(csv_.getData(row, 10));
        record.kind = HCSVFile::toInt(csv_.getData(row, 11));
        record.scoreStyle = csv_.getData(row, 13);
        // A gem pattern is filled with the gem's colour; any conversion but
        // "%d" would hand table text to a formatter.
        if (record.animationMode == "1" && NumberedName::countSlots(record.animationName) < 0) {
            Log::warning(std::string(filePath) + " row " + std::to_string(row + 1) + ": animation pattern \"" +
                         record.animationName + "\" may hold only \"%d\" slots; the bubble has no picture");
            record.animationName.clear();
        }
        records_.push_back(record);
    }
}

BUBBLE_DATA NewBData::GetBubbleDateByKey(const std::string& key) const {
    for (const BUBBLE_DATA& record : records_) {
        if (record.key == key) return record;
    }
    if (records_.empty()) return BUBBLE_DATA();
    Log::warningOnce(std::string(filePath) + " has no key \"" + key + "\"; its last row is used");
    return records_.back();
}
