// The table "config_CSV/VorodDown.csv".
#include "CsvTableFuzz.h"

// Returning 0 tells libFuzzer that the input was handled normally.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CsvTableFuzz::run(CsvTableFuzz::Table::LowerObjects, data, size);
    return 0;
}
