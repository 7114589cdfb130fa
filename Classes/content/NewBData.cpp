/*
 * Keeps the one bubble catalogue and turns a row of its file into a record. SharedBubbleDate only
 * creates the object; the table stays empty until initData runs, which calls BubbleRow::read for
 * each row after the header.
 */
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

void NewBData::BubbleRow::read(const HCSVFile& csv, int row, BUBBLE_DATA& record) {
    record.key = csv.getData(row, 0);
    record.colorNumber = csv.getData(row, 1);
    record.animationName = csv.getData(row, 2);
    record.animationFile = csv.getData(row, 3);
    record.animationFilePattern = csv.getData(row, 4);
    record.animationVariantCount = HCSVFile::toInt(csv.getData(row, 5));
    record.extraText6 = csv.getData(row, 6);
    record.extraText7 = csv.getData(row, 7);
    record.animationMode = csv.getData(row, 8);
    record.extraText9 = csv.getData(row, 9);
    record.lowRowFlag = HCSVFile::toInt(csv.getData(row, 10));
    record.kind = HCSVFile::toInt(csv.getData(row, 11));
    record.scoreStyle = csv.getData(row, 13);
    // A gem pattern is filled with the gem's colour; any conversion but
    // "%d" would hand table text to a formatter.
    if (record.animationMode == "1" && NumberedName::countSlots(record.animationName) < 0) {
        // Rows count from 0 in the code but from 1 in the message, so the first row after the
        // header is reported as row 2.
        Log::warning(std::string(filePath) + " row " + std::to_string(row + 1) + ": animation pattern \"" +
                     record.animationName + "\" may hold only \"%d\" slots; the bubble has no picture");
        // Only the name is cleared; the record stays in the table, so looking up its key does not
        // fall through to the last row.
        record.animationName.clear();
    }
}
