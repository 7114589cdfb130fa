// The table "config_CSV/VorodUp.csv".
#include "CsvTableFuzz.h"

// Loading, lookups and cleanup are left to the shared runner.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CsvTableFuzz::run(CsvTableFuzz::Table::UpperObjects, data, size);
    return 0;
}
