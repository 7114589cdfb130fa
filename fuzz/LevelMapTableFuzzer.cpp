// The table "config_CSV/Point.csv".
#include "CsvTableFuzz.h"

// The shared runner does the work; only the table differs here.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CsvTableFuzz::run(CsvTableFuzz::Table::LevelMap, data, size);
    return 0;
}
