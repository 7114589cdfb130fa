// The table "config_CSV/Vorod.csv".
#include "CsvTableFuzz.h"

// Passes each input to CsvTableFuzz::run as the bubble table.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CsvTableFuzz::run(CsvTableFuzz::Table::Bubbles, data, size);
    return 0;
}
